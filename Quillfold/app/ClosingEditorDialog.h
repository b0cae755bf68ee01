#pragma once

#include "views/components/SenderSheetPresenter.h"

#include <QByteArray>
#include <QDialog>

class QPushButton;

// The closing (signature) editor of one sender in one language ("closing-editor"), opened as a
// sheet over the screen that asked: the sender and the language, bold, italic and underline and
// the "Aa" formatting button for the editor, the rich-text editor ("Signatur") over the starting
// closing, and "Avbryt" / "Spara". Saving writes the editor's text to the mail service, which
// stores it (or removes the closing when the text is blank), then calls the request's onSave.
// Cancelling keeps the stored closing as it was. GUI thread only; the services must outlive it.

namespace kestrelay {

class Clock;
class EditorBus;
class MailService;
class MailTextEditorCommandContext;
class RichTextEditor;

class ClosingEditorDialog : public QDialog
{
    Q_OBJECT

public:
    static constexpr double commitDelaySeconds = 0.35;

    struct Services
    {
        MailService &mailService;
        Clock &clock;
        EditorBus &editorBus;
        MailTextEditorCommandContext *commandContext = nullptr;
    };

    ClosingEditorDialog(Services services, ClosingEditorRequest request, QWidget *parent = nullptr);
    ~ClosingEditorDialog() override;

    const ClosingEditorRequest &request() const { return m_request; }
    RichTextEditor *editor() const { return m_editor; }
    QPushButton *saveButton() const { return m_save; }

    // "Spara": the editor's current text to the mail service, then onSave.
    void save();

private:
    QWidget *makeToolbar();

    Services m_services;
    ClosingEditorRequest m_request;
    RichTextEditor *m_editor;
    QPushButton *m_save;
    QByteArray m_text;
};

} // namespace kestrelay
