#pragma once

#include "platform/Clock.h"
#include "platform/MailServer.h"

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QString>
#include <QThreadPool>

#include <atomic>
#include <functional>
#include <memory>

// The copies of sent messages that go into the Sent mailbox of their account's IMAP server, one
// at a time on a thread of their own. A copy that could not be appended waits and is tried again
// later (at the next retry() once its pause is over), also after a restart: the queue is kept in a
// file and names each message by its file in the client's Sent folder, which holds the very bytes
// the SMTP server took. A copy leaves the queue once appended, or when the append went out whole
// and no answer came: it may be in the mailbox then, and a second one would make two. It leaves it
// too, quietly, once its message has been deleted from Sent. Nothing here changes whether a
// message counts as sent. Safe to call from any thread.

namespace kestrelay {

class MailPasswords;

struct SentCopyAccount
{
    // The account's key in the accounts file (its id, else its name).
    QString key;
    QString name;
    MailServer imap;
};

class SentMailboxCopies
{
public:
    // Keeps the queue in `queueFile`; the messages' files are in `sentFolder`.
    SentMailboxCopies(const QString &queueFile, const QString &sentFolder, Clock &clock);
    ~SentMailboxCopies();

    void setPasswords(MailPasswords *passwords);
    // Called on the copies' thread with the text to show, once for each copy that failed (not
    // again at its retries).
    void setWarningHandler(std::function<void(const QString &)> handler);

    // Queues the message written to `emlFile` (a name in the Sent folder) for the account's
    // mailbox and tries it at once.
    void add(const SentCopyAccount &account, const QString &emlFile);
    // Tries every copy whose pause is over, with the accounts as they are now; a copy whose account
    // no longer has an IMAP server waits.
    void retry(const QList<SentCopyAccount> &accounts);
    // The file names waiting, in order.
    QStringList pending() const;

    // Ends the append under way, as at quit; an unfinished copy stays queued.
    void cancel();
    void waitForDone();

private:
    struct Copy
    {
        QString file;
        QString accountKey;
        int attempts = 0;
        qint64 retryAt = 0; // monotonic milliseconds
        bool inFlight = false;
        bool warned = false;
    };

    // Expects the mutex held.
    void start(Copy &copy, const SentCopyAccount &account);
    void append(const QString &file, const SentCopyAccount &account);
    void save() const;
    void load();

    mutable QMutex m_mutex;
    QString m_queueFile;
    QString m_sentFolder;
    Clock &m_clock;
    QList<Copy> m_copies;
    MailPasswords *m_passwords = nullptr;
    std::function<void(const QString &)> m_warningHandler;
    std::shared_ptr<std::atomic_bool> m_cancelled = std::make_shared<std::atomic_bool>(false);
    // Last, so that it is destroyed (waiting for its append) before anything it uses.
    QThreadPool m_pool;
};

} // namespace kestrelay
