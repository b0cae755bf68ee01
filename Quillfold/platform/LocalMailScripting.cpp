// The scripting side of the local mail client: what each recognised script does.

#include "platform/LocalMailClient.h"

#include "platform/MailServerCheck.h"

#include <QDeadlineTimer>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace kestrelay {

namespace {

// The script error number of a plain `error "text"`.
constexpr qint64 userError = -2700;

// The account script allows itself a minute; the servers' logins end before.
constexpr int serverCheckSeconds = 50;

ScriptOutcome raisedError(const QString &message)
{
    return ScriptOutcome::failure(userError, message);
}

// What the client's "extract address from" gives: the part in angle brackets of a mailbox text,
// else the text itself.
QString extractAddress(const QString &text)
{
    const QString t = text.trimmed();
    const qsizetype open = t.lastIndexOf(u'<');
    // The last '<' opens the address, so an earlier one in the display name does no harm. For "Ann
    // <abc>" the size is 9 and open is 4, so mid(5, 3) cuts out "abc".
    if (t.endsWith(u'>') && open >= 0)
        return t.mid(open + 1, t.size() - open - 2).trimmed();
    return t;
}

// The display name of a mailbox text ("Name" <address> or Name <address>), unquoted.
QString mailboxName(const QString &text)
{
    const QString t = text.trimmed();
    const qsizetype open = t.lastIndexOf(u'<');
    if (!t.endsWith(u'>') || open < 0)
        return QString();
    QString name = t.left(open).trimmed();
    // The size test keeps a lone quote out, since that one character would pass as both the
    // opening and the closing quote.
    if (name.size() >= 2 && name.startsWith(u'"') && name.endsWith(u'"')) {
        QString unquoted;
        for (qsizetype i = 1; i + 1 < name.size(); ++i) {
            // A backslash is dropped and the character after it kept, so a\"b between the quotes
            // becomes a"b. The bound stops the skip from reaching the closing quote; a backslash
            // right before that quote is kept as text.
            if (name.at(i) == u'\\' && i + 2 < name.size())
                ++i;
            unquoted += name.at(i);
        }
        name = unquoted;
    }
    return name;
}

// Stands in for the scripts' "ignoring case" blocks.
bool sameIgnoringCase(const QString &a, const QString &b)
{
    return a.toCaseFolded() == b.toCaseFolded();
}

// Gives each script kind its own time-out fault, so a test can stall one step alone. The switch
// has no default, which lets the compiler warn about a kind without a case; the last return serves
// values outside the enumeration.
SimulatedMailFault timeOutFault(LocalScriptKind kind)
{
    switch (kind) {
    case LocalScriptKind::accounts:
        return SimulatedMailFault::accountsTimeOut;
    case LocalScriptKind::readiness:
        return SimulatedMailFault::readinessTimesOut;
    case LocalScriptKind::compose:
        return SimulatedMailFault::composeTimesOut;
    case LocalScriptKind::senderAndAttachments:
        return SimulatedMailFault::senderScriptTimesOut;
    case LocalScriptKind::verification:
        return SimulatedMailFault::verificationTimesOut;
    case LocalScriptKind::outboxCount:
        return SimulatedMailFault::outboxCountTimesOut;
    }
    return SimulatedMailFault::composeTimesOut;
}

// Characters 30 and 31, which the accounts script puts between rows and between the fields of a
// row.
const QChar recordSeparator(0x1E);
const QChar unitSeparator(0x1F);

// An account that doesn't say counts as enabled, just as the accounts script starts from true and
// keeps it when reading the property fails.
bool isEnabled(const LocalMailAccount &account)
{
    return account.enabled.value_or(true);
}

// Text without '@' has an empty domain, which aliasAccount must not treat as a match.
QString domainOf(const QString &address)
{
    const qsizetype at = address.lastIndexOf(u'@');
    return at < 0 ? QString() : address.mid(at + 1);
}

} // namespace

