#pragma once

#include "platform/MailPasswords.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The question for a mail server's password ("mail-password-dialog"), asked when the secret store
// has none for the account or the server refused the one it had. It names the account, the server
// and the user name, says when the server refused the last password, and offers to keep the new
// one in the desktop's keyring ("Kom ihåg lösenordet", on by default); where no keyring runs it
// says instead that the password is kept for this session only. "Fortsätt" is enabled once a
// password is typed; "Avbryt" (Escape) gives none. GUI thread only.

namespace kestrelay {

class MailPasswordDialog : public QDialog
{
    Q_OBJECT

public:
    explicit MailPasswordDialog(const PasswordPromptRequest &request, QWidget *parent = nullptr);

    // What the user gave, once accepted.
    PasswordPromptAnswer answer() const;

    // Asks with a window-modal dialog over the application's active window (a window of its own
    // when there is none): the answer, or none when the user cancelled or the dialog went.
    static QCoro::Task<std::optional<PasswordPromptAnswer>> ask(PasswordPromptRequest request);

protected:
    void showEvent(QShowEvent *event) override;

private:
    QLineEdit *m_password = nullptr;
    QCheckBox *m_remember = nullptr;
    QPushButton *m_confirm = nullptr;
    bool m_sessionOnly = false;
};

} // namespace kestrelay
