/*
 * Changes a campaign's message texts, additional variants and delivery log in place. The main
 * message lives in the campaign's own fields and the others in an optional list, so the setters
 * compare an id with the campaign's own before searching that list. Both setters share one
 * template, which leaves the reset after a change to its caller. Adding and removing work on a
 * copy of the list, store it back and then call resetAfterContentChange.
 */
#include "store/CampaignMessageEdits.h"

#include "foundation/TextRules.h"
#include "model/Campaign.h"
#include "store/CampaignContentChange.h"

#include <algorithm>

namespace kestrelay {

namespace {

// A composed "é" and an "e" with a combining accent count as the same subject, so retyping one as
// the other reports no change.
bool sameValue(const QString &a, const QString &b)
{
    return nfcEqual(a, b);
}

bool sameValue(const QByteArray &a, const QByteArray &b)
{
    return a == b;
}

template<typename T>
bool setMessageField(Campaign &campaign, const QUuid &variantID, const T &value, T Campaign::*mainField,
                     T MessageVariant::*variantField)
{
    // Stays null when the id matches nothing or there is no list; the check below then returns
    // before the pointer is used.
    T *field = nullptr;
    if (variantID == campaign.id) {
        field = &(campaign.*mainField);
    } else if (campaign.additionalVariants) {
        // A reference, so that the pointer taken below leads into the campaign's own list; with a
        // copy the write would be lost.
        auto &variants = *campaign.additionalVariants;
        const auto found =
            std::find_if(variants.begin(), variants.end(), [&](const MessageVariant &v) { return v.id == variantID; });
        if (found != variants.end())
            field = &((*found).*variantField);
    }
    if (!field || sameValue(*field, value))
        return false;
    *field = value;
    return true;
}

} // namespace

bool setVariantSubject(Campaign &campaign, const QUuid &variantID, const QString &subject)
{
    return setMessageField(campaign, variantID, subject, &Campaign::subjectTemplate, &MessageVariant::subjectTemplate);
}

bool setVariantBody(Campaign &campaign, const QUuid &variantID, const QByteArray &bodyRTF)
{
    return setMessageField(campaign, variantID, bodyRTF, &Campaign::bodyRTF, &MessageVariant::bodyRTF);
}

void addVariant(Campaign &campaign, const std::optional<QUuid> &sourceVariantID)
{
    // Kept in a local because `source` points into it until the texts are copied. It must hold at
    // least the main message, as `source` is dereferenced whatever id was given.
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

    // Takes the subject and body from the source but not its id, since setters and removal find a
    // variant by id.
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
