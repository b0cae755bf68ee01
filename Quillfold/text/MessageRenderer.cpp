#include "text/MessageRenderer.h"

#include "model/Campaign.h"
#include "richtext/RichTextConversion.h"
#include "text/CompiledMessage.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace kestrelay {

namespace {

bool sameBytes(const QByteArray &a, const QByteArray &b)
{
    return (a.constData() == b.constData() && a.size() == b.size()) || a == b;
}

bool sameText(const QString &a, const QString &b)
{
    return (a.constData() == b.constData() && a.size() == b.size()) || a == b;
}

// Every recipient of a campaign gets the same subject and body and, per sender, the same
// closing: compiling them is most of the work of one message and gives the same result each
// time. Each thread keeps the messages it compiled last, so renderMessage stays a pure function
// that shares nothing between threads, and a run over thousands of recipients compiles each
// variant and closing once per thread. The texts are compared by their data first: a campaign's
// copies share it.
class CompiledMessageCache
{
public:
    const CompiledMessage &compiled(const QString &subject, const QByteArray &bodyRTF,
                                    const std::optional<QByteArray> &closingRTF)
    {
        for (std::size_t i = 0; i < m_entries.size(); ++i) {
            const Entry &entry = m_entries[i];
            if (entry.closing.has_value() == closingRTF.has_value() && sameBytes(entry.body, bodyRTF)
                && sameText(entry.subject, subject) && (!closingRTF || sameBytes(*entry.closing, *closingRTF))) {
                std::rotate(m_entries.begin(), m_entries.begin() + qsizetype(i), m_entries.begin() + qsizetype(i) + 1);
                return *m_entries.front().message;
            }
        }
        if (m_entries.size() == capacity)
            m_entries.pop_back();
        m_entries.insert(
            m_entries.begin(),
            Entry{subject, bodyRTF, closingRTF, std::make_unique<CompiledMessage>(subject, bodyRTF, closingRTF)});
        return *m_entries.front().message;
    }

private:
    // The variants of a campaign with the closings of its senders.
    static constexpr std::size_t capacity = 32;
    struct Entry
    {
        QString subject;
        QByteArray body;
        std::optional<QByteArray> closing;
        std::unique_ptr<CompiledMessage> message;
    };
    // The latest first.
    std::vector<Entry> m_entries;
};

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
    thread_local CompiledMessageCache cache;
    const VariantTemplates variant = variantAt(campaign, variantIndex);
    return cache.compiled(variant.subject, variant.bodyRTF, closingRTF).render(recipient);
}

} // namespace kestrelay
