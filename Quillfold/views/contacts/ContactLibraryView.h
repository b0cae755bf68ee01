#pragma once

#include "views/contacts/ContactLibraryModel.h"
#include "views/contacts/LibraryEmptyState.h"

#include <QPointer>
#include <QWidget>

class QDialog;
class QLabel;
class QLineEdit;
class QListView;
class QMessageBox;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;

// The contact register screen ("contact-library"): a search field ("contact-search"), the header
// of what is shown with its buttons, the campaign pick banner, the import help line, the contacts
// in scope as rows bound to the selection (or the empty state that leads out), the banner areas
// over the top and bottom edges, the columns, picker and "Skicka inte" sheets, and the import and
// template error alerts. Its state and reactions
// are its ContactLibraryModel's; the screen only shows them and forwards what the user does.
// Made afresh for each selected campaign. GUI thread only.

namespace kestrelay {

class CampaignPickBanner;
class ContactEditorDialog;
class ContactListFieldsDialog;
class ContactRowsModel;
class LibraryHeader;
class SuppressionListSheet;

class ContactLibraryView : public QWidget
{
    Q_OBJECT

public:
    static constexpr QSize minimumScreenSize{560, 540};
    static constexpr QSize idealScreenSize{900, 650};

    explicit ContactLibraryView(ContactLibraryModel::Inputs inputs, QWidget *parent = nullptr);

    ContactLibraryModel &model() { return *m_model; }
    const ContactLibraryModel::Inputs &inputs() const { return m_model->inputs(); }
    QMessageBox *openAlert() const;
    ContactListFieldsDialog *fieldsSheet() const;
    QDialog *pickerSheet() const;
    ContactEditorDialog *editorSheet() const;
    SuppressionListSheet *suppressionSheet() const;

    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *makeToolbarRow();
    QWidget *makeSelectionBar();
    void showProjection();
    void showSelection();
    void takeViewSelection();
    void showInputs();
    void showMainArea();
    void runEmptyAction(LibraryEmptyAction action);
    void showSheets();
    void openFieldsSheet();
    void openContactPicker();
    void openSuppressionList();
    void openContactEditor();
    void showAlerts();
    void placeBannerAreas();

    ContactLibraryModel *m_model;
    QLineEdit *m_search = nullptr;
    LibraryHeader *m_header = nullptr;
    CampaignPickBanner *m_pickBanner = nullptr;
    QStackedWidget *m_main = nullptr;
    QWidget *m_emptyState = nullptr;
    // The content of the empty state shown, to rebuild it only when it changes.
    QString m_emptyStateKey;
    QPointer<ContactListFieldsDialog> m_fieldsSheet;
    QPointer<QDialog> m_pickerSheet;
    QPointer<ContactEditorDialog> m_editorSheet;
    QPointer<SuppressionListSheet> m_suppressionSheet;
    QListView *m_rows = nullptr;
    ContactRowsModel *m_rowsModel = nullptr;
    QWidget *m_selectionBar = nullptr;
    QWidget *m_topBanners = nullptr;
    QWidget *m_bottomBanners = nullptr;
    QPointer<QMessageBox> m_alert;
    bool m_applyingSelection = false;
};

} // namespace kestrelay
