#include "foundation/AbandonableWaits.h"

#include <QFutureWatcher>
#include <QMetaObject>
#include <QObject>

namespace kestrelay {

AbandonableWaits::AbandonableWaits(QObject &context)
    : m_context(context)
{}

void AbandonableWaits::Wait::finish()
{
    if (m_over)
        return;
    m_over = true;
    // Disarmed before the waiter runs on: it may arm the next wait at once.
    m_alarm.reset();
    if (auto waiter = std::exchange(m_waiter, {}))
        waiter.resume();
}

void AbandonableWaits::Wait::abandon()
{
    if (m_over)
        return;
    m_abandoned = true;
    finish();
}

void AbandonableWaits::throwIfAbandoned() const
{
    if (m_abandoned)
        throw WaitsAbandoned{};
}

std::shared_ptr<AbandonableWaits::Wait> AbandonableWaits::begin()
{
    throwIfAbandoned();
    std::erase_if(m_waits, [](const std::weak_ptr<Wait> &wait) { return wait.expired(); });
    auto wait = std::make_shared<Wait>();
    m_waits.push_back(wait);
    return wait;
}

QCoro::Task<> AbandonableWaits::wakeUp(Arm arm)
{
    const std::shared_ptr<Wait> wait = begin();
    const std::weak_ptr<Wait> weak = wait;
    wait->keep(arm([weak] {
        if (const auto woken = weak.lock())
            woken->finish();
    }));
    // Named first: g++ 12 destroys a braced temporary inside a co_await expression twice.
    Awaiter awaiter{wait};
    co_await awaiter;
}

QCoro::Task<> AbandonableWaits::nextEventLoopTurn()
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

QCoro::Task<> AbandonableWaits::untilFinished(QFuture<void> work)
{
    QObject &target = m_context;
    Arm watch = [work, &target](Wake wake) -> std::shared_ptr<void> {
        auto watcher = std::make_shared<QFutureWatcher<void>>();
        // Queued to the context, not called from the watcher's own signal: the wait drops the
        // watcher as it ends, which must not happen inside the watcher's emission.
        QObject::connect(watcher.get(), &QFutureWatcherBase::finished, &target, std::move(wake), Qt::QueuedConnection);
        watcher->setFuture(work);
        return watcher;
    };
    try {
        co_await wakeUp(std::move(watch));
    } catch (const WaitsAbandoned &) {
        work.waitForFinished();
        throw;
    }
}

void AbandonableWaits::abandonAll()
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
