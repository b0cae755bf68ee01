/*
 * Forwards reads and writes of one campaign to a weakly held store; when that is destroyed, reads
 * return the fallback and writes do nothing.
 */
#include "store/CampaignBinding.h"

#include "store/CampaignStore.h"

namespace kestrelay {

CampaignBinding::CampaignBinding(CampaignStore *store, const QUuid &campaignID, Campaign fallback)
    : m_store(store)
    , m_campaignID(campaignID)
    , m_fallback(std::move(fallback))
{}

Campaign CampaignBinding::value() const
{
    if (m_store)
        return m_store->boundCampaign(m_campaignID);
    return m_fallback;
}

void CampaignBinding::setValue(const Campaign &newValue) const
{
    // The target is newValue's own id; m_campaignID is not checked here.
    if (m_store)
        m_store->writeBoundCampaign(newValue);
}

} // namespace kestrelay
