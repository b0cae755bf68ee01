/*
 * Makes the services of the process in one constructor and wires them to each other and to the
 * desktop facilities passed in. The data folder's lock is taken before the mail client and the
 * store are made; the mail service, the sending service and the document objects then build on
 * those. The order matters, as later services take references to earlier ones. Sender aliases flow
 * back from the mail service into the mail client, at start and after each change. On the way out,
 * transfers end and the thread pool runs empty while the services still exist.
 */
#include "app/AppServices.h"

#include "app/InstanceLock.h"
#include "app/MailPasswordDialog.h"
#include "app/SetupSettings.h"
#include "editor/EditorBus.h"
#include "editor/MailTextEditorCommandContext.h"
#include "foundation/Localization.h"
#include "foundation/SettingsStore.h"
#include "mail/MailClientSeams.h"
#include "mail/MailService.h"
#include "platform/Announcer.h"
#include "platform/ApplicationActivation.h"
#include "platform/FileRevealer.h"
#include "platform/FreedesktopNotificationCenter.h"
#include "platform/KeychainSecretStore.h"
#include "platform/LocalMailClient.h"
#include "platform/LogindActivityInhibitor.h"
#include "platform/Pasteboard.h"
#include "platform/PowerEvents.h"
#include "sending/DeliveryPreflightService.h"
#include "sending/DnsLookupError.h"
#include "sending/SendingService.h"
#include "store/CampaignDocuments.h"
#include "store/CampaignStore.h"
#include "store/ContactLibraryDocument.h"
#include "store/StoreHealth.h"
#include "views/components/AccessibilityPreferences.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QThreadPool>

