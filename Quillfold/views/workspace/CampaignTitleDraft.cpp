#include "views/workspace/CampaignTitleDraft.h"

#include "store/CampaignDocument.h"

namespace kestrelay {

CampaignTitleDraft::CampaignTitleDraft(CampaignDocument &document, Clock &clock, QObject *parent)
    : QObject(parent)
    , m_document(document)
    , m_clock(clock)
{
    m_document.addPendingEdits(this, [this] { commit(); });
}

CampaignTitleDraft::~CampaignTitleDraft()
{
    commit();
}

void CampaignTitleDraft::load()
{
    m_storedTitle = m_document.campaign().title;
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
    const Campaign campaign = m_document.campaign();
    if (campaign.id != m_document.campaignID() || campaign.title == m_text)
        return;
    m_storedTitle = m_text;
    m_document.setTitle(m_text);
}

bool CampaignTitleDraft::storedTitleChanged(bool fieldHasFocus)
{
    const Campaign campaign = m_document.campaign();
    // Only a change of the title itself counts: the store announces every change of the
    // campaign, and a draft still waiting for its pause must not fall back to the old title.
    if (campaign.id != m_document.campaignID() || campaign.title == m_storedTitle)
        return false;
    m_storedTitle = campaign.title;
    if (fieldHasFocus || campaign.title == m_text)
        return false;
    m_text = campaign.title;
    m_pending.reset();
    return true;
}

} // namespace kestrelay
