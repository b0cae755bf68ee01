/*
 * Finds the planned recipients whose message would keep tokens without a value, working from lists
 * of token keys instead of rendered text. campaignTokenUsage reads each variant and closing once
 * and gathers their keys; collectDeliveryVariableIssues compiles these lists against the
 * campaign's active senders, then walks the plan and looks up each recipient's values. On a
 * resend, a message stored for the recipient supplies its own unresolved keys and the lists are
 * left aside. Closings meet senders through the normalised address, so both sides must normalise
 * alike.
 */
#include "text/DeliveryVariableIssues.h"

#include "foundation/CancellationToken.h"
#include "foundation/TextRules.h"
#include "model/Campaign.h"
#include "model/CampaignSenderResolver.h"
#include "richtext/RichTextConversion.h"
#include "text/MailMergeTokens.h"
#include "text/RecipientTokenValues.h"
#include "text/TemplateRendering.h"

#include <QVarLengthArray>

#include <algorithm>

namespace kestrelay {

namespace {

// Item 0 is checked too, so work cancelled beforehand throws before it looks at a recipient; an
// empty plan never asks.
constexpr qsizetype cancellationCheckInterval = 32;

// Re-keys the closings by normalised address. Two spellings of one address would otherwise
// leave the choice to the map's order; the one first in code-point order wins, in both ways of
// computing the issues, so that they agree.
template<typename Value, typename Convert>
QHash<QString, Value> byNormalizedSender(const ClosingsBySender &closings, Convert convert)
{
    // The spelling whose closing now stands in `result`, by normalised address. Both tables are
    // written together, so they describe the same winner.
    QHash<QString, QString> chosenSpelling;
    QHash<QString, Value> result;
    for (auto it = closings.constBegin(); it != closings.constEnd(); ++it) {
        const QString address = normalizedEmail(it.key());
        const auto earlier = chosenSpelling.constFind(address);
        // Only a spelling that sorts strictly first replaces the earlier one: of "b" and "B", "B"
        // (U+0042) wins over "b" (U+0062) whichever is met first. The map sorts by UTF-16 unit,
        // which can differ from code-point order when surrogate pairs occur, so keeping the first
        // one met would not be enough.
        if (earlier != chosenSpelling.constEnd() && !codePointLess(it.key(), *earlier))
            continue;
        chosenSpelling.insert(address, it.key());
        result.insert(address, convert(it.value()));
    }
    return result;
}

QString issueName(const Recipient &recipient)
{
    const QString name = trimmed(recipient.name);
    return name.isEmpty() ? recipient.email : name;
}

QStringList tokenKeys(const QString &text)
{
    QStringList keys;
    for (const TokenMatch &match : tokenMatches(text))
        keys.append(match.key);
    return keys;
}

// Token lists made ready for many recipients: each key's source worked out once, each sender's
// closing list found once.
class CompiledTokenLists
{
public:
    CompiledTokenLists(const CampaignTokenUsage &usage, const CampaignSenderResolver &senders)
    {
        for (const QStringList &keys : usage.variantTokens)
            m_variants.append(compiled(keys));
        // A sender without a closing gets an empty list instead of being skipped, which keeps
        // positions in m_closings equal to sender indexes.
        for (qsizetype i = 0; i < senders.activeSenders().size(); ++i)
            m_closings.append(compiled(usage.closingTokens.value(senders.normalizedAddress(i))));
    }

    // The keys of the variant's list and of the sender's closing list (sender -1: none) that have
    // no value for the recipient, as unresolvedTokens gives them.
    QStringList unresolved(const Recipient &recipient, qint64 variantIndex, qsizetype sender) const
    {
        static const QList<Key> none;
        // An index out of range takes the nearest variant: with three variants, -1 reads the first
        // and 7 the third. The empty list is handled apart because std::clamp needs its lower
        // bound not to exceed the upper, here -1.
        const QList<Key> &variant =
            m_variants.isEmpty() ? none : m_variants.at(std::clamp<qint64>(variantIndex, 0, m_variants.size() - 1));
        const QList<Key> &closing = sender >= 0 ? m_closings.at(sender) : none;
        if (variant.isEmpty() && closing.isEmpty())
            return {};
        RecipientTokenValues values(recipient);
        // Per source: 0 not looked at yet, 1 has a value, 2 has none.
        QVarLengthArray<char, 32> known(m_sources.size(), 0);
        QStringList unresolved;
        for (const QList<Key> *keys : {&variant, &closing}) {
            for (const Key &key : *keys) {
                // The state belongs to the source, not to the key: keys that fold alike cost one
                // lookup, yet each written form is reported when there is no value.
                char &state = known[key.source];
                if (state == 0)
                    state = values.value(m_sources.at(key.source)).isEmpty() ? 2 : 1;
                if (state == 2)
                    unresolved.append(key.written);
            }
        }
        return sortedUniqueKeys(unresolved);
    }

private:
    struct Key
    {
        QString written;
        // Index into m_sources.
        qsizetype source;
    };

