#pragma once

#include <QDialog>

class QLabel;
class QListWidget;

// The sender addresses the mail client offers, as a read-only list ("sender-list"): each
// address's label and account, aliases added in the program marked as such. It stands in for the
// sender manager until addresses and aliases can be managed here; "Stäng" closes it. The list
// follows the mail service while open. GUI thread only; the service must outlive it.

namespace kestrelay {

class MailService;

class SenderListDialog : public QDialog
{
    Q_OBJECT

public:
    explicit SenderListDialog(MailService &mailService, QWidget *parent = nullptr);

    QListWidget *list() const { return m_list; }

private:
    void refresh();

    MailService &m_mailService;
    QListWidget *m_list;
    QLabel *m_empty;
};

} // namespace kestrelay