// Parses the script before taking the lock, since recognition uses no member of the client. The
// locker is handed on because some handlers let go of the mutex while they wait.
ScriptOutcome LocalMailClient::run(const QString &source)
{
    const std::optional<LocalScriptCall> call = recognizeLocalScript(source);
    QMutexLocker locker(&m_mutex);
    // Recorded ahead of every check, so failed runs are listed too; a script that was not
    // recognised has no kind.
    m_scriptRuns.append({call ? std::optional(call->kind) : std::nullopt, source});
    if (strikes(SimulatedMailFault::scriptNotCreated))
        return ScriptOutcome::notCreated();
    if (!call)
        return ScriptOutcome::failure(scriptError::syntaxError,
                                      u"Syntax Error: the script is not one this client knows."_s);
    return runRecognized(*call, locker);
}

// Expects the mutex to be held. The checks run in the order a real call would meet them:
// permission, launch, time-out, then the work. A simulated time-out therefore leaves the client
// running but skips the script's own work.
ScriptOutcome LocalMailClient::runRecognized(const LocalScriptCall &call, QMutexLocker<QMutex> &locker)
{
    if (strikes(SimulatedMailFault::automationDenied))
        return ScriptOutcome::failure(scriptError::notAuthorized, u"Not authorized to send Apple events to Mail."_s);
    if (!m_running) {
        // Addressing a client that is not running launches it, as a real scripting host does.
        if (strikes(SimulatedMailFault::launchFails))
            return ScriptOutcome::failure(scriptError::applicationNotRunning,
                                          u"Mail got an error: Application isn’t running."_s);
        m_running = true;
    }
    if (strikes(timeOutFault(call.kind)))
        return ScriptOutcome::failure(scriptError::appleEventTimedOut, u"Mail got an error: AppleEvent timed out."_s);
    // Runs before updateForTime and runCount, so the count reads the outgoing messages as they
    // stand once watchOutbox has returned.
    if (call.kind == LocalScriptKind::outboxCount)
        watchOutbox(call.messageId, locker);
    updateForTime();

    switch (call.kind) {
    case LocalScriptKind::accounts:
        return runAccounts(locker);
    case LocalScriptKind::readiness: {
        int visible = 0;
        // Counts messages still being composed and visible; one in another state is left out even
        // if its visible flag is set.
        for (const MessageState &state : m_outgoing) {
            if (state.message.state == LocalMailMessage::State::composing && state.message.visible)
                ++visible;
        }
        return ScriptOutcome::success(QString::number(visible));
    }
    case LocalScriptKind::compose:
        return runCompose(call, locker);
    case LocalScriptKind::senderAndAttachments:
        return runSenderAndAttachments(call);
    case LocalScriptKind::verification:
        return runVerification(call);
    case LocalScriptKind::outboxCount:
        return runCount(call.messageId);
    }
    return ScriptOutcome::success(std::nullopt);
}

