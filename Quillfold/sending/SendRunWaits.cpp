/*
 * Turns a pause in seconds into one clock alarm that wakes the waiting run.
 */
#include "sending/SendRunWaits.h"

#include "platform/Clock.h"

#include <cmath>

namespace kestrelay {

SendRunWaits::SendRunWaits(Clock &clock, QObject &context)
    : AbandonableWaits(context)
    , m_clock(clock)
{}

QCoro::Task<> SendRunWaits::sleep(double seconds)
{
    if (seconds <= 0.0) {
        // With no suspension here, an abandoned run still has to be stopped.
        throwIfAbandoned();
        co_return;
    }
    // A pause that rounds to zero, such as 0.0004 s, still waits 1 ms.
    const qint64 milliseconds = std::max<qint64>(1, std::llround(seconds * 1000.0));
    Arm alarm = [&clock = m_clock, &target = context(), milliseconds](Wake wake) -> std::shared_ptr<void> {
        return std::shared_ptr<ClockAlarm>(clock.wakeAfter(milliseconds, &target, std::move(wake)));
    };
    co_await wakeUp(std::move(alarm));
}

} // namespace kestrelay
