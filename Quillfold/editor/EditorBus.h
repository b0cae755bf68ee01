#pragma once

#include "editor/MailTextRequests.h"

#include <QObject>
#include <QUuid>

// The one channel between the rich-text editors and whatever drives them from outside: the Format
// menu, the compose step's toolbar and variable menu and the formatting popup. A poster calls one of the post functions; every live editor (and the few other
// listeners) hears the signal and acts only on requests addressed to its own identifier, except
// for the list toggle (acted on by whichever editor holds its window's focus). Writing pending
// text is not the bus's: the screen that made an editor asks it (see RichTextEditor::commitEdits).
//
// The app services own the one bus of the process and hand it to the screens; tests make their
// own. Everything runs on the GUI thread and listeners connect directly, so a request has been
// acted on when its post function returns.
//
// Nothing on the bus reports an error: a request that no editor's identifier matches does
// nothing.

namespace kestrelay {

class EditorBus : public QObject
{
    Q_OBJECT

public:
    explicit EditorBus(QObject *parent = nullptr);

    void insertToken(const MailTextInsertionRequest &request) { emit tokenInsertionRequested(request); }
    void toggleList() { emit listToggleRequested(); }
    void toggleTextTrait(const MailTextTraitRequest &request) { emit textTraitToggleRequested(request); }
    void applyTextFormat(const MailTextFormatRequest &request) { emit textFormatRequested(request); }
    void showAdvancedTextFormatting(const QUuid &editorID) { emit advancedTextFormattingRequested(editorID); }
    void showWritingTools(const QUuid &editorID) { emit writingToolsRequested(editorID); }

signals:
    // "InsertMailMergeToken": insert the text at the addressed editor's selection.
    void tokenInsertionRequested(const MailTextInsertionRequest &request);
    // "ToggleMailMergeList": toggle the bullet list in every editor that is its window's focus.
    void listToggleRequested();
    // "ToggleMailMergeTextTrait": bold, italic or underline in the addressed editor.
    void textTraitToggleRequested(const MailTextTraitRequest &request);
    // "ApplyMailMergeTextFormat": family, size and colour in the addressed editor.
    void textFormatRequested(const MailTextFormatRequest &request);
    // "ShowMailMergeAdvancedTextFormatting": the addressed editor's formatting popup opens.
    void advancedTextFormattingRequested(const QUuid &editorID);
    // "ShowMailMergeWritingTools": the addressed editor takes the focus. Nothing here posts it;
    // editors answer it all the same.
    void writingToolsRequested(const QUuid &editorID);
};

} // namespace kestrelay