// Answers with one row per address of each enabled account, but only after the servers of those
// accounts have accepted a login. An account with two addresses gives two rows that share name,
// full name and identifier.
ScriptOutcome LocalMailClient::runAccounts(QMutexLocker<QMutex> &locker)
{
    // A connection check is a good moment for copies that wait for their Sent mailbox.
    m_sentCopies.retry(sentCopyAccounts());
    QStringList rows;
    QList<MailServerCheckAccount> servers;
    for (const LocalMailAccount &account : m_accounts) {
        if (!isEnabled(account))
            continue;
        const QString name = localMailAccountName(account);
        const QString identifier = localMailAccountKey(account);
        // An account without addresses adds no row, yet its servers are still checked below.
        for (const QString &address : account.emailAddresses.value_or(QStringList())) {
            if (!address.isEmpty())
                rows.append(
                    QStringList{name, account.fullName.value_or(QString()), address, identifier}.join(unitSeparator));
        }
        if (account.smtp || account.imap)
            servers.append({identifier, account.name.value_or(QString()), account.smtp, account.imap});
    }
    if (servers.isEmpty())
        return ScriptOutcome::success(rows.join(recordSeparator));

    // An account with servers is reachable when its servers let it log in. The logins take their
    // time, so others may use the client meanwhile; they end well within the script's minute.
    MailPasswords *passwords = m_passwords;
    // Until the relock, no member may be touched. Rows, servers and the passwords pointer are
    // locals filled beforehand, so the answer describes the accounts as they were when the script
    // began.
    locker.unlock();
    // 50 * 1000 milliseconds leaves ten of the script's 60 seconds to spare.
    const MailServerCheckResult checked =
        checkMailServers(servers, passwords, QDeadlineTimer(serverCheckSeconds * 1000));
    locker.relock();
    // A time-out is tested first and so wins over a failure reported along with it.
    if (checked.timedOut)
        return ScriptOutcome::failure(scriptError::appleEventTimedOut, u"Mail got an error: AppleEvent timed out."_s);
    if (checked.failure)
        return raisedError(*checked.failure);
    return ScriptOutcome::success(rows.join(recordSeparator));
}

// Follows the compose script step by step: make the message, set the sender, activate, wait, set
// the sender again, compare it and return the identifier. The message joins m_outgoing before the
// wait, so other callers can already see, change or remove it.
ScriptOutcome LocalMailClient::runCompose(const LocalScriptCall &call, QMutexLocker<QMutex> &locker)
{
    MessageState state;
    state.message.id = m_nextMessageId++;
    state.message.subject = call.subject;
    state.message.visible = true;
    state.message.content = AttributedText(call.marker);
    state.message.to.append({call.recipientEmail, call.recipientName});
    state.message.windowOpen = !strikes(SimulatedMailFault::composeWindowNever);
    // The delay is in seconds and the clock in milliseconds, so a delay of 0.2 adds 200.
    state.windowAppearsAt = m_clock.monotonicMilliseconds() + qint64(m_composeWindowDelay * 1000.0);
    // The default comes first because applySender leaves the sender alone when it can't use the
    // requested one.
    setDefaultSender(state);
    if (!call.senderEmail.isEmpty())
        applySender(state, call.senderEmail);
    const qint64 id = state.message.id;
    // The list takes a copy. From here on, changes to the message must go through findOutgoing,
    // not through the local state.
    m_outgoing.append(state);
    if (state.message.windowOpen)
        m_windowOrder.prepend(quint64(id));
    m_frontmost = true; // activate

    // "delay 0.35": other callers may use the client meanwhile.
    locker.unlock();
    m_clock.sleepBlocking(0.35);
    locker.relock();

    // Looked up afresh by its id, because the list may have changed while the mutex was free and
    // the message may be gone.
    MessageState *message = findOutgoing(id);
    if (!message)
        return raisedError(u"Mail got an error: Can’t get outgoing message id "_s + QString::number(id) + u"."_s);
    if (!call.senderEmail.isEmpty()) {
        // The second setting, as in the script, puts the requested sender back if it changed
        // during the delay. When senderRefusal then reports an error, the message stays in
        // m_outgoing.
        applySender(*message, call.senderEmail);
        if (auto refusal = senderRefusal(message->message, call.senderEmail))
            return *refusal;
    }
    // Copies are added after the sender is settled, so they carry the final address. Verification
    // later turns them down as an unexpected CC or BCC.
    if (strikes(SimulatedMailFault::ccSenderAutomatically))
        message->message.cc.append({message->message.senderAddress, message->message.senderName});
    if (strikes(SimulatedMailFault::bccSenderAutomatically))
        message->message.bcc.append({message->message.senderAddress, message->message.senderName});

    const QString result =
        strikes(SimulatedMailFault::missingMessageIdentifier) ? u"missing value"_s : QString::number(id);
    // The result text is fixed before quitting, and the message pointer is not used afterwards.
    if (strikes(SimulatedMailFault::quitsAfterCompose))
        quit();
    return ScriptOutcome::success(result);
}

