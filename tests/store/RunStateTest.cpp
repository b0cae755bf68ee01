/*
 * Drives a CampaignStore through the events around a send run, such as starting, pausing,
 * finishing, recording a test mail and taking a schedule, and checks the status, step and times
 * that result. A test builds a Campaign by value, hands it to the store with seedCampaigns or
 * addCampaign, calls the store, then reads the stored copy back with campaign(index). The starting
 * status and step are chosen so that a wrong change or a missing one shows. The schedule helpers
 * that edit a Campaign directly, and the scheduling error texts, come last.
 */
#include "store/CampaignRunState.h"
#include "store/CampaignSchedulingError.h"
#include "support/RecordBuilders.h"
#include "support/StoreFixture.h"
#include "support/TestFiles.h"

#include <QCoreApplication>
#include <QCoroTask>
#include <QSignalSpy>

using namespace kestrelay;
using namespace kestrelay::test;
using namespace Qt::StringLiterals;

namespace {

// Two calls do not give interchangeable schedules: a test that compares a stored schedule with a
// fresh one must copy the id over first.
CampaignSchedule schedule()
{
    CampaignSchedule s;
    s.scheduledAt = Timestamp(9000);
    s.createdAt = Timestamp(80);
    s.timeZoneIdentifier = u"Europe/Stockholm"_s;
    s.campaignFingerprint = u"f00d"_s;
    s.closingRTFBySender = {{u"a@b.se"_s, "{\\rtf1 Mvh}"}};
    return s;
}

// The step starts at review so that a move to the send step can be seen. The first sender doubles
// as senderAddress; value(0) makes that an empty string when the list is empty.
Campaign campaignSendingFrom(const QStringList &senders)
{
    Campaign campaign = titledCampaign();
    campaign.step = CampaignStep::review;
    QList<CampaignSender> plan;
    for (const QString &sender : senders)
        plan.append(CampaignSender{sender});
    campaign.senderPlan = plan;
    campaign.senderAddress = senders.value(0);
    return campaign;
}

class RunStateTest : public StoreFixture
{
protected:
    QString dataFile() const { return m_store->paths().dataFile; }
};

} // namespace

// Each call must stamp updatedAt and save at once, but only when it changes something; repeating
// it must not ask for another save.
TEST_F(RunStateTest, TheSendEnginesCallsSetStatusAndStep)
{
    struct Case
    {
        const char *name;
        std::function<void(CampaignStore &, const QUuid &)> call;
        CampaignStatus status;
        CampaignStep step;
    };
    // Only starting a run moves the step from review to send. Pausing, resuming and setting a
    // status directly leave the step where it was.
    const Case cases[] = {
        {"run started", [](CampaignStore &s, const QUuid &id) { s.markRunStarted(id); }, CampaignStatus::running,
         CampaignStep::send},
        {"paused", [](CampaignStore &s, const QUuid &id) { s.markCampaignPaused(id); }, CampaignStatus::paused,
         CampaignStep::review},
        {"resumed", [](CampaignStore &s, const QUuid &id) { s.markCampaignRunning(id); }, CampaignStatus::running,
         CampaignStep::review},
        {"any status", [](CampaignStore &s, const QUuid &id) { s.setCampaignStatus(id, CampaignStatus::completed); },
         CampaignStatus::completed, CampaignStep::review},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        seedCampaigns({campaignSendingFrom({u"a@b.se"_s})});
        const QUuid id = campaign(0).id;

        c.call(*m_store, id);
        EXPECT_EQ(campaign(0).status, c.status);
        EXPECT_EQ(campaign(0).step, c.step);
        EXPECT_EQ(campaign(0).updatedAt, m_clock.now());
        EXPECT_TRUE(savedAtOnce());

        // The second call finds the campaign in that state already.
        m_clock.advance(0);
        c.call(*m_store, id);
        EXPECT_FALSE(saveRequested());
        // An id that matches no campaign is ignored without a save.
        c.call(*m_store, QUuid::createUuid());
        EXPECT_FALSE(saveRequested());
    }
}

