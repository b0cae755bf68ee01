/*
 * Gathers what a review preview depends on into one value and compares two such values.
 * makeReviewPreviewInput reads the active senders and the campaign language first, because its
 * last loop needs both to choose which closings to keep. reviewCampaignLanguage supplies that
 * language. The equality operators compare recipient text through nfcEqual and leave variants,
 * senders and closings to those types' own operators.
 */
#include "views/review/ReviewPreviewInput.h"

#include "foundation/TextRules.h"
#include "model/Campaign.h"
#include "model/RecordEquality.h"

#include <QSet>

namespace kestrelay {

bool ReviewPreviewInput::RecipientInput::operator==(const RecipientInput &other) const
{
    // An é stored as one code point equals an e followed by a combining accent, so a change of
    // form alone counts as no change.
    return id == other.id && nfcEqual(name, other.name) && nfcEqual(email, other.email)
        && nfcEqual(company, other.company) && nfcEqual(fields, other.fields)
        && nfcEqual(preferredSenderAddress, other.preferredSenderAddress) && status == other.status;
}

bool ReviewPreviewInput::operator==(const ReviewPreviewInput &other) const
{
    // A field left out here could change without the preview being computed again. Lists compare
    // in order, so moving a recipient counts as a change.
    return recipients == other.recipients && variants == other.variants && activeSenders == other.activeSenders
        && nfcEqual(senderAssignments, other.senderAssignments) && maximumPerRun == other.maximumPerRun
        && languageCode == other.languageCode && senderClosings == other.senderClosings;
}

QString reviewCampaignLanguage(const Campaign &campaign, const QStringList &preferredLanguages)
{
    if (campaign.languageCode)
        return CampaignLanguage::normalizedCode(*campaign.languageCode);
    return CampaignLanguage::normalizedCode(CampaignLanguage::defaultCode(preferredLanguages));
}

ReviewPreviewInput makeReviewPreviewInput(const Campaign &campaign, const QList<SenderLocalizedClosing> &senderClosings)
{
    ReviewPreviewInput input;
    input.activeSenders = campaign.activeSenders();
    QSet<QString> activeAddresses;
    for (const CampaignSender &sender : std::as_const(input.activeSenders))
        activeAddresses.insert(normalizedEmail(sender.address));
    input.languageCode = reviewCampaignLanguage(campaign);

    input.recipients.reserve(campaign.recipients.size());
    for (const Recipient &recipient : campaign.recipients) {
        input.recipients.append({recipient.id, recipient.name, recipient.email, recipient.company, recipient.fields,
                                 recipient.normalizedPreferredSenderAddress(), recipient.status});
    }
    input.variants = campaign.messageVariants();
    input.senderAssignments = campaign.recipientSenderAssignments.value_or(SenderAssignments());
    input.maximumPerRun = campaign.settings.maximumPerRun;

    for (const SenderLocalizedClosing &closing : senderClosings) {
        // Both sides are normalised, so an address or language code that differs only in form
        // still matches.
        if (activeAddresses.contains(normalizedEmail(closing.senderAddress))
            && CampaignLanguage::normalizedCode(closing.languageCode) == input.languageCode)
            input.senderClosings.append(closing);
    }
    return input;
}

} // namespace kestrelay
