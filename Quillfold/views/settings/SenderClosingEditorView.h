#pragma once

#include "views/settings/SenderClosingEditorModel.h"
#include "views/settings/SenderSheetServices.h"

#include <QDialog>
#include <QMessageBox>
#include <QPointer>

class QPushButton;

// The closing (signature) editor of one sender in one language ("sender-closing-editor"), a sheet
// over the screen that asked: "Avsändarens signatur" with the address and the language, where the
// closing is used, bold, italic and underline and the "Aa" formatting button for this sheet's own
// editor ("sender-closing-text", "Signaturtext"), and "Ta bort" (only while a closing is stored,
// after the confirmation "Ta bort signaturen?"), "Avbryt" and "Spara" (only while the body has
// text). Saving and removing go to the mail service, then to the request's onSave, then close the
// sheet; "Avbryt" and Escape close it and store nothing.
//
// Return in the editor starts a new line; "Spara" takes Return only while the editor does not
// have the focus. GUI thread only; the services outlive the sheet.

namespace kestrelay {

class RichTextEditor;

class SenderClosingEditorView : public QDialog
{
    Q_OBJECT

public:
    static constexpr double commitDelaySeconds = 0.35;
    static constexpr int editorMinimumHeight = 270;

    SenderClosingEditorView(SenderSheetServices services, ClosingEditorRequest request, QWidget *parent = nullptr);
    ~SenderClosingEditorView() override;

    QSize sizeHint() const override { return {680, 610}; }

    const SenderClosingEditorModel &model() const { return m_model; }
    RichTextEditor *editor() const { return m_editor; }
    QPushButton *saveButton() const { return m_save; }
    QPushButton *removeButton() const { return m_remove; }
    QPushButton *cancelButton() const { return m_cancel; }
    // The open removal confirmation, if any.
    QMessageBox *removalAlert() const { return m_removalAlert; }

    void save();
    void confirmRemoval();

private:
    QWidget *makeBody();
    QWidget *makeToolbar(QWidget *parent);
    QWidget *makeFooter();
    void refresh();

    SenderSheetServices m_services;
    SenderClosingEditorModel m_model;
    RichTextEditor *m_editor = nullptr;
    QPushButton *m_remove = nullptr;
    QPushButton *m_cancel = nullptr;
    QPushButton *m_save = nullptr;
    QPointer<QMessageBox> m_removalAlert;
};

} // namespace kestrelay
