/*
 * Holds the subject being typed for one variant and limits how often it is handed on. Each edit
 * goes to the draft buffer at once, while onCommit is called after a delay, or sooner when the
 * field loses focus, is submitted, or this object is destroyed. User edits and values from outside
 * both pass through setDraft().
 */
#include "views/compose/BufferedMessageSubjectField.h"

#include "editor/SubjectTextField.h"
#include "editor/SubjectTokenInsertionTarget.h"
#include "platform/Clock.h"
#include "views/compose/MessageSubjectDraftBuffer.h"

namespace kestrelay {

BufferedMessageSubjectField::BufferedMessageSubjectField(const Environment &environment, const QUuid &variantID,
                                                         const QString &value, OnCommit onCommit,
                                                         SubjectTextField *field, QObject *parent)
    : QObject(parent)
    , m_clock(environment.clock)
    , m_buffer(environment.draftBuffer)
    , m_variantID(variantID)
    , m_onCommit(std::move(onCommit))
    , m_field(field)
    , m_draft(value)
{
    // Done before the check for a field, so the buffer has the draft even when there is none.
    m_buffer.setValue(m_variantID, m_draft);
    if (!field)
        return;
    field->applyText(m_draft);
    m_focused = field->isFocused();
    if (environment.insertionTarget)
        environment.insertionTarget->setField(field);
    connect(field, &QLineEdit::textEdited, this, &BufferedMessageSubjectField::setDraft);
    connect(field, &SubjectTextField::focusedChanged, this, &BufferedMessageSubjectField::setFocused);
    connect(field, &SubjectTextField::submitted, this, &BufferedMessageSubjectField::commit);
}

BufferedMessageSubjectField::~BufferedMessageSubjectField()
{
    // Passes on an edit whose delay has not run out; onCommit must still be callable at this
    // point.
    commit();
}

void BufferedMessageSubjectField::setValue(const QString &value)
{
    // While the field has focus, the user's text wins and a value from outside is dropped.
    if (m_focused || value == m_draft)
        return;
    if (m_field)
        m_field->applyText(value);
    setDraft(value);
}

void BufferedMessageSubjectField::setDraft(const QString &draft)
{
    if (draft == m_draft)
        return;
    m_draft = draft;
    m_buffer.setValue(m_variantID, m_draft);
    scheduleCommit();
}

void BufferedMessageSubjectField::setFocused(bool focused)
{
    if (m_focused == focused)
        return;
    m_focused = focused;
    if (!focused)
        commit();
}

void BufferedMessageSubjectField::commit()
{
    // This commit makes a waiting one needless. The draft is passed on even if unchanged, so
    // onCommit can receive the same text twice.
    m_alarm.reset();
    if (m_onCommit)
        m_onCommit(m_variantID, m_draft);
}

void BufferedMessageSubjectField::scheduleCommit()
{
    m_alarm = m_clock.callAfter(commitDelayMilliseconds, this, [this] { commit(); });
}

} // namespace kestrelay
