#include "platform/ClockWaits.h"

#include "platform/Clock.h"

#include <QMetaObject>
#include <QObject>

#include <cmath>

namespace kestrelay {

namespace {

// What a cancellable pause keeps while it lasts: its alarm and its interest in the token.
struct CancellableAlarm
{
    std::unique_ptr<ClockAlarm> alarm;
    CancellationToken::Subscription subscription;
};

} // namespace

ClockWaits::ClockWaits(Clock &clock, QObject &context)
    : AbandonableWaits(context)
    , m_clock(clock)
{}

qint64 ClockWaits::milliseconds(double seconds)
{
    return std::max<qint64>(1, std::llround(seconds * 1000.0));
}

QCoro::Task<> ClockWaits::sleep(double seconds)
{
    if (seconds <= 0.0) {
        throwIfAbandoned();
        co_return;
    }
    Arm alarm = [&clock = m_clock, &target = context(),
                 after = milliseconds(seconds)](Wake wake) -> std::shared_ptr<void> {
        return std::shared_ptr<ClockAlarm>(clock.wakeAfter(after, &target, std::move(wake)));
    };
    co_await wakeUp(std::move(alarm));
}

QCoro::Task<bool> ClockWaits::sleep(double seconds, CancellationToken cancellation)
{
    throwIfAbandoned();
    if (cancellation.isCancelled())
        co_return false;
    if (seconds <= 0.0)
        co_return true;
    Arm alarm = [&clock = m_clock, &target = context(), after = milliseconds(seconds),
                 cancellation](Wake wake) -> std::shared_ptr<void> {
        auto armed = std::make_shared<CancellableAlarm>();
        armed->alarm = clock.wakeAfter(after, &target, wake);
        // The token's callback runs on the cancelling thread; the wake-up belongs to the context's.
        // The subscription goes with the wait, so no call reaches the context after the wait ended.
        armed->subscription =
            cancellation.subscribe([&target, wake] { QMetaObject::invokeMethod(&target, wake, Qt::QueuedConnection); });
        return armed;
    };
    co_await wakeUp(std::move(alarm));
    co_return !cancellation.isCancelled();
}

} // namespace kestrelay
