#pragma once

#include "model/SuppressionEntry.h"

#include <QDialog>
#include <QList>
#include <QMessageBox>
#include <QPointer>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;

// The "Skicka inte" sheet ("suppression-sheet"): the addresses no campaign may mail, newest first,
// an address field with "Lägg till" (also Return, once per press) and the line under it (why the
// typed address cannot be added, or where the list is kept), and per address "Tillåt igen", which
// asks "Tillåta mejl till … igen?" first. The header's done button closes the sheet.
//
// The sheet stores nothing: adding passes the address trimmed and lower-cased to `suppress`,
// allowing passes the entry's address as stored to `allow`; the presenter hands the store's entries
// back through setEntries(). Both announce what happened. GUI thread only.

namespace kestrelay {

class Announcer;

class SuppressionListSheet : public QDialog
{
    Q_OBJECT

public:
    struct Inputs
    {
        QList<SuppressionEntry> entries;
        std::function<void(const QString &address)> suppress;
        std::function<void(const QString &address)> allow;
        Announcer &announcer;
    };

    explicit SuppressionListSheet(Inputs inputs, QWidget *parent = nullptr);

    QSize sizeHint() const override { return {620, 420}; }

    // The store's entries, in its order.
    void setEntries(const QList<SuppressionEntry> &entries);

    QLineEdit *addressField() const { return m_address; }
    QPushButton *addButton() const { return m_add; }
    QPushButton *doneButton() const { return m_done; }
    QLabel *messageLabel() const { return m_message; }
    // The rows in list order.
    QList<QWidget *> rowWidgets() const;
    // The open allow-again confirmation, if any.
    QMessageBox *allowanceAlert() const { return m_allowanceAlert; }

    void add();
    void confirmAllowance(const SuppressionEntry &entry);

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *makeHeader();
    QWidget *makeForm();
    QWidget *makeRow(const SuppressionEntry &entry);
    void refreshForm();
    void refreshList();

    Inputs m_inputs;
    QLineEdit *m_address = nullptr;
    QPushButton *m_add = nullptr;
    QPushButton *m_done = nullptr;
    QLabel *m_message = nullptr;
    QWidget *m_messageSymbol = nullptr;
    QStackedWidget *m_listArea = nullptr;
    QVBoxLayout *m_rows = nullptr;
    QPointer<QMessageBox> m_allowanceAlert;
};

} // namespace kestrelay
