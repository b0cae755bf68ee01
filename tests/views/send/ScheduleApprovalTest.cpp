/*
 * Tests how the approval of warnings guards a scheduled send. The first tests read the warnings,
 * the context key and the question out of a snapshot. The fixture then prepares an input that
 * buildSchedule() accepts, including a grant made from that same snapshot, and the refusal test
 * spoils one part of it at a time. The grant holds both the approved ids and the key, so a change
 * to the snapshot after the grant was made counts as something the user has not approved.
 */
#include "SendStepTestSupport.h"

#include "foundation/UuidText.h"
#include "model/CampaignScheduleIntegrity.h"
#include "richtext/RichTextConversion.h"
#include "views/send/ScheduleApproval.h"

#include "support/RecordBuilders.h"

#include <gtest/gtest.h>

#include <functional>

using namespace kestrelay;
using namespace kestrelay::test;
using namespace Qt::StringLiterals;

namespace {

// The name is the same for every issue; the tests tell issues apart by recipient id and tokens.
CampaignDeliveryVariableIssue missingValues(const QUuid &recipientID, const QStringList &tokens)
{
    return {recipientID, u"Ada"_s, tokens};
}

TEST(ScheduleApprovalTest, WarningsAndTheKeyDescribeExactlyWhatIsInForce)
{
    SendStepSnapshot s = readySnapshot();
    EXPECT_TRUE(ScheduleApproval::warningIDs(s).isEmpty());
    EXPECT_EQ(ScheduleApproval::safetyContextKey(s), s.contextKey) << "passed checks add nothing";

    // The two ids are written in different letter case, yet the key below is expected to have both
    // in upper case.
    const QUuid first = QUuid::fromString(u"{0000000A-0000-0000-0000-000000000001}"_s);
    const QUuid second = QUuid::fromString(u"{0000000b-0000-0000-0000-000000000002}"_s);
    // Issues, tokens and checks are all given out of order, second before first, Titel before
    // Förnamn and spf before dmarc, so the expected key shows that each group is sorted.
    s.derived.variableIssues = {missingValues(second, {u"Titel"_s, u"Förnamn"_s}), missingValues(first, {u"Ort"_s})};
    withChecks(s,
               {deliveryCheck(u"work.example-spf"_s, DeliveryCheckStatus::unknown),
                deliveryCheck(u"work.example-dmarc"_s, DeliveryCheckStatus::warning),
                deliveryCheck(u"volume"_s, DeliveryCheckStatus::passed)});
    // The passed volume check is no warning. The two issues share a single id, however many
    // recipients lack values.
    EXPECT_EQ(ScheduleApproval::warningIDs(s),
              (QSet<QString>{u"missing-variable-values"_s, u"work.example-spf"_s, u"work.example-dmarc"_s}));
    // The plain context key comes first, then the checks with status and detail, then the
    // recipients with their tokens. Sorting makes the key independent of the order in which the
    // findings arrived, while a new detail text is enough to change it.
    EXPECT_EQ(ScheduleApproval::safetyContextKey(s),
              QStringList({s.contextKey, u"check:work.example-dmarc:warning:Detalj work.example-dmarc"_s,
                           u"check:work.example-spf:unknown:Detalj work.example-spf"_s,
                           u"variable:0000000A-0000-0000-0000-000000000001:Ort"_s,
                           u"variable:0000000B-0000-0000-0000-000000000002:Förnamn,Titel"_s})
                  .join(u'|'));

    // A report made for other figures is not in force.
    s.preflightKey = u"other|2|0"_s;
    // The check warnings fall away with the outdated report. The missing values stay, as they come
    // from the derived figures and not from the report.
    EXPECT_EQ(ScheduleApproval::warningIDs(s), QSet<QString>{u"missing-variable-values"_s});
}

TEST(ScheduleApprovalTest, TheQuestionNamesTheValuesAndTheChecksToAccept)
{
    SendStepSnapshot s = readySnapshot();
    s.derived.variableIssues = {missingValues(QUuid::createUuid(), {u"Ort"_s})};
    withChecks(s, {deliveryCheck(u"dmarc"_s, DeliveryCheckStatus::warning)});
    // Missing values first, then each check by title and detail, then the question, with blank
    // lines between the parts.
    EXPECT_EQ(ScheduleApproval::warningsMessage(s),
              u"1 mottagare saknar ett eller flera variabelvärden. De värdena blir tom text i mejlen.\n\n"
              "Kontroller att bekräfta:\nTitel dmarc: Detalj dmarc\n\n"
              "Fortsätt bara om du har granskat detta och vill spara godkännandet med schemaläggningen."_s);
}

// Starts each test from an input that would be accepted, so a refusal can only come from what the
// test itself changes.
class BuildScheduleTest : public ::testing::Test
{
protected:
    BuildScheduleTest()
    {
        m_snapshot = readySnapshot();
        withChecks(m_snapshot,
                   {deliveryCheck(u"volume"_s, DeliveryCheckStatus::warning),
                    deliveryCheck(u"dmarc"_s, DeliveryCheckStatus::warning)});
        m_snapshot.derived.variableIssues = {missingValues(QUuid::createUuid(), {u"Ort"_s})};
        // A pointer, not a copy: an input copied from this one still points at the fixture's
        // snapshot until it is given its own.
        m_input.snapshot = &m_snapshot;
        // The stored campaign is separate from the one in the snapshot. Several refusals below
        // change only this copy, which shows that it is the one judged.
        m_input.storedCampaigns = {m_snapshot.campaign};
        // Padded and capitalised on purpose. The closing must still be found for the sender, whose
        // address is written plainly.
        m_input.closings = {{u" Anna@Work.example "_s, m_closing}};
        m_input.now = Timestamp(1000);
        m_input.scheduledAt = Timestamp(1000 + 3600);
        m_input.timeZoneIdentifier = u"Europe/Stockholm"_s;
        // Must come last, because the grant is worked out from the checks and issues set above.
        grantAll();
    }

