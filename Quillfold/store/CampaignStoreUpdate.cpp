#include "store/CampaignStore.h"

namespace kestrelay {

void CampaignStore::updateCampaign(const QUuid &id, const std::function<void(Campaign &)> &mutation)
{
    const qsizetype before = campaignIndex(id);
    if (before < 0)
        return;
    Campaign changed = m_state.campaigns.at(before);
    mutation(changed);
    // Found again: a mutation that calls back into the store may have moved or removed it.
    const qsizetype index = campaignIndex(id);
    if (index < 0 || changed == m_state.campaigns.at(index))
        return;
    storeEditedCampaign(index, std::move(changed), SaveTiming::immediate);
}

} // namespace kestrelay