// The cancelled flag is looked at first. Without it, one pending recipient is enough for ready,
// and everything else is completed, including an empty recipient list.
TEST_F(RunStateTest, AFinishedRunIsCancelledCompletedOrReadyByWhatIsStillPending)
{
    using S = RecipientStatus;
    struct Case
    {
        const char *name;
        bool cancelled;
        QList<RecipientStatus> recipients;
        CampaignStatus expected;
    };
    // Take sentViaMail plus pending: with cancelled set the result is cancelled, without it ready.
    // Swap pending for failed and it becomes completed, since a failed recipient is not waiting to
    // be sent.
    const Case cases[] = {
        {"cancelled wins over pending recipients", true, {S::sentViaMail, S::pending}, CampaignStatus::cancelled},
        {"one still pending", false, {S::sentViaMail, S::pending}, CampaignStatus::ready},
        {"all sent or failed", false, {S::sentViaMail, S::failed}, CampaignStatus::completed},
        {"preparing and uncertain are not pending",
         false,
         {S::preparing, S::uncertain, S::suppressed},
         CampaignStatus::completed},
        {"nobody at all", false, {}, CampaignStatus::completed},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Campaign running = campaignSendingFrom({u"a@b.se"_s});
        running.status = CampaignStatus::running;
        // The recipients share one address because only their statuses decide the outcome.
        for (RecipientStatus status : c.recipients)
            running.recipients.append(recipient(u"r@c.se"_s, status));
        seedCampaigns({running});

        m_store->markRunFinished(running.id, c.cancelled);
        EXPECT_EQ(campaign(0).status, c.expected);
        EXPECT_TRUE(savedAtOnce());
        m_clock.advance(0);
    }
}

// The call adds no schedule of its own: it marks the one that is there, and otherwise leaves the
// campaign alone.
TEST_F(RunStateTest, AScheduleNeedingAttentionIsFlaggedOnlyWhenThereIsOne)
{
    Campaign scheduled = campaignSendingFrom({u"a@b.se"_s});
    scheduled.schedule = schedule();
    scheduled.status = CampaignStatus::ready;
    // The order of adding matters: the checks below find this campaign at index 0 and the one
    // without a schedule at index 1.
    const QUuid withSchedule = addCampaign(scheduled);
    const QUuid without = addCampaign(campaignSendingFrom({u"a@b.se"_s}));

    m_store->markScheduleNeedsAttention(without, u"Mail svarar inte"_s);
    // The update time is still 100 rather than the clock's time, so the record was not touched.
    EXPECT_EQ(campaign(1).updatedAt, Timestamp(100));
    EXPECT_FALSE(saveRequested());

    m_store->markScheduleNeedsAttention(withSchedule, u"Mail svarar inte"_s);
    CampaignSchedule expected = schedule();
    // The fresh schedule has its own id. Taking over the stored one lets the whole-value
    // comparison prove that times, fingerprint and closings were kept.
    expected.id = scheduled.schedule->id;
    expected.state = CampaignScheduleState::needsAttention;
    expected.issueMessage = u"Mail svarar inte"_s;
    EXPECT_EQ(campaign(0).schedule, expected);
    // A flagged schedule still counts as scheduled: the status goes from ready to scheduled and
    // the step from review to send.
    EXPECT_EQ(campaign(0).status, CampaignStatus::scheduled);
    EXPECT_EQ(campaign(0).step, CampaignStep::send);
    EXPECT_TRUE(savedAtOnce());
}

// The test rule: a campaign becomes ready when each of its senders has a test date, or at once
// when it requires no test.
TEST_F(RunStateTest, ATestMailIsRecordedUnderTheNormalisedSenderAndSetsTheStatusByTheTestRule)
{
    const QUuid single = addCampaign(campaignSendingFrom({u"Sara@B.se"_s}));
    const QUuid two = addCampaign(campaignSendingFrom({u"a@b.se"_s, u"c@b.se"_s}));
    Campaign optional = campaignSendingFrom({u"a@b.se"_s, u"c@b.se"_s});
    optional.requiresTestEmailBeforeSending = false;
    const QUuid noTestNeeded = addCampaign(optional);

    m_store->markTestEmailSent(single, u"  SARA@b.se "_s);
    EXPECT_EQ(campaign(0).senderTestDates, (QMap<QString, Timestamp>{{u"sara@b.se"_s, m_clock.now()}}));
    EXPECT_EQ(campaign(0).testSentAt, m_clock.now());
    EXPECT_TRUE(campaign(0).hasTestEmailForSender(u"Sara@B.se"_s));
    EXPECT_EQ(campaign(0).status, CampaignStatus::ready);

    m_store->markTestEmailSent(two, u"a@b.se"_s);
    EXPECT_EQ(campaign(1).status, CampaignStatus::draft) << "the other sender is untested";
    // testSentAt speaks for a single sender only. With two senders the dates per sender are what
    // count, so it stays empty here.
    EXPECT_FALSE(campaign(1).testSentAt);
    m_clock.advance(1);
    m_store->markTestEmailSent(two, u"c@b.se"_s);
    EXPECT_EQ(campaign(1).status, CampaignStatus::ready);
    // The second test adds its date beside the first instead of replacing it.
    EXPECT_EQ(campaign(1).senderTestDates->size(), 2);

    // One of two senders is tested, which left the previous campaign a draft. Here it is enough
    // because the requirement is switched off.
    m_store->markTestEmailSent(noTestNeeded, u"a@b.se"_s);
    EXPECT_EQ(campaign(2).status, CampaignStatus::ready);
}

