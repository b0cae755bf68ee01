// The selected campaign, the workspace's binding and the helpers the campaign operations share.

#include "store/CampaignStore.h"

#include "model/CampaignLanguage.h"
#include "store/CampaignBinding.h"
#include "store/CampaignContentChange.h"

namespace kestrelay {

std::optional<Campaign> CampaignStore::selectedCampaign() const
{
    const std::optional<QUuid> selected = selectedCampaignID();
    if (!selected)
        return std::nullopt;
    const qsizetype index = m_editor.campaignIndex(*selected);
    if (index < 0)
        return std::nullopt;
    return campaigns().at(index);
}

void CampaignStore::setSelectedCampaignID(const std::optional<QUuid> &campaignID)
{
    if (campaignID && m_editor.campaignIndex(*campaignID) < 0)
        return;
    if (selectedCampaignID() == campaignID)
        return;
    m_editor.state().selectedCampaignID = campaignID;
    m_editor.commit(StoreChange(StoreChange::Records::selection, StoreChange::Kind::edited,
                                campaignID ? QList<QUuid>{*campaignID} : QList<QUuid>()),
                    SaveTiming::immediate);
}

CampaignBinding CampaignStore::campaignBinding(const QUuid &campaignID)
{
    // Without the store there are no user defaults to read the style from: the built-in one.
    return CampaignBinding(this, campaignID,
                           Campaign::makeNew(1, CampaignLanguage::defaultCode(CampaignLanguage::preferredLanguages()),
                                             MailTextStyle(), m_editor.now(), m_bundle));
}

Campaign CampaignStore::boundCampaign(const QUuid &campaignID) const
{
    const qsizetype index = m_editor.campaignIndex(campaignID);
    if (index >= 0)
        return campaigns().at(index);
    return newCampaign(1, CampaignLanguage::defaultCode(CampaignLanguage::preferredLanguages()));
}

void CampaignStore::writeBoundCampaign(const Campaign &edited)
{
    const qsizetype index = m_editor.campaignIndex(edited.id);
    if (index < 0)
        return;
    // Compared with what is stored now, not with what the screen read: another operation may
    // have changed the campaign in between.
    const Campaign &stored = campaigns().at(index);
    Campaign value = edited;
    if (changesContent(stored, value, CampaignLanguage::defaultCode(CampaignLanguage::preferredLanguages())))
        resetAfterContentChange(value);
    if (value == stored)
        return;
    m_editor.storeEditedCampaign(index, std::move(value), SaveTiming::afterTypingPause);
}

} // namespace kestrelay
