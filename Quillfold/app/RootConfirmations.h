#pragma once

#include "app/RootNavigation.h"
#include "contacts/ContactList.h"
#include "model/Campaign.h"

#include <QString>
#include <QUuid>

#include <functional>
#include <optional>

// The three destructive changes the main window confirms first: deleting a campaign, deleting a
// contact list and resetting the starter example. Gives each alert its message and carries out a
// confirmed change; the alerts themselves are ConfirmationAlerts'. Widget-free, GUI thread only.
//
// A confirmed campaign change reads the campaign again from the store instead of trusting the
// copy in the slot: the alert is not modal to the timers, so a scheduled start may have begun the
// campaign's run meanwhile (then nothing happens), or its schedule may have changed (then the
// reminder of the stored schedule is the one removed).
namespace kestrelay {

class CampaignStore;
class NotificationCenter;

class RootConfirmations
{
public:
    struct Services
    {
        CampaignStore &store;
        NotificationCenter &notifications;
        // The campaign of the run in progress (paused runs included); none while the engine is idle.
        std::function<std::optional<QUuid>()> activeCampaignID;
    };

    RootConfirmations(Services services, RootNavigation &navigation);

    // “title” followed by the ending for a scheduled or an unscheduled campaign.
    static QString campaignDeletionMessage(const Campaign &campaign);
    // The contact library's text for deleting a list: “name” and what happens to its contacts.
    static QString contactListDeletionMessage(const ContactList &list);
    static QString resetExampleMessage();

    // Removes the pending start reminder of the stored schedule, then deletes the campaign (the
    // store selects another, or makes a new one after the last).
    void confirmDeleteCampaign(const Campaign &candidate);
    // Deletes the list; a chosen list is no longer chosen. Empties the slot.
    void confirmDeleteContactList(const ContactList &candidate);
    // Removes the pending start reminder, then rebuilds the example in place. Empties the slot.
    void confirmResetStarterCampaign(const Campaign &candidate);

private:
    // The stored campaign, unless it is gone or is being sent now.
    std::optional<Campaign> changeableCampaign(const QUuid &campaignID) const;
    void removeStartReminder(const Campaign &campaign);

    Services m_services;
    RootNavigation &m_navigation;
};

} // namespace kestrelay
