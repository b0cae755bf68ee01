/*
 * Opens each sender sheet as a dialog of its own over the asking widget's window and returns
 * without waiting for it to close.
 */
#include "views/settings/SenderSheets.h"

#include "views/settings/SenderAddressManagerView.h"
#include "views/settings/SenderClosingEditorView.h"

namespace kestrelay {

namespace {

void openSenderSheet(QDialog *dialog)
{
    // No pointer to the dialog is kept here, so it must delete itself on closing.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(Qt::WindowModal);
    dialog->open();
}

// A null widget gives a sheet without a parent.
QWidget *senderSheetWindow(QWidget *widget)
{
    return widget ? widget->window() : nullptr;
}

} // namespace

SenderSheets::SenderSheets(SenderSheetServices services)
    : m_services(services)
{}

void SenderSheets::showSenderManager(QWidget *parent, SenderManagerRequest request)
{
    openSenderSheet(new SenderAddressManagerView(m_services, std::move(request), senderSheetWindow(parent)));
}

void SenderSheets::showClosingEditor(QWidget *parent, ClosingEditorRequest request)
{
    openSenderSheet(new SenderClosingEditorView(m_services, std::move(request), senderSheetWindow(parent)));
}

} // namespace kestrelay
