/*
 * Derives a campaign's status from its test mails, or sets status, step and schedule together; a
 * flagged schedule goes through the same function as a plain one.
 */
#include "store/CampaignRunState.h"

#include "model/Campaign.h"

namespace kestrelay {

CampaignStatus statusByTestRule(const Campaign &campaign)
{
    const bool testRequired = campaign.requiresTestEmailBeforeSending.value_or(true);
    // The condition groups as (required and not all tested), so a campaign that needs no test is
    // ready whatever was sent.
    return testRequired && !campaign.hasTestedAllSenders() ? CampaignStatus::draft : CampaignStatus::ready;
}

void applySchedule(Campaign &campaign, const CampaignSchedule &schedule)
{
    campaign.schedule = schedule;
    campaign.status = CampaignStatus::scheduled;
    campaign.step = CampaignStep::send;
}

void applyScheduleNeedsAttention(Campaign &campaign, const CampaignSchedule &schedule, const QString &message)
{
    CampaignSchedule flagged = schedule;
    flagged.state = CampaignScheduleState::needsAttention;
    flagged.issueMessage = message;
    applySchedule(campaign, flagged);
}

} // namespace kestrelay
