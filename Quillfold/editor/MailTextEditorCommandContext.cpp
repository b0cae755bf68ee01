/*
 * Keeps one record, a weakly held text view with its identifier, and compares it with the real
 * window focus when a command asks for its target. Registering replaces the record; unregistering
 * that view or failing the comparison empties it. The post functions hand requests to the bus
 * without consulting the record.
 */
#include "editor/MailTextEditorCommandContext.h"

#include "editor/EditorBus.h"

#include <QApplication>

namespace kestrelay {

MailTextEditorCommandContext::MailTextEditorCommandContext(EditorBus &bus, KeyWindowProvider keyWindow, QObject *parent)
    : EditorCommandTarget(parent)
    , m_bus(bus)
    , m_keyWindow(keyWindow ? std::move(keyWindow) : KeyWindowProvider([] { return QApplication::activeWindow(); }))
{}

void MailTextEditorCommandContext::registerTextView(QWidget *textView, const QUuid &editorID)
{
    if (!textView)
        return;
    if (m_hasActiveEditor && m_activeTextView == textView && m_activeEditorID == editorID)
        return;
    // Going straight from one editor to another replaces the record while the flag stays true, so
    // no signal is emitted.
    m_activeTextView = textView;
    m_activeEditorID = editorID;
    setHasActiveEditor(true);
}

void MailTextEditorCommandContext::unregisterTextView(const QWidget *textView)
{
    // A view that is gone compares as null, so a stale registration is not taken for another
    // view's.
    if (textView && m_activeTextView == textView)
        clear();
}

std::optional<QUuid> MailTextEditorCommandContext::commandTargetEditorID()
{
    QWidget *view = m_activeTextView;
    QWidget *window = view ? view->window() : nullptr;
    if (view && window && window == m_keyWindow() && window->focusWidget() == view && m_activeEditorID)
        return m_activeEditorID;
    // Asking is not read-only: after a miss, later asks find no target until an editor registers
    // again, even if the focus has returned.
    clear();
    return std::nullopt;
}

void MailTextEditorCommandContext::postTextTraitToggle(const QUuid &editorID, MailTextTrait trait)
{
    m_bus.toggleTextTrait({editorID, trait});
}

void MailTextEditorCommandContext::postAdvancedTextFormatting(const QUuid &editorID)
{
    m_bus.showAdvancedTextFormatting(editorID);
}

void MailTextEditorCommandContext::clear()
{
    // Emptied before the signal goes out, so that a listener reading the record back finds no
    // editor.
    m_activeTextView = nullptr;
    m_activeEditorID.reset();
    setHasActiveEditor(false);
}

void MailTextEditorCommandContext::setHasActiveEditor(bool active)
{
    if (m_hasActiveEditor == active)
        return;
    m_hasActiveEditor = active;
    emit hasActiveEditorChanged(active);
}

} // namespace kestrelay
