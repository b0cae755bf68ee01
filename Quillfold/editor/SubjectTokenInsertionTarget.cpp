#include "editor/SubjectTokenInsertionTarget.h"

#include <QApplication>

namespace kestrelay {

SubjectTokenInsertionTarget::SubjectTokenInsertionTarget(KeyWindowProvider keyWindow)
    : m_keyWindow(keyWindow ? std::move(keyWindow) : KeyWindowProvider([] { return QApplication::activeWindow(); }))
{}

bool SubjectTokenInsertionTarget::insertToken(const QString &text)
{
    QLineEdit *field = m_field;
    if (!field)
        return false;
    QWidget *window = field->window();
    if (!window || !window->isVisible())
        return false;
    if (m_keyWindow() != window)
        return false;
    if (window->focusWidget() != field)
        return false;
    // insert() goes through the field's own editing: it replaces the selection, counts for undo
    // and reports the change as typed text.
    field->insert(text);
    field->setFocus(Qt::OtherFocusReason);
    return true;
}

} // namespace kestrelay