// Keeps the script's order, attachments before sender. An error at the second file leaves the
// first one attached, as nothing is rolled back.
ScriptOutcome LocalMailClient::runSenderAndAttachments(const LocalScriptCall &call)
{
    MessageState *message = scriptTarget(call.messageId, SimulatedMailFault::messageGoneBeforeSenderScript);
    if (!message)
        return raisedError(u"Det formaterade meddelandet kunde inte hittas."_s);
    for (const QString &path : call.attachmentPaths) {
        const QFileInfo file(path);
        if (!file.isFile() || !file.isReadable())
            return ScriptOutcome::failure(
                -43, u"Mail got an error: The file “"_s + file.fileName() + u"” couldn’t be found."_s);
        message->message.attachmentPaths.append(path);
    }
    if (!call.senderEmail.isEmpty()) {
        // The mailbox text may carry a display name, which accountSender prefers to the account's
        // own; the comparison that follows needs the bare address.
        applySender(*message, call.senderMailbox);
        if (auto refusal = senderRefusal(message->message, call.senderEmail))
            return *refusal;
    }
    return ScriptOutcome::success(u"OK"_s);
}

// Applies the simulated faults first and then makes the same comparisons as the verification
// script, in the same order, so the first mismatch decides the error text. The faults alter the
// stored message itself, so their changes outlast this call.
ScriptOutcome LocalMailClient::runVerification(const LocalScriptCall &call)
{
    MessageState *found = scriptTarget(call.messageId, SimulatedMailFault::messageGoneBeforeVerification);
    if (!found)
        return raisedError(u"Missing prepared message"_s);
    LocalMailMessage &message = found->message;
    if (strikes(SimulatedMailFault::recipientAddedBeforeVerification))
        message.to.append({u"extra@example.com"_s, QString()});
    // Both parts are emptied first, so the earlier sender can't linger if setDefaultSender sets
    // nothing.
    if (strikes(SimulatedMailFault::senderRevertsBeforeVerification)) {
        message.senderName.clear();
        message.senderAddress.clear();
        setDefaultSender(*found);
    }
    if (strikes(SimulatedMailFault::subjectChangedBeforeVerification))
        message.subject += u" (ändrad)"_s;

    // Must precede the address comparison, because first() may not be called on an empty list.
    if (message.to.size() != 1)
        return raisedError(u"Recipient mismatch"_s);
    if (!message.cc.isEmpty())
        return raisedError(u"Unexpected CC"_s);
    if (!message.bcc.isEmpty())
        return raisedError(u"Unexpected BCC"_s);
    if (!sameIgnoringCase(message.to.first().address, call.recipientEmail))
        return raisedError(u"Recipient mismatch"_s);
    if (!sameIgnoringCase(extractAddress(message.senderText()), call.senderEmail))
        return raisedError(u"Sender mismatch"_s);
    // The subject must agree exactly, unlike the addresses: "Hej" and "hej" differ here.
    if (message.subject != call.subject)
        return raisedError(u"Subject mismatch"_s);
    return ScriptOutcome::success(u"OK"_s);
}

// Removing the message ahead of the lookup makes the caller see it as missing, through the same
// path as an unknown identifier.
LocalMailClient::MessageState *LocalMailClient::scriptTarget(qint64 id, SimulatedMailFault goneFault)
{
    if (strikes(goneFault))
        removeOutgoing(id);
    return findOutgoing(id);
}

// An unknown identifier gives "0", not an error, and a message counts whatever its state or
// visibility.
ScriptOutcome LocalMailClient::runCount(qint64 id) const
{
    int count = 0;
    for (const MessageState &state : m_outgoing) {
        if (state.message.id == id)
            ++count;
    }
    return ScriptOutcome::success(QString::number(count));
}