namespace kestrelay {

// Starts from the defaults that reach nothing and replaces each field. A field added to Desktop
// keeps its inert default in the product too until it is set here.
AppServices::Desktop AppServices::Desktop::session(QGuiApplication &application)
{
    Desktop desktop;
    desktop.sessionBus = QDBusConnection::sessionBus();
    desktop.systemBus = QDBusConnection::systemBus();
    desktop.application = &application;
    desktop.openUrl = [](const QUrl &url) { return QDesktopServices::openUrl(url); };
    desktop.lockWaitMilliseconds = productLockWaitMilliseconds;
    desktop.dnsResolver = {};
    desktop.secretStore = [] { return std::make_unique<KeychainSecretStore>(); };
    return desktop;
}

namespace {

// Fails each lookup with the same error, so the delivery checks can run without touching the
// network.
class UnavailableDns : public TxtRecordResolver
{
public:
    QCoro::Task<QStringList> txtRecords(QString) override
    {
        throw DnsLookupError::unavailableWithText(
            QT_TRANSLATE_NOOP("Kestrelay", "DNS-kontrollen kunde inte slutföras."));
        // Never reached, but a co_return makes this function a coroutine. The exception is
        // therefore stored in the task and thrown to the caller that awaits it, not at the call
        // itself.
        co_return QStringList();
    }
};

} // namespace

TxtRecordResolverFactory AppServices::Desktop::unavailableDns()
{
    return [] { return std::make_unique<UnavailableDns>(); };
}

// The initialisers run in the order the header declares the members. The settings parameter is
// empty once it has been moved from, so later initialisers and the body use m_settings. If the
// lock throws, neither the mail client nor the store is made, and the destructor body does not
// run.
AppServices::AppServices(const QString &dataFolder, std::shared_ptr<SettingsStore> settings, Clock &clock,
                         const Desktop &desktop, StoreLoading loading, QObject *parent)
    : QObject(parent)
    , m_dataFolder(dataFolder)
    , m_settings(std::move(settings))
    , m_clock(clock)
    , m_announcer(std::make_unique<Announcer>())
    // First of all: nothing of the folder is read before this process owns it.
    , m_lock(std::make_unique<InstanceLock>(dataFolder, desktop.lockWaitMilliseconds))
    , m_accessibilityPreferences(std::make_unique<AccessibilityPreferences>(m_settings))
    , m_pasteboard(std::make_unique<ProcessPasteboard>())
    , m_secretStore(desktop.secretStore())
    , m_mailPasswords(std::make_unique<MailPasswords>(*m_secretStore))
    , m_mailClient(std::make_unique<LocalMailClient>(dataFolder, clock, *m_pasteboard))
    , m_store(std::make_unique<CampaignStore>(dataFolder, m_settings, clock, LocalizationBundle::main()))
{
    // After startLoading() the rest of this constructor may run while the store is still being
    // read, so nothing below may count on its campaigns being there.
    if (loading == StoreLoading::beforeReturning)
        m_store->load();
    else
        m_store->startLoading();
    // A draft the user asked to see opens in the desktop's program for mail files.
    m_mailClient->setDraftOpener(desktop.openUrl);
    m_mailPasswords->setPrompt([](PasswordPromptRequest request) { return MailPasswordDialog::ask(request); });
    m_mailClient->setPasswords(m_mailPasswords.get());
    // The handler may be called from another thread. The queued call emits the signal on this
    // object's thread in a later turn of the event loop, with its own copy of the text, and is
    // dropped if this object is destroyed first.
    m_mailClient->setDeliveryWarningHandler([this](const QString &warning) {
        QMetaObject::invokeMethod(
            this, [this, warning] { Q_EMIT mailDeliveryWarning(warning); }, Qt::QueuedConnection);
    });

    // One mail client object fills four of the seams, so scripts, accessibility, workspace and
    // events all concern the same client.
    const MailClientSeams seams{.scripts = *m_mailClient,
                                .accessibility = *m_mailClient,
                                .workspace = *m_mailClient,
                                .events = *m_mailClient,
                                .pasteboard = *m_pasteboard,
                                .clock = clock};
    m_mailService = std::make_unique<MailService>(seams, m_settings);
    m_mailService->setAttachmentsDirectory(m_store->paths().attachmentsDirectory);
    // The mail client here is the program's own: the aliases added in the address manager are
    // the client's aliases, so it sends from them.
    offerSenderAliases();
    connect(m_mailService.get(), &MailService::customSenderAliasesChanged, this, &AppServices::offerSenderAliases);

    m_activityInhibitor = std::make_unique<LogindActivityInhibitor>(desktop.systemBus);
    m_notifications = std::make_unique<FreedesktopNotificationCenter>(desktop.sessionBus, clock);
    m_openUrl = desktop.openUrl;
    m_fileRevealer = std::make_unique<FreedesktopFileRevealer>(desktop.sessionBus, desktop.openUrl);
    m_powerEvents = std::make_unique<PowerEvents>(desktop.systemBus);
    m_activation = desktop.application ? std::make_unique<ApplicationActivation>(*desktop.application)
                                       : std::make_unique<ApplicationActivation>();
    SendingService::Options sendingOptions;
    // The resolver is copied because `desktop` belongs to the caller and may be gone when a check
    // starts. The clock is taken by reference, as it must outlive the services anyway.
    sendingOptions.preflightServiceFactory = [&clock, resolver = desktop.dnsResolver] {
        return std::make_unique<DeliveryPreflightService>(clock, resolver);
    };
    // termsAccepted is passed as a function and not as a result, so the answer is not frozen at
    // the value it had at start.
    m_sending =
        std::make_unique<SendingService>(SendingService::Services{.store = *m_store,
                                                                  .mailService = *m_mailService,
                                                                  .clock = clock,
                                                                  .announcer = announcer(),
                                                                  .activityInhibitor = *m_activityInhibitor,
                                                                  .notifications = *m_notifications,
                                                                  .powerEvents = *m_powerEvents,
                                                                  .activation = *m_activation,
                                                                  .settings = *m_settings,
                                                                  .termsAccepted = &SetupSettings::termsAccepted},
                                         sendingOptions);

    m_editorBus = std::make_unique<EditorBus>();
    m_editorCommandContext = std::make_unique<MailTextEditorCommandContext>(*m_editorBus);
    m_documents = std::make_unique<CampaignDocuments>(*m_store);
    m_contactLibrary = std::make_unique<ContactLibraryDocument>(*m_store);
    m_storeHealth = std::make_unique<StoreHealth>(*m_store);
}

// A default Desktop waits 0 milliseconds for the folder's lock, where session() allows 5000.
AppServices::AppServices(const QString &dataFolder, std::shared_ptr<SettingsStore> settings, Clock &clock,
                         QObject *parent)
    : AppServices(dataFolder, std::move(settings), clock, Desktop(), StoreLoading::beforeReturning, parent)
{}

// The body runs before the members are destroyed, so everything the pool's work refers to is still
// there. waitForDone() has no time limit here and covers all work in the global pool, so transfers
// must be ended first.
AppServices::~AppServices()
{
    // A look at the outbox waits for the transfer under way; ended, neither keeps the quit waiting.
    m_mailClient->endTransfers();
    // Blocking work already handed to the pool (a script run against the mail client, a store
    // write) still reads these services. Let it finish before they go, or a connection check
    // started just before quitting reads freed memory.
    QThreadPool::globalInstance()->waitForDone();
}

// Builds the whole list anew on each call, so an alias removed from the mail service is simply
// absent from the next list handed to the mail client.
void AppServices::offerSenderAliases()
{
    QList<LocalSenderAlias> aliases;
    for (const MailSenderProfile &alias : m_mailService->customSenderAliases()) {
        // The account is named by its identifier, or by its name when that is empty: an empty
        // identifier with the name "Work" gives "Work".
        aliases.append({alias.address, alias.displayName,
                        alias.accountIdentifier.isEmpty() ? alias.accountName : alias.accountIdentifier});
    }
    m_mailClient->setSenderAliases(aliases);
}

// Defined here because turning the Freedesktop type into its base class needs the full type, which
// the header only declares.
NotificationCenter &AppServices::notificationCenter() const
{
    return *m_notifications;
}

// Passes on the opener's own answer; the opener of a default Desktop returns false for every
// address.
bool AppServices::openUrl(const QUrl &url) const
{
    return m_openUrl(url);
}

} // namespace kestrelay
