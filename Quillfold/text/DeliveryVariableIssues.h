#pragma once

#include "foundation/CancellationToken.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <functional>

// The planned recipients whose message would keep tokens without a value. The send engine
// refuses to start with such recipients until the user confirmed them; the scheduled start, the
// review step and the send step show them.
//
// Rendering every planned message and checking token lists gathered once per variant and closing
// (campaignTokenUsage) per recipient (collectDeliveryVariableIssues) give the same issues; every
// function here takes the second way, which reads no message in full. All functions work on
// copies and share nothing; any thread.

namespace kestrelay {

struct Campaign;
struct CampaignDeliveryPlanItem;
struct Recipient;
class CancellationToken;

struct CampaignDeliveryVariableIssue
{
    QUuid recipientID;
    // The recipient's name trimmed, or its e-mail address as stored when the name is blank.
    QString recipientName;
    // Each key once, in code-point order.
    QStringList unresolvedTokens;

    friend bool operator==(const CampaignDeliveryVariableIssue &, const CampaignDeliveryVariableIssue &) = default;
};

// Closing RTF by sender address, in any letter case and with or without spaces around it, as
// the callers gather them for the campaign's language. When two addresses are the same after
// trimming and lower-casing, the one first in code-point order gives the closing.
using ClosingsBySender = QMap<QString, QByteArray>;

struct CampaignTokenUsage
{
    // The token keys of each variant's subject and then body, in variant order; order of
    // appearance, repeats kept.
    QList<QStringList> variantTokens;
    // The token keys of each closing, by normalised sender address (trimmed, lower-cased).
    QHash<QString, QStringList> closingTokens;

    friend bool operator==(const CampaignTokenUsage &, const CampaignTokenUsage &) = default;
};

// The issues of every planned message, in plan order: those that rendering each would report.
QList<CampaignDeliveryVariableIssue> deliveryVariableIssues(const Campaign &campaign,
                                                            const QList<CampaignDeliveryPlanItem> &plan,
                                                            const ClosingsBySender &closings);

CampaignTokenUsage campaignTokenUsage(const Campaign &campaign, const ClosingsBySender &closings);

// The same issues as deliveryVariableIssues from the token lists of campaignTokenUsage. Checks
// for cancellation before every 32nd planned recipient (0, 32, 64, …) and throws TaskCancelled,
// so a stale computation runs on for at most 32 more recipients.
QList<CampaignDeliveryVariableIssue> collectDeliveryVariableIssues(const Campaign &campaign,
                                                                   const QList<CampaignDeliveryPlanItem> &plan,
                                                                   const CampaignTokenUsage &usage,
                                                                   const CancellationToken &cancellation);
// The same, asking `isCancelled` instead (for work that reports cancellation its own way, such
// as a QPromise).
QList<CampaignDeliveryVariableIssue> collectDeliveryVariableIssues(const Campaign &campaign,
                                                                   const QList<CampaignDeliveryPlanItem> &plan,
                                                                   const CampaignTokenUsage &usage,
                                                                   const std::function<bool()> &isCancelled);

// The keys of the list that have no value (or an empty one) for the recipient, each once, in
// code-point order.
QStringList unresolvedTokens(const QStringList &keys, const Recipient &recipient);

} // namespace kestrelay
