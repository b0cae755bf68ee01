#include "platform/Clock.h"

#include <QElapsedTimer>

#include <cmath>

namespace kestrelay {

Timestamp SystemClock::now() const
{
    return Timestamp::now();
}

qint64 SystemClock::monotonicMilliseconds() const
{
    static QElapsedTimer timer = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return timer.elapsed();
}

SystemClock &SystemClock::shared()
{
    static SystemClock clock;
    return clock;
}

VirtualClock::VirtualClock(Timestamp start)
    : m_now(start)
{
}

void VirtualClock::advance(double seconds)
{
    m_now = m_now.addingSeconds(seconds);
    m_monotonicMs += static_cast<qint64>(std::llround(seconds * 1000.0));
}

} // namespace kestrelay
