/*
 * Turns a line edit's key, focus and input-method events into signals for its owner. Two flags
 * steer this: an open composition holds back applyText() and the submission on Return, and
 * m_focused marks an editing session, which can outlast Qt's own focus. Return submits without
 * ending the session; moving to another control submits and ends it.
 */
#include "editor/SubjectTextField.h"

#include "foundation/Localization.h"

#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>

using namespace Qt::StringLiterals;

namespace kestrelay {

SubjectTextField::SubjectTextField(QWidget *parent)
    : QLineEdit(parent)
{
    setObjectName(u"compose-subject"_s);
    const QString subject = uiText(QT_TRANSLATE_NOOP("Kestrelay", "Ämne"));
    setPlaceholderText(subject);
    setAccessibleName(subject);
    QFont medium = font();
    medium.setWeight(QFont::Medium);
    setFont(medium);
    setFixedHeight(fieldHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void SubjectTextField::applyText(const QString &text)
{
    if (m_hasComposition || this->text() == text)
        return;
    setText(text);
}

void SubjectTextField::inputMethodEvent(QInputMethodEvent *event)
{
    QLineEdit::inputMethodEvent(event);
    // Updated after the base class has run, so a textEdited() slot called during a commit still
    // sees the composition open.
    m_hasComposition = !event->preeditString().isEmpty();
}

void SubjectTextField::keyPressEvent(QKeyEvent *event)
{
    // returnPressed() fires during a composition too, so Return is taken here, before QLineEdit.
    const bool isReturn = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (isReturn && !m_hasComposition) {
        event->accept();
        emit submitted();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void SubjectTextField::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    setFocused(true);
}

void SubjectTextField::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    // A menu or popup over the field, or another window in front, leaves it its window's focus:
    // the editing goes on.
    if (event->reason() == Qt::PopupFocusReason || event->reason() == Qt::ActiveWindowFocusReason)
        return;
    if (!m_focused)
        return;
    // Sent even when nothing changed, so the owner has the latest text before submitted() arrives.
    emit textEdited(text());
    setFocused(false);
    emit submitted();
}

void SubjectTextField::setFocused(bool focused)
{
    // Focus returning from a popup finds the flag still true, so it is not announced twice.
    if (m_focused == focused)
        return;
    m_focused = focused;
    emit focusedChanged(focused);
}

} // namespace kestrelay
