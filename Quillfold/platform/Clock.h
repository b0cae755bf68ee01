#pragma once

#include "model/Timestamp.h"

#include <QObject>

// Wall time and monotonic time behind one seam, so that tests move time themselves.
// Sleeping (for the handoff's waits and the send run's pauses) is added with those users.

namespace kestrelay {

class Clock
{
public:
    virtual ~Clock() = default;
    virtual Timestamp now() const = 0;
    // Never goes back, unaffected by changes of the wall clock.
    virtual qint64 monotonicMilliseconds() const = 0;
};

class SystemClock : public Clock
{
public:
    Timestamp now() const override;
    qint64 monotonicMilliseconds() const override;
    static SystemClock &shared();
};

// Time moves only when a test moves it.
class VirtualClock : public Clock
{
public:
    explicit VirtualClock(Timestamp start = Timestamp(787000000.0));
    Timestamp now() const override { return m_now; }
    qint64 monotonicMilliseconds() const override { return m_monotonicMs; }
    void advance(double seconds);
    // Moves the wall clock only, as a user changing the system time would.
    void setWallTime(Timestamp time) { m_now = time; }

private:
    Timestamp m_now;
    qint64 m_monotonicMs = 0;
};

} // namespace kestrelay
