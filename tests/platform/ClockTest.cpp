/*
 * Drives a VirtualClock through alarms, coroutine sleeps, wake-ups and blocking sleeps, and checks
 * by the clock's own milliseconds when each one ends. Units differ between calls: advance() and
 * sleep() take seconds, callAfter() and wakeAfter() milliseconds. With auto-advance on, as it is
 * unless a test turns it off, the clock jumps to the next sleep or wake-up while the event loop
 * runs in QCoro::waitFor() or processEvents(). The last test uses the system clock, and only for a
 * cancelled sleep.
 */
#include "platform/Clock.h"

#include <QCoreApplication>
#include <QCoroFuture>
#include <QCoroTask>
#include <QElapsedTimer>
#include <QObject>
#include <QtConcurrent/QtConcurrentRun>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace kestrelay;

TEST(VirtualClockTest, AlarmsGoOffInOrderAtTheirOwnTime)
{
    VirtualClock clock;
    QObject context;
    std::vector<std::pair<int, qint64>> calls; // which alarm, at what monotonic time
    // The returned call holds its own copy of the number but refers to the list and the clock, so
    // it records the time shown when the alarm fires, not when it was armed.
    auto record = [&](int which) { return [&, which] { calls.emplace_back(which, clock.monotonicMilliseconds()); }; };

    // The handles stay in variables until the end because destroying one cancels its alarm.
    auto late = clock.callAfter(1200, &context, record(1));
    auto early = clock.callAfter(300, &context, record(2));
    auto sameTimeArmedLater = clock.callAfter(300, &context, record(3));
    auto now = clock.callAfter(0, &context, record(4));

    // No time passes here, yet the alarm with no delay must fire.
    clock.advance(0);
    EXPECT_EQ(calls, (std::vector<std::pair<int, qint64>>{{4, 0}}));
    // The step to 1000 ms passes both alarms due at 300. Each call must see 300 and not 1000, and
    // equal deadlines fire in the order they were armed.
    clock.advance(1.0);
    EXPECT_EQ(calls, (std::vector<std::pair<int, qint64>>{{4, 0}, {2, 300}, {3, 300}}));
    EXPECT_EQ(clock.monotonicMilliseconds(), 1000);
    // 1000 + 200 lands exactly on the deadline of 1200, which counts as reached.
    clock.advance(0.2);
    EXPECT_EQ(calls.back(), (std::pair<int, qint64>{1, 1200}));
    EXPECT_EQ(clock.pendingAlarmCount(), 0);
}

