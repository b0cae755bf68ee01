#pragma once

#include "platform/AccessibilityApi.h"
#include "platform/Clock.h"
#include "platform/EmlWriter.h"
#include "platform/EventPoster.h"
#include "platform/LocalMailAccounts.h"
#include "platform/LocalScriptForms.h"
#include "platform/Pasteboard.h"
#include "platform/ScriptEngine.h"
#include "platform/SentMailboxCopies.h"
#include "platform/SmtpSubmission.h"
#include "platform/Workspace.h"
#include "richtext/AttributedText.h"

#include <QHash>
#include <QMutex>
#include <QSet>
#include <QThreadPool>
#include <QUrl>
#include <QWaitCondition>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

// The mail client this platform lacks, behind the scripting, accessibility, input and workspace
// seams: accounts read from a file, outgoing messages with compose windows shown as accessibility
// trees, an outbox that drains after a delay, and a Sent folder where every sent message is
// written as an .eml file. An account with an outgoing server sends for real: the outbox hands the
// very bytes of that file to the server over SMTP on a thread of its own, and keeps the file only
// once the server took the message. A message the client could not deliver stays in the outbox
// and is tried again only while someone waits for it (asks the outbox for it); once nobody does,
// its transfer ends and it is withdrawn into Drafts, so nothing anyone gave up on is delivered
// later. It answers only what a real client would: it knows its own script forms and nothing of
// the program that drives it.
//
// Every failure a handoff must survive is a named switch (SimulatedMailFault), on until cleared
// or for a given number of occasions, so that retries can be seen taking. Tests build one over a
// temporary folder with a virtual clock and read back what it saw: scripts (unmatched ones
// apart), input events, opened addresses. All members are safe to call from any thread.

namespace kestrelay {

class MailPasswords;

enum class SimulatedMailFault {
    // Scripting
    automationDenied,                 // every script fails with -1743
    scriptNotCreated,                 // no script can be made from any text
    launchFails,                      // a script for a client that is not running fails with -600
    accountsTimeOut,                  // the account script fails with -1712
    readinessTimesOut,                // the visible-message count fails with -1712
    composeTimesOut,                  // the compose script fails with -1712 and makes nothing
    senderScriptTimesOut,             // the sender-and-attachments script fails with -1712
    verificationTimesOut,             // the verification script fails with -1712
    outboxCountTimesOut,              // every outbox count fails with -1712
    missingMessageIdentifier,         // a new message reports "missing value" as its id
    quitsAfterCompose,                // the client quits right after making a message
    ccSenderAutomatically,            // the client's own "Cc myself" setting
    bccSenderAutomatically,           // the client's own "Bcc myself" setting
    messageGoneBeforeSenderScript,    // the user deleted the draft before its sender was set
    messageGoneBeforeVerification,    // the user deleted the draft before it was checked
    recipientAddedBeforeVerification, // the user added a second recipient
    senderRevertsBeforeVerification,  // the sender went back to the default account
    subjectChangedBeforeVerification, // the user edited the subject
    // Accessibility and input
    accessibilityDenied,       // this process is not trusted: every call fails with -25211
    accessibilityUnresponsive, // every call on the client's elements times out (-25204)
    windowListUnreadable,      // the client's window list cannot be read
    composeWindowNever,        // no compose window ever appears
    composeWindowMistitled,    // compose windows show a title other than the subject
    bodyWithoutFrame,          // the body has no readable position or size
    focusRefused,              // clicks and focus requests never move the focus
    pasteIgnored,              // ⌘V does nothing
    copyIgnored,               // ⌘C does nothing
    copyBackAltered,           // ⌘C copies a text other than the body
    sendKeyIgnored,            // ⇧⌘D does nothing
    outboxStuck,               // sent messages never leave the outbox
    windowStaysOpen,           // a sent message's window stays open
    sheetOpen,                 // the main window shows a sheet
    dialogOpen,                // a dialog window is open
    modalWindow,               // the main window reports itself modal
    // Workspace
    openUrlRefused, // no address can be opened
    // Harmless differences of a real client's copy
    copyBackCrlfLineEnds,  // ⌘C copies the body with CR LF line ends
    copyBackNoBreakSpaces, // ⌘C copies every space as a no-break space
};

struct LocalMailRecipient
{
    QString address;
    QString name;

    bool operator==(const LocalMailRecipient &) const = default;
};

// An address the client sends from although none of its accounts lists it. On this platform the
// client's aliases are the ones added in the program's own address manager, which hands them over.
struct LocalSenderAlias
{
    QString address;
    // Shown with the address; when empty, the account's sender name is.
    QString displayName;
    // The account the user chose for it: the account's identifier, or its name when it has none.
    QString accountKey;

