#include "store/CampaignContentChange.h"

#include "model/Campaign.h"

using namespace Qt::StringLiterals;

namespace kestrelay {

void resetAfterContentChange(Campaign &campaign)
{
    if (campaign.schedule) {
        campaign.schedule->state = CampaignScheduleState::needsAttention;
        // Stored as written, in Swedish: it is part of the stored campaign, not a UI text.
        campaign.schedule->issueMessage =
            u"Utskicket ändrades efter schemaläggningen. Avboka och granska det igen."_s;
    }
    campaign.testSentAt.reset();
    campaign.senderTestDates = QMap<QString, Timestamp>();
    if (campaign.status != CampaignStatus::running && campaign.status != CampaignStatus::paused)
        campaign.status = CampaignStatus::draft;
}

} // namespace kestrelay
