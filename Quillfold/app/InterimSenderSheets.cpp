/*
 * Opens the sender list and the closing editor as dialogs over the window that holds the calling
 * widget. The services are kept as references and must outlive this object. Both methods return at
 * once, before the user has finished.
 */
#include "app/InterimSenderSheets.h"

#include "app/ClosingEditorDialog.h"
#include "app/SenderListDialog.h"

namespace kestrelay {

namespace {

// Nobody keeps the pointer, so the dialog deletes itself on closing. The modality is set before
// open() and blocks only the parent window.
void openAsSheet(QDialog *dialog)
{
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(Qt::WindowModal);
    dialog->open();
}

} // namespace

InterimSenderSheets::InterimSenderSheets(MailService &mailService, Clock &clock, EditorBus &editorBus,
                                         MailTextEditorCommandContext *commandContext)
    : m_mailService(mailService)
    , m_clock(clock)
    , m_editorBus(editorBus)
    , m_commandContext(commandContext)
{}

void InterimSenderSheets::showSenderManager(QWidget *parent, SenderManagerRequest)
{
    // The list changes no closing, so the request's callback never runs.
    openAsSheet(new SenderListDialog(m_mailService, parent ? parent->window() : nullptr));
}

void InterimSenderSheets::showClosingEditor(QWidget *parent, ClosingEditorRequest request)
{
    openAsSheet(new ClosingEditorDialog({m_mailService, m_clock, m_editorBus, m_commandContext}, std::move(request),
                                        parent ? parent->window() : nullptr));
}

} // namespace kestrelay
