#include "views/workspace/CampaignTitleDraft.h"

namespace kestrelay {

CampaignTitleDraft::CampaignTitleDraft(CampaignBinding binding, Clock &clock, QObject *parent)
    : QObject(parent)
    , m_binding(std::move(binding))
    , m_clock(clock)
{}

CampaignTitleDraft::~CampaignTitleDraft()
{
    commit();
}

void CampaignTitleDraft::load()
{
    m_storedTitle = m_binding.value().title;
    m_text = m_storedTitle;
}

void CampaignTitleDraft::edit(const QString &text)
{
    m_text = text;
    // Replacing the alarm cancels the one armed by the previous keystroke.
    m_pending = m_clock.callAfter(commitDelayMilliseconds, this, [this] { commit(); });
}

void CampaignTitleDraft::commit()
{
    m_pending.reset();
    // Read and written in one call, so nothing stored meanwhile is written over.
    Campaign campaign = m_binding.value();
    if (campaign.id != m_binding.campaignID() || campaign.title == m_text)
        return;
    campaign.title = m_text;
    m_storedTitle = m_text;
    m_binding.setValue(campaign);
}

bool CampaignTitleDraft::storedTitleChanged(bool fieldHasFocus)
{
    const Campaign campaign = m_binding.value();
    // Only a change of the title itself counts: the store announces every change of the
    // campaign, and a draft still waiting for its pause must not fall back to the old title.
    if (campaign.id != m_binding.campaignID() || campaign.title == m_storedTitle)
        return false;
    m_storedTitle = campaign.title;
    if (fieldHasFocus || campaign.title == m_text)
        return false;
    m_text = campaign.title;
    m_pending.reset();
    return true;
}

} // namespace kestrelay
