#pragma once

#include "app/RootController.h"
#include "app/RootLifecycle.h"
#include "app/RootNavigation.h"
#include "app/ScenePhaseTracker.h"

#include <QPointer>
#include <QPropertyAnimation>
#include <QWidget>

class QAction;
class QGraphicsOpacityEffect;
class QSplitter;
class QToolBar;

// The content of the main window ("root-view"): a splitter with the sidebar column on the left
// and the detail pane on the right. The column ("sidebar-column", 220 to 320 wide, 250 at first)
// holds the add button ("add-item"), the sidebar and its footer. The root view owns the window's
// navigation state, the gate chain and its actions, the confirmation alerts, the alert for the
// store's persistence problems, and the life-cycle hooks, which follow the phase of the window it
// is shown in. It publishes the new-item and navigation commands into its window's command
// registry whenever what they read changes.
//
// While the terms or the setup assistant are shown, the sidebar is drawn at 0.52 opacity,
// disabled and hidden from assistive technology, and the footer and the add button are absent;
// the change fades as one, with the gate views, over 180 ms unless motion is reduced.
namespace kestrelay {

class AppServices;
class ConfirmationAlerts;
class DetailPane;
class PersistenceIssueAlert;
class SidebarFooter;
class SidebarView;

class RootView : public QWidget
{
    Q_OBJECT

public:
    static constexpr int sidebarMinimumWidth = 220;
    static constexpr int sidebarDefaultWidth = 250;
    static constexpr int sidebarMaximumWidth = 320;
    static constexpr qreal gatedSidebarOpacity = 0.52;

    explicit RootView(AppServices &services, QWidget *parent = nullptr);
    ~RootView() override;

    RootNavigation &navigation() { return m_navigation; }
    RootController &controller() { return m_controller; }
    RootLifecycle &lifecycle() { return m_lifecycle; }
    ScenePhaseTracker &scenePhase() { return m_scenePhase; }
    DetailPane &detailPane() const { return *m_detailPane; }
    SidebarView &sidebar() const { return *m_sidebar; }
    SidebarFooter &footer() const { return *m_footer; }
    ConfirmationAlerts &confirmationAlerts() const { return *m_alerts; }
    PersistenceIssueAlert &persistenceIssueAlert() const { return *m_persistenceAlert; }
    QAction &addItemAction() const { return *m_addItem; }
    // The sidebar's opacity now (1 when not dimmed).
    qreal sidebarOpacity() const;
    // The running fade of the sidebar; nullptr when none runs.
    QPropertyAnimation *gateAnimation() const { return m_gateAnimation; }

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    QWidget *makeSidebarColumn(AppServices &services);
    // Dims or restores the sidebar for the gate, animated unless `animated` is false or motion
    // is reduced.
    void showGate(bool animated);
    void showAddItem();
    void publishCommands();

    AppServices &m_services;
    RootNavigation m_navigation;
    RootController m_controller;
    ScenePhaseTracker m_scenePhase;
    RootLifecycle m_lifecycle;
    QSplitter *m_splitter = nullptr;
    QToolBar *m_toolbar = nullptr;
    QAction *m_addItem = nullptr;
    SidebarView *m_sidebar = nullptr;
    SidebarFooter *m_footer = nullptr;
    QGraphicsOpacityEffect *m_sidebarOpacity = nullptr;
    QPointer<QPropertyAnimation> m_gateAnimation;
    std::optional<bool> m_gateShown;
    DetailPane *m_detailPane = nullptr;
    ConfirmationAlerts *m_alerts = nullptr;
    PersistenceIssueAlert *m_persistenceAlert = nullptr;
    bool m_watchesWindow = false;
};

} // namespace kestrelay
