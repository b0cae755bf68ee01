#pragma once

#include "model/Campaign.h"
#include "model/DeliveryLog.h"
#include "model/Recipient.h"
#include "text/DeliveryVariableIssues.h"

#include <QList>
#include <QMap>
#include <QString>

#include <functional>

// The send step's figures: who the next run sends to, how the campaign's recipients stand, what
// the log holds, and how many messages every campaign of the store handed over in the last 24
// hours. Made once per preparation pass, off the GUI thread, from copies; read only afterwards.

namespace kestrelay {

struct SendStepDerivedData
{
    // Recipients of the delivery plan, in plan order.
    QList<Recipient> queuedRecipients;
    // Planned recipients whose message keeps variables without a value, in plan order.
    QList<CampaignDeliveryVariableIssue> variableIssues;
    // Over all of the campaign's recipients, not only the queued ones.
    qint64 pendingCount = 0;
    qint64 sentCount = 0;
    qint64 failedCount = 0; // failed or uncertain
    qint64 suppressedCount = 0;
    // The campaign's delivery log as stored; none gives an empty list.
    QList<DeliveryLogEntry> recentLog;
    // Sent and manually confirmed handoffs of every campaign dated at or after 24 hours ago.
    qint64 sentLast24Hours = 0;
    // Queued recipients per resolved sender, trimmed and lower-cased; "" for none. Only keys
    // that occur (a missing key reads as 0).
    QMap<QString, qint64> queuedBySender;
    // Handoffs of the last 24 hours per logged sender address, lower-cased but not trimmed.
    QMap<QString, qint64> sentLast24HoursBySender;

    // The all-empty value the screen reads while it has no figures; made once.
    static const SendStepDerivedData &empty();

    // Works out the figures of `campaign` as `campaigns` (the whole store, the campaign included)
    // and `usage` (campaignTokenUsage of the campaign and its senders' closings) stand at `now`.
    // Any thread. Throws TaskCancelled when `isCancelled` says so at the start, inside the
    // variable check (every 32 planned recipients) or at the end.
    static SendStepDerivedData make(const Campaign &campaign, const QList<Campaign> &campaigns,
                                    const CampaignTokenUsage &usage, Timestamp now,
                                    const std::function<bool()> &isCancelled);

    bool operator==(const SendStepDerivedData &) const = default;
};

} // namespace kestrelay