// applySender refuses silently, so a refusal shows only in the outcome: the message's sender is
// compared with the requested address, ignoring case.
std::optional<ScriptOutcome> LocalMailClient::senderRefusal(const LocalMailMessage &message, const QString &senderEmail)
{
    if (sameIgnoringCase(extractAddress(message.senderText()), senderEmail))
        return std::nullopt;
    return raisedError(u"Adressen "_s + senderEmail
                       + u" är inte tillagd som avsändare i Apple Mail på den här datorn."_s);
}

// Resolves a requested sender to an address and name. Enabled accounts are searched before
// aliases, so an account wins when both hold the same address. The address is returned as the
// account spells it, not as it was asked for.
std::optional<LocalMailRecipient> LocalMailClient::accountSender(const QString &value) const
{
    const QString wanted = extractAddress(value);
    for (const LocalMailAccount &account : m_accounts) {
        if (!isEnabled(account))
            continue;
        for (const QString &listed : account.emailAddresses.value_or(QStringList())) {
            if (!sameIgnoringCase(extractAddress(listed), wanted))
                continue;
            // The requested name comes first, then the one in the listed entry, then the account's
            // full name; the result may still be empty.
            QString name = mailboxName(value);
            if (name.isEmpty())
                name = mailboxName(listed);
            if (name.isEmpty())
                name = account.fullName.value_or(QString());
            return LocalMailRecipient{extractAddress(listed), name};
        }
    }
    return aliasSender(value);
}

std::optional<LocalMailRecipient> LocalMailClient::aliasSender(const QString &value) const
{
    const QString wanted = extractAddress(value);
    for (const LocalSenderAlias &alias : m_senderAliases) {
        if (!sameIgnoringCase(alias.address, wanted))
            continue;
        const LocalMailAccount *account = aliasAccount(alias);
        // Null means that no account is enabled, so the alias has nothing to send through.
        if (!account)
            return std::nullopt;
        QString name = mailboxName(value);
        if (name.isEmpty())
            name = alias.displayName;
        if (name.isEmpty())
            name = account->fullName.value_or(QString());
        return LocalMailRecipient{alias.address, name};
    }
    return std::nullopt;
}

// The chosen account can be gone or switched off since the alias was added (the accounts file is
// the user's to edit); the alias still sends, through the account most likely to own its domain.
const LocalMailAccount *LocalMailClient::aliasAccount(const LocalSenderAlias &alias) const
{
    // Three passes, each looser than the last: the chosen account, one that lists an address at
    // the alias's domain, then the first enabled one. An alias at example.com whose account is
    // gone goes to an account with another example.com address. The returned pointer refers into
    // m_accounts and must not outlive a change to that list.
    for (const LocalMailAccount &account : m_accounts) {
        if (isEnabled(account) && localMailAccountKey(account) == alias.accountKey)
            return &account;
    }
    const QString domain = domainOf(alias.address);
    for (const LocalMailAccount &account : m_accounts) {
        // An empty domain would equal that of any listed text without '@', so it skips this pass.
        if (!isEnabled(account) || domain.isEmpty())
            continue;
        const QStringList listed = account.emailAddresses.value_or(QStringList());
        if (std::any_of(listed.cbegin(), listed.cend(), [&](const QString &address) {
                return sameIgnoringCase(domainOf(extractAddress(address)), domain);
            }))
            return &account;
    }
    for (const LocalMailAccount &account : m_accounts) {
        if (isEnabled(account))
            return &account;
    }
    return nullptr;
}

// Like the real client, an address no account offers (or one it refuses) leaves the sender as
// it was.
void LocalMailClient::applySender(MessageState &state, const QString &value)
{
    // The lookup uses the bare address in lower case, so a refused sender is found only if it is
    // stored that way.
    if (m_refusedSenders.contains(extractAddress(value).toLower()))
        return;
    if (const auto sender = accountSender(value)) {
        state.message.senderName = sender->name;
        state.message.senderAddress = sender->address;
    }
}

} // namespace kestrelay
