#pragma once

#include "platform/SecretStore.h"
#include "sending/TxtRecordResolver.h"

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>

class QGuiApplication;

// The long-lived services of one Kestrelay process, made once before any window and kept until
// the process ends: the campaign store, the mail service over the local mail client, the
// sending service (send runs and scheduled starts), the desktop services they use, and the editor
// bus with the command context that every rich-text editor of every window shares. Windows and
// screens receive this object and reach every service through it, so there is never a second
// store, mail service or send engine over the same data. GUI thread only.
//
// main() makes it over the user's data folder, settings and the system clock; widget tests and the
// screenshot tool make the same object over a temporary folder, private settings and a virtual
// clock, with no desktop bus.
//
// The store loads on its writer thread while the windows come up (see CampaignStore::isLoading),
// or, for tests and tools that want it ready, before the constructor returns. Scheduled starts are
// evaluated only while the terms of use are accepted: the sending service follows the settings for
// it.

namespace kestrelay {

class AccessibilityPreferences;
class ActivityInhibitor;
class Announcer;
class ApplicationActivation;
class CampaignStore;
class Clock;
class EditorBus;
class FileRevealer;
class FreedesktopNotificationCenter;
class InstanceLock;
class MailPasswords;
class MailService;
class CampaignDocuments;
class ContactLibraryDocument;
class StoreHealth;
class MailTextEditorCommandContext;
class NotificationCenter;
class PowerEvents;
class SendingService;
class SettingsStore;
class LocalMailClient;
class ProcessPasteboard;

class AppServices : public QObject
{
    Q_OBJECT

public:
    // How long a start waits for an instance that is still quitting to let go of the data folder.
    static constexpr int productLockWaitMilliseconds = 5000;

    // What the process reaches outside itself. The default reaches nothing: no bus, no
    // application state, no waiting for the lock.
    struct Desktop
    {
        // Notifications.
        QDBusConnection sessionBus{QStringLiteral("kestrelay-no-session-bus")};
        // Wake events and the sleep lock during a run (logind).
        QDBusConnection systemBus{QStringLiteral("kestrelay-no-system-bus")};
        // Tells the schedule coordinator when the application becomes active.
        QGuiApplication *application = nullptr;
        // Opens a web page or a folder with the desktop's default application.
        std::function<bool(const QUrl &)> openUrl = [](const QUrl &) { return false; };
        int lockWaitMilliseconds = 0;
        // The DNS lookups of the delivery checks. The default answers every lookup as
        // unavailable; none (as the session has it) runs the system's lookup tool.
        TxtRecordResolverFactory dnsResolver = unavailableDns();
        static TxtRecordResolverFactory unavailableDns();
        // Where the passwords of the mail client's servers are kept. The default keeps none, as a
        // desktop without a secret service.
        std::function<std::unique_ptr<SecretStore>()> secretStore = [] {
            return std::make_unique<UnavailableSecretStore>();
        };

        // The user's desktop session, as the product runs.
        static Desktop session(QGuiApplication &application);
    };

    enum class StoreLoading { beforeReturning, inBackground };

    // Throws DataFolderInUseError when another instance holds `dataFolder`. `clock` must outlive
    // the services.
    AppServices(const QString &dataFolder, std::shared_ptr<SettingsStore> settings, Clock &clock,
                const Desktop &desktop, StoreLoading loading = StoreLoading::inBackground, QObject *parent = nullptr);
    // Reaches no desktop; the store is loaded when it returns.
    AppServices(const QString &dataFolder, std::shared_ptr<SettingsStore> settings, Clock &clock,
                QObject *parent = nullptr);
    ~AppServices() override;

    const QString &dataFolder() const { return m_dataFolder; }
    const std::shared_ptr<SettingsStore> &settings() const { return m_settings; }
    Clock &clock() const { return m_clock; }
    // The one announcer of the process: what the services say, the main window's status bar shows.
    Announcer &announcer() const { return *m_announcer; }
    // Increased contrast and reduced motion, from the settings.
    AccessibilityPreferences &accessibilityPreferences() const { return *m_accessibilityPreferences; }

