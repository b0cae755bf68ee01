/*
 * Simulates a mail client inside the process: messages, window order, faults and accounts live in
 * memory, while drafts and sent mail are also written as .eml files in its folder. Methods that
 * touch this shared state lock m_mutex, and helpers such as updateForTime, strikes and
 * findOutgoing run under their caller's lock. Calls such as outgoingMessages and sentMessages
 * first run updateForTime, which starts due deliveries and moves accepted messages from m_outgoing
 * to m_sent. Accounts and permissions are loaded at construction and saved again when they change
 * through setAccounts or a settings page.
 */
#include "platform/LocalMailClient.h"

#include "platform/AtomicFileWrite.h"
#include "platform/EmlWriter.h"
#include "platform/LocalMailPermissions.h"
#include "platform/MailFolderMove.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cmath>

using namespace Qt::StringLiterals;

namespace kestrelay {

namespace {

// The client's folder, with what an earlier version kept under the earlier name moved in.
QString movedFolder(const QString &dataFolder)
{
    // Runs while m_folder is being initialized, so the earlier content has been moved before the
    // constructor body loads accounts and permissions from the folder.
    const QString folder = QDir(dataFolder).filePath(LocalMailClient::folderName);
    moveMailFolder(QDir(dataFolder).filePath(LocalMailClient::earlierFolderName), folder);
    return folder;
}

QString accountsFile(const QString &folder)
{
    return QDir(folder).filePath(u"accounts.json"_s);
}

QString permissionsFile(const QString &folder)
{
    return QDir(folder).filePath(u"permissions.json"_s);
}

// The time is in UTC and exact to the second, and the id tells apart messages of the same second:
// id 7 at 14:02:09 UTC gives a name ending in "-140209-7".
QString sentFileName(Timestamp time, qint64 id)
{
    return time.toDateTime().toUTC().toString(u"yyyyMMdd-HHmmss"_s) + u"-"_s + QString::number(id);
}

} // namespace

QString LocalMailMessage::senderText() const
{
    if (senderName.isEmpty())
        return senderAddress;
    return senderName + u" <"_s + senderAddress + u">"_s;
}

LocalMailClient::LocalMailClient(const QString &dataFolder, Clock &clock, Pasteboard &pasteboard)
    : m_clock(clock)
    , m_pasteboard(pasteboard)
    , m_folder(movedFolder(dataFolder))
    , m_sentCopies(QDir(m_folder).filePath(u"Sent mailbox copies.json"_s), sentFolder(), clock)
{
    // deliver writes into this folder without creating it, unlike showDraft, which makes its own
    // folder on each call.
    QDir().mkpath(sentFolder());
    m_accounts = loadLocalMailAccounts(accountsFile(m_folder));
    // A permission switched off in the file is the user's "no" until the settings page opens.
    const LocalMailPermissions permissions = loadLocalMailPermissions(permissionsFile(m_folder));
    if (!permissions.accessibility)
        m_faults.insert(SimulatedMailFault::accessibilityDenied, -1);
    if (!permissions.automation)
        m_faults.insert(SimulatedMailFault::automationDenied, -1);
    // The order starts with window number 1 alone, and quit returns to the same list. Message
    // windows are put in front of it, with the message id as their number.
    m_windowOrder = {1};
    // At most four pool tasks run at once; further ones wait in the pool's queue.
    m_deliveryPool.setMaxThreadCount(4);
}

// Transfers are cancelled first so that the wait is short. The lock is released before
// waitForDone, because a pool task that needed the mutex to finish could otherwise never end. The
// wait itself keeps the members alive until the last task is done.
LocalMailClient::~LocalMailClient()
{
    {
        QMutexLocker locker(&m_mutex);
        cancelTransfers();
    }
    m_deliveryPool.waitForDone();
}

QString LocalMailClient::folder() const
{
    return m_folder;
}

QString LocalMailClient::draftsFolder() const
{
    return QDir(m_folder).filePath(u"Drafts"_s);
}

void LocalMailClient::setDraftOpener(std::function<bool(const QUrl &)> opener)
{
    QMutexLocker locker(&m_mutex);
    m_draftOpener = std::move(opener);
}

QString LocalMailClient::sentFolder() const
{
    return QDir(m_folder).filePath(u"Sent"_s);
}

QList<LocalMailAccount> LocalMailClient::accounts() const
{
    QMutexLocker locker(&m_mutex);
    return m_accounts;
}

void LocalMailClient::setAccounts(const QList<LocalMailAccount> &accounts)
{
    // The lock is held through the save as well, so two callers write the file in the same order
    // in which they replace m_accounts.
    QMutexLocker locker(&m_mutex);
    m_accounts = accounts;
    // The accounts apply from now on; the file only carries them to the next start.
    (void)saveLocalMailAccounts(accountsFile(m_folder), accounts);
}

void LocalMailClient::setSenderAliases(const QList<LocalSenderAlias> &aliases)
{
    QMutexLocker locker(&m_mutex);
    m_senderAliases = aliases;
}

bool LocalMailClient::isRunning() const
{
    QMutexLocker locker(&m_mutex);
    return m_running;
}

void LocalMailClient::setRunning(bool running)
{
    QMutexLocker locker(&m_mutex);
    // Settles messages before a quit, so that a delivery already accepted reaches m_sent instead
    // of being dropped with the rest of m_outgoing.
    updateForTime();
    if (running)
        m_running = true;
    else
        quit();
}

// Expects the caller to hold the lock. Drafts and outbox messages are discarded, while m_sent, the
// faults and the accounts stay. Transfers are cancelled before the clear, while their delivery
// states still exist.
void LocalMailClient::quit()
{
    m_running = false;
    cancelTransfers();
    m_outgoing.clear();
    m_windowOrder = {1};
    m_focused = {};
    m_frontmost = false;
}

void LocalMailClient::setFault(SimulatedMailFault fault, bool on)
{
    QMutexLocker locker(&m_mutex);
    if (on)
        m_faults.insert(fault, -1);
    else
        m_faults.remove(fault);
}

// A count of zero or less removes the fault instead of being stored, because strikes treats a
// stored value that is not positive as endless.
void LocalMailClient::setFaultTimes(SimulatedMailFault fault, int times)
{
    QMutexLocker locker(&m_mutex);
    if (times > 0)
        m_faults.insert(fault, times);
    else
        m_faults.remove(fault);
}

// Tells whether the fault applies now and uses up one occurrence, so call it once per simulated
// action; hasFault looks without counting. With a count of 2, the first call leaves 1 and returns
// true, the second reaches 0, erases the entry and still returns true, and the third returns
// false. The value -1 is not counted down and lasts until the fault is removed.
bool LocalMailClient::strikes(SimulatedMailFault fault)
{
    const auto found = m_faults.find(fault);
    if (found == m_faults.end())
        return false;
    if (*found > 0 && --*found == 0)
        m_faults.erase(found);
    return true;
}

bool LocalMailClient::hasFault(SimulatedMailFault fault) const
{
    QMutexLocker locker(&m_mutex);
    return m_faults.contains(fault);
}

// Also lifts denials that came from the permissions file. The file is not rewritten here, so a
// permission switched off there is denied again at the next start.
void LocalMailClient::clearFaults()
{
    QMutexLocker locker(&m_mutex);
    m_faults.clear();
    m_refusedSenders.clear();
}

void LocalMailClient::setComposeWindowDelay(double seconds)
{
    QMutexLocker locker(&m_mutex);
    m_composeWindowDelay = seconds;
}

void LocalMailClient::setOutboxDrainDelay(double seconds)
{
    QMutexLocker locker(&m_mutex);
    m_outboxDrainDelay = seconds;
}

// Stored trimmed and in lower case, because setDefaultSender compares against the lower-cased
// address.
void LocalMailClient::refuseSender(const QString &address)
{
    QMutexLocker locker(&m_mutex);
    m_refusedSenders.append(address.trimmed().toLower());
}

qint64 LocalMailClient::openUserDraft(const QString &subject)
{
    QMutexLocker locker(&m_mutex);
    updateForTime();
    MessageState state;
    state.message.id = m_nextMessageId++;
    state.message.subject = subject;
    state.message.visible = true;
    state.message.windowOpen = true;
    // The window counts as due at once; the compose window delay is not added for a draft the user
    // opens.
    state.windowAppearsAt = m_clock.monotonicMilliseconds();
    // Must come before the append, which copies the state into the list.
    setDefaultSender(state);
    m_outgoing.append(state);
    m_windowOrder.prepend(quint64(state.message.id));
    return state.message.id;
}

void LocalMailClient::deleteMessage(qint64 id)
{
    QMutexLocker locker(&m_mutex);
    removeOutgoing(id);
}

QList<LocalMailMessage> LocalMailClient::outgoingMessages() const
{
    QMutexLocker locker(&m_mutex);
    // Reading settles due messages first, so this const method can change m_outgoing, m_sent and
    // the window order.
    const_cast<LocalMailClient *>(this)->updateForTime();
    QList<LocalMailMessage> messages;
    for (const MessageState &state : m_outgoing)
        messages.append(state.message);
    return messages;
}

// Searches a copy made under the lock by outgoingMessages, so the result stays valid after later
// changes. A message that has just moved to m_sent gives nullopt.
std::optional<LocalMailMessage> LocalMailClient::outgoingMessage(qint64 id) const
{
    for (const LocalMailMessage &message : outgoingMessages()) {
        if (message.id == id)
            return message;
    }
    return std::nullopt;
}

QList<LocalMailMessage> LocalMailClient::sentMessages() const
{
    QMutexLocker locker(&m_mutex);
    const_cast<LocalMailClient *>(this)->updateForTime();
    return m_sent;
}

QList<LocalScriptRun> LocalMailClient::scriptRuns() const
{
    QMutexLocker locker(&m_mutex);
    return m_scriptRuns;
}

QStringList LocalMailClient::unmatchedScripts() const
{
    QMutexLocker locker(&m_mutex);
    QStringList texts;
    for (const LocalScriptRun &run : m_scriptRuns) {
        if (!run.kind)
            texts.append(run.text);
    }
    return texts;
}

QList<LocalMailInputEvent> LocalMailClient::inputEvents() const
{
    QMutexLocker locker(&m_mutex);
    return m_inputEvents;
}

QList<QUrl> LocalMailClient::openedUrls() const
{
    QMutexLocker locker(&m_mutex);
    return m_openedUrls;
}

QList<std::pair<qint64, int>> LocalMailClient::activations() const
{
    QMutexLocker locker(&m_mutex);
    return m_activations;
}

bool LocalMailClient::isFrontmost() const
{
    QMutexLocker locker(&m_mutex);
    return m_running && m_frontmost;
}

QList<RunningApplication> LocalMailClient::runningApplications() const
{
    QMutexLocker locker(&m_mutex);
    if (!m_running)
        return {};
    return {RunningApplication{bundleIdentifier, processId, u"Mail"_s}};
}

bool LocalMailClient::activate(qint64 processIdentifier, int options)
{
    QMutexLocker locker(&m_mutex);
    // Recorded before the checks, so attempts with another process id or while the client is not
    // running are listed too.
    m_activations.append({processIdentifier, options});
    if (!m_running || processIdentifier != processId)
        return false;
    m_frontmost = true;
    return true;
}

// A refused URL is neither recorded nor able to grant a permission. An invalid one is recorded,
// yet the result is false.
bool LocalMailClient::openUrl(const QUrl &url)
{
    QMutexLocker locker(&m_mutex);
    if (strikes(SimulatedMailFault::openUrlRefused))
        return false;
    m_openedUrls.append(url);
    grantOnSettingsPage(url);
    return url.isValid();
}

// Opening the Accessibility or Automation page of the system settings stands for the user switching
// the permission on there: it is granted from now on and in the file, for the next start.
void LocalMailClient::grantOnSettingsPage(const QUrl &url)
{
    if (url.scheme() != u"x-apple.systempreferences"_s)
        return;
    // The whole query has to equal a page name; any other query leaves faults and file unchanged.
    const QString page = url.query();
    SimulatedMailFault fault;
    if (page == u"Privacy_Accessibility"_s)
        fault = SimulatedMailFault::accessibilityDenied;
    else if (page == u"Privacy_Automation"_s)
        fault = SimulatedMailFault::automationDenied;
    else
        return;
    // The fault goes first because both saved flags are derived from m_faults. Opening the
    // Accessibility page while automationDenied is set therefore saves accessibility as true and
    // automation as false.
    m_faults.remove(fault);
    LocalMailPermissions permissions = loadLocalMailPermissions(permissionsFile(m_folder));
    permissions.accessibility = !m_faults.contains(SimulatedMailFault::accessibilityDenied);
    permissions.automation = !m_faults.contains(SimulatedMailFault::automationDenied);
    (void)saveLocalMailPermissions(permissionsFile(m_folder), permissions);
}

// Writes a message still being composed to a file and hands that to the opener. Without an opener,
// a successful write alone counts as shown. An unknown id, a message past composing or a failed
// write gives false with an empty path; an opener that declines gives false with the path kept.
Workspace::DraftShowing LocalMailClient::showDraft(qint64 messageId)
{
    QString path;
    std::function<bool(const QUrl &)> opener;
    {
        QMutexLocker locker(&m_mutex);
        const MessageState *state = findOutgoing(messageId);
        if (!state || state->message.state != LocalMailMessage::State::composing)
            return {false, {}};
        EmlMessage eml = emlOf(state->message);
        eml.unsent = true;
        QDir().mkpath(draftsFolder());
        // The name depends on the id alone, so showing a draft again uses the same path.
        path = QDir(draftsFolder()).filePath(QString::number(messageId) + u".eml"_s);
        if (writeFileAtomically(path, writeEml(eml)))
            return {false, {}};
        // Copied under the lock so that it can be called after the release, even if setDraftOpener
        // replaces it meanwhile.
        opener = m_draftOpener;
    }
    // The desktop's handler may take its time; nobody waits on the client's lock meanwhile.
    return {!opener || opener(QUrl::fromLocalFile(path)), path};
}

// Time-driven changes happen when someone looks: a compose window shows once its delay has
// passed (see windowShown), and a sent message leaves the outbox once its drain time has come
// and the message was delivered.
void LocalMailClient::updateForTime()
{
    // Read once, so that all messages in this pass are judged by the same moment.
    const qint64 now = m_clock.monotonicMilliseconds();
    // The index moves on only when an entry stays, since removeAt shifts the next message into the
    // same slot.
    for (qsizetype i = 0; i < m_outgoing.size();) {
        MessageState &state = m_outgoing[i];
        Delivery &delivery = state.delivery;
        const bool due = state.message.state == LocalMailMessage::State::inOutbox && state.leavesOutboxAt
            && *state.leavesOutboxAt <= now;
        // Only the first attempt starts here. The accepted flag is checked afterwards, so an
        // attempt accepted at once leaves the outbox in the same pass.
        if (due && delivery.attempts == 0)
            startAttempt(state);
        if (!due && !delivery.accepted) {
            ++i;
            continue;
        }
        if (delivery.accepted) {
            m_sent.append(state.message);
            // A window still open keeps its place in the order although its message has left
            // m_outgoing.
            if (!state.message.windowOpen)
                m_windowOrder.removeAll(quint64(state.message.id));
            m_outgoing.removeAt(i);
            continue;
        }
        // A message not delivered stays in the outbox, as a real client keeps one it could not
        // send, and is tried again only while someone waits for it (watchOutbox). Its transfer
        // ends by itself once nobody does.
        if (!delivery.inFlight && (delivery.over || now - delivery.watchedAt->load() >= unwatchedMilliseconds))
            withdraw(state);
        ++i;
    }
}

EmlMessage LocalMailClient::emlOf(const LocalMailMessage &message) const
{
    EmlMessage eml;
    eml.from = {message.senderName, message.senderAddress};
    for (const LocalMailRecipient &r : message.to)
        eml.to.append({r.name, r.address});
    for (const LocalMailRecipient &r : message.cc)
        eml.cc.append({r.name, r.address});
    eml.subject = message.subject;
    eml.body = message.content;
    // Attachments are read in full here, so later changes to the files do not reach the built
    // message.
    for (const QString &path : message.attachmentPaths) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            eml.attachments.append({QFileInfo(path).fileName(), file.readAll()});
    }
    eml.date = m_clock.now();
    // The seconds are cut to a whole number: id 7 at second 1000.6 gives an id starting "7.1000".
    // Two builds with the same message id differ once the second differs.
    eml.messageId = QString::number(message.id) + u"."_s + QString::number(qint64(eml.date.unixSeconds()))
        + u"@kestrelay.invalid"_s;
    return eml;
}

