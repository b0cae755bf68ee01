#pragma once

#include "views/components/SenderSheetPresenter.h"

// The sender sheets the application opens for now: the closing editor (ClosingEditorDialog) and,
// as the sender manager, the read-only list of the mail client's addresses (SenderListDialog).
// Each opens window-modal over the asking widget's window and deletes itself when closed. One
// instance serves every screen of a window. GUI thread only; the services must outlive it.

namespace kestrelay {

class Clock;
class EditorBus;
class MailService;
class MailTextEditorCommandContext;

class InterimSenderSheets : public SenderSheetPresenter
{
public:
    InterimSenderSheets(MailService &mailService, Clock &clock, EditorBus &editorBus,
                        MailTextEditorCommandContext *commandContext);

    void showSenderManager(QWidget *parent, SenderManagerRequest request) override;
    void showClosingEditor(QWidget *parent, ClosingEditorRequest request) override;

private:
    MailService &m_mailService;
    Clock &m_clock;
    EditorBus &m_editorBus;
    MailTextEditorCommandContext *m_commandContext;
};

} // namespace kestrelay
