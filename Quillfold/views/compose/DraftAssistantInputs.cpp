/*
 * Picks the language and tokens for a campaign's draft.
 */
#include "views/compose/DraftAssistantInputs.h"

#include "model/Campaign.h"
#include "model/CampaignLanguage.h"
#include "text/MailMergeTokenCatalog.h"

namespace kestrelay {

DraftAssistantInputs DraftAssistantInputs::of(const Campaign &campaign, const QStringList &preferredLanguages)
{
    const QString language = campaign.languageCode.value_or(CampaignLanguage::defaultCode(preferredLanguages));
    // Normalising happens after the fallback, so a stored code and a default code go through the
    // same step.
    return {CampaignLanguage::normalizedCode(language),
            MailMergeTokenCatalog::insertableTokens(campaign.nonBlankCustomFieldNames())};
}

} // namespace kestrelay
