#include "platform/Clock.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>
#include <vector>

namespace kestrelay {

// A coroutine suspended until someone fires the latch; firing resumes it on the firing thread,
// so every firing happens on the thread that awaits. The latch stays put in the sleeping
// coroutine's frame; what co_await sees is a small awaiter pointing at it, because QCoro may
// move or copy the awaitable it is given.
class ClockSleepLatch
{
public:
    struct Awaiter
    {
        ClockSleepLatch *latch;
        bool await_ready() const noexcept { return latch->m_result.has_value(); }
        void await_suspend(std::coroutine_handle<> handle) noexcept { latch->m_handle = handle; }
        bool await_resume() const noexcept { return latch->m_result.value_or(false); }
    };

    Awaiter wait() { return Awaiter{this}; }

    void fire(bool result)
    {
        if (m_result)
            return;
        m_result = result;
        if (auto handle = std::exchange(m_handle, {}))
            handle.resume();
    }

private:
    std::coroutine_handle<> m_handle;
    std::optional<bool> m_result;
};

namespace {

qint64 toMicroseconds(double seconds)
{
    return seconds > 0.0 ? static_cast<qint64>(std::llround(seconds * 1'000'000.0)) : 0;
}

// The timer is Qt's own single-shot timer, which cleans up after itself; the alarm only disarms
// it, so that an alarm may be destroyed from inside its own call.
class TimerAlarm final : public ClockAlarm
{
public:
    explicit TimerAlarm(std::shared_ptr<bool> armed)
        : m_armed(std::move(armed))
    {}
    ~TimerAlarm() override { *m_armed = false; }

private:
    std::shared_ptr<bool> m_armed;
};

} // namespace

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

std::unique_ptr<ClockAlarm> SystemClock::callAfter(qint64 milliseconds, QObject *context, std::function<void()> action)
{
    auto armed = std::make_shared<bool>(true);
    const int interval = static_cast<int>(std::clamp<qint64>(milliseconds, 0, INT_MAX));
    QTimer::singleShot(interval, Qt::PreciseTimer, context, [armed, action = std::move(action)] {
        if (*armed) {
            *armed = false;
            action();
        }
    });
    return std::make_unique<TimerAlarm>(armed);
}

void SystemClock::sleepBlocking(double seconds)
{
    if (const qint64 micros = toMicroseconds(seconds); micros > 0)
        QThread::usleep(static_cast<unsigned long>(micros));
}

QCoro::Task<bool> SystemClock::sleep(double seconds, CancellationToken cancellation)
{
    if (cancellation.isCancelled())
        co_return false;
    if (seconds <= 0.0)
        co_return true;

    ClockSleepLatch latch;
    QObject context; // lives on the awaiting thread; queued calls to it die with it
    QTimer timer;
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, &context, [&latch] { latch.fire(true); });
    timer.start(std::max<qint64>(1, std::llround(seconds * 1000.0)));
    auto subscription = cancellation.subscribe([&context, &latch] {
        QMetaObject::invokeMethod(
            &context, [&latch] { latch.fire(false); }, Qt::QueuedConnection);
    });
    const bool completed = co_await latch.wait();
    co_return completed;
}

SystemClock &SystemClock::shared()
{
    static SystemClock clock;
    return clock;
}

// Alarms (an action) and sleeping coroutines (a latch) in one list, served in the order of their
// times, then of their arming.
struct VirtualClock::Events
{
    struct Entry
    {
        quint64 id = 0;
        qint64 due = 0; // monotonic microseconds
        QPointer<QObject> context;
        std::function<void()> action;
        ClockSleepLatch *latch = nullptr;
        // An alarm armed by wakeAfter(): served as an alarm, waited for as a sleep.
        bool wakesSleeper = false;

        bool isSleep() const { return latch != nullptr || wakesSleeper; }
    };

    mutable QMutex mutex;
    Timestamp now;
    qint64 micros = 0;
    double blockingSleepSeconds = 0.0;
    bool autoAdvance = true;
    bool jumpScheduled = false;
    quint64 nextId = 1;
    std::vector<Entry> entries;

