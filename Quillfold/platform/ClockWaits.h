#pragma once

#include "foundation/AbandonableWaits.h"
#include "foundation/CancellationToken.h"

namespace kestrelay {

class Clock;

// The waits of an object's coroutines (see AbandonableWaits), with their pauses on the clock. The
// clock's own sleep() ends only through the event loop, so a coroutine suspended in it could not
// be ended when its owner goes; these pauses keep an alarm that abandoning drops at once.
class ClockWaits : public AbandonableWaits
{
public:
    // `context` receives the alarms and queued wake-ups; it and `clock` outlive this object.
    ClockWaits(Clock &clock, QObject &context);

    // Suspends for `seconds` of the clock's monotonic time (not at all for 0 or less).
    QCoro::Task<> sleep(double seconds);
    // The same, ended early by `cancellation`: true when the time has passed, false once the token
    // is cancelled (at once when it already is). The token may be cancelled from any thread.
    QCoro::Task<bool> sleep(double seconds, CancellationToken cancellation);

private:
    static qint64 milliseconds(double seconds);

    Clock &m_clock;
};

} // namespace kestrelay
