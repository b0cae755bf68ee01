#include "sending/SendRunWaits.h"

#include "platform/Clock.h"

#include <QMetaObject>

#include <cmath>

namespace kestrelay {

SendRunWaits::SendRunWaits(Clock &clock, QObject &context)
    : m_clock(clock)
    , m_context(context)
{}

SendRunWaits::Wait::~Wait() = default;

void SendRunWaits::Wait::finish()
{
    if (m_over)
        return;
    m_over = true;
    // Disarmed before the waiter runs on: it may arm the next wait at once.
    m_alarm.reset();
    if (auto waiter = std::exchange(m_waiter, {}))
        waiter.resume();
}

void SendRunWaits::Wait::abandon()
{
    if (m_over)
        return;
    m_abandoned = true;
    finish();
}

void SendRunWaits::Wait::keepAlarm(std::unique_ptr<ClockAlarm> alarm)
{
    m_alarm = std::move(alarm);
}

std::shared_ptr<SendRunWaits::Wait> SendRunWaits::begin()
{
    if (m_abandoned)
        throw SendRunAbandoned{};
    std::erase_if(m_waits, [](const std::weak_ptr<Wait> &wait) { return wait.expired(); });
    auto wait = std::make_shared<Wait>();
    m_waits.push_back(wait);
    return wait;
}

QCoro::Task<> SendRunWaits::sleep(double seconds)
{
    const std::shared_ptr<Wait> wait = begin();
    if (seconds <= 0.0)
        co_return;
    const std::weak_ptr<Wait> weak = wait;
    wait->keepAlarm(m_clock.wakeAfter(std::max<qint64>(1, std::llround(seconds * 1000.0)), &m_context, [weak] {
        if (const auto woken = weak.lock())
            woken->finish();
    }));
    // Named first: g++ 12 destroys a braced temporary inside a co_await expression twice.
    Awaiter awaiter{wait};
    co_await awaiter;
}

QCoro::Task<> SendRunWaits::nextEventLoopTurn()
{
    const std::shared_ptr<Wait> wait = begin();
    const std::weak_ptr<Wait> weak = wait;
    QMetaObject::invokeMethod(
        &m_context,
        [weak] {
            if (const auto woken = weak.lock())
                woken->finish();
        },
        Qt::QueuedConnection);
    // Named first: g++ 12 destroys a braced temporary inside a co_await expression twice.
    Awaiter awaiter{wait};
    co_await awaiter;
}

void SendRunWaits::abandonAll()
{
    m_abandoned = true;
    // A waiter resumed here unwinds at once and can begin no other wait.
    const std::vector<std::weak_ptr<Wait>> waits = std::exchange(m_waits, {});
    for (const std::weak_ptr<Wait> &weak : waits) {
        if (const auto wait = weak.lock())
            wait->abandon();
    }
}

} // namespace kestrelay
