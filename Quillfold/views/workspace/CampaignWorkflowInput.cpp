/*
 * Extracts the fields a workflow snapshot depends on, with preferred sender addresses normalised
 * so that a change of letter case or outer white space alone compares equal.
 */
#include "views/workspace/CampaignWorkflowInput.h"

namespace kestrelay {

CampaignWorkflowInput CampaignWorkflowInput::from(const Campaign &campaign)
{
    CampaignWorkflowInput input;
    input.variants = campaign.messageVariants();
    input.activeSenders = campaign.activeSenders();
    input.recipients.reserve(campaign.recipients.size());
    for (const Recipient &recipient : campaign.recipients)
        input.recipients.append({recipient.status, recipient.normalizedPreferredSenderAddress()});
    return input;
}

} // namespace kestrelay
