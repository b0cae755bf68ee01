/*
 * Tests the coordinator's timer, its triggers and its notices on a virtual clock that the tests
 * step forward themselves. The fixture builds the coordinator from fakes for notifications, wake
 * and activation and from the engine fixture's store, mail service and engine. Campaigns go into
 * the store, the coordinator is switched on, and the tests read the armed signature, the recorded
 * delays and the stored schedule state. Arming follows a store edit at once, but evaluations wait
 * for the next turn of the event loop, so a test advances the clock by zero before it looks at
 * their result. Schedules made here have no fingerprint set, so a start that is judged ends as
 * needing attention and not as a run.
 */
#include "SendingTestSupport.h"
#include "support/FakeNotificationCenter.h"
#include "support/FakePowerEvents.h"
#include "support/HostileTexts.h"
#include "support/LogCapture.h"
#include "support/TestFiles.h"

#include "foundation/Localization.h"
#include "foundation/UuidText.h"
#include "platform/ApplicationActivation.h"
#include "sending/ScheduleCoordinator.h"

#include <QSignalSpy>

#include <QCoroTask>

#include <algorithm>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kestrelay::sendingtest {
namespace {

using kestrelay::test::FakeNotificationCenter;
using kestrelay::test::FakePowerEvents;

// In seconds, as Timestamp::addingSeconds and the clock's advance take them. Recorded timer delays
// are in milliseconds, so 10 * minute shows up in timerDelays as 600'000.
constexpr double minute = 60.0;
constexpr double hour = 3600.0;

// The virtual clock, with a record of the delay of every alarm set on it: the coordinator's timer
// is an alarm, so a test sees when it was set again and for how long.
class RecordingClock : public Clock
{
public:
    // Wraps the clock by reference and has no time of its own, so advancing the wrapped clock is
    // what moves this one.
    explicit RecordingClock(VirtualClock &clock)
        : m_clock(clock)
    {}

    Timestamp now() const override { return m_clock.now(); }
    qint64 monotonicMilliseconds() const override { return m_clock.monotonicMilliseconds(); }
    std::unique_ptr<ClockAlarm> callAfter(qint64 milliseconds, QObject *context, std::function<void()> action) override
    {
        // The delay is noted before the call is passed on, in the order in which alarms are set.
        // An alarm that is later cancelled stays in the list, which therefore counts armings and
        // not firings.
        if (milliseconds > 0)
            timerDelays.append(milliseconds);
        // The alarm belongs to the wrapped clock: it fires when a test advances that one.
        return m_clock.callAfter(milliseconds, context, std::move(action));
    }
    void sleepBlocking(double seconds) override { m_clock.sleepBlocking(seconds); }
    QCoro::Task<bool> sleep(double seconds, CancellationToken cancellation = {}) override
    {
        return m_clock.sleep(seconds, std::move(cancellation));
    }

    // Alarms of an evaluation that waits for the next turn of the event loop have no delay and are
    // not listed.
    QList<qint64> timerDelays;

private:
    // Not owned; the wrapped clock has to outlive this object.
    VirtualClock &m_clock;
};

// One pending recipient and a schedule with just a time and a state. The fingerprint is left unset
// on purpose: it does not match the campaign, so an evaluation that finds the start due flags it,
// and the changed state tells a test that the evaluation took place.
Campaign scheduledCampaign(const QString &title, Timestamp at,
                           CampaignScheduleState state = CampaignScheduleState::scheduled)
{
    Campaign campaign = campaignTo({recipient(u"bo@example.se"_s, RecipientStatus::pending, u"Bo Berg"_s)});
    campaign.title = title;
    campaign.status = CampaignStatus::scheduled;
    CampaignSchedule schedule;
    schedule.scheduledAt = at;
    schedule.state = state;
    campaign.schedule = schedule;
    return campaign;
}

// The base fixture is complete before `clock` exists, so its own services cannot be using the
// recording clock. What timerDelays lists are the alarms of coordinators that were given `clock`.
class ScheduleCoordinatorTest : public SendEngineFixture
{
protected:
    // Time has to stand still between the steps of a test: these tests look at a timer just before
    // and just after it fires, 0.199 s and 0.2 s after it was set for instance.
    ScheduleCoordinatorTest() { m_clock.setAutoAdvance(false); }

