#pragma once

#include "app/RootController.h"
#include "app/RootLifecycle.h"
#include "app/RootNavigation.h"
#include "app/ScenePhaseTracker.h"

#include <QWidget>

class QSplitter;

// The content of the main window ("root-view"): a splitter with the sidebar on the left and the
// detail pane on the right. It owns the window's navigation state, the gate chain and its
// actions, and the life-cycle hooks, which follow the phase of the window it is shown in. While
// the terms or the setup assistant are shown, the sidebar is disabled.
namespace kestrelay {

class AppServices;
class ConfirmationAlerts;
class DetailPane;
class SidebarView;

class RootView : public QWidget
{
    Q_OBJECT

public:
    static constexpr int sidebarMinimumWidth = 220;

    explicit RootView(AppServices &services, QWidget *parent = nullptr);
    ~RootView() override;

    RootNavigation &navigation() { return m_navigation; }
    RootController &controller() { return m_controller; }
    RootLifecycle &lifecycle() { return m_lifecycle; }
    ScenePhaseTracker &scenePhase() { return m_scenePhase; }
    DetailPane &detailPane() const { return *m_detailPane; }
    SidebarView &sidebar() const { return *m_sidebar; }
    ConfirmationAlerts &confirmationAlerts() const { return *m_alerts; }

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    RootNavigation m_navigation;
    RootController m_controller;
    ScenePhaseTracker m_scenePhase;
    RootLifecycle m_lifecycle;
    QSplitter *m_splitter = nullptr;
    SidebarView *m_sidebar = nullptr;
    ConfirmationAlerts *m_alerts = nullptr;
    DetailPane *m_detailPane = nullptr;
    bool m_watchesWindow = false;
};

} // namespace kestrelay