// Writes the bytes and uses the date already held in the delivery instead of building the message
// again. State and path change only after the write succeeds, so a false result leaves the message
// as it was.
bool LocalMailClient::deliver(MessageState &state)
{
    LocalMailMessage &message = state.message;
    const Delivery &delivery = state.delivery;
    const QDir sent(sentFolder());
    QString path = sent.filePath(sentFileName(delivery.date, message.id) + u".eml"_s);
    // An existing file is kept and a number from 2 upwards is added: after a name ending in
    // "-7.eml" come "-7-2.eml" and "-7-3.eml".
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = sent.filePath(sentFileName(delivery.date, message.id) + u"-"_s + QString::number(n) + u".eml"_s);
    if (writeFileAtomically(path, delivery.bytes))
        return false;
    message.state = LocalMailMessage::State::sent;
    message.emlPath = path;
    return true;
}

// The pointer leads into m_outgoing, so use it under the same lock and not after the list has
// changed.
LocalMailClient::MessageState *LocalMailClient::findOutgoing(qint64 id)
{
    for (MessageState &state : m_outgoing) {
        if (state.message.id == id)
            return &state;
    }
    return nullptr;
}

// The window number and the focus go with the message, so neither refers to a window that is gone.
void LocalMailClient::removeOutgoing(qint64 id)
{
    m_outgoing.removeIf([id](const MessageState &state) { return state.message.id == id; });
    m_windowOrder.removeAll(quint64(id));
    if (elementOf(m_focused).window == quint64(id))
        m_focused = {};
}

// The first usable address wins, in account order and then list order. A missing enabled value
// counts as on, and an account without addresses is passed over. If an account's first address is
// refused, its second is tried before the next account. When none fits, the sender fields stay
// untouched.
void LocalMailClient::setDefaultSender(MessageState &state)
{
    for (const LocalMailAccount &account : m_accounts) {
        if (!account.enabled.value_or(true))
            continue;
        for (const QString &listed : account.emailAddresses.value_or(QStringList())) {
            const auto sender = accountSender(listed);
            if (!sender || m_refusedSenders.contains(sender->address.toLower()))
                continue;
            state.message.senderName = sender->name;
            state.message.senderAddress = sender->address;
            return;
        }
    }
}

} // namespace kestrelay