    // The next entry due at or before `limit`, taken out of the list. Call with the lock held.
    std::optional<Entry> takeNext(qint64 limit)
    {
        auto next = entries.end();
        for (auto it = entries.begin(); it != entries.end(); ++it) {
            if (next == entries.end() || it->due < next->due || (it->due == next->due && it->id < next->id))
                next = it;
        }
        if (next == entries.end() || next->due > limit)
            return std::nullopt;
        Entry entry = std::move(*next);
        entries.erase(next);
        return entry;
    }

    std::optional<Entry> take(quint64 id)
    {
        QMutexLocker locker(&mutex);
        auto it = std::find_if(entries.begin(), entries.end(), [id](const Entry &e) { return e.id == id; });
        if (it == entries.end())
            return std::nullopt;
        Entry entry = std::move(*it);
        entries.erase(it);
        return entry;
    }
};

namespace {

class VirtualAlarm final : public ClockAlarm
{
public:
    VirtualAlarm(std::weak_ptr<VirtualClock::Events> events, quint64 id)
        : m_events(std::move(events))
        , m_id(id)
    {}
    ~VirtualAlarm() override
    {
        if (auto events = m_events.lock())
            events->take(m_id);
    }

private:
    std::weak_ptr<VirtualClock::Events> m_events;
    quint64 m_id;
};

void serve(VirtualClock::Events::Entry &entry)
{
    if (entry.latch)
        entry.latch->fire(true);
    else if (entry.context)
        entry.action();
}

} // namespace

VirtualClock::VirtualClock(Timestamp start)
    : m_events(std::make_shared<Events>())
    , m_context(std::make_unique<QObject>())
{
    m_events->now = start;
}

VirtualClock::~VirtualClock() = default;

Timestamp VirtualClock::now() const
{
    QMutexLocker locker(&m_events->mutex);
    return m_events->now;
}

qint64 VirtualClock::monotonicMilliseconds() const
{
    QMutexLocker locker(&m_events->mutex);
    return m_events->micros / 1000;
}

std::unique_ptr<ClockAlarm> VirtualClock::callAfter(qint64 milliseconds, QObject *context, std::function<void()> action)
{
    return arm(milliseconds, context, std::move(action), false);
}

std::unique_ptr<ClockAlarm> VirtualClock::wakeAfter(qint64 milliseconds, QObject *context, std::function<void()> action)
{
    auto alarm = arm(milliseconds, context, std::move(action), true);
    scheduleJump();
    return alarm;
}

std::unique_ptr<ClockAlarm> VirtualClock::arm(qint64 milliseconds, QObject *context, std::function<void()> action,
                                              bool wakesSleeper)
{
    QMutexLocker locker(&m_events->mutex);
    const quint64 id = m_events->nextId++;
    m_events->entries.push_back({id, m_events->micros + std::max<qint64>(milliseconds, 0) * 1000, context,
                                 std::move(action), nullptr, wakesSleeper});
    return std::make_unique<VirtualAlarm>(m_events, id);
}

void VirtualClock::advance(double seconds)
{
    qint64 target = 0;
    Timestamp targetWall;
    {
        QMutexLocker locker(&m_events->mutex);
        target = m_events->micros + toMicroseconds(seconds);
        targetWall = m_events->now.addingSeconds(std::max(0.0, seconds));
    }
    if (onOwnerThread()) {
        moveTo(target, targetWall);
        return;
    }
    // Alarms and sleepers belong to the owner thread: time moves now, they are served there.
    {
        QMutexLocker locker(&m_events->mutex);
        m_events->micros = std::max(m_events->micros, target);
        m_events->now = targetWall;
    }
    QMetaObject::invokeMethod(
        m_context.get(), [this] { serveDue(); }, Qt::QueuedConnection);
}

void VirtualClock::moveTo(qint64 target, Timestamp targetWall)
{
    QMutexLocker locker(&m_events->mutex);
    const Timestamp startWall = m_events->now;
    const qint64 startMicros = m_events->micros;
    // An action or a woken coroutine may arm or cancel others, so the next one is looked up
    // afresh each time, and the lock is not held while it runs.
    while (auto entry = m_events->takeNext(target)) {
        m_events->micros = std::max(m_events->micros, entry->due);
        m_events->now = startWall.addingSeconds(double(m_events->micros - startMicros) / 1'000'000.0);
        locker.unlock();
        serve(*entry);
        locker.relock();
    }
    m_events->micros = std::max(m_events->micros, target);
    m_events->now = targetWall;
}

