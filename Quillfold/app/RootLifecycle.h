#pragma once

#include "app/ScenePhase.h"

#include <QCoroTask>
#include <QObject>

// The three hooks that keep the services in step with the main window; none draws anything.
// (Scheduled starts follow the terms of use by themselves, in the sending service.)
//  1. Once setup is completed (terms accepted too), the mail connection is checked if it never
//     was: after one turn of the event loop (when the view is shown, and whenever the completed
//     flag changes).
//  2. On every change of the window's phase after it was first shown: becoming active serves a
//     pending request to refresh the connection once (terms accepted only); becoming inactive or
//     background makes the store write at once.
//  3. When the view goes away, the store writes at once.
// The writes of hooks 2 and 3 are awaited, not waited for: the window keeps painting and taking
// input while they end (a failed one becomes the store's save issue).
// GUI thread only.
namespace kestrelay {

class CampaignStore;
class MailService;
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
    };

    explicit RootLifecycle(Services services, QObject *parent = nullptr);

    // The view is shown: runs hook 1 and from now on reruns it when its key changes.
    void viewShown();
    // Hook 2, for a change of phase after the first show (ScenePhaseTracker::phaseChanged).
    void scenePhaseChanged(ScenePhase newPhase);
    // Hook 3; also stops following the key until the view is shown again.
    void viewDisappeared();

private:
    bool termsAccepted() const;
    void checkConnection();
    static QCoro::Task<> saveAwaited(CampaignStore &store);

    Services m_services;
    bool m_shown = false;
    bool m_setupCompleted = false;
};

} // namespace kestrelay
