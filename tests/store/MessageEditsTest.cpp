/*
 * Edits the messages of a campaign and checks where the text ends up, whether earlier approvals
 * are withdrawn and when the change is written. The tests that use the store start from a
 * scheduled, tested campaign with a main message and usually an additional variant, change it
 * through m_store, then read the stored campaign back. Subject and body edits wait for the typing
 * pause, so those tests move the virtual clock to see a write or to let one finish before the next
 * case. Adding and removing variants goes through updateCampaign, with the edit passed in as a
 * function.
 */
#include "richtext/RichTextConversion.h"
#include "store/CampaignMessageEdits.h"
#include "support/RecordBuilders.h"
#include "support/StoreFixture.h"
#include "support/TestFiles.h"

#include <QSignalSpy>

using namespace kestrelay;
using namespace kestrelay::test;
using namespace Qt::StringLiterals;

namespace {

// The body is made from the subject, so a variant copied from this one can be recognised by both
// its subject and its body.
MessageVariant variant(const QString &name, const QString &subject)
{
    MessageVariant v;
    v.name = name;
    v.subjectTemplate = subject;
    v.bodyRTF = rtfDataFromPlainText(subject, MailTextStyle());
    return v;
}

// A scheduled, tested campaign with one additional variant.
Campaign approvedCampaign()
{
    Campaign campaign = titledCampaign();
    campaign.status = CampaignStatus::scheduled;
    campaign.senderAddress = u"a@b.se"_s;
    campaign.subjectTemplate = u"Huvud"_s;
    campaign.bodyRTF = rtfDataFromPlainText(u"Hej {{Name}}"_s, MailTextStyle());
    campaign.additionalVariants = QList<MessageVariant>{variant(u"Variant B"_s, u"Bee"_s)};
    // Both records of a sent test are set, so that approvalsWithdrawn can tell that an edit
    // cleared the two of them.
    campaign.testSentAt = Timestamp(50);
    campaign.senderTestDates = QMap<QString, Timestamp>{{u"a@b.se"_s, Timestamp(50)}};
    // approvalsWithdrawn reads the schedule's state without checking that there is a schedule, so
    // the campaign must have one.
    campaign.schedule = CampaignSchedule();
    return campaign;
}

// True when all four traces of an approval are gone: the status is back to draft, the test time
// and the senders' test dates are cleared, and the schedule needs attention. The schedule is kept
// and marked, not removed, and it must exist when the first three conditions hold.
bool approvalsWithdrawn(const Campaign &c)
{
    return c.status == CampaignStatus::draft && !c.testSentAt && c.senderTestDates == QMap<QString, Timestamp>()
        && c.schedule->state == CampaignScheduleState::needsAttention;
}

// An absent list and an empty one both give no names, so a caller that cares about the difference
// has to check additionalVariants itself.
QStringList names(const Campaign &campaign)
{
    QStringList list;
    for (const MessageVariant &v : campaign.additionalVariants.value_or(QList<MessageVariant>()))
        list.append(v.name);
    return list;
}

using MessageEditsTest = StoreFixture;

} // namespace