void VirtualClock::serveDue()
{
    QMutexLocker locker(&m_events->mutex);
    while (auto entry = m_events->takeNext(m_events->micros)) {
        locker.unlock();
        serve(*entry);
        locker.relock();
    }
}

void VirtualClock::setWallTime(Timestamp time)
{
    QMutexLocker locker(&m_events->mutex);
    m_events->now = time;
}

void VirtualClock::sleepBlocking(double seconds)
{
    {
        QMutexLocker locker(&m_events->mutex);
        m_events->blockingSleepSeconds += std::max(0.0, seconds);
    }
    advance(std::max(0.0, seconds));
}

QCoro::Task<bool> VirtualClock::sleep(double seconds, CancellationToken cancellation)
{
    if (cancellation.isCancelled())
        co_return false;
    if (seconds <= 0.0)
        co_return true;

    ClockSleepLatch latch;
    quint64 id = 0;
    {
        QMutexLocker locker(&m_events->mutex);
        id = m_events->nextId++;
        m_events->entries.push_back({id, m_events->micros + toMicroseconds(seconds), {}, {}, &latch, false});
    }
    std::weak_ptr<Events> events = m_events;
    QObject *context = m_context.get();
    auto subscription = cancellation.subscribe([events, context, id] {
        QMetaObject::invokeMethod(
            context,
            [events, id] {
                if (auto shared = events.lock()) {
                    if (auto entry = shared->take(id))
                        entry->latch->fire(false);
                }
            },
            Qt::QueuedConnection);
    });
    scheduleJump();
    const bool completed = co_await latch.wait();
    co_return completed;
}

void VirtualClock::setAutoAdvance(bool on)
{
    {
        QMutexLocker locker(&m_events->mutex);
        m_events->autoAdvance = on;
    }
    scheduleJump();
}

bool VirtualClock::autoAdvance() const
{
    QMutexLocker locker(&m_events->mutex);
    return m_events->autoAdvance;
}

qsizetype VirtualClock::pendingAlarmCount() const
{
    QMutexLocker locker(&m_events->mutex);
    return std::count_if(m_events->entries.begin(), m_events->entries.end(),
                         [](const auto &e) { return !e.isSleep(); });
}

qsizetype VirtualClock::pendingSleepCount() const
{
    QMutexLocker locker(&m_events->mutex);
    return std::count_if(m_events->entries.begin(), m_events->entries.end(), [](const auto &e) { return e.isSleep(); });
}

double VirtualClock::blockingSleepSeconds() const
{
    QMutexLocker locker(&m_events->mutex);
    return m_events->blockingSleepSeconds;
}

bool VirtualClock::onOwnerThread() const
{
    return QThread::currentThread() == m_context->thread();
}

void VirtualClock::scheduleJump()
{
    {
        QMutexLocker locker(&m_events->mutex);
        const bool sleeping =
            std::any_of(m_events->entries.begin(), m_events->entries.end(), [](const auto &e) { return e.isSleep(); });
        if (!m_events->autoAdvance || m_events->jumpScheduled || !sleeping)
            return;
        m_events->jumpScheduled = true;
    }
    QMetaObject::invokeMethod(
        m_context.get(), [this] { jumpToNextWakeUp(); }, Qt::QueuedConnection);
}

void VirtualClock::jumpToNextWakeUp()
{
    qint64 target = 0;
    Timestamp targetWall;
    {
        QMutexLocker locker(&m_events->mutex);
        m_events->jumpScheduled = false;
        if (!m_events->autoAdvance)
            return;
        qint64 earliest = -1;
        for (const auto &e : m_events->entries) {
            if (e.isSleep() && (earliest < 0 || e.due < earliest))
                earliest = e.due;
        }
        if (earliest < 0)
            return;
        target = std::max(earliest, m_events->micros);
        targetWall = m_events->now.addingSeconds(double(target - m_events->micros) / 1'000'000.0);
    }
    // One step per turn of the event loop: the coroutines woken now run to their next
    // suspension first, and a shorter sleep they start is served before later wake-ups.
    moveTo(target, targetWall);
    scheduleJump();
}

} // namespace kestrelay
