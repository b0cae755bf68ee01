#pragma once

#include <QWidget>

class QPushButton;

// The foot of the sidebar column ("sidebar-footer"), shown only while no gate covers the window:
// the running-campaign banner while the engine sends a campaign the store still has (it selects
// that campaign, the tab stays), "Slutför inställningen" ("setup-banner") while setup is not
// completed (it asks for the setup assistant again), and the mail connection card. Follows the
// engine, the store and the settings. GUI thread only.
namespace kestrelay {

class AppServices;
class RootController;
class RunningCampaignBanner;

class SidebarFooter : public QWidget
{
    Q_OBJECT

public:
    static constexpr int margin = 12;
    static constexpr int spacing = 8;

    SidebarFooter(AppServices &services, RootController &controller, QWidget *parent = nullptr);

    RunningCampaignBanner &runningBanner() const { return *m_running; }
    QPushButton &setupBanner() const { return *m_setup; }

    void refresh();

private:
    RootController &m_controller;
    RunningCampaignBanner *m_running = nullptr;
    QPushButton *m_setup = nullptr;
};

} // namespace kestrelay
