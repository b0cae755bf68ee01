#include "store/CampaignStore.h"

#include "foundation/TextRules.h"
#include "store/CampaignContentChange.h"

#include <algorithm>

namespace kestrelay {

namespace {

bool sameValue(const QString &a, const QString &b)
{
    return nfcEqual(a, b);
}

// RTF by its bytes: the writer gives the same bytes for the same text, so an editor that hands
// back an untouched body does not count as an edit.
bool sameValue(const QByteArray &a, const QByteArray &b)
{
    return a == b;
}

// The campaign with the variant's field set to `value`; none when the variant does not exist or
// already holds that value. The main message is addressed by the campaign's own id.
template<typename T>
std::optional<Campaign> withMessageField(const Campaign &campaign, const QUuid &variantID, const T &value,
                                         T Campaign::*mainField, T MessageVariant::*variantField)
{
    Campaign edited = campaign;
    T *field = nullptr;
    if (variantID == campaign.id) {
        field = &(edited.*mainField);
    } else if (edited.additionalVariants) {
        auto &variants = *edited.additionalVariants;
        const auto found =
            std::find_if(variants.begin(), variants.end(), [&](const MessageVariant &v) { return v.id == variantID; });
        if (found != variants.end())
            field = &((*found).*variantField);
    }
    if (!field || sameValue(*field, value))
        return std::nullopt;
    *field = value;
    resetAfterContentChange(edited);
    return edited;
}

} // namespace

// Both change the campaign directly rather than through updateCampaign: they save after the
// typing pause, and the reset runs only when the text really changed.
void CampaignStore::updateSubject(const QString &subject, const QUuid &variantID, const QUuid &campaignID)
{
    const qsizetype index = m_editor.campaignIndex(campaignID);
    if (index < 0)
        return;
    auto edited = withMessageField(campaigns().at(index), variantID, subject, &Campaign::subjectTemplate,
                                   &MessageVariant::subjectTemplate);
    if (edited)
        m_editor.storeEditedCampaign(index, std::move(*edited), SaveTiming::afterTypingPause);
}

void CampaignStore::updateBody(const QByteArray &body, const QUuid &variantID, const QUuid &campaignID)
{
    const qsizetype index = m_editor.campaignIndex(campaignID);
    if (index < 0)
        return;
    auto edited =
        withMessageField(campaigns().at(index), variantID, body, &Campaign::bodyRTF, &MessageVariant::bodyRTF);
    if (edited)
        m_editor.storeEditedCampaign(index, std::move(*edited), SaveTiming::afterTypingPause);
}

} // namespace kestrelay
