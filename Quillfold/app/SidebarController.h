#pragma once

#include "app/RootNavigation.h"
#include "contacts/ContactDragPayload.h"
#include "contacts/ContactList.h"
#include "model/Campaign.h"

#include <QList>
#include <QString>
#include <QUuid>

#include <functional>
#include <optional>

// What the sidebar's lists decide and do, without widgets: which items a campaign's context menu
// offers and enables, the order of the contact lists, when a list row shows its delete button,
// and the actions of the rows (choosing, asking for a confirmation, adding dropped contacts,
// making a list). Deleting and resetting only fill a slot of the navigation; the confirmations
// ask the user. GUI thread only.
namespace kestrelay {

class Announcer;
class CampaignStore;

class SidebarController
{
public:
    struct Services
    {
        CampaignStore &store;
        Announcer &announcer;
        // The campaign of the run in progress (paused runs included); none while the engine is idle.
        std::function<std::optional<QUuid>()> activeCampaignID;
    };

    // A campaign row's context menu: "Duplicera", "Återställ exempel" (only on the starter
    // example), a separator, "Radera".
    struct CampaignMenu
    {
        bool duplicateEnabled = false;
        bool showsReset = false;
        bool resetEnabled = false;
        bool deleteEnabled = false;
    };

    SidebarController(Services services, RootNavigation &navigation);

    // The active campaign can be neither duplicated, reset nor deleted; a scheduled example
    // cannot be reset.
    static CampaignMenu campaignMenu(const Campaign &campaign, bool isActive);
    CampaignMenu campaignMenu(const Campaign &campaign) const;
    bool isActive(const QUuid &campaignID) const;

    // The store's lists in the sidebar's order.
    QList<ContactList> sortedContactLists() const;
    // Only while hovered or chosen can a list row's delete button be seen and pressed.
    bool revealsDeleteButton(const QUuid &listID, bool hovered) const;
    // No saved contacts and no lists: the panel with "Ny lista" covers the list.
    bool showsContactListsEmptyState() const;

    void duplicateCampaign(const QUuid &campaignID);
    void askToDeleteCampaign(const Campaign &campaign);
    void askToResetExample(const Campaign &campaign);
    void askToDeleteContactList(const ContactList &list);

    // Adds each distinct dropped contact the register has and the list lacks, then announces the
    // number of distinct contacts dropped (not the number added) with the list's name. A list
    // that no longer exists gets nothing and nothing is announced.
    void addDroppedContacts(const ContactDragPayload &payload, const QUuid &listID);
    // A new empty list with the default name, chosen at once.
    void createContactListFromSidebar();

private:
    Services m_services;
    RootNavigation &m_navigation;
};

} // namespace kestrelay
