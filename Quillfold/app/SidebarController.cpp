/*
 * Decides what the sidebar's rows offer and carries out their actions, reading the store and the
 * active campaign anew on each call instead of caching either. The campaign actions repeat the
 * check behind their menu item when they run, so a menu left open while a run starts does not act
 * on the campaign that became active. Deleting and resetting stop at a candidate handed to the
 * navigation, while duplicating, adding dropped contacts and making a list go to the store at
 * once.
 */
#include "app/SidebarController.h"

#include "foundation/Localization.h"
#include "foundation/LocalizedFormat.h"
#include "platform/Announcer.h"
#include "store/CampaignStore.h"

#include <QSet>

namespace kestrelay {

SidebarController::SidebarController(Services services, RootNavigation &navigation)
    : m_services(std::move(services))
    , m_navigation(navigation)
{}

SidebarController::CampaignMenu SidebarController::campaignMenu(const Campaign &campaign, bool isActive)
{
    CampaignMenu menu;
    menu.duplicateEnabled = !isActive;
    // An unset flag counts as no starter example, so the reset item stays hidden.
    menu.showsReset = campaign.isStarterExample.value_or(false);
    // Reads showsReset, so it must come after it. A starter example that is scheduled but not
    // active shows the item disabled: showsReset is true, resetEnabled false.
    menu.resetEnabled = menu.showsReset && !isActive && !campaign.isScheduled();
    menu.deleteEnabled = !isActive;
    return menu;
}

SidebarController::CampaignMenu SidebarController::campaignMenu(const Campaign &campaign) const
{
    return campaignMenu(campaign, isActive(campaign.id));
}

bool SidebarController::isActive(const QUuid &campaignID) const
{
    // An empty optional equals no id, so while no campaign is active this is false even for a null
    // id.
    return m_services.activeCampaignID() == campaignID;
}

QList<ContactList> SidebarController::sortedContactLists() const
{
    QList<ContactList> lists = m_services.store.contactRegister().contactLists();
    sortContactListsByName(lists);
    return lists;
}

bool SidebarController::revealsDeleteButton(const QUuid &listID, bool hovered) const
{
    return hovered || m_navigation.selectedContactListID() == listID;
}

bool SidebarController::showsContactListsEmptyState() const
{
    const ContactRegister &contacts = m_services.store.contactRegister();
    return contacts.contacts().isEmpty() && contacts.contactLists().isEmpty();
}

void SidebarController::duplicateCampaign(const QUuid &campaignID)
{
    if (!isActive(campaignID))
        m_services.store.duplicateCampaign(campaignID);
}

void SidebarController::askToDeleteCampaign(const Campaign &campaign)
{
    if (!isActive(campaign.id))
        m_navigation.setDeleteCandidate(campaign);
}

void SidebarController::askToResetExample(const Campaign &campaign)
{
    if (campaignMenu(campaign).resetEnabled)
        m_navigation.setResetExampleCandidate(campaign);
}

void SidebarController::askToDeleteContactList(const ContactList &list)
{
    m_navigation.setContactListDeletionCandidate(list);
}

void SidebarController::addDroppedContacts(const ContactDragPayload &payload, const QUuid &listID)
{
    // The name doubles as proof that the list exists: it stays unset when no id matches, while a
    // list with an empty name still counts as found.
    std::optional<QString> listName;
    for (const ContactList &list : m_services.store.contactRegister().contactLists()) {
        if (list.id == listID) {
            listName = list.name;
            break;
        }
    }
    if (!listName)
        return;
    // The set drops repeated ids before both the call and the count: a payload of A, B, A
    // announces 2.
    const QSet<QUuid> contactIDs(payload.contactIDs.cbegin(), payload.contactIDs.cend());
    m_services.store.contactRegister().addContactsToList(contactIDs, listID);
    m_services.announcer.announce(uiPluralFormat(QT_TRANSLATE_N_NOOP("Kestrelay", "%n kontakter lades till i %@."),
                                                 qint64(contactIDs.size()), {*listName}),
                                  AnnouncementPriority::medium);
}

void SidebarController::createContactListFromSidebar()
{
    const QUuid listID = m_services.store.contactRegister().createContactList();
    m_navigation.setSelectedContactListID(listID);
}

} // namespace kestrelay