    bool operator==(const LocalSenderAlias &) const = default;
};

struct LocalMailMessage
{
    enum class State { composing, inOutbox, sent };

    qint64 id = 0;
    State state = State::composing;
    QString subject;
    bool visible = false;
    AttributedText content;
    QList<LocalMailRecipient> to;
    QList<LocalMailRecipient> cc;
    QList<LocalMailRecipient> bcc;
    QString senderName;
    QString senderAddress;
    QStringList attachmentPaths;
    bool windowOpen = false;
    // Where the sent message was written.
    QString emlPath;
    // A message the client could not deliver and took back out of the outbox: a draft again,
    // kept in the Drafts folder, with no window.
    bool withdrawn = false;

    // As the client reports it: "Name <address>", or the address alone.
    QString senderText() const;
};

struct LocalScriptRun
{
    // None for a text that matched no form.
    std::optional<LocalScriptKind> kind;
    QString text;
};

struct LocalMailInputEvent
{
    enum class Kind { click, key };

    Kind kind = Kind::click;
    QPointF point;
    KeyChord chord;
    qint64 atMilliseconds = 0;

    bool operator==(const LocalMailInputEvent &) const = default;
};

class LocalMailClient : public ScriptEngine, public AccessibilityApi, public EventPoster, public Workspace
{
public:
    static constexpr qint64 processId = 4242;
    static inline const QString bundleIdentifier = QStringLiteral("com.apple.mail");

    // The folder inside the data folder where it keeps its files, and the one earlier versions used.
    static inline const QString folderName = QStringLiteral("Mail");
    static inline const QString earlierFolderName = QStringLiteral("Simulated Mail");

    // Keeps its files in `folderName` inside `dataFolder`, moving them there from
    // `earlierFolderName` first, and starts running.
    LocalMailClient(const QString &dataFolder, Clock &clock, Pasteboard &pasteboard);
    ~LocalMailClient() override;

    QString folder() const;
    QString sentFolder() const;
    // Where drafts shown to the user are written, one "<message id>.eml" each.
    QString draftsFolder() const;
    // What opens a draft's file on the desktop (its handler for mail files); true when something
    // did. Without one, a draft is only written.
    void setDraftOpener(std::function<bool(const QUrl &fileUrl)> opener);
    QList<LocalMailAccount> accounts() const;
    // Replaces the accounts and writes them to the accounts file.
    void setAccounts(const QList<LocalMailAccount> &accounts);

    // Replaces the aliases. They are offered for sending only: the account script lists what the
    // accounts themselves list, as a real client reports no alias it was not told of.
    void setSenderAliases(const QList<LocalSenderAlias> &aliases);

    bool isRunning() const;
    // Quitting drops every message that has not been sent.
    void setRunning(bool running);

    void setFault(SimulatedMailFault fault, bool on = true);
    // The fault acts on its next `times` occasions, then is off: a fault of one event (a script
    // run, a key chord, a focus request, a new message) counts each event it changes. A fault
    // that describes a state (a sheet, a denied or unresponsive interface, an unreadable window
    // list, a mistitled window, a body without a frame) has no occasions and stays on until cleared.
    void setFaultTimes(SimulatedMailFault fault, int times);
    bool hasFault(SimulatedMailFault fault) const;
    void clearFaults();
    // How long after its message is made a compose window appears (default 0.3 s).
    void setComposeWindowDelay(double seconds);
    // How long a sent message stays in the outbox (default 0.5 s).
    void setOutboxDrainDelay(double seconds);
    // The client will not take this address as a sender, whatever its accounts say.
    void refuseSender(const QString &address);
    // Where the passwords of accounts with a server come from; it outlives the client. Without
    // it such an account cannot log in.
    void setPasswords(MailPasswords *passwords);
    // Told, on a thread of the client's, what went wrong with the copy of a sent message for the
    // account's Sent mailbox: once for each copy, which is tried again later.
    void setDeliveryWarningHandler(std::function<void(const QString &)> handler);
    // The copies waiting for their Sent mailbox, as file names in sentFolder().
    QStringList pendingSentCopies() const;
    // Blocks until no transfer runs: each ends by itself, within its time limits or once nobody
    // waits for its message.
    void waitForTransfers();
    // Ends every transfer under way, as at quit: none of them counts as delivered unless the
    // server had already taken it. Returns at once; the transfers end within about a second.
    void endTransfers();

    // A draft the user opened, not made by any script.
    qint64 openUserDraft(const QString &subject);
    void deleteMessage(qint64 id);

