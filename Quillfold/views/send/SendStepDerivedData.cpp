/*
 * Works out one campaign's send figures from the arguments alone, in one synchronous call. The
 * delivery plan is taken once and serves both the queued recipients and the variable check;
 * between them come the tallies of recipient statuses, logged handoffs and queued recipients per
 * sender. Cancellation leaves by exception, so a caller gets complete figures or none.
 */
#include "views/send/SendStepDerivedData.h"

#include "foundation/CancellationToken.h"
#include "foundation/TextRules.h"

namespace kestrelay {

namespace {

constexpr double handoffWindowSeconds = 86400;

void throwIfCancelled(const std::function<bool()> &isCancelled)
{
    if (isCancelled && isCancelled())
        throw TaskCancelled();
}

bool countsAsHandoff(DeliveryLogStatus status)
{
    return status == DeliveryLogStatus::sent || status == DeliveryLogStatus::manualSent;
}

} // namespace

const SendStepDerivedData &SendStepDerivedData::empty()
{
    static const SendStepDerivedData value;
    return value;
}

SendStepDerivedData SendStepDerivedData::make(const Campaign &campaign, const QList<Campaign> &campaigns,
                                              const CampaignTokenUsage &usage, Timestamp now,
                                              const std::function<bool()> &askCancelled)
{
    // An empty callback becomes one that answers no, so the variable check is handed a callable
    // function too.
    const std::function<bool()> isCancelled = askCancelled ? askCancelled : [] { return false; };
    throwIfCancelled(isCancelled);
    SendStepDerivedData data;
    const QList<CampaignDeliveryPlanItem> plan = campaign.deliveryPlan();
    data.queuedRecipients.reserve(plan.size());
    for (const CampaignDeliveryPlanItem &item : plan)
        data.queuedRecipients.append(item.recipient);

    for (const Recipient &recipient : campaign.recipients) {
        switch (recipient.status) {
        case RecipientStatus::pending:
            ++data.pendingCount;
            break;
        case RecipientStatus::sentViaMail:
            ++data.sentCount;
            break;
        case RecipientStatus::failed:
        case RecipientStatus::uncertain:
            ++data.failedCount;
            break;
        case RecipientStatus::suppressed:
            ++data.suppressedCount;
            break;
        // These are in no total, so the four counts can add up to less than the number of
        // recipients.
        case RecipientStatus::sample:
        case RecipientStatus::preparing:
        case RecipientStatus::invalid:
        case RecipientStatus::duplicate:
            break;
        }
    }

    // With now at 15:00, the window opens at 15:00 UTC-wise one day earlier, 86400 seconds back;
    // an entry dated exactly then still counts, as only earlier ones are skipped.
    const Timestamp cutOff = now.addingSeconds(-handoffWindowSeconds);
    for (const Campaign &other : campaigns) {
        if (!other.deliveryLog)
            continue;
        for (const DeliveryLogEntry &entry : *other.deliveryLog) {
            if (!countsAsHandoff(entry.status) || entry.date < cutOff)
                continue;
            ++data.sentLast24Hours;
            // Lower-cased only: the log keeps the address as the run wrote it.
            ++data.sentLast24HoursBySender[entry.senderAddress.toLower()];
        }
    }

    for (const Recipient &recipient : data.queuedRecipients) {
        const std::optional<QString> sender = campaign.resolvedSenderAddress(recipient);
        // operator[] starts an unseen sender at 0, so two recipients of one sender leave a single
        // key with 2.
        ++data.queuedBySender[sender ? trimmed(*sender).toLower() : QString()];
    }

    data.variableIssues = collectDeliveryVariableIssues(campaign, plan, usage, isCancelled);
    // Catches a cancellation that came after the variable check last asked.
    throwIfCancelled(isCancelled);
    data.recentLog = campaign.deliveryLog.value_or(QList<DeliveryLogEntry>());
    return data;
}

} // namespace kestrelay
