/*
 * Checks waits that their owner can abandon as a group: a turn of the event loop, a wake-up
 * through a callback, and the result of other work. Small coroutines wait in one of these ways and
 * note in a WaitProbe whether they ran on or were abandoned. The tests then either call
 * abandonAll() or let the wait end by itself, and look at the probe straight away. QCoro tasks
 * start when they are called, so a coroutine has reached its wait by the time the call returns.
 * Weak pointers show when a wait lets go of its alarm.
 */
#include "foundation/AbandonableWaits.h"
#include "foundation/AsyncEvent.h"
#include "support/TaskFailure.h"

#include <QCoreApplication>
#include <QObject>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <utility>

using namespace kestrelay;

namespace {

enum class WaitKind { eventLoopTurn, wakeUp, work };

// What a waiting coroutine got to do.
struct WaitProbe
{
    bool ranOn = false;
    bool abandoned = false;
    int result = 0;
};

// Work that another owner runs: it finishes when `release` is set, whoever still waits for it.
QCoro::Task<int> heldWork(std::shared_ptr<AsyncEvent> release, std::shared_ptr<bool> finished, bool fails)
{
    // The event and the flag are held by this coroutine's own parameters, so the work can finish
    // after the one waiting for it has gone.
    co_await *release;
    *finished = true;
    if (fails)
        throw std::runtime_error("disk");
    co_return 7;
}

// One wait of `kind`, then a note that the coroutine ran on; WaitsAbandoned is noted instead.
QCoro::Task<> waitOnce(AbandonableWaits &waits, WaitKind kind, std::shared_ptr<void> alarm, QCoro::Task<int> work,
                       WaitProbe &probe)
{
    try {
        switch (kind) {
        case WaitKind::eventLoopTurn:
            co_await waits.nextEventLoopTurn();
            break;
        case WaitKind::wakeUp: {
            // Handed to the wait, which alone keeps it; the wake-up never comes.
            AbandonableWaits::Arm arm = [&alarm](AbandonableWaits::Wake) { return std::exchange(alarm, nullptr); };
            // By the time the wait holds the alarm, the exchange has emptied this coroutine's
            // parameter. A copy left there would live as long as the task object, and the alarm
            // would seem to be kept after the wait was abandoned.
            co_await waits.wakeUp(std::move(arm));
            break;
        }
        case WaitKind::work:
            probe.result = co_await waits.await(std::move(work));
            break;
        }
        // Reached just when the wait ended normally, since WaitsAbandoned jumps over it. A probe
        // therefore never has both flags set.
        probe.ranOn = true;
    } catch (const WaitsAbandoned &) {
        probe.abandoned = true;
    }
}

// Finished as soon as it is called, so a wait that throws on it does so because the waits were
// abandoned, not because the work is pending.
QCoro::Task<int> noWork()
{
    co_return 0;
}

// Unlike waitOnce(), takes the arm from the test, which can then keep the wake-up and call it when
// it likes.
QCoro::Task<> wakeUpOnce(AbandonableWaits &waits, AbandonableWaits::Arm arm, WaitProbe &probe)
{
    co_await waits.wakeUp(std::move(arm));
    probe.ranOn = true;
}

} // namespace

TEST(AbandonableWaitsTest, AbandoningResumesEveryWaitAtOnceAndNothingRunsOnAfterwards)
{
    struct Case
    {
        const char *name;
        WaitKind kind;
    };
    const Case cases[] = {
        {"EventLoopTurn", WaitKind::eventLoopTurn},
        {"WakeUpThatNeverComes", WaitKind::wakeUp},
        {"WorkStillRunning", WaitKind::work},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QObject owner;
        AbandonableWaits waits(owner);
        auto alarm = std::make_shared<int>(0);
        // Watches the alarm without keeping it. The test's own pointer is moved into the
        // coroutine, so what is left belongs to the wait.
        const std::weak_ptr<int> alarmKept = alarm;
        auto release = std::make_shared<AsyncEvent>();
        auto finished = std::make_shared<bool>(false);
        WaitProbe probe;
        QCoro::Task<> waiting = waitOnce(waits, c.kind, std::move(alarm), heldWork(release, finished, false), probe);
        // The coroutine has to be suspended here, or abandoning it would show nothing.
        ASSERT_FALSE(waiting.isReady());

        waits.abandonAll();
        EXPECT_TRUE(waiting.isReady()) << "the coroutine unwound inside abandonAll()";
        EXPECT_TRUE(probe.abandoned);
        if (c.kind == WaitKind::wakeUp) {
            EXPECT_TRUE(alarmKept.expired()) << "the wait's alarm is dropped with it";
        }

        // What would have ended the wait comes later and finds nobody waiting.
        release->set();
        // Gives a pending turn of the event loop its chance to resume the coroutine wrongly.
        QCoreApplication::processEvents();
        EXPECT_FALSE(probe.ranOn);
        // Abandoning gives up the waiting and does not cancel the work, which still ran past its
        // event.
        EXPECT_TRUE(*finished) << "the work itself runs to its end";

        WaitProbe late;
        // The same owner, after abandonAll(): abandoning is lasting and applies to waits that did
        // not exist at the time.
        QCoro::Task<> after = waitOnce(waits, c.kind, nullptr, noWork(), late);
        EXPECT_TRUE(after.isReady() && late.abandoned && !late.ranOn) << "a wait begun afterwards throws at once";
    }
}

TEST(AbandonableWaitsTest, AWaitEndsWithItsWakeUpOrItsWorksOutcome)
{
    QObject owner;
    AbandonableWaits waits(owner);

    AbandonableWaits::Wake wake;
    auto alarm = std::make_shared<int>(0);
    const std::weak_ptr<int> alarmKept = alarm;
    WaitProbe woken;
    {
        AbandonableWaits::Arm arm = [&wake, alarm](AbandonableWaits::Wake given) {
            wake = std::move(given);
            return alarm;
        };
        // From here the copy inside `arm` is the last one, so the alarm lives just as long as the
        // wait and its arm.
        alarm.reset();
        QCoro::Task<> waiting = wakeUpOnce(waits, std::move(arm), woken);
        EXPECT_FALSE(alarmKept.expired());
        // Resumes the coroutine inside the call; no event loop runs before the checks below.
        wake();
        EXPECT_TRUE(waiting.isReady() && woken.ranOn);
        EXPECT_TRUE(alarmKept.expired()) << "the alarm goes when its wait ends";
        wake(); // a late second call does nothing
    }

    for (const bool fails : {false, true}) {
        SCOPED_TRACE(fails ? "fails" : "succeeds");
        auto release = std::make_shared<AsyncEvent>();
        auto finished = std::make_shared<bool>(false);
        // Started at once, the work stops at its event, and the wait on it is pending as well.
        QCoro::Task<int> awaited = waits.await(heldWork(release, finished, fails));
        EXPECT_FALSE(awaited.isReady());
        release->set();
        ASSERT_TRUE(awaited.isReady());
        // The work's exception comes out of the wait unchanged, just as its value of 7 does.
        if (fails)
            EXPECT_TRUE(test::failedWith<std::runtime_error>(awaited));
        else
            EXPECT_EQ(QCoro::waitFor(awaited), 7);
    }
}