    // Counted from the virtual time at the call, so the same argument names a later moment once a
    // test has advanced the clock. A negative value gives a start that is already due.
    Timestamp in(double seconds) const { return m_clock.now().addingSeconds(seconds); }

    // Stores the campaigns and switches the coordinator on.
    void configure(const QList<Campaign> &campaigns)
    {
        // The campaigns are stored first because switching on arms from what the store holds at
        // that moment. On return the timer is armed, while the evaluation that switching on asks
        // for still waits for runPendingEvaluations().
        storeCampaigns(campaigns);
        coordinator.setActive(true);
    }

    // A store edit through the one update path.
    void edit(const QUuid &campaignID, const std::function<void(Campaign &)> &mutation)
    {
        // A coordinator that is on has armed anew by the time this returns, so tests compare
        // timerDelays right after an edit without turning the event loop.
        m_store->updateCampaign(campaignID, mutation);
    }

    // Lets the evaluations that wait for the next turn of the event loop run.
    void runPendingEvaluations() { m_clock.advance(0); }

    // These members stand before the coordinator, which is built from them: members are destroyed
    // in reverse order, so the coordinator goes first while its services still exist.
    RecordingClock clock{m_clock};
    FakeNotificationCenter notifications;
    FakePowerEvents powerEvents;
    ApplicationActivation activation;
    // Filled by position, so the order has to be that of the fields of
    // ScheduleCoordinator::Services, as the designated initialisers further down spell them out.
    ScheduleCoordinator coordinator{
        {clock, notifications, powerEvents, activation, m_announcer, *m_store, m_mail, m_engine}};
};

// The choice is a static function of the campaign list, so it needs neither store nor clock. Time
// decides first, then the text of the campaign id, then the place in the list; campaigns without a
// schedule or with one that needs attention take no part.
TEST(ScheduleCoordinatorSignatureTest, TheEarliestPendingScheduleWins)
{
    const Timestamp t(800000000.0);
    // The first digit settles the order of the two texts: 0 comes before B.
    const QUuid smaller = *parseUuid(u"0A000000-0000-4000-8000-000000000000");
    const QUuid larger = *parseUuid(u"B0000000-0000-4000-8000-000000000000");
    auto at = [](const QUuid &id, Timestamp time, CampaignScheduleState state = CampaignScheduleState::scheduled) {
        Campaign campaign = scheduledCampaign(u"x"_s, time, state);
        campaign.id = id;
        return campaign;
    };
    // Built like the others and then stripped, so the missing schedule is the one thing that keeps
    // it out.
    Campaign unscheduled = at(QUuid::createUuid(), t);
    unscheduled.schedule.reset();
    // These two share campaign id and time, so the schedule id compared below is what tells which
    // of them was chosen.
    const Campaign sameIdFirst = at(larger, t);
    const Campaign sameIdSecond = at(larger, t);
    const Campaign largerAtT = at(larger, t);
    const Campaign smallerAtT = at(smaller, t);

    struct Case
    {
        const char *name;
        QList<Campaign> campaigns;
        std::optional<Campaign> expected;
    };
    // The earlier start has the larger id on purpose: were ids compared before times, `late` would
    // win and the row would fail.
    const Campaign early = at(larger, t.addingSeconds(-1));
    const Campaign late = at(smaller, t);
    const Case cases[] = {
        {"earliest time wins over a smaller id", {late, early}, early},
        {"equal times: the smaller UUID text wins", {largerAtT, smallerAtT}, smallerAtT},
        {"a schedule that needs attention is ignored",
         {at(smaller, t.addingSeconds(-60), CampaignScheduleState::needsAttention), largerAtT},
         largerAtT},
        {"equal time and campaign: the first in the list", {sameIdFirst, sameIdSecond}, sameIdFirst},
        {"nothing pending", {unscheduled, at(smaller, t, CampaignScheduleState::needsAttention)}, std::nullopt},
        {"no campaigns", {}, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto signature = ScheduleCoordinator::nextTimerSignature(c.campaigns);
        // Stops the test here when just one side has a value, since the lines below dereference
        // the signature on the strength of `expected`.
        ASSERT_EQ(signature.has_value(), c.expected.has_value());
        if (c.expected) {
            EXPECT_EQ(signature->campaignID, c.expected->id);
            EXPECT_EQ(signature->scheduleID, c.expected->schedule->id);
            EXPECT_EQ(signature->scheduledAt, c.expected->schedule->scheduledAt);
        }
    }
}

// A start that is already due, a wake and an activation would each make a coordinator that is on
// evaluate. The hour that follows gives a wrongly queued evaluation or a timer the time to run.
TEST_F(ScheduleCoordinatorTest, NothingIsArmedOrEvaluatedWhileOff)
{
    const Campaign due = scheduledCampaign(u"Vår"_s, in(-minute));
    storeCampaigns({due});
    powerEvents.simulateWake();
    emit activation.becameActive();
    m_clock.advance(hour);
    EXPECT_TRUE(clock.timerDelays.isEmpty());
    EXPECT_EQ(coordinator.nextScheduledCampaignID(), std::nullopt);
    EXPECT_FALSE(coordinator.isActive());
    // Compares the whole schedule and not just its state, so a message or any other field written
    // to it would show as well.
    EXPECT_EQ(stored(due.id).schedule, due.schedule);
    EXPECT_FALSE(m_engine.state().running);
}

TEST_F(ScheduleCoordinatorTest, SwitchingOnArmsForTheEarliestScheduleAndSwitchingOffLetsGoOfEverything)
{
    const Campaign later = scheduledCampaign(u"Senare"_s, in(2 * hour));
    const Campaign sooner = scheduledCampaign(u"Vår"_s, in(10 * minute));
    configure({later, sooner});
    EXPECT_TRUE(coordinator.isActive());
    EXPECT_EQ(coordinator.nextScheduledCampaignID(), sooner.id);
    // Ten minutes are 600 s, so 600'000 ms. The single entry also shows that the later campaign
    // got no timer of its own: there is one timer, for the next start.
    EXPECT_EQ(clock.timerDelays, QList<qint64>{600'000});

    // On again: nothing new is armed.
    coordinator.setActive(true);
    // The evaluation queued by switching on ends by arming as well, but for the signature that is
    // armed already, so no second delay is recorded.
    runPendingEvaluations();
    EXPECT_EQ(clock.timerDelays, QList<qint64>{600'000});

    // Off: no timer, and neither the store nor the events are followed.
    coordinator.setActive(false);
    EXPECT_FALSE(coordinator.hasPendingTimer());
    EXPECT_EQ(coordinator.nextScheduledCampaignID(), std::nullopt);
    // Moves the start from 10 minutes ahead to 10 minutes ago. With the hour advanced below it is
    // 70 minutes late when the coordinator comes on again, while the other campaign is still an
    // hour away.
    edit(sooner.id, [](Campaign &c) { c.schedule->scheduledAt = c.schedule->scheduledAt.addingSeconds(-20 * minute); });
    powerEvents.simulateWake();
    m_clock.advance(hour);
    EXPECT_EQ(clock.timerDelays, QList<qint64>{600'000});
    EXPECT_EQ(stored(sooner.id).schedule->state, CampaignScheduleState::scheduled);
    EXPECT_FALSE(m_engine.state().running);

    // On once more: armed again from the store as it is now, and the start that came due while
    // off is judged (over an hour late, so missed).
    coordinator.setActive(true);
    // Arming comes before judging: the overdue campaign is the next one until the queued
    // evaluation has flagged it, and then the later one takes its place.
    EXPECT_EQ(coordinator.nextScheduledCampaignID(), sooner.id);
    runPendingEvaluations();
    EXPECT_EQ(stored(sooner.id).schedule->state, CampaignScheduleState::needsAttention);
    EXPECT_EQ(coordinator.nextScheduledCampaignID(), later.id);
}

// At start the coordinator is switched on while the store still loads: a start judged then would
// be judged on what the store held before, and its mark replaced by the load.
TEST_F(ScheduleCoordinatorTest, StartsAreJudgedOnlyOnceTheStoreHasLoaded)
{
    const Campaign late = scheduledCampaign(u"Vår"_s, in(-2 * hour));
    storeCampaigns({late});
    // The load below reads the data file, so the campaign has to be written before loading starts.
    m_store->finishPendingWrites();

    m_store->startLoading();
    coordinator.setActive(true);
    runPendingEvaluations();
    EXPECT_EQ(stored(late.id).schedule->state, CampaignScheduleState::scheduled);
    // No notice and no removed reminder: the evaluation stopped before it dealt with any schedule,
    // and did not merely hold back the mark.
    EXPECT_TRUE(notifications.postedNow().isEmpty());
    EXPECT_TRUE(notifications.removals().isEmpty());

    // The test gives no further trigger after the load, so the coordinator has to take up the
    // judging by itself once the store is ready.
    QCoro::waitFor(m_store->untilLoaded());
    runPendingEvaluations();
    EXPECT_EQ(stored(late.id).schedule->state, CampaignScheduleState::needsAttention);
    m_store->finishPendingWrites();
    // The store in memory could show a mark that never reached the disk. Decoding the data file
    // proves that the mark was set on the loaded campaigns and written with them.
    const CampaignStoredState onDisk = CampaignStoredState::decoded(test::readFile(m_store->paths().dataFile));
    const auto written = std::find_if(onDisk.campaigns.begin(), onDisk.campaigns.end(),
                                      [&](const Campaign &campaign) { return campaign.id == late.id; });
    ASSERT_NE(written, onDisk.campaigns.end());
    EXPECT_EQ(written->schedule->state, CampaignScheduleState::needsAttention);
}

TEST_F(ScheduleCoordinatorTest, ReArmsOnlyWhenTheNextScheduleChanges)
{
    const Campaign campaign = scheduledCampaign(u"Vår"_s, in(10 * minute));
    configure({campaign});
    runPendingEvaluations();
    // Spies on the campaign id, which changes less often than the armed signature: a new schedule
    // of the same campaign changes the signature but not the id.
    QSignalSpy nextChanged(&coordinator, &ScheduleCoordinator::nextScheduledCampaignIDChanged);
    ASSERT_EQ(clock.timerDelays, QList<qint64>{600'000});

    edit(campaign.id, [](Campaign &c) { c.title = u"Vår och sommar"_s; });
    EXPECT_EQ(clock.timerDelays.size(), 1) << "an edit that keeps the schedule re-armed the timer";

    m_clock.advance(minute);
    // Same time, new schedule id. The signature includes that id, so the timer is set again, for
    // what is left: 10 minutes less the one advanced, 540'000 ms.
    CampaignSchedule sameTime = *campaign.schedule;
    sameTime.id = QUuid::createUuid();
    edit(campaign.id, [&](Campaign &c) { c.schedule = sameTime; });
    EXPECT_EQ(clock.timerDelays, (QList<qint64>{600'000, 540'000})) << "a new schedule at the same time";
    EXPECT_EQ(coordinator.armedTimerSignature()->scheduleID, sameTime.id);

    edit(campaign.id, [](Campaign &c) { c.schedule.reset(); });
    EXPECT_EQ(coordinator.nextScheduledCampaignID(), std::nullopt);
    EXPECT_EQ(coordinator.armedTimerSignature(), std::nullopt);
    EXPECT_FALSE(coordinator.hasPendingTimer());
    // Replacing the schedule kept the campaign id, so the one signal comes from removing the
    // schedule.
    EXPECT_EQ(nextChanged.count(), 1);
}

TEST_F(ScheduleCoordinatorTest, APastScheduleFiresAfterAFifthOfASecond)
{
    // Starts out an hour ahead so that the evaluation of switching on finds nothing due. The edit
    // then moves the start into the past, which sets the timer again but does not judge the
    // schedule.
    const Campaign campaign = scheduledCampaign(u"Vår"_s, in(hour));
    configure({campaign});
    runPendingEvaluations();
    edit(campaign.id, [&](Campaign &c) { c.schedule->scheduledAt = in(-5 * minute); });
    EXPECT_EQ(clock.timerDelays, (QList<qint64>{3'600'000, 200}));
    EXPECT_EQ(coordinator.nextScheduledCampaignID(), campaign.id);

    // One millisecond short of the 200 ms a past start is given in place of its negative delay;
    // the timer must still be waiting.
    m_clock.advance(0.199);
    EXPECT_TRUE(coordinator.hasPendingTimer());
    EXPECT_EQ(clock.timerDelays.size(), 2);
    // Fired: the evaluation judged the schedule, whose campaign is not the one its fingerprint
    // names, and nothing is left to arm for.
    m_clock.advance(0.001);
    EXPECT_EQ(stored(campaign.id).schedule->state, CampaignScheduleState::needsAttention);
    EXPECT_FALSE(coordinator.hasPendingTimer());
    EXPECT_EQ(clock.timerDelays.size(), 2);
}

// The evaluation is turned away while a run is active, and an unchanged next schedule does not
// arm the timer again: the end of the run takes the start up.
TEST_F(ScheduleCoordinatorTest, AStartDueDuringARunWaitsForItsEnd)
{
    const Campaign due = scheduledCampaign(u"Vår"_s, in(-minute));
    const Campaign other = scheduledCampaign(u"Höst"_s, in(hour));
    // The run has to be active before the coordinator is switched on, or the evaluation queued
    // then would judge the due start at once.
    SendEngineTestAccess::beginRun(m_engine, QUuid::createUuid(), 1);
    configure({due, other});
    runPendingEvaluations();

    // Lets the 200 ms timer of the past start fire into the active run, after which no timer is
    // left.
    m_clock.advance(0.2);
    EXPECT_FALSE(coordinator.hasPendingTimer());
    // The edit gives the coordinator a reason to look at the timer again. The due campaign is
    // still the next one, so its signature is unchanged and the timer is not set a second time,
    // which would go on every 200 ms for the length of the run.
    edit(other.id, [](Campaign &c) { c.title = u"Höst och vinter"_s; });
    m_clock.advance(10 * minute);
    EXPECT_FALSE(coordinator.hasPendingTimer());
    EXPECT_EQ(clock.timerDelays, QList<qint64>{200});
    EXPECT_EQ(coordinator.nextScheduledCampaignID(), due.id);
    EXPECT_EQ(stored(due.id).schedule, due.schedule);

    // The end of the run judges the due start (its fingerprint is not the campaign's, so it needs
    // attention) and arms for the next.
    SendEngineTestAccess::finishRun(m_engine, false, false, false);
    runPendingEvaluations();
    EXPECT_EQ(stored(due.id).schedule->state, CampaignScheduleState::needsAttention);
    EXPECT_EQ(coordinator.armedTimerSignature()->campaignID, other.id);
    // What is left of the other campaign's hour after the 0.2 s and the 10 minutes advanced:
    // 3'600'000 - 200 - 600'000 = 2'999'800 ms.
    EXPECT_EQ(clock.timerDelays, (QList<qint64>{200, 2'999'800}));
}

TEST_F(ScheduleCoordinatorTest, AStaleFiringDoesNothing)
{
    const Campaign campaign = scheduledCampaign(u"Vår"_s, in(hour));
    configure({campaign});
    runPendingEvaluations();
    // A copy, since the edit below replaces the signature the coordinator holds.
    const ScheduledCampaignTimerSignature stale = *coordinator.armedTimerSignature();
    edit(campaign.id, [&](Campaign &c) { c.schedule->scheduledAt = in(2 * hour); });
    const ScheduledCampaignTimerSignature armed = *coordinator.armedTimerSignature();
    ASSERT_NE(armed, stale);
    const qsizetype timers = clock.timerDelays.size();

    // Plays an alarm that was already on its way when the schedule moved. timerFired goes by the
    // signature it is handed: it is no longer the armed one, so the firing neither evaluates nor
    // touches the present timer.
    QCoro::waitFor(coordinator.timerFired(stale));
    EXPECT_EQ(coordinator.armedTimerSignature(), armed);
    EXPECT_TRUE(coordinator.hasPendingTimer());
    EXPECT_EQ(clock.timerDelays.size(), timers);
}

TEST_F(ScheduleCoordinatorTest, AStartDaysAheadFiresThroughHourlyTimers)
{
    const Campaign campaign = scheduledCampaign(u"Vår"_s, in(72 * hour));
    configure({campaign});
    runPendingEvaluations();

    m_clock.advance(72 * hour - 1);
    // One timer at the start and one at the end of each of the first 71 hours make 72, each a full
    // hour; the last is set at hour 71 and covers the rest exactly. The round brackets matter:
    // QList(72, value) is 72 equal entries, while braces would list two numbers.
    EXPECT_EQ(clock.timerDelays, QList<qint64>(72, 3'600'000)) << "set at most an hour ahead";
    // The timers in between keep the signature of the real start, so a caller sees the campaign
    // and not the hourly steps.
    EXPECT_EQ(coordinator.armedTimerSignature()->scheduleID, campaign.schedule->id);

    m_clock.advance(1);
    EXPECT_EQ(stored(campaign.id).schedule->state, CampaignScheduleState::needsAttention) << "the firing evaluated";
    EXPECT_FALSE(coordinator.hasPendingTimer());
}

// Each trigger starts an evaluation, which ends by arming the timer from the store; a timer cleared
// just before shows whether one ran.
class ScheduleCoordinatorTriggerTest;

// The steps are pointers to member functions because the rows are built before any fixture exists;
// the test calls them on itself. A null step is left out.
struct TriggerCase
{
    using Step = void (ScheduleCoordinatorTriggerTest::*)();
    const char *name;
    Step before; // before the timer is cleared
    // Null when switching on is itself the trigger under test.
    Step trigger;
    bool evaluates;
};

// The steps are public because the rows below take their addresses from outside the class.
class ScheduleCoordinatorTriggerTest : public ScheduleCoordinatorTest, public ::testing::WithParamInterface<TriggerCase>
{
public:
    void beginRun() { SendEngineTestAccess::beginRun(m_engine, QUuid::createUuid(), 1); }
    void finishRun() { SendEngineTestAccess::finishRun(m_engine, false, false, false); }
    void wake() { powerEvents.simulateWake(); }
    void activate() { emit activation.becameActive(); }
    // Sends the signal without any change behind it, so a coordinator that took each signal for
    // the end of a run would evaluate here.
    void engineRepeatsItsState() { emit m_engine.stateChanged(); }
};

TEST_P(ScheduleCoordinatorTriggerTest, StartsAnEvaluation)
{
    const TriggerCase &c = GetParam();
    const Campaign campaign = scheduledCampaign(u"Vår"_s, in(hour));
    configure({campaign});
    // Uses up the evaluation queued by switching on, so that the trigger alone can bring the timer
    // back. Without a trigger that evaluation is the one to be seen, and it is left waiting.
    if (c.trigger)
        runPendingEvaluations();
    if (c.before)
        (this->*c.before)();
    // Clears timer and signature while the store stays as it is. No edit follows, so the campaign
    // can become the next one again just through an evaluation.
    coordinator.armTimer(std::nullopt);
    ASSERT_EQ(coordinator.nextScheduledCampaignID(), std::nullopt);

    if (c.trigger)
        (this->*c.trigger)();
    runPendingEvaluations();
    // The start is an hour away, so an evaluation has nothing to judge and leaves its trace by
    // arming alone. An empty optional is unequal to any id, which gives false for the rows that
    // must not evaluate.
    EXPECT_EQ(coordinator.nextScheduledCampaignID() == campaign.id, c.evaluates);
    EXPECT_EQ(coordinator.hasPendingTimer(), c.evaluates);
}

// The rows' names become part of the test names, where GoogleTest takes letters, digits and
// underscores but no blanks.
INSTANTIATE_TEST_SUITE_P(
    Triggers, ScheduleCoordinatorTriggerTest,
    ::testing::Values(TriggerCase{"ConfigureItself", nullptr, nullptr, true},
                      TriggerCase{"Wake", nullptr, &ScheduleCoordinatorTriggerTest::wake, true},
                      TriggerCase{"Activation", nullptr, &ScheduleCoordinatorTriggerTest::activate, true},
                      TriggerCase{"EndOfASendRun", &ScheduleCoordinatorTriggerTest::beginRun,
                                  &ScheduleCoordinatorTriggerTest::finishRun, true},
                      // The engine's state changes only count; a run that starts is no reason to look.
                      TriggerCase{"StartOfASendRun", nullptr, &ScheduleCoordinatorTriggerTest::beginRun, false},
                      TriggerCase{"EngineRepeatsThatItIsIdle", nullptr,
                                  &ScheduleCoordinatorTriggerTest::engineRepeatsItsState, false},
                      // Turned away: the end of the run will bring it back.
                      TriggerCase{"WakeDuringASendRun", &ScheduleCoordinatorTriggerTest::beginRun,
                                  &ScheduleCoordinatorTriggerTest::wake, false}),
    [](const ::testing::TestParamInfo<TriggerCase> &info) { return std::string(info.param.name); });

const QString scheduleKey = u"0A1B2C3D-4E5F-4A6B-8C7D-9E0F1A2B3C4D"_s;

Campaign campaignWithKey(Timestamp at)
{
    Campaign campaign = scheduledCampaign(u"Vår"_s, at);
    // A QUuid keeps no letter case, so the upper case expected in the identifiers has to come from
    // the way the coordinator writes them, not from this text.
    campaign.schedule->id = *parseUuid(scheduleKey.toLower());
    return campaign;
}

TEST_F(ScheduleCoordinatorTest, ScheduleReminderReportsWhyNoReminderCouldBeSetUp)
{
    using Authorization = FakeNotificationCenter::Authorization;
    // Ends with a blank, as the reason given by the notification service is appended to it.
    const QString failure = u"Påminnelsen kunde inte skapas. Utskicket är fortfarande schemalagt. "_s;
    const QString refusedText =
        u"Notiser är avstängda. Utskicket är fortfarande schemalagt, men macOS visar ingen påminnelse."_s;
    const QString refusedLog = u"Notification permission was not granted"_s;
    // The log hides the reason behind a placeholder, while the issue shown to the user contains it
    // in full.
    const QString failedLog = u"A schedule notification could not be created: <private>"_s;
    struct Case
    {
        const char *name;
        Authorization authorization;
        std::optional<QString> addFailure;
        double secondsAhead;
        std::optional<QString> issue;
        QStringList log;
        bool added;
    };
    // Each row differs from the last one, in which the reminder is added, by a single obstacle. A
    // start one second away is not a failure: no reminder is added and no issue is reported.
    const Case cases[] = {
        {"permission refused", Authorization::refused, {}, 600, refusedText, {refusedLog}, false},
        {"the permission request fails",
         Authorization::fails,
         {},
         600,
         failure + u"The notification service did not answer."_s,
         {failedLog},
         false},
        {"adding the reminder fails",
         Authorization::granted,
         u"Too many requests."_s,
         600,
         failure + u"Too many requests."_s,
         {failedLog},
         false},
        {"the start is a second away", Authorization::granted, {}, 1, std::nullopt, {}, false},
        {"added", Authorization::granted, {}, 600, std::nullopt, {}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FakeNotificationCenter center;
        // A coordinator of its own for each row, never switched on: setting up a reminder does not
        // depend on the timer. It still uses the fixture's clock, so the time to the start is
        // exact.
        ScheduleCoordinator subject(ScheduleCoordinator::Services{.clock = clock,
                                                                  .notifications = center,
                                                                  .powerEvents = powerEvents,
                                                                  .activation = activation,
                                                                  .announcer = m_announcer,
                                                                  .store = *m_store,
                                                                  .mailService = m_mail,
                                                                  .sendEngine = m_engine});
        // A problem of an earlier reminder, which the outcome replaces.
        center.setAuthorization(Authorization::refused);
        QCoro::waitFor(subject.scheduleReminder(campaignWithKey(in(hour)), *campaignWithKey(in(hour)).schedule));
        center.setAuthorization(c.authorization);
        center.setAddFailure(c.addFailure);

        const Campaign campaign = campaignWithKey(in(c.secondsAhead));
        // Created after the refused attempt above, whose log line must not be counted with those
        // of the row.
        kestrelay::test::LogCapture log;
        QCoro::waitFor(subject.scheduleReminder(campaign, *campaign.schedule));
        // In the rows that expect none, this shows that the issue of the refused attempt was
        // cleared.
        EXPECT_EQ(subject.notificationIssue(), c.issue);
        EXPECT_EQ(log.messages(u"com.quarrytale.Kestrelay.Scheduling"_s), c.log);
        // One request for the refused attempt and one for the row: permission is asked for each
        // time, even when the start turns out to be too close for a reminder.
        EXPECT_EQ(center.authorizationRequests(), 2);
        if (c.added) {
            // The reminder's identifier is the bare schedule key and its delay the whole time to
            // the start, 600 s here. U+2068 and U+2069 are the Unicode isolates round the title,
            // which keep right-to-left text in it from reordering the sentence.
            const FakeNotificationCenter::Notification expected{
                scheduleKey, u"Schemalagd start i Kestrelay"_s,
                u"\u2068Vår\u2069 ska starta nu. Kestrelay och Macen behöver vara igång."_s, c.secondsAhead};
            EXPECT_EQ(center.addedReminders(), QList{expected});
            EXPECT_EQ(center.pendingIdentifiers(), QStringList{scheduleKey});
        } else {
            EXPECT_TRUE(center.addedReminders().isEmpty());
        }
    }
}

TEST_F(ScheduleCoordinatorTest, NoticesCarryTheScheduleKeyAndTheCampaignTitle)
{
    const Campaign campaign = campaignWithKey(in(hour));
    const CampaignSchedule &schedule = *campaign.schedule;
    // Each kind of notice puts its own prefix before the schedule key. The reminder uses the bare
    // key, so a schedule can have a reminder and all three notices without two of them sharing an
    // identifier.
    coordinator.postMissedStart(campaign, schedule);
    coordinator.postRunStarted(campaign, schedule);
    coordinator.postNeedsAttention(campaign, schedule, u"En eller flera bilagor saknas eller har ändrat storlek."_s);

    using Notification = FakeNotificationCenter::Notification;
    EXPECT_EQ(notifications.postedNow(),
              (QList<Notification>{
                  {u"missed-"_s + scheduleKey, u"Schemalagd start missades"_s,
                   u"\u2068Vår\u2069 behöver kontrolleras i Kestrelay."_s},
                  {u"started-"_s + scheduleKey, u"Utskicket har startat"_s,
                   u"\u2068Vår\u2069 skickas nu via Apple Mail. Låt datorn arbeta ostört tills utskicket är klart."_s},
                  {u"attention-"_s + scheduleKey, u"Utskicket behöver kontrolleras"_s,
                   u"\u2068Vår\u2069: En eller flera bilagor saknas eller har ändrat storlek."_s},
              }));
}

// A notification body is plain text that a server may read as markup: the title in it is isolated
// with its hidden characters made visible (the notification center escapes the markup).
TEST_F(ScheduleCoordinatorTest, NoticesShowAHostileTitleIsolatedWithNothingHidden)
{
    for (const test::HostileText &hostile : test::hostileTexts()) {
        SCOPED_TRACE(hostile.name);
        Campaign campaign = campaignWithKey(in(hour));
        campaign.title = hostile.text;
        coordinator.postRunStarted(campaign, *campaign.schedule);
        coordinator.postMissedStart(campaign, *campaign.schedule);
        // The fake keeps the notices of earlier rows too, so those of this row are the last two,
        // in the order posted: the started run, then the missed start.
        const QList<FakeNotificationCenter::Notification> posted = notifications.postedNow();
        ASSERT_GE(posted.size(), 2);
        EXPECT_EQ(posted.at(posted.size() - 2).body,
                  hostile.shown + u" skickas nu via Apple Mail. Låt datorn arbeta ostört tills utskicket är klart."_s);
        EXPECT_EQ(posted.last().body, hostile.shown + u" behöver kontrolleras i Kestrelay."_s);
    }
}

TEST_F(ScheduleCoordinatorTest, RemovingAStartReminderTouchesOnlyThatSchedule)
{
    const Campaign campaign = campaignWithKey(in(hour));
    const Campaign other = scheduledCampaign(u"Annan"_s, in(hour));
    QCoro::waitFor(coordinator.scheduleReminder(campaign, *campaign.schedule));
    QCoro::waitFor(coordinator.scheduleReminder(other, *other.schedule));

    coordinator.removeStartReminder(campaign.schedule->id);
    // A single removal with a single identifier: the other schedule's reminder is not removed and
    // set up again, it is left alone.
    EXPECT_EQ(notifications.removals(), QList<QStringList>{{scheduleKey}});
    EXPECT_EQ(notifications.pendingIdentifiers(), QStringList{uuidText(other.schedule->id)});
}

} // namespace
} // namespace kestrelay::sendingtest
