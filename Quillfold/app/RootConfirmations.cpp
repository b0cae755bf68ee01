/*
 * Builds the alert texts for the three destructive changes and carries out the confirmed ones.
 * Both campaign changes pass through one lookup by id, which yields nothing when the campaign is
 * gone or its run is in progress; the candidate passed in supplies only its id. The list and reset
 * paths also empty their slot in the navigation.
 */
#include "app/RootConfirmations.h"

#include "foundation/Localization.h"
#include "foundation/LocalizedFormat.h"
#include "foundation/OutsideText.h"
#include "foundation/UuidText.h"
#include "platform/NotificationCenter.h"
#include "store/CampaignStore.h"

namespace kestrelay {

RootConfirmations::RootConfirmations(Services services, RootNavigation &navigation)
    : m_services(std::move(services))
    , m_navigation(navigation)
{}

QString RootConfirmations::campaignDeletionMessage(const Campaign &campaign)
{
    if (campaign.isScheduled())
        return uiFormat(
            QT_TRANSLATE_NOOP("Kestrelay",
                              "“%@” och dess schemalagda start tas bort. Skickade mejl finns kvar i Apple Mail."),
            {outsideText(campaign.title)});
    return uiFormat(
        QT_TRANSLATE_NOOP("Kestrelay", "“%@” och dess lokala historik raderas. Skickade mejl finns kvar i Apple Mail."),
        {outsideText(campaign.title)});
}

QString RootConfirmations::contactListDeletionMessage(const ContactList &list)
{
    return uiFormat(QT_TRANSLATE_NOOP("Kestrelay", "“%@” raderas. Kontakterna finns kvar under Alla kontakter."),
                    {outsideText(list.name)});
}

QString RootConfirmations::resetExampleMessage()
{
    return uiText(
        QT_TRANSLATE_NOOP("Kestrelay", "Text, mottagare och egna fält återgår till det ursprungliga säkra exemplet."));
}

void RootConfirmations::confirmDeleteCampaign(const Campaign &candidate)
{
    const std::optional<Campaign> campaign = changeableCampaign(candidate.id);
    if (!campaign)
        return;
    removeStartReminder(*campaign);
    // The id comes from the local copy, so it stays valid while the store removes its own record.
    m_services.store.deleteCampaign(campaign->id);
}

void RootConfirmations::confirmDeleteContactList(const ContactList &candidate)
{
    m_services.store.contactRegister().deleteContactList(candidate.id);
    if (m_navigation.selectedContactListID() == candidate.id)
        m_navigation.setSelectedContactListID(std::nullopt);
    // Emptied last: the candidate may be a reference into this very slot, and emptying it would
    // end that object's life while its id is still needed.
    m_navigation.setContactListDeletionCandidate(std::nullopt);
}

void RootConfirmations::confirmResetStarterCampaign(const Campaign &candidate)
{
    if (const std::optional<Campaign> campaign = changeableCampaign(candidate.id)) {
        removeStartReminder(*campaign);
        m_services.store.resetStarterCampaign(campaign->id);
    }
    // Runs even when nothing was reset, so a campaign that is gone or being sent does not leave
    // the slot filled.
    m_navigation.setResetExampleCandidate(std::nullopt);
}

std::optional<Campaign> RootConfirmations::changeableCampaign(const QUuid &campaignID) const
{
    // With an idle engine the optional is empty and equals no id, so the lookup goes on.
    if (m_services.activeCampaignID() == campaignID)
        return std::nullopt;
    for (const Campaign &campaign : m_services.store.campaigns()) {
        if (campaign.id == campaignID)
            return campaign;
    }
    return std::nullopt;
}

void RootConfirmations::removeStartReminder(const Campaign &campaign)
{
    // The schedule coordinator registers the reminder under the schedule's id in upper case.
    if (campaign.schedule)
        m_services.notifications.removePending({uuidText(campaign.schedule->id)});
}

} // namespace kestrelay
