#include "store/CampaignStore.h"

#include "store/CampaignContentChange.h"
#include "store/CampaignMessageEdits.h"

namespace kestrelay {

// Both change the campaign directly rather than through updateCampaign: they save after the
// typing pause, and the reset runs only when the text really changed.
void CampaignStore::updateSubject(const QString &subject, const QUuid &variantID, const QUuid &campaignID)
{
    const qsizetype index = m_editor.campaignIndex(campaignID);
    if (index < 0)
        return;
    Campaign edited = campaigns().at(index);
    if (!setVariantSubject(edited, variantID, subject))
        return;
    resetAfterContentChange(edited);
    m_editor.storeEditedCampaign(index, std::move(edited), SaveTiming::afterTypingPause);
}

void CampaignStore::updateBody(const QByteArray &body, const QUuid &variantID, const QUuid &campaignID)
{
    const qsizetype index = m_editor.campaignIndex(campaignID);
    if (index < 0)
        return;
    Campaign edited = campaigns().at(index);
    if (!setVariantBody(edited, variantID, body))
        return;
    resetAfterContentChange(edited);
    m_editor.storeEditedCampaign(index, std::move(edited), SaveTiming::afterTypingPause);
}

} // namespace kestrelay
