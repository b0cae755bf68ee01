#include "store/CampaignBinding.h"

#include "model/CampaignLanguage.h"
#include "store/CampaignStore.h"

namespace kestrelay {

CampaignBinding::CampaignBinding(CampaignStore *store, const QUuid &campaignID)
    : m_store(store)
    , m_campaignID(campaignID)
{}

Campaign CampaignBinding::value() const
{
    if (m_store)
        return m_store->boundCampaign(m_campaignID);
    // Without the store there are no user defaults to read the style from: the built-in one.
    return Campaign::makeNew(1, CampaignLanguage::defaultCode(CampaignLanguage::preferredLanguages()), MailTextStyle());
}

void CampaignBinding::setValue(const Campaign &newValue) const
{
    if (m_store)
        m_store->writeBoundCampaign(newValue);
}

} // namespace kestrelay
