/*
 * Holds the two ways an edit reaches a stored campaign. updateCampaign changes a copy and stores
 * the whole campaign; updateRecipientOutcome edits in place and hands the persistence layer a
 * journal entry about one recipient. Both do nothing for an unknown campaign or when nothing
 * changed.
 */
#include "store/CampaignStore.h"

#include "foundation/UuidText.h"

#include <algorithm>

namespace kestrelay {

void CampaignStore::updateCampaign(const QUuid &id, const std::function<void(Campaign &)> &mutation)
{
    const qsizetype before = m_editor.campaignIndex(id);
    if (before < 0)
        return;
    Campaign changed = campaigns().at(before);
    mutation(changed);
    // Found again: a mutation that calls back into the store may have moved or removed it.
    const qsizetype index = m_editor.campaignIndex(id);
    // An edit that leaves the campaign equal is dropped here, so mutations may assign values
    // without checking them first.
    if (index < 0 || changed == campaigns().at(index))
        return;
    m_editor.storeEditedCampaign(index, std::move(changed), SaveTiming::immediate);
}

void CampaignStore::updateRecipientOutcome(const QUuid &campaignID, const QUuid &recipientID,
                                           const std::function<bool(Campaign &)> &mutation)
{
    const qsizetype index = m_editor.campaignIndex(campaignID);
    if (index < 0)
        return;
    // Taken before the edit, which happens in place and leaves no old log to compare with.
    const qsizetype loggedBefore = campaigns().at(index).deliveryLog.value_or(QList<DeliveryLogEntry>()).size();
    if (!m_editor.editCampaignInPlace(index, mutation))
        return;
    // Must come before the entry is filled, since the entry copies updatedAt.
    m_editor.stampEditedCampaign(index);
    const Campaign &campaign = campaigns().at(index);
    const auto recipient = std::find_if(campaign.recipients.cbegin(), campaign.recipients.cend(),
                                        [&](const Recipient &r) { return r.id == recipientID; });
    if (recipient == campaign.recipients.cend()) {
        // Not an outcome of one recipient after all: saved whole, as any edit.
        m_editor.commit(StoreChange(StoreChange::Records::campaigns, StoreChange::Kind::edited, {campaignID}),
                        SaveTiming::immediate);
        return;
    }
    OutcomeJournalEntry entry;
    entry.campaignID = campaignID;
    entry.updatedAt = campaign.updatedAt;
    entry.recipient = *recipient;
    // Tells a campaign without a message map from one whose map has nothing for this recipient.
    entry.hasDeliveryMessages = campaign.deliveryMessages.has_value();
    if (campaign.deliveryMessages) {
        const auto kept = campaign.deliveryMessages->constFind(uuidText(recipientID));
        if (kept != campaign.deliveryMessages->constEnd())
            entry.deliveryMessage = *kept;
    }
    // Relies on new log entries being appended: a log that grew from 5 to 7 gives mid(5), the last
    // two.
    if (campaign.deliveryLog && campaign.deliveryLog->size() > loggedBefore)
        entry.addedLogEntries = campaign.deliveryLog->mid(loggedBefore);
    m_persistence.saveOutcome(std::move(entry));
    m_editor.announce(StoreChange::recipientOutcomes(campaignID));
}

} // namespace kestrelay
