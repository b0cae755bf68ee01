#pragma once

#include "support/FakeNotificationCenter.h"
#include "support/FakePowerEvents.h"

#include "foundation/SettingsStore.h"
#include "platform/ActivityInhibitor.h"
#include "platform/ApplicationActivation.h"
#include "sending/SendingService.h"

#include <memory>

namespace kestrelay::test {

// A sending service over a test's own store and mail service, for screens tested without the
// application's services: the desktop is faked, runs hold no lock, and the terms are never
// accepted, so no scheduled start is evaluated.
class SendingServiceHarness
{
public:
    SendingServiceHarness(CampaignStore &store, MailService &mailService, Clock &clock, Announcer &announcer,
                          SendingService::Options options = {})
        : m_service(SendingService::Services{.store = store,
                                             .mailService = mailService,
                                             .clock = clock,
                                             .announcer = announcer,
                                             .activityInhibitor = m_inhibitor,
                                             .notifications = m_notifications,
                                             .powerEvents = m_powerEvents,
                                             .activation = m_activation,
                                             .settings = *m_settings,
                                             .termsAccepted = [](const SettingsStore &) { return false; }},
                    std::move(options))
    {}

    SendingService &service() { return m_service; }
    // Records the reminders the service adds and removes.
    FakeNotificationCenter &notifications() { return m_notifications; }

private:
    class NoInhibitor : public ActivityInhibitor
    {
    public:
        std::unique_ptr<ActivityInhibition> inhibit(const QString &) override
        {
            return std::make_unique<ActivityInhibition>();
        }
    };

    NoInhibitor m_inhibitor;
    FakeNotificationCenter m_notifications;
    FakePowerEvents m_powerEvents;
    ApplicationActivation m_activation;
    std::shared_ptr<SettingsStore> m_settings = SettingsStore::inMemory();
    SendingService m_service;
};

} // namespace kestrelay::test