TEST(VirtualClockTest, CancelledAlarmsAndAlarmsOfDestroyedContextsStaySilent)
{
    struct Case
    {
        const char *name;
        bool destroyAlarm;
        bool destroyContext;
    };
    const Case cases[] = {
        {"alarm destroyed", true, false},
        {"context destroyed", false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        VirtualClock clock;
        auto context = std::make_unique<QObject>();
        int calls = 0;
        auto alarm = clock.callAfter(10, context.get(), [&] { ++calls; });
        if (c.destroyAlarm)
            alarm.reset();
        if (c.destroyContext)
            context.reset();
        // One second is far past the 10 ms deadline, so a count of zero can only come from the
        // cancellation.
        clock.advance(1);
        EXPECT_EQ(calls, 0);
    }
}

TEST(VirtualClockTest, AnAlarmMayReplaceItselfFromItsOwnCall)
{
    VirtualClock clock;
    QObject context;
    std::unique_ptr<ClockAlarm> alarm;
    std::vector<qint64> times;
    // Assigning the new alarm destroys the handle of the one whose call is still running, and the
    // third call resets it without a successor. The clock must bear both.
    std::function<void()> rearm = [&] {
        times.push_back(clock.monotonicMilliseconds());
        if (times.size() < 3)
            alarm = clock.callAfter(100, &context, rearm);
        else
            alarm.reset();
    };
    alarm = clock.callAfter(100, &context, rearm);
    // A single step also fires alarms armed during it, each counted from the time of the call that
    // armed it: 100, 200, 300.
    clock.advance(1);
    EXPECT_EQ(times, (std::vector<qint64>{100, 200, 300}));
}

TEST(VirtualClockTest, WallTimeFollowsEachAlarmAndEndsExact)
{
    // The fractions are exact in binary, so the sums can be compared without a tolerance: .125 +
    // 1.5 s gives 1.625 for the alarm, and .125 + 2.25 s gives 2.375 at the end.
    VirtualClock clock(Timestamp(787000000.125));
    QObject context;
    Timestamp seen;
    auto alarm = clock.callAfter(1500, &context, [&] { seen = clock.now(); });
    clock.advance(2.25);
    EXPECT_EQ(seen, Timestamp(787000001.625));
    EXPECT_EQ(clock.now(), Timestamp(787000002.375));
}

namespace {

// Each sleep starts when the one before has ended, so the wake times are 250, 500 and so on up to
// 20 × 250 = 5000.
QCoro::Task<QList<qint64>> pollTwentyTimes(VirtualClock &clock)
{
    QList<qint64> wakeTimes;
    for (int i = 0; i < 20; ++i) {
        co_await clock.sleep(0.25);
        wakeTimes.append(clock.monotonicMilliseconds());
    }
    co_return wakeTimes;
}

} // namespace

TEST(ClockTest, VirtualSleepsCostNoRealTime)
{
    VirtualClock clock;
    const Timestamp start = clock.now();
    QElapsedTimer real;
    real.start();

    const QList<qint64> wakeTimes = QCoro::waitFor(pollTwentyTimes(clock));

    ASSERT_EQ(wakeTimes.size(), 20);
    EXPECT_EQ(wakeTimes.first(), 250);
    EXPECT_EQ(wakeTimes.last(), 5000);
    EXPECT_DOUBLE_EQ(clock.now().secondsSince(start), 5.0);
    // Real sleeps would take five seconds; the limit of one leaves room for a slow machine.
    EXPECT_LT(real.elapsed(), 1000);
}

TEST(ClockTest, ConcurrentSleepersWakeInDeadlineOrder)
{
    VirtualClock clock;
    QStringList order;
    auto sleeper = [&](QString name, double seconds, int times) -> QCoro::Task<> {
        for (int i = 0; i < times; ++i) {
            co_await clock.sleep(seconds);
            order.append(name + QString::number(clock.monotonicMilliseconds()));
        }
    };
    // The short sleeper starts a new sleep each time it wakes; it must not be overtaken by the
    // long one.
    auto a = sleeper(QStringLiteral("a"), 1.0, 3);
    auto b = sleeper(QStringLiteral("b"), 2.5, 1);
    // Waiting for b lets a run too: a wakes at 1000 and 2000 before b at 2500, and the second wait
    // brings its last wake-up at 3000.
    QCoro::waitFor(std::move(b));
    QCoro::waitFor(std::move(a));
    EXPECT_EQ(order,
              (QStringList{QStringLiteral("a1000"), QStringLiteral("a2000"), QStringLiteral("b2500"),
                           QStringLiteral("a3000")}));
}

TEST(ClockTest, ManualClockWakesOnlyWhenAdvanced)
{
    VirtualClock clock;
    clock.setAutoAdvance(false);
    bool woke = false;
    // The coroutine lambda must outlive its task: its captures live in the closure object.
    auto sleepTwoSeconds = [&]() -> QCoro::Task<bool> {
        const bool completed = co_await clock.sleep(2.0);
        woke = true;
        co_return completed;
    };
    // A QCoro task starts running when it is called, so the sleep is already pending on return.
    auto task = sleepTwoSeconds();
    EXPECT_EQ(clock.pendingSleepCount(), 1);
    // This stops at 1999 ms, one short of the deadline; the next millisecond completes the sleep.
    clock.advance(1.999);
    EXPECT_FALSE(woke);
    clock.advance(0.001);
    EXPECT_TRUE(QCoro::waitFor(std::move(task)));
    EXPECT_EQ(clock.pendingSleepCount(), 0);
}

TEST(ClockTest, CancellationEndsASleepEarly)
{
    struct Case
    {
        const char *name;
        bool cancelBefore;
    };
    for (const Case c : {Case{"cancelled while sleeping", false}, Case{"cancelled before the sleep", true}}) {
        SCOPED_TRACE(c.name);
        VirtualClock clock;
        clock.setAutoAdvance(false);
        CancellationToken token;
        if (c.cancelBefore)
            token.cancel();
        auto task = clock.sleep(60.0, token);
        // In the second case the token is already cancelled, so cancelling twice must do no harm.
        // Either way the sleep reports false and the clock stays at 0.
        token.cancel();
        EXPECT_FALSE(QCoro::waitFor(std::move(task)));
        EXPECT_EQ(clock.monotonicMilliseconds(), 0);
        EXPECT_EQ(clock.pendingSleepCount(), 0);
    }
}

// A wake-up alarm is an alarm that auto-advance waits for as for a sleep; its owner ends it at
// once by destroying it.
TEST(ClockTest, WakeUpAlarmsAreAdvancedToAsSleepsAndEndWithTheirAlarm)
{
    VirtualClock clock;
    QObject context;
    qint64 wokeAt = -1;
    auto wakeUp = clock.wakeAfter(90'000, &context, [&] { wokeAt = clock.monotonicMilliseconds(); });
    auto plainAlarm = clock.callAfter(200'000, &context, [] {});
    // A wake-up is counted with the sleeps and a plain alarm with the alarms, neither in both.
    EXPECT_EQ(clock.pendingSleepCount(), 1);
    EXPECT_EQ(clock.pendingAlarmCount(), 1);
    // Auto-advance jumps to the wake-up, and not on to the plain alarm.
    for (int turn = 0; turn < 5 && wokeAt < 0; ++turn)
        QCoreApplication::processEvents();
    EXPECT_EQ(wokeAt, 90'000);
    // Another turn of the event loop would show a clock that runs on to the plain alarm at 200
    // 000.
    QCoreApplication::processEvents();
    EXPECT_EQ(clock.monotonicMilliseconds(), 90'000);
    EXPECT_EQ(clock.pendingSleepCount(), 0);

    bool cancelledWoke = false;
    auto cancelled = clock.wakeAfter(10, &context, [&] { cancelledWoke = true; });
    cancelled.reset();
    EXPECT_EQ(clock.pendingSleepCount(), 0);
    clock.advance(1);
    EXPECT_FALSE(cancelledWoke);
}

TEST(ClockTest, BlockingSleepOnAnotherThreadMovesTheClock)
{
    VirtualClock clock;
    QFuture<void> work = QtConcurrent::run([&clock] {
        for (int i = 0; i < 30; ++i)
            clock.sleepBlocking(0.1);
    });
    // This wait runs no event loop, so the blocking sleeps must move the clock by themselves: 30 ×
    // 100 ms = 3000.
    work.waitForFinished();
    EXPECT_EQ(clock.monotonicMilliseconds(), 3000);
    // 0.1 has no exact binary form, so a sum of thirty may differ from the product in its last
    // bits.
    EXPECT_DOUBLE_EQ(clock.blockingSleepSeconds(), 30 * 0.1);
}

TEST(ClockTest, SystemClockSleepCanBeCancelled)
{
    // Only the cancelled path: a completed system sleep would cost real time.
    CancellationToken token;
    auto task = SystemClock::shared().sleep(30.0, token);
    token.cancel();
    QElapsedTimer real;
    real.start();
    EXPECT_FALSE(QCoro::waitFor(std::move(task)));
    EXPECT_LT(real.elapsed(), 5000);
}
