#pragma once

#include "app/ScenePhase.h"

#include <QCoroTask>
#include <QObject>

// The four hooks that keep the services in step with the main window; none draws anything.
//  1. Once the terms of the current version are accepted, the schedule coordinator is connected
//     (when the view is shown, and again whenever the accepted version changes).
//  2. Once setup is completed (terms accepted too), the mail connection is checked if it never
//     was: after one turn of the event loop (when the view is shown, and whenever the completed
//     flag changes).
//  3. On every change of the window's phase after it was first shown: becoming active serves a
//     pending request to refresh the connection once (terms accepted only); becoming inactive or
//     background makes the store write at once.
//  4. When the view goes away, the store writes at once.
// GUI thread only.
namespace kestrelay {

class CampaignStore;
class MailService;
class ScheduleCoordinator;
class SendEngine;
class SettingsStore;

class RootLifecycle : public QObject
{
    Q_OBJECT

public:
    struct Services
    {
        SettingsStore &settings;
        CampaignStore &store;
        MailService &mailService;
        SendEngine &sendEngine;
        ScheduleCoordinator &scheduleCoordinator;
    };

    explicit RootLifecycle(Services services, QObject *parent = nullptr);

    // The view is shown: runs hooks 1 and 2 and from now on reruns each when its key changes.
    void viewShown();
    // Hook 3, for a change of phase after the first show (ScenePhaseTracker::phaseChanged).
    void scenePhaseChanged(ScenePhase newPhase);
    // Hook 4; also stops following the keys until the view is shown again.
    void viewDisappeared();

private:
    bool termsAccepted() const;
    void hookUpScheduling();
    void checkConnection();
    static QCoro::Task<> serveRefreshRequest(MailService &mailService);

    Services m_services;
    bool m_shown = false;
    QString m_acceptedVersion;
    bool m_setupCompleted = false;
};

} // namespace kestrelay
