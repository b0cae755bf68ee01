#include "platform/SentMailboxCopies.h"

#include "foundation/Localization.h"
#include "foundation/LocalizedFormat.h"
#include "foundation/Logging.h"
#include "platform/AtomicFileWrite.h"
#include "platform/ImapSentMailbox.h"
#include "platform/MailPasswords.h"
#include "platform/RegularFileBytes.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace kestrelay {

namespace {

// A mailbox that refuses copies is tried again after a pause that grows to an hour: often enough
// to catch a server back up, seldom enough not to hammer one that is not.
qint64 copyRetryDelayMilliseconds(int attempts)
{
    return std::min<qint64>(qint64(60'000) << std::min(attempts - 1, 6), 3'600'000);
}

// Copies of messages larger than this are not read back: no mail server takes such a message.
constexpr qint64 largestCopy = qint64(1) << 30;

} // namespace

SentMailboxCopies::SentMailboxCopies(const QString &queueFile, const QString &sentFolder, Clock &clock)
    : m_queueFile(queueFile)
    , m_sentFolder(sentFolder)
    , m_clock(clock)
{
    // One copy at a time keeps them in the order they were sent.
    m_pool.setMaxThreadCount(1);
    load();
}

SentMailboxCopies::~SentMailboxCopies()
{
    cancel();
    m_pool.waitForDone();
}

void SentMailboxCopies::setPasswords(MailPasswords *passwords)
{
    QMutexLocker locker(&m_mutex);
    m_passwords = passwords;
}

void SentMailboxCopies::setWarningHandler(std::function<void(const QString &)> handler)
{
    QMutexLocker locker(&m_mutex);
    m_warningHandler = std::move(handler);
}

void SentMailboxCopies::add(const SentCopyAccount &account, const QString &emlFile)
{
    QMutexLocker locker(&m_mutex);
    m_copies.append({emlFile, account.key});
    save();
    start(m_copies.last(), account);
}

void SentMailboxCopies::retry(const QList<SentCopyAccount> &accounts)
{
    QMutexLocker locker(&m_mutex);
    const qint64 now = m_clock.monotonicMilliseconds();
    for (Copy &copy : m_copies) {
        if (copy.inFlight || copy.retryAt > now)
            continue;
        const auto account = std::find_if(accounts.begin(), accounts.end(),
                                          [&](const SentCopyAccount &a) { return a.key == copy.accountKey; });
        if (account != accounts.end())
            start(copy, *account);
    }
}

QStringList SentMailboxCopies::pending() const
{
    QMutexLocker locker(&m_mutex);
    QStringList files;
    for (const Copy &copy : m_copies)
        files.append(copy.file);
    return files;
}

void SentMailboxCopies::cancel()
{
    m_cancelled->store(true);
}

void SentMailboxCopies::waitForDone()
{
    m_pool.waitForDone();
}

void SentMailboxCopies::start(Copy &copy, const SentCopyAccount &account)
{
    if (m_cancelled->load())
        return;
    copy.inFlight = true;
    ++copy.attempts;
    m_pool.start([this, file = copy.file, account] { append(file, account); });
}

// On the copies' thread, without the lock: the append and any wait for a password take their time.
void SentMailboxCopies::append(const QString &file, const SentCopyAccount &account)
{
    const std::shared_ptr<std::atomic_bool> cancelled = m_cancelled;
    const MailCancelCheck isCancelled = [cancelled] { return cancelled->load(); };
    MailPasswords *passwords = nullptr;
    {
        QMutexLocker locker(&m_mutex);
        passwords = m_passwords;
    }
    const QString path = QDir(m_sentFolder).filePath(file);
    const RegularFileBytes bytes = RegularFileBytes::read(path, largestCopy);
    // A message the user deleted from Sent has nothing left to copy, now or at any later try. Only
    // while the Sent folder itself is there: a folder that is away may come back with the message.
    const bool messageGone = bytes.failure && !QFileInfo::exists(path) && QFileInfo(m_sentFolder).isDir();
    MailTransferOutcome outcome{MailTransferOutcome::Kind::refused,
                                uiFormat(QT_TRANSLATE_NOOP("Kestrelay", "Meddelandet %@ kunde inte läsas."), {file})};
    if (!bytes.failure) {
        const MailPasswordRequest request{imapPasswordKey(account.key), account.name, account.imap.displayName(),
                                          account.imap.username, std::nullopt};
        outcome = unusableServerOutcome(account.imap).value_or(MailTransferOutcome{});
        if (outcome.kind != MailTransferOutcome::Kind::unusable)
            outcome = withMailPassword(passwords, request, isCancelled, [&](const QString &password) {
                return appendToSentMailbox(account.imap, password, bytes.bytes, isCancelled);
            });
    }

    std::function<void(const QString &)> warn;
    QString warning;
    QMutexLocker locker(&m_mutex);
    const auto copy = std::find_if(m_copies.begin(), m_copies.end(), [&](const Copy &c) { return c.file == file; });
    if (copy == m_copies.end())
        return;
    copy->inFlight = false;
    if (messageGone) {
        qCInfo(sendingLogger) << "A message waiting for its copy in the Sent mailbox is no longer in Sent; its "
                                 "copy is given up";
        m_copies.erase(copy);
        save();
        return;
    }
    using Kind = MailTransferOutcome::Kind;
    switch (outcome.kind) {
    case Kind::accepted:
        m_copies.erase(copy);
        break;
    case Kind::unanswered:
        qCWarning(sendingLogger) << "The Sent mailbox did not answer a whole copy; it is not sent again";
        m_copies.erase(copy);
        break;
    case Kind::cancelled:
        // Not an attempt: it is tried again at the next start.
        --copy->attempts;
        break;
    default:
        qCWarning(sendingLogger).noquote()
            << "A copy for the Sent mailbox could not be appended; it is tried again later"
            << privateValue(outcome.reason);
        copy->retryAt = m_clock.monotonicMilliseconds() + copyRetryDelayMilliseconds(copy->attempts);
        if (!copy->warned) {
            copy->warned = true;
            warn = m_warningHandler;
            warning = uiFormat(
                QT_TRANSLATE_NOOP("Kestrelay", "Kopian i Skickat på %@ kunde inte sparas och sparas senare: %@"),
                {account.imap.displayName(), outcome.reason});
        }
        break;
    }
    save();
    locker.unlock();
    if (warn)
        warn(warning);
}

void SentMailboxCopies::save() const
{
    QJsonArray list;
    for (const Copy &copy : m_copies)
        list.append(QJsonObject{{u"file"_s, copy.file}, {u"account"_s, copy.accountKey}});
    if (!writeFileAtomically(m_queueFile, QJsonDocument(QJsonObject{{u"copies"_s, list}}).toJson()))
        return;
    qCWarning(sendingLogger) << "The queue of copies for the Sent mailbox could not be written";
}

void SentMailboxCopies::load()
{
    const RegularFileBytes file = RegularFileBytes::read(m_queueFile, 16 * 1024 * 1024);
    if (file.failure)
        return;
    for (const QJsonValue &value : QJsonDocument::fromJson(file.bytes).object().value(u"copies"_s).toArray()) {
        const QJsonObject object = value.toObject();
        const QString name = object.value(u"file"_s).toString();
        // Only a plain name in the Sent folder: the queue file must not reach any other file.
        if (name.isEmpty() || name.contains(u'/') || name.startsWith(u'.'))
            continue;
        m_copies.append({name, object.value(u"account"_s).toString()});
    }
}

} // namespace kestrelay
