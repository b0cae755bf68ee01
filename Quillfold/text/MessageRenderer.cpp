#include "text/MessageRenderer.h"

#include "model/Campaign.h"
#include "richtext/RichTextConversion.h"
#include "text/TemplateRendering.h"
#include "text/TokenValues.h"

#include <algorithm>
#include <array>

namespace kestrelay {

namespace {

// Every recipient of a campaign has the same body and, per sender, the same closing: reading the
// RTF and finding its tokens is most of the work of a message and gives the same result each
// time. Each thread keeps its last few prepared texts, so renderMessage stays a pure function
// that shares nothing between threads, and a run over thousands of recipients reads each text
// once per thread.
class PreparedTemplateCache
{
public:
    const PreparedTemplate &preparedFromRTF(const QByteArray &rtf)
    {
        for (const Entry &entry : m_entries) {
            if (entry.rtf.size() == rtf.size() && entry.rtf == rtf)
                return entry.prepared;
        }
        Entry &slot = m_entries[m_next];
        m_next = (m_next + 1) % capacity;
        slot = {rtf, PreparedTemplate::of(attributedStringFromRTF(rtf))};
        return slot.prepared;
    }

private:
    // A body, the closings of a few senders and the variants of a campaign.
    static constexpr std::size_t capacity = 8;
    struct Entry
    {
        QByteArray rtf;
        PreparedTemplate prepared;
    };
    std::array<Entry, capacity> m_entries;
    std::size_t m_next = 0;
};

const PreparedTemplate &preparedFromRTF(const QByteArray &rtf)
{
    thread_local PreparedTemplateCache cache;
    return cache.preparedFromRTF(rtf);
}

struct VariantTemplates
{
    const QString &subject;
    const QByteArray &bodyRTF;
};

// The variant at the index clamped to Campaign::messageVariants(): the campaign's own message,
// then its additional variants. Read in place: messageVariants() copies every variant and looks
// up the main variant's name, once per recipient.
VariantTemplates variantAt(const Campaign &campaign, qint64 index)
{
    const qsizetype additional = campaign.additionalVariants ? campaign.additionalVariants->size() : 0;
    const qint64 clamped = std::clamp<qint64>(index, 0, additional);
    if (clamped == 0)
        return {campaign.subjectTemplate, campaign.bodyRTF};
    const MessageVariant &variant = campaign.additionalVariants->at(clamped - 1);
    return {variant.subjectTemplate, variant.bodyRTF};
}

} // namespace

RenderedMessage renderMessage(const Campaign &campaign, const Recipient &recipient, qint64 variantIndex,
                              const std::optional<QByteArray> &closingRTF)
{
    if (campaign.isResend()) {
        if (const auto stored = campaign.deliveryMessage(recipient.id))
            return {stored->subject, attributedStringFromRTF(stored->bodyRTF), stored->unresolvedTokens};
    }

    const VariantTemplates variant = variantAt(campaign, variantIndex);
    const TokenValues values = tokenValues(recipient);

    const RenderedText subject = renderTemplate(variant.subject, values);
    const RenderedAttributedText body = renderAttributedTemplate(preparedFromRTF(variant.bodyRTF), values);
    std::optional<RenderedAttributedText> closing;
    if (closingRTF)
        closing = renderAttributedTemplate(preparedFromRTF(*closingRTF), values);

    QStringList unresolved = subject.unresolvedKeys + body.unresolvedKeys;
    std::optional<AttributedText> closingText;
    if (closing) {
        unresolved += closing->unresolvedKeys;
        closingText = closing->text;
    }
    return {subject.text, appendingClosing(closingText, body.text, defaultMailFont()), sortedUniqueKeys(unresolved)};
}

} // namespace kestrelay
