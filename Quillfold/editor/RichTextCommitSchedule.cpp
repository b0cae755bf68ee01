/*
 * Delays writing an editor's text until changes pause: each change marks the text pending and
 * restarts the alarm, which commits unforced. The last bytes serve twice, as what an incoming
 * value is compared with and as what a forced commit repeats when nothing changed. Loading new
 * bytes discards the pending change along with its alarm.
 */
#include "editor/RichTextCommitSchedule.h"

#include "platform/Clock.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace kestrelay {

QString RichTextCommitSchedule::toString(State state)
{
    switch (state) {
    case State::Clean:
        return u"clean"_s;
    case State::Pending:
        return u"pending"_s;
    case State::Blocked:
        return u"blocked"_s;
    }
    return {};
}

RichTextCommitSchedule::RichTextCommitSchedule(Clock &clock, QObject &context, RichTextCommitSource &source,
                                               QByteArray loadedData, Write write, double delaySeconds)
    : m_clock(clock)
    , m_context(context)
    , m_source(source)
    , m_write(std::move(write))
    , m_lastData(std::move(loadedData))
{
    setDelay(delaySeconds);
}

RichTextCommitSchedule::~RichTextCommitSchedule() = default;

void RichTextCommitSchedule::setDelay(double seconds)
{
    m_delaySeconds = std::isfinite(seconds) && seconds > 0 ? seconds : 0;
}

RichTextCommitSchedule::State RichTextCommitSchedule::state() const
{
    if (!m_hasPendingChange)
        return State::Clean;
    return m_source.hasComposition() ? State::Blocked : State::Pending;
}

void RichTextCommitSchedule::loaded(const QByteArray &data)
{
    cancelAlarm();
    m_hasPendingChange = false;
    m_lastData = data;
}

bool RichTextCommitSchedule::acceptsValue(const QByteArray &data) const
{
    return !m_hasPendingChange && data != m_lastData;
}

void RichTextCommitSchedule::changed()
{
    m_hasPendingChange = true;
    cancelAlarm();
    const qint64 milliseconds = std::llround(m_delaySeconds * 1000.0);
    m_alarm = m_clock.callAfter(milliseconds, &m_context, [this] { commit(false); });
}

bool RichTextCommitSchedule::commit(bool force)
{
    cancelAlarm();
    if (!force && !m_hasPendingChange)
        return false;
    // An unforced commit that meets an open composition sets no new alarm; the change stays
    // pending until a later change or commit deals with it.
    if (m_source.hasComposition()) {
        if (!force)
            return false;
        // Must come before the bytes are taken, or the composed text would be missing from them.
        m_source.acceptComposition();
    }
    if (m_hasPendingChange || m_source.isModified())
        m_lastData = m_source.takeRtfData();
    // Cleared before the write runs, so that a value handed back during the write is compared with
    // the new bytes instead of being refused as arriving during a pending change.
    m_hasPendingChange = false;
    // A copy: the write may load new bytes into the editor before it returns.
    const QByteArray data = m_lastData;
    if (m_write)
        m_write(data);
    return true;
}

void RichTextCommitSchedule::cancelAlarm()
{
    m_alarm.reset();
}

} // namespace kestrelay
