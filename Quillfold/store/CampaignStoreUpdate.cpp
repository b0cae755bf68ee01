#include "store/CampaignStore.h"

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
    if (index < 0 || changed == campaigns().at(index))
        return;
    m_editor.storeEditedCampaign(index, std::move(changed), SaveTiming::immediate);
}

} // namespace kestrelay
