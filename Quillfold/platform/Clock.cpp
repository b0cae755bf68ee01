#include "platform/Clock.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

namespace kestrelay {

namespace {

// The timer is Qt's own single-shot timer, which cleans up after itself; the alarm only disarms
// it, so that an alarm may be destroyed from inside its own call.
class TimerAlarm final : public ClockAlarm
{
public:
    explicit TimerAlarm(std::shared_ptr<bool> armed)
        : m_armed(std::move(armed))
    {
    }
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

std::unique_ptr<ClockAlarm> SystemClock::callAfter(qint64 milliseconds, QObject *context,
                                                   std::function<void()> action)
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

SystemClock &SystemClock::shared()
{
    static SystemClock clock;
    return clock;
}

struct VirtualClock::Alarms
{
    struct Entry
    {
        quint64 id;
        qint64 dueMs;
        QPointer<QObject> context;
        std::function<void()> action;
    };
    std::vector<Entry> entries;
    quint64 nextId = 1;

    void cancel(quint64 id)
    {
        std::erase_if(entries, [id](const Entry &e) { return e.id == id; });
    }
};

namespace {

class VirtualAlarm final : public ClockAlarm
{
public:
    VirtualAlarm(std::weak_ptr<VirtualClock::Alarms> alarms, quint64 id)
        : m_alarms(std::move(alarms))
        , m_id(id)
    {
    }
    ~VirtualAlarm() override
    {
        if (auto alarms = m_alarms.lock())
            alarms->cancel(m_id);
    }

private:
    std::weak_ptr<VirtualClock::Alarms> m_alarms;
    quint64 m_id;
};

} // namespace

VirtualClock::VirtualClock(Timestamp start)
    : m_now(start)
    , m_alarms(std::make_shared<Alarms>())
{
}

VirtualClock::~VirtualClock() = default;

std::unique_ptr<ClockAlarm> VirtualClock::callAfter(qint64 milliseconds, QObject *context,
                                                    std::function<void()> action)
{
    const quint64 id = m_alarms->nextId++;
    m_alarms->entries.push_back({id, m_monotonicMs + std::max<qint64>(milliseconds, 0), context, std::move(action)});
    return std::make_unique<VirtualAlarm>(m_alarms, id);
}

void VirtualClock::advance(double seconds)
{
    const Timestamp startWall = m_now;
    const qint64 startMs = m_monotonicMs;
    const qint64 targetMs = startMs + static_cast<qint64>(std::llround(seconds * 1000.0));
    for (;;) {
        // An action may arm or cancel alarms, so the next one is looked up afresh each time.
        auto &entries = m_alarms->entries;
        auto next = std::min_element(entries.begin(), entries.end(), [](const auto &a, const auto &b) {
            return a.dueMs != b.dueMs ? a.dueMs < b.dueMs : a.id < b.id;
        });
        if (next == entries.end() || next->dueMs > targetMs)
            break;
        Alarms::Entry entry = std::move(*next);
        entries.erase(next);
        m_monotonicMs = std::max(m_monotonicMs, entry.dueMs);
        m_now = startWall.addingSeconds(double(m_monotonicMs - startMs) / 1000.0);
        if (entry.context)
            entry.action();
    }
    m_monotonicMs = targetMs;
    m_now = startWall.addingSeconds(seconds);
}

qsizetype VirtualClock::pendingAlarmCount() const
{
    return qsizetype(m_alarms->entries.size());
}

} // namespace kestrelay
