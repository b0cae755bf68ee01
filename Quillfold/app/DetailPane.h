#pragma once

#include "app/RootController.h"

#include <QPointer>
#include <QStackedWidget>
#include <QUuid>

#include <memory>
#include <optional>

// The main window's detail column ("detail-pane"): shows the page the gate chain picks and
// follows whatever the chain reads (settings from any window, the store, the engine, the
// navigation). While the store is still loading, a placeholder ("detail-loading") stands in for
// every page but the terms and the setup assistant, which need nothing of it. A page is made anew only when it changes, and the workspace also for another
// campaign, the library for another selected campaign; otherwise its inputs are updated in
// place. The terms and the assistant fade in when they come and out when they go, in the root
// view's gate motion, unless motion is reduced; the window's first page shows at once.
namespace kestrelay {

class AppServices;
class ContactLibraryView;
class SenderSheets;
class RootNavigation;
class ScenePhaseTracker;

class DetailPane : public QStackedWidget
{
    Q_OBJECT

public:
    DetailPane(AppServices &services, RootController &controller, RootNavigation &navigation,
               ScenePhaseTracker &scenePhase, QWidget *parent = nullptr);
    ~DetailPane() override;

    DetailPage page() const { return m_page; }
    // Evaluates the gates again and shows the outcome.
    void refresh();
    // While a gate view fades out: its last picture, laid over the page that replaced it.
    QWidget *fadingGate() const { return m_fadingGate; }

signals:
    void pageChanged(kestrelay::DetailPage page);

private:
    QWidget *makePage(DetailPage page, const std::optional<QUuid> &selectedID);
    void updateLibraryInputs();
    // Lays the leaving gate's picture over the pane and fades it out.
    void fadeOutGate(QWidget &gate);

    AppServices &m_services;
    RootController &m_controller;
    RootNavigation &m_navigation;
    ScenePhaseTracker &m_scenePhase;
    DetailPage m_page = DetailPage::emptyState;
    std::optional<QUuid> m_pageCampaignID;
    bool m_showsLoading = false;
    QPointer<QWidget> m_current;
    QPointer<ContactLibraryView> m_library;
    QPointer<QWidget> m_fadingGate;
    // The campaign left behind is committing its typing, whose write announces a change that
    // comes back to refresh(): the refresh under way is that one.
    bool m_committingLeftCampaign = false;
    // The sender sheets the workspace's screens open over this window.
    std::unique_ptr<SenderSheets> m_senderSheets;
};

} // namespace kestrelay