    // Called while the object is being made. It also extends m_sources, and since entries are only
    // appended, indexes handed out for earlier lists stay valid.
    QList<Key> compiled(const QStringList &keys)
    {
        QList<Key> result;
        result.reserve(keys.size());
        for (const QString &key : keys) {
            TokenKeySource source = TokenKeySource::of(key);
            qsizetype index = 0;
            // A linear search over the distinct sources so far. Keys that fold to a, b, a get the
            // indexes 0, 1, 0 and leave two sources.
            while (index < m_sources.size() && m_sources.at(index).foldedKey != source.foldedKey)
                ++index;
            if (index == m_sources.size())
                m_sources.append(std::move(source));
            result.append({key, index});
        }
        return result;
    }

    // The distinct sources of all variants and closings together; unresolved() sizes its state
    // table by it.
    QList<TokenKeySource> m_sources;
    QList<QList<Key>> m_variants;
    // By position of the active sender.
    QList<QList<Key>> m_closings;
};

} // namespace

// Rendering every message and checking the token lists give the same issues; the lists are read
// once per variant and closing instead of once per recipient.
QList<CampaignDeliveryVariableIssue> deliveryVariableIssues(const Campaign &campaign,
                                                            const QList<CampaignDeliveryPlanItem> &plan,
                                                            const ClosingsBySender &closings)
{
    // The empty function means that nothing can cancel the work; spelling out its type also
    // selects the overload.
    return collectDeliveryVariableIssues(campaign, plan, campaignTokenUsage(campaign, closings),
                                         std::function<bool()>());
}

CampaignTokenUsage campaignTokenUsage(const Campaign &campaign, const ClosingsBySender &closings)
{
    CampaignTokenUsage usage;
    // Bodies are searched as plain text, because RTF control words may stand in the middle of a
    // token.
    for (const MessageVariant &variant : campaign.messageVariants())
        usage.variantTokens.append(tokenKeys(variant.subjectTemplate) + tokenKeys(plainTextFromRTF(variant.bodyRTF)));
    usage.closingTokens = byNormalizedSender<QStringList>(
        closings, [](const QByteArray &rtf) { return tokenKeys(plainTextFromRTF(rtf)); });
    return usage;
}

QList<CampaignDeliveryVariableIssue> collectDeliveryVariableIssues(const Campaign &campaign,
                                                                   const QList<CampaignDeliveryPlanItem> &plan,
                                                                   const CampaignTokenUsage &usage,
                                                                   const std::function<bool()> &isCancelled)
{
    const CampaignSenderResolver senders(campaign);
    // Made from the same `senders` that gives senderIndex below, so that the index found there
    // fits the closing lists.
    const CompiledTokenLists lists(usage, senders);
    const bool resend = campaign.isResend();
    QList<CampaignDeliveryVariableIssue> issues;
    for (qsizetype i = 0; i < plan.size(); ++i) {
        // The function is tested before the call, since calling an empty std::function throws
        // std::bad_function_call.
        if (i % cancellationCheckInterval == 0 && isCancelled && isCancelled())
            throw TaskCancelled();
        const Recipient &recipient = plan.at(i).recipient;

        QStringList unresolved;
        // A resend falls back to the token lists for a recipient who has no stored message. A
        // stored message counts even when its list is empty: the recipient then has no issue.
        const auto stored = resend ? campaign.deliveryMessage(recipient.id) : std::nullopt;
        if (stored)
            unresolved = stored->unresolvedTokens;
        else
            unresolved = lists.unresolved(recipient, plan.at(i).variantIndex, senders.senderIndex(recipient));
        if (!unresolved.isEmpty())
            issues.append({recipient.id, issueName(recipient), unresolved});
    }
    return issues;
}

QList<CampaignDeliveryVariableIssue> collectDeliveryVariableIssues(const Campaign &campaign,
                                                                   const QList<CampaignDeliveryPlanItem> &plan,
                                                                   const CampaignTokenUsage &usage,
                                                                   const CancellationToken &cancellation)
{
    // The lambda holds a reference to the token, which is enough because the call ends before the
    // token can go away.
    return collectDeliveryVariableIssues(campaign, plan, usage, [&] { return cancellation.isCancelled(); });
}

QStringList unresolvedTokens(const QStringList &keys, const Recipient &recipient)
{
    if (keys.isEmpty())
        return {};
    RecipientTokenValues values(recipient);
    QStringList unresolved;
    for (const QString &key : keys) {
        // Each key is worked out and looked up afresh, repeats included; sortedUniqueKeys then
        // drops the duplicates. For many recipients, CompiledTokenLists spares this work.
        if (values.value(TokenKeySource::of(key)).isEmpty())
            unresolved.append(key);
    }
    return sortedUniqueKeys(unresolved);
}

} // namespace kestrelay
