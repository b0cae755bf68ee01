#pragma once

#include "model/Timestamp.h"

#include <QObject>

#include <functional>
#include <memory>

// Wall time and monotonic time behind one seam, so that tests move time themselves.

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
};

class SystemClock : public Clock
{
public:
    Timestamp now() const override;
    qint64 monotonicMilliseconds() const override;
    std::unique_ptr<ClockAlarm> callAfter(qint64 milliseconds, QObject *context,
                                          std::function<void()> action) override;
    static SystemClock &shared();
};

// Time moves only when a test moves it. Alarms go off inside advance(), in the order of their
// times (then of their arming), each with the clock set to its own time.
class VirtualClock : public Clock
{
public:
    explicit VirtualClock(Timestamp start = Timestamp(787000000.0));
    ~VirtualClock() override;
    Timestamp now() const override { return m_now; }
    qint64 monotonicMilliseconds() const override { return m_monotonicMs; }
    std::unique_ptr<ClockAlarm> callAfter(qint64 milliseconds, QObject *context,
                                          std::function<void()> action) override;
    // advance(0) sets off the alarms that are already due, as a turn of the event loop would.
    void advance(double seconds);
    // Moves the wall clock only, as a user changing the system time would.
    void setWallTime(Timestamp time) { m_now = time; }
    qsizetype pendingAlarmCount() const;

    struct Alarms;

private:
    Timestamp m_now;
    qint64 m_monotonicMs = 0;
    // Shared with the alarms, so that an alarm outliving the clock cancels nothing.
    std::shared_ptr<Alarms> m_alarms;
};

} // namespace kestrelay
