#pragma once

#include "foundation/AsyncMutex.h"
#include "foundation/CancellationToken.h"
#include "foundation/SettingsStore.h"
#include "mail/MailClientSeams.h"
#include "mail/MailScriptRunner.h"
#include "mail/OutgoingMail.h"
#include "mail/StoredSenderList.h"
#include "model/DeliveryRecovery.h"
#include "model/MailSenderProfile.h"
#include "model/SenderLocalizedClosing.h"
#include "platform/ClockWaits.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QUuid>

#include <functional>
#include <memory>
#include <optional>

namespace kestrelay {

class AsyncEvent;

// The single owner of what the program knows about the mail client: whether it can be reached,
// which sender addresses its enabled accounts offer, the sender aliases the user added, and the
// closings of every sender per language. One instance lives on the GUI thread for the life of the
// process; all members are called there. Screens watch the change signals and read the current
// values. Aliases and closings are kept in the settings store under "customSenderAliases" and
// "senderLocalizedClosings" and written whole after every change.
class MailService : public QObject
{
    Q_OBJECT

public:
    // The outcome of the latest connection check.
    struct ConnectionState
    {
        enum class Kind { failed, unchecked, checking, connected, denied };

        Kind kind = Kind::unchecked;
        QString failureReason; // only for `failed`: the text shown to the user

        static ConnectionState failed(const QString &reason) { return {Kind::failed, reason}; }
        static ConnectionState unchecked() { return {Kind::unchecked, {}}; }
        static ConnectionState checking() { return {Kind::checking, {}}; }
        static ConnectionState connected() { return {Kind::connected, {}}; }
        static ConnectionState denied() { return {Kind::denied, {}}; }

        bool operator==(const ConnectionState &) const = default;
    };

    // What previews and tests may preset; the application passes none of it.
    struct Options
    {
        // Taken as discovered at once: the service starts `connected` and runs no script.
        std::optional<MailConfiguration> configuration;
        // Used instead of the stored closings (which are then not read).
        std::optional<QList<SenderLocalizedClosing>> senderClosings;
        // Replaces the platform's answer to whether this process is trusted for accessibility.
        std::optional<bool> accessibilityAuthorizationOverride;
        // Gives the account rows instead of the account script.
        std::function<QCoro::Task<QString>()> configurationOutputProvider;
    };

    MailService(MailClientSeams seams, std::shared_ptr<SettingsStore> userDefaults, Options options = {},
                QObject *parent = nullptr);
    ~MailService() override;

    const ConnectionState &connectionState() const { return m_connectionState; }
    // The senders the screens offer: discovered addresses merged with the usable aliases.
    const MailConfiguration &configuration() const { return m_configuration; }
    // What the last successful check found, without aliases.
    const MailConfiguration &discoveredConfiguration() const { return m_discoveredConfiguration; }
    const QList<MailSenderProfile> &customSenderAliases() const { return m_customSenderAliases; }
    const QList<SenderLocalizedClosing> &senderClosings() const { return m_senderClosings; }

    const MailClientSeams &seams() const { return m_seams; }
    const MailScriptRunner &scriptRunner() const { return m_runner; }
    std::shared_ptr<SettingsStore> userDefaults() const { return m_userDefaults; }

    // Whether the process was trusted for accessibility when the service was made.
    bool accessibilityAuthorizedAtLaunch() const { return m_accessibilityAuthorizedAtLaunch; }
    // The override when one was given, else the platform's answer now.
    bool isAccessibilityTrusted() const;
    bool hasRequestedAccessibilityPrompt() const { return m_hasRequestedAccessibilityPrompt; }
    void setHasRequestedAccessibilityPrompt(bool requested) { m_hasRequestedAccessibilityPrompt = requested; }
    // Set when the user was sent to the automation settings; the next activation checks again.
    bool refreshConnectionOnNextActivation() const { return m_refreshConnectionOnNextActivation; }
    void setRefreshConnectionOnNextActivation(bool refresh) { m_refreshConnectionOnNextActivation = refresh; }
    // The check refreshConnectionOnNextActivation promised, if it did. The promise is dropped
    // before the check starts, so that another return to the program during it starts none.
    QCoro::Task<> refreshConnectionIfRequested();
    // Sends the user to the system's Automation settings; false when they did not open. Once they
    // opened, the connection is due for a check on the user's return, which on this desktop is at
    // once: its settings pages allow what they show as they open, with no other program to come
    // back from, so the check starts now and the screens follow its state.
    bool openAutomationSettings();

    // Runs a connection check, or joins the one already running: every caller returns when that
    // one check has finished, and only one account script runs. The state is `checking` at once;
    // the script runs from the next turn of the event loop, so all calls of one turn join it.
    // Never fails; the outcome is connectionState().
    QCoro::Task<> refreshConnection();
    bool isCheckingConnection() const { return m_connectionCheck.has_value(); }

