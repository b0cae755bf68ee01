#include "mail/MailService.h"

#include "foundation/AsyncEvent.h"
#include "foundation/Detached.h"
#include "foundation/Localization.h"
#include "foundation/TextRules.h"
#include "mail/MailHandoff.h"
#include "mail/MailScripts.h"
#include "mail/ReadinessCheck.h"
#include "mail/SenderAliasError.h"
#include "mail/SenderClosingList.h"
#include "mail/SenderDiscovery.h"
#include "mail/SyntheticInput.h"
#include "model/EmailAddress.h"
#include "platform/AccessibilityApi.h"
#include "platform/Workspace.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace kestrelay {

namespace {

// Keys of earlier versions that nothing reads any more.
const QStringList legacyKeys{u"defaultSignaturesBySender"_s, u"mailSignaturePreviews"_s, u"signatureImportDiagnostic"_s,
                             u"signatureDiagnosticAXTrusted"_s};

// Matches the aliases written with the address (trimmed, case ignored).
auto aliasWithAddress(const QString &address)
{
    return [key = normalizedEmail(address)](const MailSenderProfile &alias) {
        return nfcEqual(alias.address.toLower(), key);
    };
}

QString noSenderFoundText()
{
    return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Inga aktiva avsändaradresser hittades i Apple Mail."));
}

} // namespace

MailService::MailService(MailClientSeams seams, std::shared_ptr<SettingsStore> userDefaults, Options options,
                         QObject *parent)
    : QObject(parent)
    , m_seams(seams)
    , m_waits(seams.clock, *this)
    , m_runner(seams.scripts, m_waits)
    , m_userDefaults(std::move(userDefaults))
    , m_accessibilityAuthorizationOverride(options.accessibilityAuthorizationOverride)
    , m_configurationOutputProvider(std::move(options.configurationOutputProvider))
    , m_storedAliases(m_userDefaults, u"customSenderAliases"_s)
    , m_storedClosings(m_userDefaults, u"senderLocalizedClosings"_s)
{
    m_accessibilityAuthorizedAtLaunch = isAccessibilityTrusted();
    for (const QString &key : legacyKeys)
        m_userDefaults->remove(key);
    m_customSenderAliases = m_storedAliases.load<MailSenderProfile>();
    m_senderClosings =
        options.senderClosings ? *options.senderClosings : m_storedClosings.load<SenderLocalizedClosing>();
    if (options.configuration) {
        m_discoveredConfiguration = *options.configuration;
        m_configuration = *options.configuration;
        m_connectionState = ConnectionState::connected();
    }
}

MailService::~MailService()
{
    // Sends and readiness checks queued for the handoff lock or under way, and the connection
    // check, end here, before anything they use goes. A handoff under way stops where it stands
    // (after a step already running on another thread): a process that quits mid-handoff leaves no
    // coroutine of it behind, and its caller learns nothing of how it went.
    m_waits.abandonAll();
}

QCoro::Task<AsyncMutex::Guard> MailService::lockForHandoff()
{
    // Awaited through the waits: one abandoned while queued gets the lock later all the same and
    // gives it straight back, so the queue behind it moves on.
    co_return co_await m_waits.await(acquire(m_handoffLock));
}

QCoro::Task<AsyncMutex::Guard> MailService::acquire(AsyncMutex &lock)
{
    co_return co_await lock.lock();
}

bool MailService::isAccessibilityTrusted() const
{
    if (m_accessibilityAuthorizationOverride)
        return *m_accessibilityAuthorizationOverride;
    return m_seams.accessibility.isProcessTrusted();
}

// --- Connection ---------------------------------------------------------------------------------

QCoro::Task<> MailService::refreshConnection()
{
    std::shared_ptr<AsyncEvent> finished;
    if (m_connectionCheck) {
        finished = m_connectionCheck->finished;
    } else {
        const QUuid id = QUuid::createUuid();
        finished = std::make_shared<AsyncEvent>();
        m_connectionCheck = ConnectionCheck{id, finished};
        // The check runs on by itself once its task object is dropped; everybody, this caller
        // included, waits for the shared event instead.
        QCoro::Task<> check = runConnectionCheck(this, id, finished);
    }
    co_await *finished;
}

QCoro::Task<> MailService::refreshConnectionIfRequested()
{
    if (!m_refreshConnectionOnNextActivation)
        co_return;
    m_refreshConnectionOnNextActivation = false;
    co_await refreshConnection();
}

bool MailService::openAutomationSettings()
{
    if (!kestrelay::openAutomationSettings(m_seams.workspace))
        return false;
    m_refreshConnectionOnNextActivation = true;
    QCoro::Task<> check = refreshConnectionIfRequested();
    return true;
}

