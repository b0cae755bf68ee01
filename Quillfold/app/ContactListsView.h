#pragma once

#include <QUuid>
#include <QWidget>

#include <optional>

class QListWidget;

// The sidebar's contacts tab: the list "contact-lists" with "Alla kontakter" ("all-contacts-row",
// the number of saved contacts) and, when there are lists, the section "Listor" with one
// ContactListSidebarRow per list in name order. Single selection bound both ways to the
// navigation's selected list (none is "Alla kontakter"). With no contacts and no lists the panel
// "contact-lists-empty" lies over the list and offers "Ny lista". GUI thread only.
namespace kestrelay {

class CampaignStore;
class ContactListSidebarRow;
class RootNavigation;
class SidebarController;

class ContactListsView : public QWidget
{
    Q_OBJECT

public:
    ContactListsView(SidebarController &controller, CampaignStore &store, RootNavigation &navigation,
                     QWidget *parent = nullptr);

    QListWidget &list() const { return *m_list; }
    // The row of the list with the id; nullptr when there is none.
    ContactListSidebarRow *rowOf(const QUuid &listID) const;

private:
    void rebuild();
    void showNavigationSelection();
    void takeListSelection();
    void askToDeleteCurrentList();

    SidebarController &m_controller;
    CampaignStore &m_store;
    RootNavigation &m_navigation;
    QListWidget *m_list = nullptr;
    QWidget *m_empty = nullptr;
    bool m_showingNavigationSelection = false;
};

} // namespace kestrelay
