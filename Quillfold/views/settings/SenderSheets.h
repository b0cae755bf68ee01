#pragma once

#include "views/components/SenderSheetPresenter.h"
#include "views/settings/SenderSheetServices.h"

// The sender sheets the screens open: the sender address manager and the closing editor, each
// window-modal over the asking widget's window, deleted when it closes. One instance serves every
// screen of a window. GUI thread only; the services outlive it.

namespace kestrelay {

class SenderSheets : public SenderSheetPresenter
{
public:
    explicit SenderSheets(SenderSheetServices services);

    void showSenderManager(QWidget *parent, SenderManagerRequest request) override;
    void showClosingEditor(QWidget *parent, ClosingEditorRequest request) override;

private:
    SenderSheetServices m_services;
};

} // namespace kestrelay
