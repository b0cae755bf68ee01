#include "store/CampaignContentChange.h"

#include "foundation/TextRules.h"
#include "model/Campaign.h"
#include "model/CampaignLanguage.h"

using namespace Qt::StringLiterals;

namespace kestrelay {

void resetAfterContentChange(Campaign &campaign)
{
    if (campaign.schedule) {
        campaign.schedule->state = CampaignScheduleState::needsAttention;
        // Stored as written, in Swedish: it is part of the stored campaign, not a UI text.
        campaign.schedule->issueMessage = u"Utskicket ändrades efter schemaläggningen. Avboka och granska det igen."_s;
    }
    campaign.testSentAt.reset();
    campaign.senderTestDates = QMap<QString, Timestamp>();
    if (campaign.status != CampaignStatus::running && campaign.status != CampaignStatus::paused)
        campaign.status = CampaignStatus::draft;
}

bool changesContent(const Campaign &stored, const Campaign &edited, const QString &defaultLanguageCode)
{
    const auto effectiveLanguage = [&](const Campaign &campaign) {
        return CampaignLanguage::normalizedCode(campaign.languageCode.value_or(defaultLanguageCode));
    };
    // Absent variants differ from an empty list: the user made the list, even if nothing is in it.
    return !nfcEqual(stored.senderAddress, edited.senderAddress)
        || !nfcEqual(stored.subjectTemplate, edited.subjectTemplate) || stored.bodyRTF != edited.bodyRTF
        || stored.additionalVariants != edited.additionalVariants || stored.attachments != edited.attachments
        || effectiveLanguage(stored) != effectiveLanguage(edited);
}

} // namespace kestrelay
