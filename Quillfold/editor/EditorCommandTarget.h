#pragma once

#include "editor/MailTextRequests.h"

#include <QObject>
#include <QUuid>

#include <optional>

// What the Format menu needs of the rich-text editors: whether an editor is active (the items are
// enabled only then), which editor a chosen item acts on, and a way to send it the request.
//
// A menu item asks commandTargetEditorID() when it is chosen and posts only when an identifier
// comes back; without one it does nothing. Asking may find the registered editor stale (its window
// is no longer the key window, or another control has the focus): the target then forgets it, and
// hasActiveEditor() turns false with hasActiveEditorChanged(). GUI thread only.

namespace kestrelay {

class EditorCommandTarget : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    virtual bool hasActiveEditor() const = 0;
    // The active editor's identifier while that editor is the focus of the key window; otherwise
    // none, and the active editor is forgotten.
    virtual std::optional<QUuid> commandTargetEditorID() = 0;

    // Asks the editor to toggle bold, italic or underline.
    virtual void postTextTraitToggle(const QUuid &editorID, MailTextTrait trait) = 0;
    // Asks the editor's formatting button to open its popup.
    virtual void postAdvancedTextFormatting(const QUuid &editorID) = 0;

signals:
    void hasActiveEditorChanged(bool hasActiveEditor);
};

} // namespace kestrelay
