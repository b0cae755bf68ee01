#include "store/CampaignStore.h"

#include "platform/Clock.h"

#include <algorithm>

namespace kestrelay {

void CampaignStore::updateCampaign(const QUuid &id, const std::function<void(Campaign &)> &mutation)
{
    auto &campaigns = m_state.campaigns;
    const auto found = std::find_if(campaigns.cbegin(), campaigns.cend(),
                                    [&](const Campaign &campaign) { return campaign.id == id; });
    if (found == campaigns.cend())
        return;
    const qsizetype index = found - campaigns.cbegin();
    Campaign changed = *found;
    mutation(changed);
    if (changed == campaigns.at(index))
        return;
    changed.updatedAt = m_clock.now();
    campaigns[index] = std::move(changed);
    emit campaignsChanged();
    scheduleSave(SaveTiming::immediate);
}

} // namespace kestrelay