    // Approves the snapshot as it is at the time of the call. Changes made later without a new
    // call leave the grant out of date, which is what the refusal cases use.
    void grantAll()
    {
        m_input.grant = ScheduleApprovalGrant{ScheduleApproval::warningIDs(m_snapshot),
                                              ScheduleApproval::safetyContextKey(m_snapshot)};
    }

    const QByteArray m_closing = rtfDataFromPlainText(u"Hälsningar Anna"_s, MailTextStyle());
    SendStepSnapshot m_snapshot;
    ScheduleApproval::ScheduleInput m_input;
};

TEST_F(BuildScheduleTest, EachRefusalSaysWhyAndBuildsNothing)
{
    const QString changed = u"Kontrollerna har ändrats. Granska varningarna igen innan du schemalägger."_s;
    const QString notReady =
        u"Utskicket är inte redo. Kontrollera mottagare, avsändare, signaturer och valet för testmejl."_s;
    using Change = std::function<void(SendStepSnapshot &, ScheduleApproval::ScheduleInput &)>;
    struct Case
    {
        const char *name;
        Change change;
        QString message;
    };
    // Each row spoils one thing, so its message tells which rule refused. The time row lies one
    // second under the limit: 119 s is refused here and 120 s is accepted in the next test.
    const QList<Case> cases{
        {"checks under way",
         [](SendStepSnapshot &s, auto &) { s.preflightState = DeliveryPreflightService::State::checking(); }, changed},
        {"no grant", [](SendStepSnapshot &, auto &in) { in.grant.reset(); }, changed},
        {"a detail changed",
         [](SendStepSnapshot &s, auto &) {
             // The ids and statuses are the same as those granted and only the detail of dmarc is
             // new, so comparing ids would not notice it; the key does.
             withChecks(s,
                        {deliveryCheck(u"volume"_s, DeliveryCheckStatus::warning),
                         {u"dmarc"_s, u"Titel dmarc"_s, u"Ny detalj"_s, DeliveryCheckStatus::warning}});
         },
         changed},
        {"a warning gone",
         [](SendStepSnapshot &s, auto &) { withChecks(s, {deliveryCheck(u"dmarc"_s, DeliveryCheckStatus::warning)}); },
         changed},
        {"a new warning not granted",
         [](SendStepSnapshot &s, auto &in) {
             // The opposite case: the snapshot and its key still match, but one warning in force
             // is not among the approved ids.
             in.grant->approvedWarningIDs.remove(u"volume"_s);
             (void)s;
         },
         changed},
        {"the campaign deleted", [](SendStepSnapshot &, auto &in) { in.storedCampaigns.clear(); },
         u"Utskicket kunde inte hittas."_s},
        // "Ändra tid…" open while the schedule it changes started its run.
        {"the campaign being sent",
         [](SendStepSnapshot &, auto &in) { in.storedCampaigns[0].status = CampaignStatus::running; },
         u"Utskicket är låst medan det skickas"_s},
        {"the campaign's run paused",
         [](SendStepSnapshot &, auto &in) { in.storedCampaigns[0].status = CampaignStatus::paused; },
         u"Utskicket är låst medan det skickas"_s},
        {"119 s ahead", [](SendStepSnapshot &, auto &in) { in.scheduledAt = in.now.addingSeconds(119); },
         u"Välj en tid minst två minuter framåt eller använd Skicka nu."_s},
        {"a review issue", [](SendStepSnapshot &, auto &in) { in.storedCampaigns[0].subjectTemplate.clear(); },
         notReady},
        {"a test mail missing", [](SendStepSnapshot &, auto &in) { in.storedCampaigns[0].senderTestDates.reset(); },
         notReady},
        {"nobody queued",
         [](SendStepSnapshot &, auto &in) {
             // With everyone already sent there is nobody left for the schedule to send to.
             for (Recipient &r : in.storedCampaigns[0].recipients)
                 r.status = RecipientStatus::sentViaMail;
         },
         notReady},
        {"a closing of blanks only",
         [](SendStepSnapshot &, auto &in) {
             // The RTF data is not empty, only the text in it, so looking at the size of the data
             // would not be enough.
             in.closings = {{anna, rtfDataFromPlainText(u" \n "_s, MailTextStyle())}};
         },
         u"Signaturen för anna@work.example kunde inte låsas för utskicket."_s},
        {"no closing",
         [](SendStepSnapshot &, auto &in) {
             // The sender has an entry but no closing in it, and the refusal is the same as for a
             // blank one.
             in.closings = {{anna, std::nullopt}};
         },
         u"Signaturen för anna@work.example kunde inte låsas för utskicket."_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Every row works on its own copies, so no change reaches the next row.
        SendStepSnapshot snapshot = m_snapshot;
        ScheduleApproval::ScheduleInput input = m_input;
        // Without this the copied input would still point at the fixture's snapshot, and changes
        // to the local one would go unseen.
        input.snapshot = &snapshot;
        c.change(snapshot, input);
        const auto built = ScheduleApproval::buildSchedule(input);
        // Stops here if a schedule was built, since std::get would throw on the wrong alternative.
        ASSERT_TRUE(std::holds_alternative<QString>(built));
        EXPECT_EQ(std::get<QString>(built), c.message);
    }
}

TEST_F(BuildScheduleTest, AnAcceptedScheduleLocksTheClosingsAndSortsTheApprovals)
{
    // "old" matches no warning in force. Approving too much is no reason to refuse, and the id is
    // stored with the others.
    m_input.grant->approvedWarningIDs = {u"volume"_s, u"missing-variable-values"_s, u"dmarc"_s, u"old"_s};
    m_input.scheduledAt = m_input.now.addingSeconds(120);
    const auto built = ScheduleApproval::buildSchedule(m_input);
    // The text is streamed only when the check fails, and then the result holds the refusal that
    // explains why.
    ASSERT_TRUE(std::holds_alternative<CampaignSchedule>(built)) << std::get<QString>(built).toStdString();
    const CampaignSchedule &schedule = std::get<CampaignSchedule>(built);
    EXPECT_EQ(schedule.scheduledAt, m_input.scheduledAt) << "exactly 120 s ahead is accepted";
    EXPECT_EQ(schedule.timeZoneIdentifier, u"Europe/Stockholm"_s);
    EXPECT_EQ(schedule.createdAt, m_input.now);
    EXPECT_EQ(schedule.gracePeriod, 3600.0);
    EXPECT_EQ(schedule.state, CampaignScheduleState::scheduled);
    // The grant holds a set without order; the schedule stores a sorted list, so equal approvals
    // are stored alike.
    EXPECT_EQ(schedule.approvedWarningIDs,
              (QStringList{u"dmarc"_s, u"missing-variable-values"_s, u"old"_s, u"volume"_s}));
    // The closing is now filed under the plain address instead of the padded key it was given
    // with.
    const QMap<QString, QByteArray> locked{{anna, m_closing}};
    EXPECT_EQ(schedule.closingRTFBySender, locked);
    // The fingerprint is taken over the campaign together with the locked closings, not over the
    // campaign alone.
    EXPECT_EQ(schedule.campaignFingerprint, CampaignScheduleIntegrity::fingerprint(m_snapshot.campaign, locked));
    // Building again from the very same input gives a schedule with a new id.
    EXPECT_NE(std::get<CampaignSchedule>(ScheduleApproval::buildSchedule(m_input)).id, schedule.id);
}

} // namespace
