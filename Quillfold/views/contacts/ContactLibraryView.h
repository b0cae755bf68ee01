#pragma once

#include "views/contacts/ContactLibraryModels.h"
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
// table with the selection bar under it (or the empty state that leads out), the campaign bar
// while a list is picked for a campaign, the banner areas over the top and bottom edges and the
// undo banner of removals, the columns, picker and "Skicka inte" sheets, the alerts: import and
// template errors, deleting contacts, allowing addresses again, replacing a campaign's
// recipients, and the contact import (files chosen or dropped, its overlays and banners). Its
// state and reactions are its models' (ContactLibraryModels), which reach the register only
// through the library's document and the campaign only through the campaign's; the screen only
// shows them and forwards what the user does. Made afresh for each selected campaign. GUI thread
// only.

namespace kestrelay {

class CampaignPickBanner;
class CampaignSelectionBar;
class ContactEditorDialog;
class ContactImportController;
class ContactListFieldsDialog;
class ContactRemovalUndoBanner;
class ContactSelectionBar;
class ContactTableView;
class LibraryHeader;
struct SelectionBarAction;
class SuppressionListSheet;

class ContactLibraryView : public QWidget
{
    Q_OBJECT

public:
    static constexpr QSize minimumScreenSize{560, 540};
    static constexpr QSize idealScreenSize{900, 650};

    explicit ContactLibraryView(const ContactLibraryModels::Inputs &inputs, QWidget *parent = nullptr);

    ContactLibraryModels &models() { return *m_models; }
    QMessageBox *openAlert() const;
    ContactListFieldsDialog *fieldsSheet() const;
    QDialog *pickerSheet() const;
    ContactEditorDialog *editorSheet() const;
    SuppressionListSheet *suppressionSheet() const;
    ContactTableView *table() const { return m_table; }
    ContactRemovalUndoBanner *undoBanner() const { return m_undoBanner; }
    ContactImportController &importController() { return *m_import; }

    QSize sizeHint() const override;

    // The window shows something else from now on. An import still reading its file or building
    // its contacts ends, and an alert over the window says so: it cannot go on without the screen
    // whose sheets it needs next, and it must not vanish without a word.
    void leave();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *makeToolbarRow();
    QWidget *makeTablePage();
    void makeCampaignBar();
    void showSelectionBar();
    void showCampaignBar();
    void triggerSelectionAction(const SelectionBarAction &action);
    void showRemovalUndo(bool animated);
    QPoint undoBannerPosition() const;
    void showAlert(const QString &title, const QString &message, const QString &confirmTitle, bool destructive,
                   const std::function<void()> &confirm, const std::function<void()> &cancel);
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

    ContactLibraryModels::Inputs m_inputs;
    ContactLibraryModels *m_models;
    ContactImportController *m_import = nullptr;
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
    QWidget *m_tablePage = nullptr;
    ContactTableView *m_table = nullptr;
    ContactSelectionBar *m_selectionBar = nullptr;
    CampaignSelectionBar *m_campaignBar = nullptr;
    ContactRemovalUndoBanner *m_undoBanner = nullptr;
    QWidget *m_topBanners = nullptr;
    QWidget *m_bottomBanners = nullptr;
    QPointer<QMessageBox> m_alert;
};

} // namespace kestrelay
