/*
 * Finds the password for a mail server login by trying the session's memory, then the secret
 * store, then the user. On the object's own thread password() takes a lock and resolve() walks
 * these sources, with ask() as the last one. Other threads enter through waitForPassword(), which
 * queues the same coroutine on the object's thread and blocks on a shared Waiter.
 * withMailPassword() sits on top for a transfer: it gets a password, runs the attempt and repeats
 * it once if the login was refused.
 */
#include "platform/MailPasswords.h"

#include "foundation/Localization.h"
#include "foundation/LocalizedFormat.h"
#include "foundation/Logging.h"

#include <QMetaObject>
#include <QScopeGuard>
#include <QThread>

#include <condition_variable>
#include <mutex>

using namespace Qt::StringLiterals;

namespace kestrelay {

// Shared by the blocked thread and the queued coroutine. Each side holds a shared pointer, so an
// answer that comes after the thread gave up still finds a live object.
struct MailPasswords::Waiter
{
    std::mutex mutex;
    std::condition_variable answered;
    bool done = false;
    std::optional<QString> password;

    // Value and flag change together under the mutex, so whoever sees `done` also sees the
    // password that belongs to it.
    void finish(std::optional<QString> value)
    {
        {
            std::lock_guard lock(mutex);
            password = std::move(value);
            done = true;
        }
        answered.notify_all();
    }
};

MailPasswords::MailPasswords(SecretStore &store, QObject *parent)
    : QObject(parent)
    , m_store(store)
    , m_waits(*this)
{}

MailPasswords::~MailPasswords()
{
    // Threads blocked in waitForPassword() watch this flag through their own shared pointer and
    // leave at their next look, at most about 100 ms later.
    m_gone->store(true);
    m_waits.abandonAll();
}

void MailPasswords::setPrompt(PasswordPrompt prompt)
{
    m_prompt = std::move(prompt);
}

QCoro::Task<AsyncMutex::Guard> MailPasswords::acquire(AsyncMutex &lock)
{
    co_return co_await lock.lock();
}

QCoro::Task<std::optional<QString>> MailPasswords::password(MailPasswordRequest request)
{
    QCoro::Task<AsyncMutex::Guard> locking = acquire(m_answering);
    // The guard lives until resolve() has ended. A second request for the same key therefore
    // starts with the first one's answer already in the session.
    const AsyncMutex::Guard guard = co_await m_waits.await(std::move(locking));
    co_return co_await resolve(request);
}

QCoro::Task<std::optional<QString>> MailPasswords::resolve(const MailPasswordRequest &request)
{
    // With "old" refused and "new" in the session, "new" is returned without a question; with
    // "old" still in the session, the user is asked. A refused request never reads the store.
    const std::optional<QString> known = sessionPassword(request.key);
    if (request.refused) {
        // Another transfer may have asked while this one was refused: its answer is the one to try.
        if (known && *known != *request.refused)
            co_return known;
        co_return co_await ask(request);
    }
    if (known)
        co_return known;
    QCoro::Task<SecretResult> reading = m_store.read(request.key);
    const SecretResult stored = co_await m_waits.await(std::move(reading));
    switch (stored.status) {
    case SecretResult::Status::found:
        keepForSession(request.key, stored.secret);
        co_return stored.secret;
    // Remembered for the prompts that follow: they offer the session only, and ask() no longer
    // tries to write. The other failures leave the store in use.
    case SecretResult::Status::unavailable:
        m_storeUnavailable = true;
        break;
    case SecretResult::Status::failed:
        qCWarning(sendingLogger) << "The secret store could not be read:" << stored.error;
        break;
    case SecretResult::Status::missing:
        break;
    }
    co_return co_await ask(request);
}

// Arguments of coroutines here are never temporaries: g++ 12 destroys a temporary passed by value
// to a coroutine twice.
QCoro::Task<std::optional<QString>> MailPasswords::ask(const MailPasswordRequest &request)
{
    if (!m_prompt)
        co_return std::nullopt;
    const PasswordPromptRequest prompt{request.accountName, request.server, request.username,
                                       request.refused.has_value(), m_storeUnavailable};
    std::optional<PasswordPromptAnswer> answer;
    {
        // The guard lowers the count on every way out of the block, so isAsking() covers the
        // prompt alone and not the write to the store after it.
        ++m_asking;
        const auto asked = qScopeGuard([this] { --m_asking; });
        QCoro::Task<std::optional<PasswordPromptAnswer>> asking = m_prompt(prompt);
        answer = co_await m_waits.await(std::move(asking));
    }
    if (!answer)
        co_return std::nullopt;
    // Kept before the store is tried, so a failed write still leaves the password usable for this
    // session.
    keepForSession(request.key, answer->password);
    if (answer->remember && !m_storeUnavailable) {
        QCoro::Task<SecretResult> writing = m_store.write(request.key, answer->password);
        const SecretResult written = co_await m_waits.await(std::move(writing));
        // A successful write also reports `found`; every other status but `unavailable` is only
        // logged, and the password is returned all the same.
        if (written.status == SecretResult::Status::unavailable)
            m_storeUnavailable = true;
        else if (written.status != SecretResult::Status::found)
            qCWarning(sendingLogger) << "The secret store could not keep a password:" << written.error;
    }
    co_return answer->password;
}

std::optional<QString> MailPasswords::sessionPassword(const QString &key) const
{
    // The result is a copy made under the lock, so the caller's value does not change when another
    // thread keeps a new password.
    QMutexLocker locker(&m_sessionMutex);
    const auto known = m_session.constFind(key);
    return known == m_session.constEnd() ? std::nullopt : std::optional<QString>(*known);
}

void MailPasswords::keepForSession(const QString &key, const QString &password)
{
    QMutexLocker locker(&m_sessionMutex);
    m_session.insert(key, password);
}

std::optional<QString> MailPasswords::waitForPassword(const MailPasswordRequest &request,
                                                      const std::function<bool()> &cancelled)
{
    // On the object's own thread the wait would block the event loop that has to run the queued
    // password() call, and no answer could come.
    Q_ASSERT(QThread::currentThread() != thread());
    auto waiter = std::make_shared<Waiter>();
    QMetaObject::invokeMethod(
        this,
        [this, request, waiter] {
            QCoro::connect(password(request), this,
                           [waiter](std::optional<QString> value) { waiter->finish(std::move(value)); });
        },
        Qt::QueuedConnection);
    // The object may be destroyed during the wait, so the loop below uses only this copy and the
    // waiter, no members.
    const std::shared_ptr<std::atomic_bool> gone = m_gone;
    std::unique_lock lock(waiter->mutex);
    // Cancellation and the object's end are flags, not signals: look at them now and then.
    while (!waiter->done && !cancelled() && !gone->load())
        waiter->answered.wait_for(lock, std::chrono::milliseconds(100));
    // An answer that is already there wins over a cancellation that came at the same time.
    return waiter->done ? waiter->password : std::nullopt;
}

QString imapPasswordKey(const QString &accountKey)
{
    return accountKey + u"/imap"_s;
}

MailTransferOutcome withMailPassword(MailPasswords *passwords, MailPasswordRequest request,
                                     const MailCancelCheck &cancelled,
                                     const std::function<MailTransferOutcome(const QString &password)> &attempt,
                                     const std::function<void(bool waiting)> &askingUser)
{
    // An empty username yields an empty password, not none, so the attempt still runs for a server
    // without login. Without a refusal the session is looked up first, which spares a trip to the
    // other thread and the `askingUser` calls.
    const auto password = [&]() -> std::optional<QString> {
        if (request.username.isEmpty())
            return QString();
        if (!passwords)
            return std::nullopt;
        if (!request.refused) {
            if (std::optional<QString> known = passwords->sessionPassword(request.key))
                return known;
        }
        if (askingUser)
            askingUser(true);
        std::optional<QString> known = passwords->waitForPassword(request, cancelled);
        if (askingUser)
            askingUser(false);
        return known;
    };
    const auto run = [&](const std::optional<QString> &secret) -> MailTransferOutcome {
        // Looked at before the secret, because a cancelled wait also gives no password and would
        // otherwise be reported as a missing one.
        if (cancelled())
            return {MailTransferOutcome::Kind::cancelled, {}};
        if (!secret)
            return {MailTransferOutcome::Kind::unusable,
                    uiFormat(QT_TRANSLATE_NOOP("Kestrelay", "Inget lösenord för %@ angavs."), {request.server})};
        return attempt(*secret);
    };
    std::optional<QString> secret = password();
    MailTransferOutcome outcome = run(secret);
    if (outcome.kind == MailTransferOutcome::Kind::authenticationFailed) {
        // Asked once: a second refusal ends the attempt with the server's own words.
        request.refused = secret;
        const MailTransferOutcome retried = run(password());
        // `unusable` also stands for a question the user dismissed; the first refusal then stays
        // the outcome, since it tells more. Any other result of the second run replaces it.
        outcome = retried.kind == MailTransferOutcome::Kind::unusable ? outcome : retried;
    }
    return outcome;
}

} // namespace kestrelay