    // Whether the configuration offers the address (trimmed, case ignored); aliases count.
    bool isKnownSender(const QString &address) const;

    // Closings, by address (trimmed, case ignored) and language (any form, normalised).
    std::optional<QByteArray> closingRTF(const QString &senderAddress, const QString &languageCode) const;
    bool hasClosing(const QString &senderAddress, const QString &languageCode) const;
    // Stores, replaces or (for RTF whose text is blank) removes the closing, then writes the list.
    void saveClosing(const QByteArray &rtf, const QString &senderAddress, const QString &languageCode);

    // One profile per discovered account, sorted by account name; empty before a successful check.
    QList<MailSenderProfile> mailAccounts() const;
    // True for an alias's address that the mail client does not list itself.
    bool isCustomSenderAlias(const QString &address) const;
    // Throws SenderAliasError: invalidAddress, missingAccount (not one of mailAccounts()),
    // alreadyExists (the configuration offers the address). A thrown error changes nothing.
    void addSenderAlias(const QString &address, const QString &displayName, const MailSenderProfile &account);
    void removeSenderAlias(const QString &address);

    // Whether the mail client can take the next message after a failure: accessibility trusted,
    // the client running, no sheet or dialog in its windows and no visible outgoing message.
    // Never fails; every problem answers needsAttention. Waits for the handoff lock first, so it
    // never looks at the client while a handoff drives it.
    QCoro::Task<MailRecoveryReadiness> recoveryReadiness();

    // Hands one message to the mail client through the verified handoff (MailHandoff): with
    // `sendImmediately` it returns once the message has left the outbox, else once the compose
    // window is prepared and left open. Throws MailServiceError, and TaskCancelled from the
    // copy-back check or when the send was cancelled, or the service destroyed, before the
    // handoff could start.
    //
    // Handoffs wait for the handoff lock and so run one at a time, in the order they were asked
    // for: two of them at once would share one pasteboard and one keyboard focus, and one could
    // send the other's unverified window.
    QCoro::Task<> send(OutgoingMail mail, bool sendImmediately, CancellationToken cancellation = {});

    // The only folder whose files a message may carry: the store's attachments folder. Until it
    // is set, a message with attachments is refused before anything is made in the client.
    const QString &attachmentsDirectory() const { return m_attachmentsDirectory; }
    void setAttachmentsDirectory(const QString &path) { m_attachmentsDirectory = path; }

    // Held for a whole handoff to the mail client, and by the readiness probe.
    AsyncMutex &handoffLock() { return m_handoffLock; }

Q_SIGNALS:
    void connectionStateChanged();
    void configurationChanged();
    void customSenderAliasesChanged();
    void senderClosingsChanged();

private:
    struct ConnectionCheck
    {
        QUuid id;
        std::shared_ptr<AsyncEvent> finished;
    };

    static QCoro::Task<> runConnectionCheck(QPointer<MailService> service, QUuid id,
                                            std::shared_ptr<AsyncEvent> finished);
    QCoro::Task<QString> accountRows() const;
    void applyAccountRows(const QString &rows);
    void applyCheckFailure(const std::exception_ptr &failure);
    QCoro::Task<MailRecoveryReadiness> probeReadiness();
    // The handoff lock, once every earlier holder let it go. Throws WaitsAbandoned when the
    // service is destroyed first.
    QCoro::Task<AsyncMutex::Guard> lockForHandoff();
    static QCoro::Task<AsyncMutex::Guard> acquire(AsyncMutex &lock);

    void setConnectionState(const ConnectionState &state);
    void setConfiguration(const MailConfiguration &configuration);
    void updateConfigurationFromAliases();

    MailClientSeams m_seams;
    // Every wait of the service's coroutines: the connection check, the waits for the handoff
    // lock, and the readiness probe's and the handoff's steps, scripts and pauses. Abandoned when
    // the service goes.
    ClockWaits m_waits;
    MailScriptRunner m_runner;
    std::shared_ptr<SettingsStore> m_userDefaults;
    std::optional<bool> m_accessibilityAuthorizationOverride;
    std::function<QCoro::Task<QString>()> m_configurationOutputProvider;
    StoredSenderList m_storedAliases;
    StoredSenderList m_storedClosings;

    ConnectionState m_connectionState;
    MailConfiguration m_configuration;
    MailConfiguration m_discoveredConfiguration;
    QList<MailSenderProfile> m_customSenderAliases;
    QList<SenderLocalizedClosing> m_senderClosings;
    bool m_accessibilityAuthorizedAtLaunch = false;
    bool m_hasRequestedAccessibilityPrompt = false;
    bool m_refreshConnectionOnNextActivation = false;
    std::optional<ConnectionCheck> m_connectionCheck;
    QString m_attachmentsDirectory;
    AsyncMutex m_handoffLock;
};

} // namespace kestrelay
