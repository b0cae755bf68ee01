// The selected campaign, the workspace's binding and the helpers the campaign operations share.

#include "store/CampaignStore.h"

#include "model/CampaignLanguage.h"
#include "platform/Clock.h"
#include "store/CampaignBinding.h"
#include "store/CampaignContentChange.h"

#include <algorithm>

namespace kestrelay {

qsizetype CampaignStore::campaignIndex(const QUuid &campaignID) const
{
    const auto &campaigns = m_state.campaigns;
    const auto found = std::find_if(campaigns.cbegin(), campaigns.cend(),
                                    [&](const Campaign &campaign) { return campaign.id == campaignID; });
    return found == campaigns.cend() ? -1 : found - campaigns.cbegin();
}

void CampaignStore::storeEditedCampaign(qsizetype index, Campaign edited, SaveTiming timing)
{
    edited.updatedAt = m_clock.now();
    m_state.campaigns[index] = std::move(edited);
    // Asked for before the announcement: a slot that changes the store again asks for its own
    // save, which then replaces this one instead of being replaced by it.
    scheduleSave(timing);
    emit campaignsChanged();
}

std::optional<Campaign> CampaignStore::selectedCampaign() const
{
    if (!m_state.selectedCampaignID)
        return std::nullopt;
    const qsizetype index = campaignIndex(*m_state.selectedCampaignID);
    if (index < 0)
        return std::nullopt;
    return m_state.campaigns.at(index);
}

CampaignBinding CampaignStore::campaignBinding(const QUuid &campaignID)
{
    return CampaignBinding(this, campaignID);
}

Campaign CampaignStore::boundCampaign(const QUuid &campaignID) const
{
    const qsizetype index = campaignIndex(campaignID);
    if (index >= 0)
        return m_state.campaigns.at(index);
    return Campaign::makeNew(1, CampaignLanguage::defaultCode(CampaignLanguage::preferredLanguages()),
                             MailTextStyle::defaultStyle(*m_userDefaults));
}

void CampaignStore::writeBoundCampaign(const Campaign &edited)
{
    const qsizetype index = campaignIndex(edited.id);
    if (index < 0)
        return;
    // Compared with what is stored now, not with what the screen read: another operation may
    // have changed the campaign in between.
    const Campaign &stored = m_state.campaigns.at(index);
    Campaign value = edited;
    if (changesContent(stored, value, CampaignLanguage::defaultCode(CampaignLanguage::preferredLanguages())))
        resetAfterContentChange(value);
    if (value == stored)
        return;
    storeEditedCampaign(index, std::move(value), SaveTiming::afterTypingPause);
}

} // namespace kestrelay
