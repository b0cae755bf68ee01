#pragma once

#include "views/components/SenderSheetPresenter.h"
#include "views/settings/SenderAddressManagerModel.h"
#include "views/settings/SenderClosingEditorView.h"
#include "views/settings/SenderSheetServices.h"

#include <QDialog>
#include <QMessageBox>
#include <QPointer>

class QComboBox;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QVBoxLayout;

// The sender address manager ("sender-address-manager"), a sheet over the screen that asked:
// every address the mail service offers ("sender-manager-row", in its order: an "at" and
// " · tillagt i Kestrelay" for an alias added here, with its trash button, an envelope and
// " · hittat i Apple Mail" for an address of the mail client), each with "Skapa signatur" or
// "Redigera signatur" for the sheet's language, which opens the closing editor over this sheet;
// a note on missing addresses; and the form that adds an alias to one of the mail client's
// accounts ("Skickas via", the name shown, the address, "Lägg till adress"), whose refusal shows
// the alert "Adressen kunde inte läggas till" and keeps what was typed. The footer checks the
// mail connection again ("Uppdatera från Apple Mail", busy while a check runs) and closes the
// sheet (the done key, also on Return while the alias form is empty; with text in it Return adds).
//
// The sheet stores nothing itself: aliases and closings go to the mail service, and the sheet
// follows what it publishes. A closing saved or removed in the editor reaches the request's
// onClosingChanged with its address. GUI thread only; the services outlive the sheet.

namespace kestrelay {

class SenderAddressManagerView : public QDialog
{
    Q_OBJECT

public:
    SenderAddressManagerView(SenderSheetServices services, SenderManagerRequest request, QWidget *parent = nullptr);

    QSize sizeHint() const override { return {650, 680}; }

    const SenderAddressManagerModel &model() const { return m_model; }
    // The address rows, in list order.
    QList<QWidget *> rowWidgets() const;
    QComboBox *accountPicker() const { return m_accounts; }
    QLineEdit *displayNameField() const { return m_displayName; }
    QLineEdit *addressField() const { return m_address; }
    QPushButton *addButton() const { return m_add; }
    QPushButton *refreshButton() const { return m_refresh; }
    QPushButton *doneButton() const { return m_done; }
    // The open error alert and closing editor, if any.
    QMessageBox *errorAlert() const { return m_errorAlert; }
    SenderClosingEditorView *closingEditor() const { return m_closingEditor; }

    void addAlias();
    void editClosing(const MailSenderProfile &profile);

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *makeList();
    QWidget *makeAddressSection(QWidget *parent);
    QWidget *makeHelpSection(QWidget *parent);
    QWidget *makeAliasForm(QWidget *parent);
    QWidget *makeFooter();
    QWidget *makeRow(const SenderAddressRow &row);
    void refresh();
    void refreshRows();
    void refreshAccounts();
    void refreshAddButton();
    void showError(const QString &message);

    SenderSheetServices m_services;
    SenderManagerRequest m_request;
    SenderAddressManagerModel m_model;
    QList<SenderAddressRow> m_shownRows;
    bool m_rowsShown = false;
    QList<MailSenderProfile> m_shownAccounts;
    bool m_appeared = false;

    QVBoxLayout *m_rows = nullptr;
    QWidget *m_empty = nullptr;
    QComboBox *m_accounts = nullptr;
    QLineEdit *m_displayName = nullptr;
    QLineEdit *m_address = nullptr;
    QPushButton *m_add = nullptr;
    QPushButton *m_refresh = nullptr;
    QProgressBar *m_refreshing = nullptr;
    QPushButton *m_done = nullptr;
    QPointer<QMessageBox> m_errorAlert;
    QPointer<SenderClosingEditorView> m_closingEditor;
};

} // namespace kestrelay