    QList<LocalMailMessage> outgoingMessages() const;
    std::optional<LocalMailMessage> outgoingMessage(qint64 id) const;
    QList<LocalMailMessage> sentMessages() const;
    QList<LocalScriptRun> scriptRuns() const;
    QStringList unmatchedScripts() const;
    QList<LocalMailInputEvent> inputEvents() const;
    QList<QUrl> openedUrls() const;
    // How often the trust prompt was asked for.
    int trustPromptRequests() const;
    // (process identifier, options) of every activation.
    QList<std::pair<qint64, int>> activations() const;
    // Whether the client is the frontmost application.
    bool isFrontmost() const;

    // ScriptEngine
    ScriptOutcome run(const QString &source) override;

    // AccessibilityApi
    bool isProcessTrusted() const override;
    // Only counted: the user's answer is the accessibilityDenied fault.
    void requestTrustPrompt() override;
    AccessibilityElement applicationElement(qint64 processIdentifier) const override;
    AccessibilityElement systemWideElement() const override;
    AccessibilityReading attributeValue(const AccessibilityElement &element, const QString &attribute) override;
    AccessibilityError setAttributeValue(const AccessibilityElement &element, const QString &attribute,
                                         const AccessibilityValue &value) override;
    bool isAttributeSettable(const AccessibilityElement &element, const QString &attribute) override;
    AccessibilityError performAction(const AccessibilityElement &element, const QString &action) override;
    AccessibilityError setMessagingTimeout(const AccessibilityElement &element, double seconds) override;

    // EventPoster
    void postMouseClick(QPointF point) override;
    void postKeyChord(KeyChord chord) override;

    // Workspace
    QList<RunningApplication> runningApplications() const override;
    bool activate(qint64 processIdentifier, int options) override;
    bool openUrl(const QUrl &url) override;
    // Writes the draft to draftsFolder() and opens that file with the draft opener.
    DraftShowing showDraft(qint64 messageId) override;

private:
    void grantOnSettingsPage(const QUrl &url);

    // How a message in the outbox is getting on with leaving it.
    struct Delivery
    {
        // Attempts begun; the first starts once the drain delay has passed.
        int attempts = 0;
        // The message as it is sent, made at the first attempt and the same at every other.
        QByteArray bytes;
        Timestamp date;
        bool inFlight = false;
        // Its transfer waits for the password (from the secret store or the user).
        bool awaitingPassword = false;
        // The server took it (or its file was written): it leaves the outbox at the next look.
        bool accepted = false;
        // No attempt will help (a refusal, a server that cannot be used, an answer that never
        // came after the whole message went out): withdrawn at the next look.
        bool over = false;
        qint64 retryAt = 0; // monotonic milliseconds
        // When its outbox count was last asked for (monotonic milliseconds); its transfer reads it
        // too, and ends once nobody has asked for longer than unwatchedMilliseconds.
        std::shared_ptr<std::atomic<qint64>> watchedAt = std::make_shared<std::atomic<qint64>>(0);
        std::shared_ptr<std::atomic_bool> cancel = std::make_shared<std::atomic_bool>(false);
    };
    // Longer than the pauses between two looks of anyone waiting for a message in the outbox: a
    // message nobody asked about for this long has been given up on.
    static constexpr qint64 unwatchedMilliseconds = 5000;
    struct MessageState
    {
        LocalMailMessage message;
        qint64 windowAppearsAt = 0; // monotonic milliseconds
        std::optional<qint64> leavesOutboxAt;
        bool bodySelected = false;
        Delivery delivery;
    };
    // An element of the client's tree: the application (window 0, part 0) or one part of a window.
    struct Element
    {
        quint64 window = 0;
        int part = 0;
    };
    // The window and part a reference names, whether or not they exist.
    static Element elementOf(const AccessibilityElement &reference);