TEST_F(MessageEditsTest, ASubjectEditReachesOnlyTheAddressedVariantAndOnlyWhenTheTextChanged)
{
    enum class Target { mainMessage, variantB, unknownVariant, unknownCampaign };
    struct Case
    {
        const char *name;
        Target target;
        QString subject;
        // The text expected in both messages after the edit. Checking the two together shows that
        // an edit to one did not reach the other.
        QString mainAfter;
        QString variantAfter;
    };
    const Case cases[] = {
        {"main message by the campaign's id", Target::mainMessage, u"Ny"_s, u"Ny"_s, u"Bee"_s},
        {"additional variant", Target::variantB, u"Ny"_s, u"Huvud"_s, u"Ny"_s},
        {"the stored text again", Target::mainMessage, u"Huvud"_s, u"Huvud"_s, u"Bee"_s},
        {"text differing only in blanks is a change", Target::variantB, u"Bee "_s, u"Huvud"_s, u"Bee "_s},
        {"variant of no one", Target::unknownVariant, u"Ny"_s, u"Huvud"_s, u"Bee"_s},
        {"campaign of no one", Target::unknownCampaign, u"Ny"_s, u"Huvud"_s, u"Bee"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Campaign before = approvedCampaign();
        seedCampaigns({before});
        // The main message is addressed by the campaign's own id, so this default stands for
        // Target::mainMessage and the branches below replace one id at a time.
        QUuid variantID = before.id;
        QUuid campaignID = before.id;
        if (c.target == Target::variantB)
            variantID = before.additionalVariants->at(0).id;
        if (c.target == Target::unknownVariant)
            variantID = QUuid::createUuid();
        if (c.target == Target::unknownCampaign)
            campaignID = QUuid::createUuid();

        m_store->updateSubject(c.subject, variantID, campaignID);

        const Campaign &after = campaign(0);
        EXPECT_EQ(after.subjectTemplate, c.mainAfter);
        EXPECT_EQ(after.additionalVariants->at(0).subjectTemplate, c.variantAfter);
        // Worked out from the expected texts: "Bee " against "Bee" counts as a change, while
        // "Huvud" entered over "Huvud" does not. Rows with an unknown id expect both texts as they
        // were, so they take the unchanged branch too.
        const bool changed = c.mainAfter != before.subjectTemplate || c.variantAfter != u"Bee"_s;
        if (changed) {
            EXPECT_TRUE(approvalsWithdrawn(after));
            EXPECT_EQ(after.updatedAt, m_clock.now());
            // Runs what is due at this moment. A save still pending afterwards was put off, not
            // merely queued.
            m_clock.advance(0);
            EXPECT_TRUE(m_store->hasPendingSave()) << "waits for the typing pause";
        } else {
            EXPECT_EQ(after, before);
            EXPECT_FALSE(m_store->hasPendingSave());
        }
        // The clock counts seconds, hence the division. Waiting out the pause lets this case's
        // save run, so that it cannot show up as a pending save in the next case.
        m_clock.advance(CampaignStore::typingPauseMilliseconds / 1000.0);
    }
}

// The second edit comes 1.0 s after the first and starts the wait afresh: nothing is written up to
// 2.0 s, and the one write comes by 2.2 s. Had the first edit's wait gone on, the write would have
// fallen in the second interval, with the text "Hej".
TEST_F(MessageEditsTest, BodyEditsInQuickSuccessionAreWrittenOnceAfterTheLast)
{
    const QUuid id = addCampaign(approvedCampaign());
    m_store->updateBody(rtfDataFromPlainText(u"Hej"_s, MailTextStyle()), id, id);
    EXPECT_EQ(writesAfter(1.0), 0);
    m_store->updateBody(rtfDataFromPlainText(u"Hej då"_s, MailTextStyle()), id, id);
    EXPECT_EQ(writesAfter(1.0), 0);
    ASSERT_EQ(writesAfter(0.2), 1);
    EXPECT_EQ(plainTextFromRTF(m_log->last().campaigns.at(0).bodyRTF), u"Hej då"_s);
}

TEST_F(MessageEditsTest, ABodyThatTheEditorHandsBackUntouchedIsNoEdit)
{
    const Campaign before = approvedCampaign();
    const QUuid id = addCampaign(before);
    // The stored body read into an attributed string and encoded again, as an editor does with
    // text nobody touched. The campaign must keep its bytes and its updatedAt, which the
    // comparison of whole campaigns covers.
    const QByteArray roundTrip = rtfDataFromAttributedString(attributedStringFromRTF(before.bodyRTF));

    m_store->updateBody(roundTrip, id, id);

    EXPECT_EQ(campaign(0), before);
    EXPECT_FALSE(m_store->hasPendingSave());
}

TEST_F(MessageEditsTest, AddedVariantsCopyTheirSourceUnderTheNextFreeLetter)
{
    struct Case
    {
        const char *name;
        std::optional<QList<MessageVariant>> existing;
        int source; // -1 none, 0 main message, n additional variant n, 99 unknown
        QString expectedName;
        QString expectedSubject;
    };
    // Letters start at B, and the first one not in use is taken: no variants give B, B alone gives
    // C, and B with D gives C, not E.
    const Case cases[] = {
        {"no variants, no source", std::nullopt, -1, u"Variant B"_s, u"Huvud"_s},
        {"from an additional variant", QList<MessageVariant>{variant(u"Variant B"_s, u"Bee"_s)}, 1, u"Variant C"_s,
         u"Bee"_s},
        {"an unknown source copies the main message", QList<MessageVariant>{variant(u"Variant B"_s, u"Bee"_s)}, 99,
         u"Variant C"_s, u"Huvud"_s},
        {"fills the gap between B and D",
         QList<MessageVariant>{variant(u"Variant B"_s, u"Bee"_s), variant(u"Variant D"_s, u"Dee"_s)}, 0, u"Variant C"_s,
         u"Huvud"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Campaign campaign = approvedCampaign();
        campaign.additionalVariants = c.existing;
        std::optional<QUuid> source;
        if (c.source == 0)
            source = campaign.id;
        else if (c.source == 99)
            source = QUuid::createUuid();
        else if (c.source > 0)
            source = campaign.additionalVariants->at(c.source - 1).id;
        // Taken before the edit, so that the added variant cannot be found as its own source. The
        // list includes the main message, which two kinds of source fall back to.
        const QList<MessageVariant> templates = campaign.messageVariants();
        seedCampaigns({campaign});

        m_store->updateCampaign(campaign.id, [&](Campaign &target) { addVariant(target, source); });

        const Campaign &after = this->campaign(0);
        const MessageVariant &added = after.additionalVariants->constLast();
        EXPECT_EQ(after.additionalVariants->size(), c.existing.value_or(QList<MessageVariant>()).size() + 1);
        EXPECT_EQ(added.name, c.expectedName);
        EXPECT_EQ(added.subjectTemplate, c.expectedSubject);
        // Finds the source by its subject. The result is used without a check for the end, so a
        // new row's expectedSubject must be the subject of the main message or of a variant in
        // existing.
        const auto sourceTemplate = std::find_if(templates.cbegin(), templates.cend(), [&](const MessageVariant &v) {
            return v.subjectTemplate == c.expectedSubject;
        });
        EXPECT_EQ(added.bodyRTF, sourceTemplate->bodyRTF);
        EXPECT_NE(added.id, campaign.id);
        EXPECT_TRUE(approvalsWithdrawn(after));
        EXPECT_TRUE(saveRequested());
        // Lets the requested save run before the next case seeds its campaign.
        m_clock.advance(0);
    }
}

TEST_F(MessageEditsTest, RemovingAVariantAlwaysWithdrawsApprovalsAndNeverRemovesTheMainMessage)
{
    struct Case
    {
        const char *name;
        std::optional<QList<MessageVariant>> existing;
        bool removeFirstVariant; // else the campaign's own id
        QStringList namesAfter;
    };
    // Built once and copied into the rows, so the ids stay the same and the id taken from a row
    // below is the one stored.
    const QList<MessageVariant> two{variant(u"Variant B"_s, u"Bee"_s), variant(u"Variant C"_s, u"Cee"_s)};
    const Case cases[] = {
        {"an additional variant", two, true, {u"Variant C"_s}},
        {"the main message's id removes nothing", two, false, {u"Variant B"_s, u"Variant C"_s}},
        {"absent variants become an empty list", std::nullopt, false, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Campaign campaign = approvedCampaign();
        campaign.additionalVariants = c.existing;
        // The first variant is looked up only when the row asks for it, so a row without a list
        // must leave removeFirstVariant false.
        const QUuid removed = c.removeFirstVariant ? c.existing->at(0).id : campaign.id;
        seedCampaigns({campaign});

        m_store->updateCampaign(campaign.id, [&](Campaign &target) { removeVariant(target, removed); });

        EXPECT_EQ(names(this->campaign(0)), c.namesAfter);
        EXPECT_TRUE(this->campaign(0).additionalVariants.has_value());
        // Holds for the rows where nothing was removed as well: the call itself withdraws the
        // approvals.
        EXPECT_TRUE(approvalsWithdrawn(this->campaign(0)));
    }
}

TEST_F(MessageEditsTest, AppendingToTheLogMakesTheLogWhenThereIsNone)
{
    Campaign campaign = approvedCampaign();
    DeliveryLogEntry first;
    first.status = DeliveryLogStatus::test;
    DeliveryLogEntry second;
    // Works on a campaign outside the store, since the function changes just the object it is
    // given.
    appendDeliveryLogEntry(campaign, first);
    EXPECT_EQ(campaign.deliveryLog, QList<DeliveryLogEntry>{first});
    appendDeliveryLogEntry(campaign, second);
    EXPECT_EQ(campaign.deliveryLog, (QList<DeliveryLogEntry>{first, second}));
    EXPECT_EQ(campaign.status, CampaignStatus::scheduled) << "a log entry is no content change";
}

TEST_F(MessageEditsTest, ASlotThatChangesTheStoreAgainGetsItsOwnImmediateSave)
{
    const QUuid id = addCampaign(approvedCampaign());
    bool calledBack = false;
    // Declared after calledBack, so it is destroyed first and ends the connection before the
    // captured locals are gone.
    QObject context;
    QObject::connect(m_store.get(), &CampaignStore::campaignsChanged, &context, [&] {
        // The slot changes the store itself, which may raise the same signal again; the flag keeps
        // it to one change.
        if (calledBack)
            return;
        calledBack = true;
        // The edit is already stored when the signal arrives.
        EXPECT_EQ(m_store->campaigns().at(0).subjectTemplate, u"Ny"_s);
        m_store->markRunStarted(id);
    });

    m_store->updateSubject(u"Ny"_s, id, id);

    ASSERT_TRUE(calledBack);
    // The subject edit alone would wait for the typing pause. The run start made inside its signal
    // asks for a save at once, and that single write carries both changes.
    EXPECT_EQ(writesAfter(0), 1) << "the typing pause must not hold back the slot's change";
    EXPECT_EQ(m_log->last().campaigns.at(0).status, CampaignStatus::running);
    EXPECT_EQ(m_log->last().campaigns.at(0).subjectTemplate, u"Ny"_s);
}