    CampaignStore &store() const { return *m_store; }
    MailService &mailService() const { return *m_mailService; }
    // Every way to send: runs, their state, scheduled starts, test mails and recovery.
    SendingService &sending() const { return *m_sending; }
    // The desktop's notifications, where the schedule coordinator keeps its start reminders.
    NotificationCenter &notificationCenter() const;
    // Opens a web page or a folder as the desktop does; opens nothing without a desktop.
    [[nodiscard]] bool openUrl(const QUrl &url) const;
    // Shows a file in the desktop's file manager.
    FileRevealer &fileRevealer() const { return *m_fileRevealer; }

    // The one request channel of the rich-text editors, and the context that knows which of them
    // has the focus (the Format menu's target). Editors of the main and settings windows use both.
    EditorBus &editorBus() const { return *m_editorBus; }
    // The open campaigns' documents, through which the screens read and edit a campaign.
    CampaignDocuments &documents() const { return *m_documents; }
    // The contact register, its lists and the "Skicka inte" list, as the contact screens, the
    // "Skicka inte" sheet and the data pane read and edit them.
    ContactLibraryDocument &contactLibrary() const { return *m_contactLibrary; }
    // The store's persistence issue, data file and backups, as the storage alert and the data pane
    // reach them.
    StoreHealth &storeHealth() const { return *m_storeHealth; }
    MailTextEditorCommandContext &editorCommandContext() const { return *m_editorCommandContext; }

    // The stand-in for the mail client and the pasteboard it shares with the application.
    LocalMailClient &mailClient() const { return *m_mailClient; }
    // The passwords of the mail client's servers, asked for with MailPasswordDialog when missing.
    MailPasswords &mailPasswords() const { return *m_mailPasswords; }
    ProcessPasteboard &pasteboard() const { return *m_pasteboard; }

Q_SIGNALS:
    // The mail client could not do something the user should hear of, although nothing failed to
    // send (a sent copy its Sent mailbox refused): the text to show, once.
    void mailDeliveryWarning(const QString &warning);

private:
    void offerSenderAliases();

    // Declared in the order they are made; destroyed the other way round, so nothing outlives
    // what it uses.
    QString m_dataFolder;
    std::shared_ptr<SettingsStore> m_settings;
    Clock &m_clock;
    std::unique_ptr<Announcer> m_announcer;
    std::unique_ptr<InstanceLock> m_lock;
    std::unique_ptr<AccessibilityPreferences> m_accessibilityPreferences;
    std::unique_ptr<ProcessPasteboard> m_pasteboard;
    // Before the mail client: its transfers ask for passwords until it is gone.
    std::unique_ptr<SecretStore> m_secretStore;
    std::unique_ptr<MailPasswords> m_mailPasswords;
    std::unique_ptr<LocalMailClient> m_mailClient;
    std::unique_ptr<CampaignStore> m_store;
    std::unique_ptr<MailService> m_mailService;
    std::unique_ptr<ActivityInhibitor> m_activityInhibitor;
    std::unique_ptr<FreedesktopNotificationCenter> m_notifications;
    std::function<bool(const QUrl &)> m_openUrl;
    std::unique_ptr<FileRevealer> m_fileRevealer;
    std::unique_ptr<PowerEvents> m_powerEvents;
    std::unique_ptr<ApplicationActivation> m_activation;
    std::unique_ptr<SendingService> m_sending;
    std::unique_ptr<EditorBus> m_editorBus;
    std::unique_ptr<MailTextEditorCommandContext> m_editorCommandContext;
    std::unique_ptr<CampaignDocuments> m_documents;
    std::unique_ptr<ContactLibraryDocument> m_contactLibrary;
    std::unique_ptr<StoreHealth> m_storeHealth;
};

} // namespace kestrelay
