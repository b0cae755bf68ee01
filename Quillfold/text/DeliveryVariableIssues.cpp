#include "text/DeliveryVariableIssues.h"

#include "foundation/CancellationToken.h"
#include "foundation/TextRules.h"
#include "model/Campaign.h"
#include "richtext/RichTextConversion.h"
#include "text/MailMergeTokens.h"
#include "text/MessageRenderer.h"
#include "text/TemplateRendering.h"
#include "text/TokenValues.h"

#include <algorithm>

namespace kestrelay {

namespace {

constexpr qsizetype cancellationCheckInterval = 32;

// Re-keys the closings by normalised address. Two spellings of one address would otherwise
// leave the choice to the map's order; the one first in code-point order wins, in both ways of
// computing the issues, so that they agree.
template<typename Value, typename Convert>
QHash<QString, Value> byNormalizedSender(const ClosingsBySender &closings, Convert convert)
{
    QHash<QString, QString> chosenSpelling;
    QHash<QString, Value> result;
    for (auto it = closings.constBegin(); it != closings.constEnd(); ++it) {
        const QString address = normalizedEmail(it.key());
        const auto earlier = chosenSpelling.constFind(address);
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

std::optional<QString> normalizedSenderOf(const Campaign &campaign, const Recipient &recipient)
{
    const auto sender = campaign.resolvedSenderAddress(recipient);
    if (!sender)
        return std::nullopt;
    return normalizedEmail(*sender);
}

QStringList tokenKeys(const QString &text)
{
    QStringList keys;
    for (const TokenMatch &match : tokenMatches(text))
        keys.append(match.key);
    return keys;
}

} // namespace

QList<CampaignDeliveryVariableIssue> deliveryVariableIssues(const Campaign &campaign,
                                                            const QList<CampaignDeliveryPlanItem> &plan,
                                                            const ClosingsBySender &closings)
{
    const auto closingOf = byNormalizedSender<QByteArray>(closings, [](const QByteArray &rtf) { return rtf; });
    QList<CampaignDeliveryVariableIssue> issues;
    for (const CampaignDeliveryPlanItem &item : plan) {
        std::optional<QByteArray> closing;
        if (const auto sender = normalizedSenderOf(campaign, item.recipient)) {
            const auto found = closingOf.constFind(*sender);
            if (found != closingOf.constEnd())
                closing = *found;
        }
        const RenderedMessage message = renderMessage(campaign, item.recipient, item.variantIndex, closing);
        if (!message.unresolvedTokens.isEmpty())
            issues.append({item.recipient.id, issueName(item.recipient), message.unresolvedTokens});
    }
    return issues;
}

CampaignTokenUsage campaignTokenUsage(const Campaign &campaign, const ClosingsBySender &closings)
{
    CampaignTokenUsage usage;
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
    QList<CampaignDeliveryVariableIssue> issues;
    for (qsizetype i = 0; i < plan.size(); ++i) {
        if (i % cancellationCheckInterval == 0 && isCancelled && isCancelled())
            throw TaskCancelled();
        const Recipient &recipient = plan.at(i).recipient;

        QStringList unresolved;
        const auto stored = campaign.isResend() ? campaign.deliveryMessage(recipient.id) : std::nullopt;
        if (stored) {
            unresolved = stored->unresolvedTokens;
        } else {
            QStringList keys;
            if (!usage.variantTokens.isEmpty()) {
                const qint64 last = usage.variantTokens.size() - 1;
                keys = usage.variantTokens.at(std::clamp<qint64>(plan.at(i).variantIndex, 0, last));
            }
            if (const auto sender = normalizedSenderOf(campaign, recipient))
                keys += usage.closingTokens.value(*sender);
            unresolved = unresolvedTokens(keys, recipient);
        }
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
    return collectDeliveryVariableIssues(campaign, plan, usage, [&] { return cancellation.isCancelled(); });
}

QStringList unresolvedTokens(const QStringList &keys, const Recipient &recipient)
{
    if (keys.isEmpty())
        return {};
    const TokenValues values = tokenValues(recipient);
    QStringList unresolved;
    for (const QString &key : keys) {
        if (values.value(foldedTokenKey(key)).isEmpty())
            unresolved.append(key);
    }
    return sortedUniqueKeys(unresolved);
}

} // namespace kestrelay