// A test can complete after the campaign moved on: it is recorded, but only a draft or a ready
// campaign takes its status from it.
TEST_F(RunStateTest, ATestMailLeavesTheStatusOfACampaignPastReadiness)
{
    // Campaigns pile up in the store from round to round, so the one just added is read with
    // last() and not by a fixed index.
    for (const CampaignStatus status : {CampaignStatus::scheduled, CampaignStatus::running, CampaignStatus::paused,
                                        CampaignStatus::completed, CampaignStatus::cancelled}) {
        SCOPED_TRACE(rawValue(status).toStdString());
        Campaign campaign = campaignSendingFrom({u"a@b.se"_s});
        campaign.status = status;
        const QUuid id = addCampaign(campaign);
        m_store->markTestEmailSent(id, u"a@b.se"_s);
        const Campaign &stored = m_store->campaigns().last();
        EXPECT_EQ(stored.status, status);
        EXPECT_TRUE(stored.hasTestEmailForSender(u"a@b.se"_s));
    }
}

// Once the schedule is gone, the campaign falls back to ready or draft depending on its tests. A
// requirement that was never set counts as required.
TEST_F(RunStateTest, CancellingAScheduleSetsTheStatusByTheTestRuleAndKeepsTheStep)
{
    struct Case
    {
        const char *name;
        bool tested;
        std::optional<bool> requiresTest;
        CampaignStatus expected;
    };
    const Case cases[] = {
        {"tested", true, std::nullopt, CampaignStatus::ready},
        {"untested, test required by default", false, std::nullopt, CampaignStatus::draft},
        {"untested, test required", false, true, CampaignStatus::draft},
        {"untested, no test required", false, false, CampaignStatus::ready},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Campaign scheduled = campaignSendingFrom({u"a@b.se"_s});
        scheduled.step = CampaignStep::send;
        scheduled.status = CampaignStatus::scheduled;
        scheduled.schedule = schedule();
        scheduled.requiresTestEmailBeforeSending = c.requiresTest;
        // The campaign has one sender, so testSentAt alone is enough to count as tested.
        if (c.tested)
            scheduled.testSentAt = Timestamp(50);
        seedCampaigns({scheduled});

        m_store->cancelSchedule(scheduled.id);
        EXPECT_FALSE(campaign(0).schedule);
        EXPECT_EQ(campaign(0).status, c.expected);
        EXPECT_EQ(campaign(0).step, CampaignStep::send);
        EXPECT_TRUE(savedAtOnce());
        m_clock.advance(0);
    }
}

// The order inside takeSchedule is the point: the change in memory and its signal come before the
// first wait, and the schedule is handed over only after the file without it is written. Whoever
// starts the run can then rely on the disk no longer offering the same schedule.
TEST_F(RunStateTest, TakingADueScheduleCompletesOnceTheFileIsWrittenWhileTheEventLoopTurns)
{
    Campaign scheduled = campaignSendingFrom({u"a@b.se"_s});
    scheduled.status = CampaignStatus::scheduled;
    scheduled.step = CampaignStep::send;
    scheduled.schedule = schedule();
    const QUuid id = addCampaign(scheduled);
    // Created after the campaign was added, so it counts only the signal from the take.
    QSignalSpy changed(m_store.get(), &CampaignStore::campaignsChanged);
    // Must come before the take. Otherwise the write could finish early and the check that the
    // task is still waiting would depend on timing.
    m_log->holdWrites();

    // The coroutine runs up to its first wait during this call, which is why the next checks
    // already see the schedule cleared and the status ready.
    QCoro::Task<std::optional<CampaignSchedule>> taking = m_store->takeSchedule(id);
    EXPECT_FALSE(campaign(0).schedule);
    EXPECT_EQ(campaign(0).status, CampaignStatus::ready);
    EXPECT_EQ(campaign(0).updatedAt, m_clock.now());
    EXPECT_EQ(changed.count(), 1);
    // The event loop turns while the writer holds the write, and the take waits for it.
    QCoreApplication::processEvents();
    EXPECT_FALSE(taking.isReady());
    EXPECT_EQ(m_log->count(), 0);

    // Release before waitFor: the task cannot finish while the write is held, so the wait would
    // never end.
    m_log->releaseWrites();
    const std::optional<CampaignSchedule> taken = QCoro::waitFor(taking);
    EXPECT_EQ(taken, scheduled.schedule);
    EXPECT_EQ(m_log->count(), 1);
    // Reads the file itself rather than the store, to show that the cleared schedule and the ready
    // status reached the disk.
    const CampaignStoredState onDisk = CampaignStoredState::decoded(readFile(dataFile()));
    ASSERT_EQ(onDisk.campaigns.size(), 1);
    EXPECT_FALSE(onDisk.campaigns[0].schedule);
    EXPECT_EQ(onDisk.campaigns[0].status, CampaignStatus::ready);
}

