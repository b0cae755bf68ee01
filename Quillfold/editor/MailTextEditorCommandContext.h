#pragma once

#include "editor/EditorCommandTarget.h"

#include <QPointer>
#include <QUuid>
#include <QWidget>

#include <functional>
#include <optional>

// Remembers which rich-text editor has the keyboard focus, so that the Format menu knows its target
// and can be enabled or disabled. The app services own the one context of the process; editors of
// the main window and of the settings window register with the same context.
//
// An editor registers its text view when editing begins (and when its screen updates it while it
// has the focus) and unregisters when editing ends or the editor goes away. The context holds the
// text view weakly: an editor deleted without unregistering leaves a registration that
// commandTargetEditorID() drops the next time it is asked.
//
// The text view is its window's focus when window()->focusWidget() is the text view itself. The
// key window comes from a provider (the application's active window unless a test gives another).
// GUI thread only.

namespace kestrelay {

class EditorBus;

class MailTextEditorCommandContext : public EditorCommandTarget
{
    Q_OBJECT

public:
    using KeyWindowProvider = std::function<QWidget *()>;

    // Without a provider the key window is QApplication::activeWindow().
    explicit MailTextEditorCommandContext(EditorBus &bus, KeyWindowProvider keyWindow = {}, QObject *parent = nullptr);

    // Makes the text view the active editor. Registering the active view again under its own
    // identifier changes nothing and emits nothing.
    void registerTextView(QWidget *textView, const QUuid &editorID);
    // Forgets the active editor if it is this text view; any other view changes nothing.
    void unregisterTextView(const QWidget *textView);

    QWidget *activeTextView() const { return m_activeTextView; }
    const std::optional<QUuid> &activeEditorID() const { return m_activeEditorID; }

    bool hasActiveEditor() const override { return m_hasActiveEditor; }
    // The active editor's identifier only while its text view still exists, sits in the key window
    // and is that window's focus widget; otherwise the context is cleared and there is none.
    std::optional<QUuid> commandTargetEditorID() override;

    void postTextTraitToggle(const QUuid &editorID, MailTextTrait trait) override;
    void postAdvancedTextFormatting(const QUuid &editorID) override;

private:
    void clear();
    void setHasActiveEditor(bool active);

    EditorBus &m_bus;
    KeyWindowProvider m_keyWindow;
    QPointer<QWidget> m_activeTextView;
    std::optional<QUuid> m_activeEditorID;
    bool m_hasActiveEditor = false;
};

} // namespace kestrelay