    // All private members expect m_mutex to be held.
    // Whether the fault acts on this occasion; a counted fault uses one of its occasions.
    bool strikes(SimulatedMailFault fault);
    void updateForTime();
    // Quitting drops every message that has not been sent.
    void quit();
    // Writes the message to the Sent folder and marks it sent; false, changing nothing, when the
    // file could not be written.
    bool deliver(MessageState &message);
    // Begins the next attempt: the file alone for an account without a server (done at once),
    // else a transfer on the delivery pool.
    void startAttempt(MessageState &state);
    void submit(qint64 id, const LocalMailAccount &account, const SmtpEnvelope &envelope, const QByteArray &bytes,
                const std::function<bool()> &cancelled);
    void setAwaitingPassword(qint64 id, bool awaiting);
    void finishAttempt(qint64 id, const LocalMailAccount &account, const SmtpOutcome &outcome);
    static SentCopyAccount sentCopyAccountOf(const LocalMailAccount &account);
    // The enabled accounts with an IMAP server.
    QList<SentCopyAccount> sentCopyAccounts() const;
    // The account whose server sends for this sender, if it has one.
    std::optional<LocalMailAccount> sendingAccount(const QString &senderAddress) const;
    // Someone waits for the message: note it, begin a retry that is due, and give a transfer
    // under way a moment to end, so the answer says how it went.
    void watchOutbox(qint64 id, QMutexLocker<QMutex> &locker);
    void withdraw(MessageState &state);
    // Ends every transfer, at quit; they report nothing more.
    void cancelTransfers();
    // The message as a mail file, dated now.
    EmlMessage emlOf(const LocalMailMessage &message) const;
    MessageState *findOutgoing(qint64 id);
    // The message a script names; with `goneFault` on, the user deleted it just before.
    MessageState *scriptTarget(qint64 id, SimulatedMailFault goneFault);
    void removeOutgoing(qint64 id);
    void setDefaultSender(MessageState &message);
    // The account address or alias a sender text stands for, with the name to show; none when no
    // enabled account lists the address and no alias has an enabled account to send through.
    std::optional<LocalMailRecipient> accountSender(const QString &value) const;
    std::optional<LocalMailRecipient> aliasSender(const QString &value) const;
    // The enabled account that sends an alias's mail: the one chosen for it; else one listing an
    // address of the alias's domain; else the first. None when no account is enabled.
    const LocalMailAccount *aliasAccount(const LocalSenderAlias &alias) const;
    void applySender(MessageState &message, const QString &value);

    ScriptOutcome runRecognized(const LocalScriptCall &call, QMutexLocker<QMutex> &locker);
    ScriptOutcome runAccounts(QMutexLocker<QMutex> &locker);
    ScriptOutcome runCompose(const LocalScriptCall &call, QMutexLocker<QMutex> &locker);
    ScriptOutcome runSenderAndAttachments(const LocalScriptCall &call);
    ScriptOutcome runVerification(const LocalScriptCall &call);
    ScriptOutcome runCount(qint64 id) const;

    QList<quint64> windowKeys() const;
    bool windowShown(quint64 key) const;
    std::optional<Element> element(const AccessibilityElement &reference) const;
    // What every call on the client's elements fails with while a fault blocks the interface.
    std::optional<AccessibilityError> interfaceFault() const;
    // The element when the interface may be used and the element exists; else the error to give.
    std::optional<Element> reachableElement(const AccessibilityElement &reference, AccessibilityError &error);
    // The compose and sender scripts' check of the sender the client took.
    static std::optional<ScriptOutcome> senderRefusal(const LocalMailMessage &message, const QString &senderEmail);
    AccessibilityReading readAttribute(const Element &element, const QString &attribute) const;
    std::optional<AccessibilityElement> hitTest(QPointF point) const;
    void focus(const AccessibilityElement &element);
    void raiseWindow(quint64 key);
    void handleKey(KeyChord chord);

    mutable QMutex m_mutex;
    Clock &m_clock;
    Pasteboard &m_pasteboard;
    QString m_folder;
    QList<LocalMailAccount> m_accounts;
    QList<LocalSenderAlias> m_senderAliases;
    bool m_running = true;
    bool m_frontmost = false;
    // Faults that are on, each with the occasions it has left (-1: until cleared).
    QHash<SimulatedMailFault, int> m_faults;
    QStringList m_refusedSenders;
    double m_composeWindowDelay = 0.3;
    double m_outboxDrainDelay = 0.5;
    qint64 m_nextMessageId = 101;
    QList<MessageState> m_outgoing;
    QList<LocalMailMessage> m_sent;
    QList<quint64> m_windowOrder; // front first
    AccessibilityElement m_focused;
    QList<LocalScriptRun> m_scriptRuns;
    QList<LocalMailInputEvent> m_inputEvents;
    QList<QUrl> m_openedUrls;
    std::function<bool(const QUrl &)> m_draftOpener;
    int m_trustPromptRequests = 0;
    QList<std::pair<qint64, int>> m_activations;
    MailPasswords *m_passwords = nullptr;
    // Woken whenever a transfer ends.
    QWaitCondition m_attemptEnded;
    // Before the delivery pool, whose transfers add to it.
    SentMailboxCopies m_sentCopies;
    // Last, so that it is destroyed (waiting for its transfers) before anything they use.
    QThreadPool m_deliveryPool;
};

} // namespace kestrelay
