#pragma once

#include "foundation/AbandonableWaits.h"
#include "foundation/AsyncMutex.h"
#include "platform/MailTransfer.h"
#include "platform/SecretStore.h"

#include <QHash>
#include <QMutex>
#include <QObject>

#include <atomic>
#include <functional>
#include <optional>

// The passwords of the mail client's servers: read from the secret store, kept in memory for the
// session, asked of the user when missing or refused. A password is never written to a file, a
// log or an error text. Lives on the GUI thread; the client's delivery threads wait for it through
// waitForPassword().

namespace kestrelay {

struct MailPasswordRequest
{
    // The secret store's key: the account id, with a suffix for a second server of the account.
    QString key;
    QString accountName;
    // "host:port".
    QString server;
    QString username;
    // The password the server just refused: ask the user instead of using it again, unless the
    // password known meanwhile is another one.
    std::optional<QString> refused;
};

struct PasswordPromptRequest
{
    QString accountName;
    QString server;
    QString username;
    bool refused = false;
    // No secret store runs: the password can be kept for this session only.
    bool sessionOnly = false;
};

struct PasswordPromptAnswer
{
    QString password;
    bool remember = true;
};

// Asks the user; none when they cancelled.
using PasswordPrompt = std::function<QCoro::Task<std::optional<PasswordPromptAnswer>>(PasswordPromptRequest)>;

class MailPasswords : public QObject
{
public:
    explicit MailPasswords(SecretStore &store, QObject *parent = nullptr);
    ~MailPasswords() override;

    // Without a prompt, a missing or refused password stays missing.
    void setPrompt(PasswordPrompt prompt);

    // The password to use, or none when there is none to be had (the user cancelled). Requests
    // are answered one after another, so two transfers that lack the same password ask once.
    // GUI thread.
    QCoro::Task<std::optional<QString>> password(MailPasswordRequest request);
    // The password this session already knows for the key, from any thread, at once.
    std::optional<QString> sessionPassword(const QString &key) const;
    // The same as password() from any other thread, blocking until it is known, `cancelled` says
    // so or this object goes.
    std::optional<QString> waitForPassword(const MailPasswordRequest &request, const std::function<bool()> &cancelled);
    // Whether the user is being asked for a password right now, from any thread.
    bool isAsking() const { return m_asking.load() > 0; }

private:
    struct Waiter;

    QCoro::Task<std::optional<QString>> resolve(const MailPasswordRequest &request);
    QCoro::Task<std::optional<QString>> ask(const MailPasswordRequest &request);
    static QCoro::Task<AsyncMutex::Guard> acquire(AsyncMutex &lock);
    void keepForSession(const QString &key, const QString &password);

    SecretStore &m_store;
    PasswordPrompt m_prompt;
    // Passwords of this session by key, also those the store could not keep. Delivery threads read
    // it too, under the mutex.
    mutable QMutex m_sessionMutex;
    QHash<QString, QString> m_session;
    bool m_storeUnavailable = false;
    std::atomic_int m_asking = 0;
    AsyncMutex m_answering;
    std::shared_ptr<std::atomic_bool> m_gone = std::make_shared<std::atomic_bool>(false);
    AbandonableWaits m_waits;
};

// The secret store's key of the password of an account's incoming (IMAP) server; its outgoing
// server's is the account's key itself.
QString imapPasswordKey(const QString &accountKey);

// Runs `attempt` with the password for `request` (none is asked for when it names no user): the one
// this session knows, else the store's or the user's. When the server refuses it, the user is
// asked once more and `attempt` runs again; refused again, the outcome carries the server's own
// words. `askingUser` hears true while the transfer waits for the store or the user, then false.
// Any thread but the passwords' own; without `passwords` a login cannot be made.
MailTransferOutcome withMailPassword(MailPasswords *passwords, MailPasswordRequest request,
                                     const MailCancelCheck &cancelled,
                                     const std::function<MailTransferOutcome(const QString &password)> &attempt,
                                     const std::function<void(bool waiting)> &askingUser = {});

} // namespace kestrelay
