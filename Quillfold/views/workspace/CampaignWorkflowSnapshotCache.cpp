#include "views/workspace/CampaignWorkflowSnapshotCache.h"

namespace kestrelay {

CampaignWorkflowSnapshot CampaignWorkflowSnapshotCache::snapshotOr(const Campaign &campaign) const
{
    return m_snapshot ? *m_snapshot : campaign.workflowSnapshot();
}

const CampaignWorkflowSnapshot &CampaignWorkflowSnapshotCache::rebuild(const Campaign &campaign)
{
    store(campaign, CampaignWorkflowInput::from(campaign));
    return *m_snapshot;
}

bool CampaignWorkflowSnapshotCache::update(const Campaign &campaign)
{
    CampaignWorkflowInput input = CampaignWorkflowInput::from(campaign);
    if (m_input == input)
        return false;
    store(campaign, std::move(input));
    return true;
}

void CampaignWorkflowSnapshotCache::store(const Campaign &campaign, CampaignWorkflowInput input)
{
    m_snapshot = campaign.workflowSnapshot();
    // The snapshot now answers to this input, so a later update with the same input keeps it.
    m_input = std::move(input);
}

} // namespace kestrelay
