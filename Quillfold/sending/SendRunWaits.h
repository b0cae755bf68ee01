#pragma once

#include "foundation/AbandonableWaits.h"

namespace kestrelay {

class Clock;

// A send run's waits: those of any abandonable coroutine, and its pauses on the clock. The engine
// abandons them when it is destroyed (see AbandonableWaits).
class SendRunWaits : public AbandonableWaits
{
public:
    // `context` receives the alarms and queued wake-ups; it outlives this object.
    SendRunWaits(Clock &clock, QObject &context);

    // Suspends for `seconds` of the clock's monotonic time (not at all for 0 or less).
    QCoro::Task<> sleep(double seconds);

private:
    Clock &m_clock;
};

} // namespace kestrelay
