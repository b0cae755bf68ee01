#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>

class QObject;

// When a rich-text editor writes its text back to the screen that owns it. Typing never writes
// at once: every change restarts a pause, and the text is written once the user has stopped for
// that long, as RTF, through the write function the screen bound when it made the editor. Ending
// the editing writes a pending change at once; a commit request writes even when nothing is
// pending.
//
// The schedule knows nothing of the document: it asks a RichTextCommitSource for the text and
// for an open input-method composition, and keeps the bytes it last loaded or wrote, so that a
// screen handing back those bytes (its own echo) does not reload the editor while the user types.
//
// The alarm runs on the clock, bound to `context` (the editor), so a commit never fires after
// the editor is gone. GUI thread only.

namespace kestrelay {

class Clock;
class ClockAlarm;

// What a commit needs of the text it writes.
class RichTextCommitSource
{
public:
    virtual ~RichTextCommitSource() = default;
    // An input-method composition is open: shown, but not yet part of the text.
    virtual bool hasComposition() const = 0;
    // Makes the open composition part of the text as typed, and closes it.
    virtual void acceptComposition() = 0;
    // The text changed since it was loaded or last written (format changes included).
    virtual bool isModified() const = 0;
    // The whole text as RTF; from then on the text counts as unmodified.
    virtual QByteArray takeRtfData() = 0;
};

class RichTextCommitSchedule
{
public:
    enum class State {
        Clean,   // the text and the last bytes agree
        Pending, // a change waits for the pause to end
        Blocked, // a change waits, but a composition is open: only a forced commit writes now
    };
    static QString toString(State state);

    using Write = std::function<void(const QByteArray &)>;

    RichTextCommitSchedule(Clock &clock, QObject &context, RichTextCommitSource &source, QByteArray loadedData,
                           Write write, double delaySeconds);
    ~RichTextCommitSchedule();
    RichTextCommitSchedule(const RichTextCommitSchedule &) = delete;
    RichTextCommitSchedule &operator=(const RichTextCommitSchedule &) = delete;

    // A negative delay, or one that is not a number, is 0: the write comes on the next turn of
    // the event loop. A new delay counts from the next change.
    void setDelay(double seconds);
    double delay() const { return m_delaySeconds; }

    State state() const;
    bool hasPendingChange() const { return m_hasPendingChange; }
    // The bytes last loaded into the text or written from it.
    const QByteArray &lastData() const { return m_lastData; }

    // The text now shows these bytes: nothing is pending and no write is due.
    void loaded(const QByteArray &data);
    // Whether a value from the owning screen should replace the text: only while nothing is
    // pending, and only when its bytes differ from the last ones.
    bool acceptsValue(const QByteArray &data) const;
    // The text changed: it is written `delay` after the last change.
    void changed();

    // Writes the text unless there is nothing to write; returns whether it wrote. Unforced, only
    // a pending change is written, and not while a composition is open (the change stays
    // pending). Forced, the text is always written, an open composition accepted first. The
    // write function gets the bytes even when they equal the last ones; a forced commit of text
    // that is neither pending nor modified writes the last bytes unchanged rather than converting
    // again, so that a commit request never turns stored RTF from elsewhere into different bytes.
    bool commit(bool force);

private:
    void cancelAlarm();

    Clock &m_clock;
    QObject &m_context;
    RichTextCommitSource &m_source;
    Write m_write;
    QByteArray m_lastData;
    double m_delaySeconds = 0;
    bool m_hasPendingChange = false;
    std::unique_ptr<ClockAlarm> m_alarm;
};

} // namespace kestrelay
