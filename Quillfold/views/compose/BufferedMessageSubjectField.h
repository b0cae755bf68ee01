#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUuid>

#include <functional>
#include <memory>

// The subject of one message variant while the compose step shows it: the draft typed in the
// field is kept here and in the compose step's draft buffer, and handed to the compose step (which
// writes it into the store) only at a few moments, so typing never writes the store per key:
// half a second after the last change, on Return, when editing ends, on commit() (which the
// campaign document's commit calls, so a step change sees the draft), and when this object goes
// away.
// A hand-over always cancels the pending delayed one, and always hands over, also an unchanged
// subject (the store ignores those).
//
// One object per variant: the compose step makes a new one (over a new field) when it shows
// another variant, and deleting the old one hands its draft over under its own variant.
//
// A value from outside (an applied draft) replaces the draft only while the field is not being
// edited; while it is, what the user types wins. The controller drives the field given to it
// (SubjectTextField) and works without one as well. GUI thread only.

namespace kestrelay {

class Clock;
class ClockAlarm;
class MessageSubjectDraftBuffer;
class SubjectTextField;
class SubjectTokenInsertionTarget;

class BufferedMessageSubjectField : public QObject
{
    Q_OBJECT

public:
    static constexpr qint64 commitDelayMilliseconds = 500;

    using OnCommit = std::function<void(const QUuid &variantID, const QString &subject)>;

    struct Environment
    {
        Clock &clock;
        MessageSubjectDraftBuffer &draftBuffer;
        // Pointed at the field, when there is one.
        SubjectTokenInsertionTarget *insertionTarget = nullptr;
    };

    // Shows `value` in the field and puts it in the buffer as the variant's draft.
    BufferedMessageSubjectField(const Environment &environment, const QUuid &variantID, const QString &value,
                                OnCommit onCommit, SubjectTextField *field = nullptr, QObject *parent = nullptr);
    // Hands the draft over.
    ~BufferedMessageSubjectField() override;

    const QUuid &variantID() const { return m_variantID; }
    const QString &draft() const { return m_draft; }
    bool isFocused() const { return m_focused; }
    bool hasPendingCommit() const { return m_alarm != nullptr; }

    // The compose step's current subject of the variant.
    void setValue(const QString &value);
    // The text in the field changed: buffered, and handed over after the pause.
    void setDraft(const QString &draft);
    // Losing the focus hands the draft over.
    void setFocused(bool focused);
    void commit();

private:
    void scheduleCommit();

    Clock &m_clock;
    MessageSubjectDraftBuffer &m_buffer;
    const QUuid m_variantID;
    OnCommit m_onCommit;
    QPointer<SubjectTextField> m_field;
    QString m_draft;
    bool m_focused = false;
    std::unique_ptr<ClockAlarm> m_alarm;
};

} // namespace kestrelay