QCoro::Task<> MailService::runConnectionCheck(QPointer<MailService> service, QUuid id,
                                              std::shared_ptr<AsyncEvent> finished)
{
    // The check is announced at once, but the account rows are asked for in the next turn of the
    // event loop, never inside the call that asked for the check: every caller of this turn finds
    // it registered and joins it, even when the rows come back without suspending (a ready
    // provider, a script that finished before it was awaited) and the check would otherwise be
    // over before the second caller arrives.
    if (!service) {
        finished->set();
        co_return;
    }
    service->setConnectionState(ConnectionState::checking());
    try {
        co_await service->m_waits.nextEventLoopTurn();
    } catch (const WaitsAbandoned &) {
        // The service is being destroyed: the check ends unrun, and whoever joined it goes on.
        finished->set();
        co_return;
    }
    if (service) {
        QString rows;
        std::exception_ptr failure;
        try {
            rows = co_await service->accountRows();
        } catch (const WaitsAbandoned &) {
            // The service is being destroyed while the script ran: nobody is left to tell.
            finished->set();
            co_return;
        } catch (...) {
            failure = std::current_exception();
        }
        // The service may have gone while the script ran; then there is nobody to tell.
        if (service) {
            if (failure)
                service->applyCheckFailure(failure);
            else
                service->applyAccountRows(rows);
            if (service->m_connectionCheck && service->m_connectionCheck->id == id)
                service->m_connectionCheck.reset();
        }
    }
    finished->set();
}

QCoro::Task<QString> MailService::accountRows() const
{
    // Copies, so that nothing of the service is touched after the suspension.
    if (m_configurationOutputProvider) {
        const std::function<QCoro::Task<QString>()> provider = m_configurationOutputProvider;
        co_return co_await provider();
    }
    const MailScriptRunner runner = m_runner;
    co_return co_await runner.execute(accountScript());
}

void MailService::applyAccountRows(const QString &rows)
{
    m_discoveredConfiguration = MailConfiguration{senderProfilesFromAccountRows(rows)};
    updateConfigurationFromAliases();
    // Aliases alone do not make a connection: they need an account the client listed.
    setConnectionState(m_discoveredConfiguration.senderProfiles.isEmpty() ? ConnectionState::failed(noSenderFoundText())
                                                                          : ConnectionState::connected());
}

