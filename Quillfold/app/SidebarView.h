#pragma once

#include "app/SidebarController.h"

#include <QWidget>

class QAbstractButton;
class QButtonGroup;
class QStackedWidget;

// The main window's sidebar ("sidebar"): the tab switch ("sidebar-tabs", "Utskick" and
// "Kontakter"), a divider, and the active tab's list: the campaigns (CampaignListView) or the
// contact lists (ContactListsView), or in place of either, while the store is still loading, a
// placeholder ("sidebar-loading"). Choosing "Kontakter" with the switch always returns the
// contact library to plain browsing. GUI thread only.
namespace kestrelay {

class AppServices;
class CampaignListModel;
class CampaignListView;
class ContactListsView;
class CampaignStore;

class SidebarView : public QWidget
{
    Q_OBJECT

public:
    SidebarView(AppServices &services, RootNavigation &navigation, QWidget *parent = nullptr);

    SidebarController &controller() { return m_controller; }
    CampaignListView &campaignList() const { return *m_campaignList; }
    ContactListsView &contactLists() const { return *m_contactLists; }

private:
    void showTab();

    RootNavigation &m_navigation;
    CampaignStore &m_store;
    SidebarController m_controller;
    CampaignListModel *m_campaignModel = nullptr;
    QButtonGroup *m_tabs = nullptr;
    QAbstractButton *m_campaignsTab = nullptr;
    QAbstractButton *m_contactsTab = nullptr;
    QStackedWidget *m_stack = nullptr;
    CampaignListView *m_campaignList = nullptr;
    ContactListsView *m_contactLists = nullptr;
    QWidget *m_loading = nullptr;
};

} // namespace kestrelay
