#pragma once

#include "foundation/CancellationToken.h"
#include "foundation/Timestamp.h"

#include <QCoroTask>
#include <QMutex>
#include <QObject>

#include <functional>
#include <memory>

// Wall time, monotonic time, alarms and sleeps behind one seam, so that tests move time
// themselves and a three-second search or twenty outbox polls cost no real time.

namespace kestrelay {

// A call that Clock::callAfter has promised to make. Destroying the alarm before it goes off
// cancels the call; destroying it afterwards does nothing.
class ClockAlarm
{
public:
    virtual ~ClockAlarm() = default;
};

class Clock
{
public:
    virtual ~Clock() = default;
    virtual Timestamp now() const = 0;
    // Never goes back, unaffected by changes of the wall clock.
    virtual qint64 monotonicMilliseconds() const = 0;

    // Calls `action` once `milliseconds` of monotonic time have passed (0: when control next
    // returns to the event loop), on `context`'s thread and only while `context` exists. Call it on
    // `context`'s thread.
    virtual std::unique_ptr<ClockAlarm> callAfter(qint64 milliseconds, QObject *context,
                                                  std::function<void()> action) = 0;
    // callAfter() for an awaitable's own timed wait, which its owner must be able to end at once
    // by destroying the alarm (an awaited sleep() ends only through the event loop). It counts as
    // a sleep: a virtual clock auto-advances to it and counts it among the pending sleeps.
    virtual std::unique_ptr<ClockAlarm> wakeAfter(qint64 milliseconds, QObject *context, std::function<void()> action)
    {
        return callAfter(milliseconds, context, std::move(action));
    }

    // Blocks the calling thread. Only for background work (the accessibility steps of the
    // handoff); the GUI thread awaits sleep() instead.
    virtual void sleepBlocking(double seconds) = 0;

    // Suspends the awaiting coroutine for `seconds` of monotonic time. Completes with true when
    // the time has passed and with false as soon as `cancellation` is cancelled (at once when it
    // already is). Awaited on the thread that created the clock (the GUI thread).
    virtual QCoro::Task<bool> sleep(double seconds, CancellationToken cancellation = {}) = 0;
};

class SystemClock : public Clock
{
public:
    Timestamp now() const override;
    qint64 monotonicMilliseconds() const override;
    std::unique_ptr<ClockAlarm> callAfter(qint64 milliseconds, QObject *context, std::function<void()> action) override;
    void sleepBlocking(double seconds) override;
    QCoro::Task<bool> sleep(double seconds, CancellationToken cancellation = {}) override;
    static SystemClock &shared();
};

// Time moves only when a test moves it. advance() sets off the alarms and ends the sleeps that
// fall due, in the order of their times (then of their arming), each with the clock set to its
// own time. With auto-advance on (the default), a sleeping coroutine also lets the clock jump to
// the earliest wake-up once the event loop gets to it, so a test simply awaits the work under
// test. A blocking sleep moves the clock by its length at once, as if the thread had slept.
// Readable and movable from any thread; alarms and sleepers are served on the thread that
// created the clock.
class VirtualClock : public Clock
{
public:
    explicit VirtualClock(Timestamp start = Timestamp(787000000.0));
    ~VirtualClock() override;

    Timestamp now() const override;
    qint64 monotonicMilliseconds() const override;
    std::unique_ptr<ClockAlarm> callAfter(qint64 milliseconds, QObject *context, std::function<void()> action) override;
    std::unique_ptr<ClockAlarm> wakeAfter(qint64 milliseconds, QObject *context, std::function<void()> action) override;
    void sleepBlocking(double seconds) override;
    QCoro::Task<bool> sleep(double seconds, CancellationToken cancellation = {}) override;

    // advance(0) sets off what is already due, as a turn of the event loop would.
    void advance(double seconds);
    // Moves the wall clock only, as a user changing the system time would.
    void setWallTime(Timestamp time);

    void setAutoAdvance(bool on);
    bool autoAdvance() const;
    qsizetype pendingAlarmCount() const;
    // Coroutines now suspended in sleep(), and armed wakeAfter() alarms.
    qsizetype pendingSleepCount() const;
    // The sum of all blocking sleeps so far, for checks on how long background steps waited.
    double blockingSleepSeconds() const;

    struct Events;

private:
    void moveTo(qint64 targetMicroseconds, Timestamp targetWall);
    void serveDue();
    void scheduleJump();
    void jumpToNextWakeUp();
    bool onOwnerThread() const;
    std::unique_ptr<ClockAlarm> arm(qint64 milliseconds, QObject *context, std::function<void()> action,
                                    bool wakesSleeper);

    // Shared with alarms and sleeps, so that one outliving the clock touches nothing.
    std::shared_ptr<Events> m_events;
    // Receives the queued jumps and wake-ups on the thread that created the clock.
    std::unique_ptr<QObject> m_context;
};

} // namespace kestrelay
