#include "store/CampaignMessageEdits.h"

#include "model/Campaign.h"
#include "store/CampaignContentChange.h"

#include <algorithm>

namespace kestrelay {

void addVariant(Campaign &campaign, const std::optional<QUuid> &sourceVariantID)
{
    const QList<MessageVariant> variants = campaign.messageVariants();
    auto source = variants.cbegin(); // the main message
    if (sourceVariantID) {
        const auto found = std::find_if(variants.cbegin(), variants.cend(),
                                        [&](const MessageVariant &v) { return v.id == *sourceVariantID; });
        if (found != variants.cend())
            source = found;
    }

    QList<MessageVariant> additional = campaign.additionalVariants.value_or(QList<MessageVariant>());
    QStringList takenNames;
    for (const MessageVariant &variant : std::as_const(additional))
        takenNames.append(variant.name);

    MessageVariant added;
    added.name = nextVariantName(takenNames);
    added.subjectTemplate = source->subjectTemplate;
    added.bodyRTF = source->bodyRTF;
    additional.append(added);
    campaign.additionalVariants = additional;
    resetAfterContentChange(campaign);
}

void removeVariant(Campaign &campaign, const QUuid &variantID)
{
    QList<MessageVariant> kept = campaign.additionalVariants.value_or(QList<MessageVariant>());
    kept.removeIf([&](const MessageVariant &variant) { return variant.id == variantID; });
    campaign.additionalVariants = kept;
    resetAfterContentChange(campaign);
}

void appendDeliveryLogEntry(Campaign &campaign, const DeliveryLogEntry &entry)
{
    if (!campaign.deliveryLog)
        campaign.deliveryLog.emplace();
    campaign.deliveryLog->append(entry);
}

} // namespace kestrelay
