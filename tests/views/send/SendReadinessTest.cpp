/*
 * Checks how a SendStepSnapshot becomes what the send step shows: the readiness row, the icon, the
 * confirmation before sending and the checklist. The snapshots start from readySnapshot, a state
 * that is ready to send, and each case alters the few fields it concerns. The parts of a snapshot
 * are stored values that do not follow one another, so the tests set closing texts, queue and keys
 * by hand where a change calls for it.
 */
#include "views/send/SendReadiness.h"
#include "views/send/SendChecklist.h"
#include "views/send/SendConfirmation.h"
#include "views/send/SendStepRules.h"
#include "views/send/SendStepSnapshot.h"

#include "support/InterfaceTable.h"
#include "support/RecordBuilders.h"
#include "support/SwedishLocale.h"

#include "SendStepTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

using namespace kestrelay;
using namespace kestrelay::test;
using namespace Qt::StringLiterals;

namespace {

CampaignDeliveryVariableIssue issue(const QString &name)
{
    return {QUuid::createUuid(), name, {u"Företag"_s}};
}

using Change = std::function<void(SendStepSnapshot &)>;

// The rows form a table tried from the top, and the first that holds wins. Some cases meet more
// than one condition, which is what pins the order: a campaign with a pending recipient and no
// sender satisfies rows 2 and 3 and must stop at 2.
TEST(SendReadinessTest, TheFirstRowThatHoldsGivesTitleAndGuidance)
{
    struct Case
    {
        const char *name;
        Change change;
        int row;
        QString title;
    };
    const QList<Case> cases{
        {"problems and nobody queued",
         [](SendStepSnapshot &s) {
             // Row 1 needs both a failed recipient and an empty queue. The queue is a stored
             // figure that the status does not change, so it is cleared separately; the next case
             // keeps it and reaches row 11.
             s.campaign.recipients[0].status = RecipientStatus::failed;
             s.derived.queuedRecipients.clear();
         },
         1, u"Behöver kontroll"_s},
        {"problems but still queued go on down the table",
         [](SendStepSnapshot &s) {
             s.campaign.recipients.append(recipient(u"x@k.example"_s, RecipientStatus::failed));
         },
         11, u"Utskicket är redo"_s},
        {"pending recipients without a sender",
         [](SendStepSnapshot &s) {
             s.campaign.senderAddress.clear();
             s.closingTexts.clear();
         },
         2, u"Kontrollera importerade avsändare"_s},
        {"no sender and nobody pending without one",
         [](SendStepSnapshot &s) {
             // The same missing sender falls to row 3 once no recipient is left to be pending.
             s.campaign.senderAddress.clear();
             s.closingTexts.clear();
             s.campaign.recipients.clear();
         },
         3, u"Kontrollera valda avsändare"_s},
        {"a sender the mail client lacks", [](SendStepSnapshot &s) { s.configuration.senderProfiles.removeFirst(); }, 3,
         u"Kontrollera valda avsändare"_s},
        {"a closing of blanks only", [](SendStepSnapshot &s) { s.closingTexts = {u" \n\t"_s}; }, 4,
         u"Signaturer saknas"_s},
        {"a resend needs no closing",
         [](SendStepSnapshot &s) {
             // A missing closing would stop an ordinary campaign at row 4; the source campaign's
             // id marks a resend and lifts that demand.
             s.closingTexts = {std::nullopt};
             s.campaign.resendSourceCampaignID = QUuid::createUuid();
         },
         11, u"Utskicket är redo"_s},
        {"untested with the flag absent", [](SendStepSnapshot &s) { s.campaign.senderTestDates.reset(); }, 5,
         u"Testa varje avsändare först"_s},
        {"untested with the flag false",
         [](SendStepSnapshot &s) {
             // An explicit false waives the test email. In the case above the flag is absent and
             // counts as required.
             s.campaign.senderTestDates.reset();
             s.campaign.requiresTestEmailBeforeSending = false;
         },
         11, u"Utskicket är redo"_s},
        {"nobody queued, nothing sent", [](SendStepSnapshot &s) { s.derived.queuedRecipients.clear(); }, 6,
         u"Inga mottagare väntar"_s},
        {"a report for another key", [](SendStepSnapshot &s) { s.preflightKey = u"other|2|0"_s; }, 7,
         u"Kontrollerar leveransskydd"_s},
        {"checks under way",
         [](SendStepSnapshot &s) { s.preflightState = DeliveryPreflightService::State::checking(); }, 7,
         u"Kontrollerar leveransskydd"_s},
        {"one variable issue", [](SendStepSnapshot &s) { s.derived.variableIssues = {issue(u"Ada"_s)}; }, 8,
         u"1 mottagare saknar variabelvärden"_s},
        {"two variable issues",
         [](SendStepSnapshot &s) {
             s.derived.variableIssues = {issue(u"Ada"_s), issue(u"Bo"_s)};
         },
         8, u"2 mottagare saknar variabelvärden"_s},
        {"unknown and warning",
         [](SendStepSnapshot &s) {
             // A warning and an unknown result are both present, and row 9 for the unknown one
             // comes before row 10 for warnings.
             withChecks(s,
                        {deliveryCheck(u"spf"_s, DeliveryCheckStatus::warning),
                         deliveryCheck(u"dmarc"_s, DeliveryCheckStatus::unknown)});
         },
         9, u"Alla kontroller kunde inte genomföras"_s},
        {"a warning only",
         [](SendStepSnapshot &s) { withChecks(s, {deliveryCheck(u"dmarc"_s, DeliveryCheckStatus::warning)}); }, 10,
         u"Redo med rekommendationer"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SendStepSnapshot s = readySnapshot();
        c.change(s);
        const SendReadinessRow row = SendReadiness::readinessRow(s);
        EXPECT_EQ(row.number, c.row);
        EXPECT_EQ(row.title, c.title);
        EXPECT_FALSE(row.guidance.isEmpty());
    }
}

TEST(SendReadinessTest, TheGuidanceCountsTheSendersConcerned)
{
    const SwedishLocale swedish;
    SendStepSnapshot s = readySnapshot();
    s.campaign.senderPlan = QList<CampaignSender>{{anna}, {bo}};
    // The list holds one closing per sender in the plan, and a blank one counts as missing, so one
    // of the two senders lacks a signature.
    s.closingTexts = {u"Hälsningar"_s, u"  "_s};
    EXPECT_EQ(SendReadiness::readinessRow(s).guidance,
              u"Gå till Skriv och skapa en signatur på svenska för 1 avsändare."_s);

    s.closingTexts = {u"Hälsningar"_s, u"Hej då"_s};
    EXPECT_EQ(SendReadiness::readinessRow(s).guidance,
              u"Gå till Granska och skicka test från 1 återstående avsändare."_s);
}

TEST(SendReadinessTest, EachTestOfReadinessFailsOnItsOwn)
{
    // Readiness needs all of its conditions at once. Each case changes one field and leaves the
    // rest as readySnapshot set them, so a failure names the condition that no longer blocks.
    const QList<std::pair<const char *, Change>> cases{
        {"stale figures", [](SendStepSnapshot &s) { s.isPreparationCurrent = false; }},
        {"untested", [](SendStepSnapshot &s) { s.campaign.senderTestDates.reset(); }},
        {"review issue", [](SendStepSnapshot &s) { s.campaign.subjectTemplate.clear(); }},
        {"sender unavailable", [](SendStepSnapshot &s) { s.configuration.senderProfiles.clear(); }},
        {"no signature", [](SendStepSnapshot &s) { s.closingTexts = {std::nullopt}; }},
        {"nobody queued", [](SendStepSnapshot &s) { s.derived.queuedRecipients.clear(); }},
        {"checks not current", [](SendStepSnapshot &s) { s.preflightKey.clear(); }},
        {"a run is active", [](SendStepSnapshot &s) { s.engineRunning = true; }},
    };
    // The starting point has to be ready, or the cases below would pass without proving anything.
    EXPECT_TRUE(SendReadiness::isReadyToSend(readySnapshot()));
    EXPECT_EQ(SendReadiness::icon(readySnapshot()).symbol, u"checkmark.seal.fill"_s);
    for (const auto &[name, change] : cases) {
        SCOPED_TRACE(name);
        SendStepSnapshot s = readySnapshot();
        change(s);
        EXPECT_FALSE(SendReadiness::isReadyToSend(s));
        EXPECT_EQ(SendReadiness::icon(s).tone, StatusTone::orange);
    }
    SendStepSnapshot running = readySnapshot();
    running.engineRunning = true;
    // An active run blocks isReadyToSend, as the last case shows, yet the row still reads ready,
    // so the title cannot stand in for that check.
    EXPECT_EQ(SendReadiness::readinessRow(running).title, u"Utskicket är redo"_s) << "the table ignores the engine";

    SendStepSnapshot warned = readySnapshot();
    withChecks(warned, {deliveryCheck(u"dmarc"_s, DeliveryCheckStatus::warning)});
    EXPECT_TRUE(SendReadiness::isReadyToSend(warned)) << "warnings never block";
    // Orange covers both blocked and ready with warnings, so the colour alone does not tell
    // whether sending is possible.
    EXPECT_EQ(SendReadiness::icon(warned).tone, StatusTone::orange);

    // A run that handled everyone queued left nothing to do and nothing wrong, whatever the checks say.
    SendStepSnapshot finished = warned;
    // An empty queue with nothing sent is orange, but with two sent it means the run is done. The
    // dmarc warning is still there and must not win.
    finished.derived.queuedRecipients.clear();
    finished.derived.sentCount = 2;
    ASSERT_EQ(SendReadiness::readinessRow(finished).guidance, u"Alla köade mottagare har behandlats."_s);
    EXPECT_EQ(SendReadiness::icon(finished), (SendReadinessIcon{u"checkmark.circle.fill"_s, StatusTone::green}));
}

TEST(SendConfirmationTest, TheConfirmationStatesWhatTheUserAccepts)
{
    SendStepSnapshot s = readySnapshot();
    s.derived.queuedRecipients = QList<Recipient>(12, recipient(u"a@kund.example"_s));
    s.derived.variableIssues = {issue(u"Ada"_s), issue(u"Bo"_s)};
    s.derived.suppressedCount = 3;
    s.campaign.requiresTestEmailBeforeSending = false;
    s.campaign.senderTestDates.reset();
    // The key is computed from the campaign and the derived figures, so it is taken after the
    // changes above. Copying it to preflightKey makes the report count as current; otherwise the
    // dmarc line would be left out.
    s.contextKey = preflightContextKey(s.campaign, s.derived);
    s.preflightKey = s.contextKey;
    withChecks(s,
               {deliveryCheck(u"spf"_s, DeliveryCheckStatus::passed),
                deliveryCheck(u"dmarc"_s, DeliveryCheckStatus::warning)});

    const SendConfirmation confirmation = SendConfirmation::of(s);

    EXPECT_EQ(confirmation.title, u"Skicka 12 personliga mejl?"_s);
    // The first two and last two lines make up the plain confirmation; the four between come from
    // missing values, checks, suppressed addresses and the skipped test. The spf check passed and
    // so is not listed.
    EXPECT_EQ(
        confirmation.lines,
        (QStringList{
            u"Varje mottagare får ett eget mejl från sin låsta avsändare i planen."_s, u"1 varianter fördelas jämnt."_s,
            u"2 mottagare saknar ett eller flera variabelvärden. De värdena blir tom text i mejlen."_s,
            u"Kontroller att bekräfta:\nTitel dmarc: Detalj dmarc"_s, u"3 adresser från Skicka inte hoppas över."_s,
            u"Du har valt att starta utskicket utan testmejl."_s,
            u"Apple Mail öppnas kort för varje mejl. Låt datorn arbeta ostört tills utskicket är klart."_s,
            u"Du kan pausa utskicket när som helst."_s}));
    EXPECT_TRUE(confirmation.message().contains(u"planen.\n\n1 varianter"_s));
    // Missing values and a warning are both present, and the warning decides the button's text.
    // Once the stale key below removes the warning, the text turns to the empty values.
    EXPECT_EQ(confirmation.buttonTitle, u"Skicka trots varningarna"_s);
    EXPECT_TRUE(confirmation.approvesMissingValues);

    s.preflightKey = u"another|1|0"_s;
    const SendConfirmation stale = SendConfirmation::of(s);
    EXPECT_EQ(stale.lines.size(), 7) << "a report for another key is ignored";
    EXPECT_EQ(stale.buttonTitle, u"Skicka trots tomma värden"_s);

    SendStepSnapshot unknownOnly = readySnapshot();
    withChecks(unknownOnly, {deliveryCheck(u"spf"_s, DeliveryCheckStatus::unknown)});
    EXPECT_EQ(SendConfirmation::of(unknownOnly).buttonTitle, u"Skicka trots varningarna"_s);
    EXPECT_TRUE(SendReadiness::hasSendWarnings(unknownOnly));

    SendStepSnapshot empty = readySnapshot();
    empty.derived = SendStepDerivedData::empty();
    // This recipient is in the campaign but not in the derived figures, from which the count is
    // taken, so no line about skipped addresses appears.
    empty.campaign.recipients.append(recipient(u"s@k.example"_s, RecipientStatus::suppressed));
    const SendConfirmation none = SendConfirmation::of(empty);
    EXPECT_EQ(none.title, u"Skicka 0 personliga mejl?"_s);
    EXPECT_EQ(none.lines.size(), 4);
    EXPECT_EQ(none.buttonTitle, u"Skicka via Apple Mail"_s);
    EXPECT_FALSE(none.approvesMissingValues);
}

TEST(SendChecklistTest, RowsNameEachSenderAndMarkWhatBlocks)
{
    const SwedishLocale swedish;
    SendStepSnapshot s = readySnapshot();
    s.campaign.senderPlan = QList<CampaignSender>{{anna}, {bo}};
    s.closingTexts = {u"Hälsningar"_s, std::nullopt};
    // Each sender has a row of its own, which shifts the rows after it: recipients are at index 2
    // with two senders and at 0 with none.
    const QList<SendChecklistRow> rows = SendChecklist::rows(s);
    QStringList labels;
    for (const SendChecklistRow &row : rows)
        labels.append(row.label);
    EXPECT_EQ(labels,
              (QStringList{u"Avsändare"_s, u"Avsändare"_s, u"Mottagare"_s, u"Språk"_s, u"Signaturer"_s, u"Varianter"_s,
                           u"Beräknad tid"_s, u"Testmejl"_s}));
    EXPECT_EQ(rows[0].value, anna);
    EXPECT_EQ(rows[2].value, u"2 i denna omgång"_s);
    EXPECT_EQ(rows[3].value, u"Svenska"_s);
    EXPECT_EQ(rows[4].value, u"1 av 2 klara"_s);
    EXPECT_EQ(rows[4].tone, SendChecklistRow::Tone::blocking);
    EXPECT_EQ(rows[5].value, u"1, fördelas i ordning"_s);
    EXPECT_EQ(rows[7].value, u"1 av 2 avsändare testade"_s);
    EXPECT_EQ(rows[7].tone, SendChecklistRow::Tone::blocking);

    SendStepSnapshot none = readySnapshot();
    none.campaign.senderAddress.clear();
    none.closingTexts.clear();
    const QList<SendChecklistRow> noSender = SendChecklist::rows(none);
    EXPECT_EQ(noSender[0].label, u"Mottagare"_s);
    // Zero of zero may look complete, yet it blocks. The same count is normal for the resend
    // below, which needs no closing.
    EXPECT_EQ(noSender[2].value, u"0 av 0 klara"_s);
    EXPECT_EQ(noSender[2].tone, SendChecklistRow::Tone::blocking);
    none.campaign.resendSourceCampaignID = QUuid::createUuid();
    EXPECT_EQ(SendChecklist::rows(none)[2].tone, SendChecklistRow::Tone::normal);

    SendStepSnapshot optional = readySnapshot();
    optional.campaign.requiresTestEmailBeforeSending = false;
    optional.campaign.senderTestDates.reset();
    // With the test email optional, the untested state gets the secondary tone instead of the
    // blocking one.
    EXPECT_EQ(SendChecklist::rows(optional).last().value, u"Valfritt – inte genomfört"_s);
    EXPECT_EQ(SendChecklist::rows(optional).last().tone, SendChecklistRow::Tone::secondary);
}

TEST(SendChecklistTest, DurationsAreShownInWholeMinutesAndHours)
{
    struct Case
    {
        qint64 queued;
        double seconds;
        QString text;
    };
    // The queue is looked at first: 0 gives a dash and 1 gives less than a minute, although both
    // pass 500 s. From two on the seconds are cut to whole minutes, with one as the least: 16 s is
    // 1 minute, 3599 s is 59, and 7290 s loses its last 30 seconds. A full hour leaves out the
    // minutes.
    const QList<Case> cases{
        {0, 500, u"–"_s},
        {1, 500, u"Mindre än en minut"_s},
        {2, 16, u"1 minut"_s},
        {2, 3599, u"59 minuter"_s},
        {2, 3600, u"1 timme"_s},
        {3, 3600 + 5 * 60, u"1 timme, 5 minuter"_s},
        {9, 2 * 3600 + 60 + 30, u"2 timmar, 1 minut"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(SendChecklist::durationText(c.queued, c.seconds), c.text);
    }
}

} // namespace

// A count of one reads singular in English too, where Swedish says it the same either way.
TEST(SendChecklistTest, ACountOfOneReadsSingularInEnglish)
{
    const InterfaceTable english(u"en"_s);
    EXPECT_EQ(SendConfirmation::missingValuesLine(1),
              u"1 recipient lacks one or more variable values. Those values become empty text in the emails."_s);
    EXPECT_EQ(SendConfirmation::missingValuesLine(2),
              u"2 recipients lack one or more variable values. Those values become empty text in the emails."_s);

    SendStepSnapshot one = readySnapshot();
    one.campaign.senderTestDates.reset();
    // The total picks the noun, not the number tested: 0 of 1 takes the singular and 0 of 2 the
    // plural.
    EXPECT_EQ(SendChecklist::rows(one).constLast().value, u"0 of 1 sender tested"_s);
    one.campaign.senderPlan = QList<CampaignSender>{{anna}, {bo}};
    EXPECT_EQ(SendChecklist::rows(one).constLast().value, u"0 of 2 senders tested"_s);
}