// A campaign without a schedule and an unknown id both give an empty optional, and neither costs a
// write or a new update time.
TEST_F(RunStateTest, TakingWithoutAScheduleReturnsNothingAndWritesNothing)
{
    const QUuid id = addCampaign(campaignSendingFrom({u"a@b.se"_s}));
    EXPECT_FALSE(QCoro::waitFor(m_store->takeSchedule(id)));
    EXPECT_FALSE(QCoro::waitFor(m_store->takeSchedule(QUuid::createUuid())));
    EXPECT_EQ(writesAfter(0), 0);
    EXPECT_EQ(campaign(0).updatedAt, Timestamp(100));
}

TEST_F(RunStateTest, AScheduleTakenAndPutBackDiffersOnlyInStateAndMessage)
{
    Campaign scheduled = campaignSendingFrom({u"a@b.se"_s});
    scheduled.status = CampaignStatus::scheduled;
    scheduled.schedule = schedule();
    const QUuid id = addCampaign(scheduled);

    // Dereferencing is valid because the campaign was given a schedule above; for a campaign
    // without one the optional would be empty.
    const CampaignSchedule taken = *QCoro::waitFor(m_store->takeSchedule(id));
    m_store->updateCampaign(id, [&](Campaign &c) { applyScheduleNeedsAttention(c, taken, u"Start misslyckades"_s); });

    // Built from the taken value, so id, times, time zone, fingerprint and closings must all
    // survive the round trip.
    CampaignSchedule expected = taken;
    expected.state = CampaignScheduleState::needsAttention;
    expected.issueMessage = u"Start misslyckades"_s;
    EXPECT_EQ(campaign(0).schedule, expected);
    EXPECT_EQ(campaign(0).status, CampaignStatus::scheduled);
    EXPECT_EQ(campaign(0).step, CampaignStep::send);
}

// applySchedule edits the Campaign it is given, with no store involved; the caller is responsible
// for storing the result.
TEST_F(RunStateTest, ApplyingAScheduleHoldsTheStartAtTheSendStep)
{
    Campaign ready = campaignSendingFrom({u"a@b.se"_s});
    ready.status = CampaignStatus::ready;
    applySchedule(ready, schedule());
    EXPECT_EQ(ready.schedule->campaignFingerprint, u"f00d"_s);
    EXPECT_EQ(ready.schedule->state, CampaignScheduleState::scheduled);
    EXPECT_EQ(ready.status, CampaignStatus::scheduled);
    EXPECT_EQ(ready.step, CampaignStep::send);
}

// Only the missing signature error carries a sender address, and it shows it in description().
TEST(CampaignSchedulingErrorTest, DescribesEachCaseInSwedishWithTheSenderWhereItBelongs)
{
    using K = CampaignSchedulingError::Kind;
    struct Case
    {
        CampaignSchedulingError error;
        QString description;
    };
    const Case cases[] = {
        {CampaignSchedulingError::missingSignature(u"sara@b.se"_s),
         u"Signaturen för sara@b.se kunde inte låsas för utskicket."_s},
        {CampaignSchedulingError(K::campaignMissing), u"Utskicket kunde inte hittas."_s},
        {CampaignSchedulingError(K::tooSoon), u"Välj en tid minst två minuter framåt eller använd Skicka nu."_s},
        {CampaignSchedulingError(K::notReady),
         u"Utskicket är inte redo. Kontrollera mottagare, avsändare, signaturer och valet för testmejl."_s},
        {CampaignSchedulingError(K::integrityUnavailable), u"Utskickets kontrollavtryck kunde inte skapas."_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.description.toStdString());
        EXPECT_EQ(c.error.description(), c.description);
        // what() must leave the address out, so text taken from the exception does not reveal the
        // sender. The check has force for the first case, the only one with an address.
        EXPECT_FALSE(QString::fromUtf8(c.error.what()).contains(u"sara"_s));
    }
}
