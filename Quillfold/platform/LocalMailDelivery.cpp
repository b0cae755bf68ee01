// The outbox side of the local mail client: how a sent message leaves it, through the
// account's SMTP server where it has one, and what becomes of a message that cannot leave.

#include "platform/LocalMailClient.h"

#include "foundation/LocalizedFormat.h"
#include "foundation/Logging.h"
#include "platform/AtomicFileWrite.h"
#include "platform/MailPasswords.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUuid>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace kestrelay {

namespace {

// How long one look at the outbox waits for a transfer under way, so that a quick transfer shows
// as done at once; well within the 3 seconds that the outbox count script allows itself.
constexpr int transferLookMilliseconds = 2500;

qint64 retryDelayMilliseconds(int attempts)
{
    return std::min<qint64>(qint64(1000) << std::min(attempts - 1, 6), 60'000);
}

QString outcomeName(SmtpOutcome::Kind kind)
{
    switch (kind) {
    case SmtpOutcome::Kind::accepted:
        return u"accepted"_s;
    case SmtpOutcome::Kind::refused:
        return u"refused"_s;
    case SmtpOutcome::Kind::transient:
        return u"transient failure"_s;
    case SmtpOutcome::Kind::authenticationFailed:
        return u"login refused"_s;
    case SmtpOutcome::Kind::unanswered:
        return u"no answer after the data"_s;
    case SmtpOutcome::Kind::unusable:
        return u"server unusable"_s;
    case SmtpOutcome::Kind::cancelled:
        return u"cancelled"_s;
    }
    return {};
}

// The reply's code and enhanced status code ("550 5.1.1"), which name nobody and so are logged as
// they are; the rest of a reply may quote an address.
QString replyCode(const QString &reason)
{
    static const QRegularExpression code(u"^[2-5][0-9][0-9](?:[ -][245]\\.[0-9]{1,3}\\.[0-9]{1,3})?(?=\\s|$)"_s);
    return code.match(reason).captured();
}

} // namespace

void LocalMailClient::setPasswords(MailPasswords *passwords)
{
    QMutexLocker locker(&m_mutex);
    m_passwords = passwords;
    m_sentCopies.setPasswords(passwords);
    // Copies left from an earlier session go now that they can log in.
    m_sentCopies.retry(sentCopyAccounts());
}

void LocalMailClient::setDeliveryWarningHandler(std::function<void(const QString &)> handler)
{
    m_sentCopies.setWarningHandler(std::move(handler));
}

QStringList LocalMailClient::pendingSentCopies() const
{
    return m_sentCopies.pending();
}

void LocalMailClient::waitForTransfers()
{
    m_deliveryPool.waitForDone();
    m_sentCopies.waitForDone();
}

SentCopyAccount LocalMailClient::sentCopyAccountOf(const LocalMailAccount &account)
{
    return {localMailAccountKey(account), account.name.value_or(QString()), account.imap.value_or(MailServer())};
}

QList<SentCopyAccount> LocalMailClient::sentCopyAccounts() const
{
    QList<SentCopyAccount> accounts;
    for (const LocalMailAccount &account : m_accounts) {
        if (account.enabled.value_or(true) && account.imap)
            accounts.append(sentCopyAccountOf(account));
    }
    return accounts;
}

std::optional<LocalMailAccount> LocalMailClient::sendingAccount(const QString &senderAddress) const
{
    const LocalMailAccount *first = nullptr;
    for (const LocalMailAccount &account : m_accounts) {
        if (!account.enabled.value_or(true))
            continue;
        if (!first)
            first = &account;
        for (const QString &listed : account.emailAddresses.value_or(QStringList())) {
            const auto sender = accountSender(listed);
            if (sender && sender->address.compare(senderAddress, Qt::CaseInsensitive) == 0)
                return account.smtp ? std::optional(account) : std::nullopt;
        }
    }
    // An alias goes out through the account that sends for it, as its compose script was told.
    for (const LocalSenderAlias &alias : m_senderAliases) {
        if (alias.address.compare(senderAddress, Qt::CaseInsensitive) != 0)
            continue;
        const LocalMailAccount *account = aliasAccount(alias);
        return account && account->smtp ? std::optional(*account) : std::nullopt;
    }
    return first && first->smtp ? std::optional(*first) : std::nullopt;
}

void LocalMailClient::startAttempt(MessageState &state)
{
    Delivery &delivery = state.delivery;
    const qint64 now = m_clock.monotonicMilliseconds();
    const std::optional<LocalMailAccount> account = sendingAccount(state.message.senderAddress);
    if (delivery.attempts == 0) {
        EmlMessage eml = emlOf(state.message);
        // A message that leaves the machine carries an identifier no other message has.
        if (account)
            eml.messageId = QUuid::createUuid().toString(QUuid::WithoutBraces) + u"@"_s
                + state.message.senderAddress.section(u'@', -1);
        delivery.bytes = writeEml(eml);
        delivery.date = eml.date;
        delivery.watchedAt->store(now);
    }
    ++delivery.attempts;
    if (!account) {
        delivery.accepted = deliver(state);
        if (!delivery.accepted) {
            qCWarning(sendingLogger) << "The mail client could not write a sent message; it stays in the outbox";
            delivery.retryAt = now + retryDelayMilliseconds(delivery.attempts);
        }
        return;
    }
    SmtpEnvelope envelope{state.message.senderAddress, {}};
    for (const auto *list : {&state.message.to, &state.message.cc, &state.message.bcc}) {
        for (const LocalMailRecipient &recipient : *list)
            envelope.recipients.append(recipient.address);
    }
    delivery.inFlight = true;
    const qint64 id = state.message.id;
    m_deliveryPool.start([this, id, account = *account, envelope, bytes = delivery.bytes, cancel = delivery.cancel,
                          watchedAt = delivery.watchedAt] {
        // Ended at quit, or once nobody waits for the message any more: what nobody waits for
        // must not leave later.
        const auto cancelled = [this, &cancel, &watchedAt] {
            return cancel->load() || m_clock.monotonicMilliseconds() - watchedAt->load() >= unwatchedMilliseconds;
        };
        submit(id, account, envelope, bytes, cancelled);
    });
}

// On a thread of the delivery pool, without the lock: the transfer and any wait for a password
// take their time.
void LocalMailClient::submit(qint64 id, const LocalMailAccount &account, const SmtpEnvelope &envelope,
                             const QByteArray &bytes, const std::function<bool()> &cancelled)
{
    const MailServer &server = *account.smtp;
    MailPasswords *passwords = nullptr;
    {
        QMutexLocker locker(&m_mutex);
        passwords = m_passwords;
    }
    const MailPasswordRequest request{localMailAccountKey(account), account.name.value_or(QString()),
                                      server.displayName(), server.username, std::nullopt};
    SmtpOutcome outcome = unusableServerOutcome(server).value_or(SmtpOutcome{});
    if (outcome.kind != SmtpOutcome::Kind::unusable) {
        // While the user is asked for it, a look at the outbox does not wait for the transfer.
        outcome = withMailPassword(
            passwords, request, cancelled,
            [&](const QString &password) { return submitOverSmtp(server, password, envelope, bytes, cancelled); },
            [&](bool waiting) { setAwaitingPassword(id, waiting); });
    }
    finishAttempt(id, account, outcome);
}

void LocalMailClient::setAwaitingPassword(qint64 id, bool awaiting)
{
    QMutexLocker locker(&m_mutex);
    if (MessageState *state = findOutgoing(id))
        state->delivery.awaitingPassword = awaiting;
    m_attemptEnded.wakeAll();
}

void LocalMailClient::finishAttempt(qint64 id, const LocalMailAccount &account, const SmtpOutcome &outcome)
{
    QMutexLocker locker(&m_mutex);
    m_attemptEnded.wakeAll();
    MessageState *state = findOutgoing(id);
    if (!state)
        return;
    Delivery &delivery = state->delivery;
    delivery.inFlight = false;
    delivery.awaitingPassword = false;
    if (outcome.kind != SmtpOutcome::Kind::accepted) {
        const QString code = replyCode(outcome.reason);
        qCWarning(sendingLogger).noquote() << "A message could not be delivered:"
                                           << outcomeName(outcome.kind) + (code.isEmpty() ? QString() : u", "_s + code)
                                           << privateValue(outcome.reason);
    }
    switch (outcome.kind) {
    case SmtpOutcome::Kind::accepted:
        delivery.accepted = true;
        // Sent whatever becomes of the local copy: the server has the message.
        if (!deliver(*state)) {
            qCWarning(sendingLogger) << "The local copy of a sent message could not be written";
            state->message.state = LocalMailMessage::State::sent;
        } else if (account.imap) {
            // The mailbox's copy is made from the local one, which holds the very bytes sent.
            m_sentCopies.add(sentCopyAccountOf(account), QFileInfo(state->message.emlPath).fileName());
        }
        m_sentCopies.retry(sentCopyAccounts());
        break;
    case SmtpOutcome::Kind::transient:
        delivery.retryAt = m_clock.monotonicMilliseconds() + retryDelayMilliseconds(delivery.attempts);
        break;
    default:
        delivery.over = true;
        break;
    }
}

void LocalMailClient::watchOutbox(qint64 id, QMutexLocker<QMutex> &locker)
{
    MessageState *state = findOutgoing(id);
    if (!state || state->message.state != LocalMailMessage::State::inOutbox)
        return;
    Delivery &delivery = state->delivery;
    const qint64 now = m_clock.monotonicMilliseconds();
    delivery.watchedAt->store(now);
    // The first attempt begins here too once the message is due, so that this answer can already
    // tell how it went.
    const bool due = state->leavesOutboxAt && *state->leavesOutboxAt <= now;
    const bool retryDue =
        delivery.attempts > 0 && !delivery.inFlight && !delivery.accepted && !delivery.over && delivery.retryAt <= now;
    if ((due && delivery.attempts == 0) || retryDue)
        startAttempt(*state);
    // Whoever asks is waiting all the while, so the transfer must not take the wait for a lack of
    // interest.
    const std::shared_ptr<std::atomic<qint64>> watchedAt = delivery.watchedAt;
    QDeadlineTimer deadline(transferLookMilliseconds);
    // A transfer that waits for the user to give a password is not waited for: that may take long.
    // One that waits for the secret store is, as for any other part of the transfer: else the
    // looks of the first message of a session could all pass while the store is read.
    const auto askingUser = [this, id] {
        const MessageState *current = findOutgoing(id);
        return current && current->delivery.awaitingPassword && m_passwords && m_passwords->isAsking();
    };
    while ((state = findOutgoing(id)) && state->delivery.inFlight && !askingUser() && !state->delivery.cancel->load()
           && !deadline.hasExpired()) {
        m_attemptEnded.wait(locker.mutex(), QDeadlineTimer(std::min<qint64>(deadline.remainingTime(), 500)));
        watchedAt->store(m_clock.monotonicMilliseconds());
    }
}

void LocalMailClient::withdraw(MessageState &state)
{
    LocalMailMessage &message = state.message;
    message.state = LocalMailMessage::State::composing;
    message.withdrawn = true;
    message.visible = false;
    message.windowOpen = false;
    m_windowOrder.removeAll(quint64(message.id));
    state.leavesOutboxAt.reset();
    // A draft, which the user may open, send or delete; the outbox no longer tries it.
    QDir().mkpath(draftsFolder());
    EmlMessage eml = emlOf(message);
    eml.unsent = true;
    if (writeFileAtomically(QDir(draftsFolder()).filePath(QString::number(message.id) + u".eml"_s), writeEml(eml)))
        qCWarning(sendingLogger) << "A withdrawn message could not be written to Drafts";
    qCInfo(sendingLogger) << "A message nobody waits for any more was withdrawn from the outbox into Drafts";
}

void LocalMailClient::endTransfers()
{
    QMutexLocker locker(&m_mutex);
    cancelTransfers();
    m_sentCopies.cancel();
}

void LocalMailClient::cancelTransfers()
{
    for (MessageState &state : m_outgoing)
        state.delivery.cancel->store(true);
    m_attemptEnded.wakeAll();
}

} // namespace kestrelay
