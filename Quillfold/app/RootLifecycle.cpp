#include "app/RootLifecycle.h"

#include "app/SetupSettings.h"
#include "foundation/SettingsNotifier.h"
#include "foundation/SettingsStore.h"
#include "mail/MailService.h"
#include "store/CampaignStore.h"

#include <QPointer>
#include <QTimer>

namespace kestrelay {

namespace {

QString settingsKey(const char16_t *name)
{
    return QString::fromUtf16(name);
}

} // namespace

RootLifecycle::RootLifecycle(Services services, QObject *parent)
    : QObject(parent)
    , m_services(services)
{
    // The hook follows its key the way a task keyed on a value restarts: only when the value
    // really changes while the view is shown.
    connect(&m_services.settings.notifier(), &SettingsNotifier::changed, this, [this](const QString &changed) {
        if (!m_shown)
            return;
        if (changed == settingsKey(SetupSettings::completedKey)) {
            const bool completed = m_services.settings.boolean(changed);
            if (completed != m_setupCompleted) {
                m_setupCompleted = completed;
                checkConnection();
            }
        }
    });
}

void RootLifecycle::viewShown()
{
    if (m_shown)
        return;
    m_shown = true;
    m_setupCompleted = m_services.settings.boolean(settingsKey(SetupSettings::completedKey));
    checkConnection();
}

void RootLifecycle::viewDisappeared()
{
    m_shown = false;
    QCoro::Task<> saving = saveAwaited(m_services.store);
}

bool RootLifecycle::termsAccepted() const
{
    return SetupSettings::termsAccepted(m_services.settings);
}

void RootLifecycle::checkConnection()
{
    if (!termsAccepted() || !m_services.settings.boolean(settingsKey(SetupSettings::completedKey)))
        return;
    if (m_services.mailService.connectionState().kind != MailService::ConnectionState::Kind::unchecked)
        return;
    // Work already waiting for the event loop goes first. The check runs to its end even when
    // the view goes in the meantime; only the mail service's own lifetime ends it.
    QPointer<MailService> mailService = &m_services.mailService;
    QTimer::singleShot(0, &m_services.mailService, [mailService] {
        if (mailService)
            QCoro::Task<> check = mailService->refreshConnection();
    });
}

void RootLifecycle::scenePhaseChanged(ScenePhase newPhase)
{
    if (newPhase == ScenePhase::active) {
        if (termsAccepted())
            // Not tied to the view: a refresh the user was promised runs even if the window goes.
            QCoro::Task<> served = m_services.mailService.refreshConnectionIfRequested();
        return;
    }
    QCoro::Task<> saving = saveAwaited(m_services.store);
}

QCoro::Task<> RootLifecycle::saveAwaited(CampaignStore &store)
{
    try {
        co_await store.saveNowAsync();
    } catch (const StorePersistenceGone &) {
        // The store went first: nothing is left to follow up.
    }
}

} // namespace kestrelay
