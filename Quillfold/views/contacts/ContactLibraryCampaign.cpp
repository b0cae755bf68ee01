#include "views/contacts/ContactLibraryModel.h"

#include "foundation/Localization.h"
#include "store/CampaignStore.h"

// Picking a saved list as the campaign's recipients, from the campaign selection bar.

namespace kestrelay {

bool ContactLibraryModel::canApplyList(const ContactList &list) const
{
    return !list.contactIDs.isEmpty() && !m_inputs.isCampaignLocked;
}

void ContactLibraryModel::useList(const ContactList &list)
{
    if (campaignHasRealRecipients()) {
        m_replacementCandidate = list;
        emit alertsChanged();
        return;
    }
    applyList(list, true);
}

void ContactLibraryModel::applyList(const ContactList &list, bool replace)
{
    if (!m_inputs.campaignID)
        return;
    // The store takes no list into a campaign that is sending (its recipients are being handed
    // over one by one). The run may have started while the question was open: say so and stay,
    // rather than go back to the campaigns as if the list had been used.
    if (const std::optional<Campaign> target = campaign(); target && target->status == CampaignStatus::running) {
        cancelReplacement();
        m_listUseError = uiText(QT_TRANSLATE_NOOP(
            "Kestrelay", "Utskicket skickas just nu, så dess mottagare kan inte ändras. Försök igen när det är pausat."));
        emit alertsChanged();
        return;
    }
    const ImportSummary summary =
        m_inputs.store.contactRegister().applyContactList(list.id, *m_inputs.campaignID, replace);
    cancelReplacement();
    if (m_inputs.applied)
        m_inputs.applied(summary);
    if (m_inputs.done)
        m_inputs.done();
}

void ContactLibraryModel::clearListUseError()
{
    if (!m_listUseError)
        return;
    m_listUseError.reset();
    emit alertsChanged();
}

void ContactLibraryModel::cancelReplacement()
{
    if (!m_replacementCandidate)
        return;
    m_replacementCandidate.reset();
    emit alertsChanged();
}

void ContactLibraryModel::addCampaignRecipientsToList(const QUuid &listID)
{
    if (m_inputs.campaignID)
        m_inputs.store.contactRegister().addCampaignRecipientsToList(*m_inputs.campaignID, listID);
}

} // namespace kestrelay