void MailService::applyCheckFailure(const std::exception_ptr &failure)
{
    // The last known senders stay, so that the screens can show them beside the failure.
    try {
        std::rethrow_exception(failure);
    } catch (const MailServiceError &error) {
        if (error.kind() == MailServiceError::Kind::automationDenied)
            setConnectionState(ConnectionState::denied());
        // A check sends no message, so the client's refusal (a server that turned the login away,
        // say) is told as a connection that cannot be used, with the client's own words.
        else if (error.kind() == MailServiceError::Kind::mailRejected)
            setConnectionState(ConnectionState::failed(MailServiceError::unavailable(error.text()).description()));
        else
            setConnectionState(ConnectionState::failed(error.description()));
    } catch (const std::exception &error) {
        setConnectionState(ConnectionState::failed(QString::fromUtf8(error.what())));
    } catch (...) {
        setConnectionState(ConnectionState::failed(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Okänt fel"))));
    }
}

bool MailService::isKnownSender(const QString &address) const
{
    return m_configuration.senderProfile(address).has_value();
}

void MailService::setConnectionState(const ConnectionState &state)
{
    if (m_connectionState == state)
        return;
    m_connectionState = state;
    Q_EMIT connectionStateChanged();
}

void MailService::setConfiguration(const MailConfiguration &configuration)
{
    if (m_configuration == configuration)
        return;
    m_configuration = configuration;
    Q_EMIT configurationChanged();
}

void MailService::updateConfigurationFromAliases()
{
    setConfiguration(
        MailConfiguration{mergedSenderProfiles(m_discoveredConfiguration.senderProfiles, m_customSenderAliases)});
}

// --- Closings -----------------------------------------------------------------------------------

std::optional<QByteArray> MailService::closingRTF(const QString &senderAddress, const QString &languageCode) const
{
    return findClosingRTF(m_senderClosings, senderAddress, languageCode);
}

bool MailService::hasClosing(const QString &senderAddress, const QString &languageCode) const
{
    return hasReadableClosing(m_senderClosings, senderAddress, languageCode);
}

void MailService::saveClosing(const QByteArray &rtf, const QString &senderAddress, const QString &languageCode)
{
    saveClosingInList(m_senderClosings, rtf, senderAddress, languageCode);
    m_storedClosings.save(m_senderClosings);
    Q_EMIT senderClosingsChanged();
}

// --- Aliases ------------------------------------------------------------------------------------

QList<MailSenderProfile> MailService::mailAccounts() const
{
    return senderAccounts(m_discoveredConfiguration.senderProfiles);
}

bool MailService::isCustomSenderAlias(const QString &address) const
{
    if (m_discoveredConfiguration.senderProfile(address))
        return false;
    return std::any_of(m_customSenderAliases.cbegin(), m_customSenderAliases.cend(), aliasWithAddress(address));
}

void MailService::addSenderAlias(const QString &address, const QString &displayName, const MailSenderProfile &account)
{
    const QString trimmedAddress = trimmed(address);
    if (!isValidEmailAddress(trimmedAddress))
        throw SenderAliasError(SenderAliasError::Kind::invalidAddress);
    const QList<MailSenderProfile> accounts = mailAccounts();
    const bool accountKnown = std::any_of(accounts.cbegin(), accounts.cend(), [&](const MailSenderProfile &known) {
        return account.accountIdentifier.isEmpty() ? nfcEqual(known.accountName, account.accountName)
                                                   : nfcEqual(known.accountIdentifier, account.accountIdentifier);
    });
    if (!accountKnown)
        throw SenderAliasError(SenderAliasError::Kind::missingAccount);
    if (m_configuration.senderProfile(trimmedAddress))
        throw SenderAliasError(SenderAliasError::Kind::alreadyExists);

    m_customSenderAliases.append(
        MailSenderProfile{account.accountName, trimmed(displayName), trimmedAddress, account.accountIdentifier});
    m_storedAliases.save(m_customSenderAliases);
    Q_EMIT customSenderAliasesChanged();
    updateConfigurationFromAliases();
}

void MailService::removeSenderAlias(const QString &address)
{
    m_customSenderAliases.removeIf(aliasWithAddress(address));
    m_storedAliases.save(m_customSenderAliases);
    Q_EMIT customSenderAliasesChanged();
    updateConfigurationFromAliases();
}

// --- Sending ------------------------------------------------------------------------------------

QCoro::Task<> MailService::send(OutgoingMail mail, bool sendImmediately, CancellationToken cancellation)
{
    const QPointer<MailService> self(this);
    std::optional<AsyncMutex::Guard> guard;
    try {
        AsyncMutex::Guard taken = co_await lockForHandoff();
        guard.emplace(std::move(taken));
    } catch (const WaitsAbandoned &) {
        // The service is being destroyed while the send queued.
    }
    // A send cancelled while it queued behind another handoff must not open a window now.
    if (!guard || cancellation.isCancelled())
        throw TaskCancelled();

    MailHandoff::Collaborators collaborators{
        m_seams, [self](const QString &address) { return self && self->isKnownSender(address); },
        m_attachmentsDirectory};

    // The guard lives until the handoff has given the pasteboard back, whatever the outcome.
    MailHandoff handoff(std::move(collaborators), std::move(mail), sendImmediately, m_waits);
    co_await handoff.run(std::move(cancellation));
}

// --- Readiness ----------------------------------------------------------------------------------

QCoro::Task<MailRecoveryReadiness> MailService::recoveryReadiness()
{
    std::optional<AsyncMutex::Guard> guard;
    try {
        AsyncMutex::Guard taken = co_await lockForHandoff();
        guard.emplace(std::move(taken));
    } catch (const WaitsAbandoned &) {
        // The service is being destroyed while the check queued.
        co_return MailRecoveryReadiness::needsAttention;
    }
    co_return co_await probeReadiness();
}

QCoro::Task<MailRecoveryReadiness> MailService::probeReadiness()
{
    if (!isAccessibilityTrusted())
        co_return MailRecoveryReadiness::needsAttention;

    const std::optional<RunningApplication> mail = runningApplication(m_seams.workspace, mailClientBundleIdentifier);
    if (!mail)
        co_return MailRecoveryReadiness::needsAttention;

    // The window check blocks while the client answers, so it runs on the pool; the service is
    // not touched again after the first suspension.
    AccessibilityApi *accessibility = &m_seams.accessibility;
    const qint64 processIdentifier = mail->processIdentifier;
    const MailScriptRunner runner = m_runner;
    const auto windowCheck = [accessibility, processIdentifier] {
        return mailWindowsAllowHandoff(*accessibility, processIdentifier);
    };
    const bool windowsAllowHandoff = co_await detached(m_waits, windowCheck);
    if (!windowsAllowHandoff)
        co_return MailRecoveryReadiness::needsAttention;

    QString visibleOutgoing;
    try {
        visibleOutgoing = co_await runner.execute(readinessScript());
    } catch (const MailServiceError &) {
        co_return MailRecoveryReadiness::needsAttention;
    }
    co_return trimmed(visibleOutgoing) == u"0"_s ? MailRecoveryReadiness::ready : MailRecoveryReadiness::needsAttention;
}

} // namespace kestrelay
