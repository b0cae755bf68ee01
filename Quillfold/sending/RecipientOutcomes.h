#pragma once

#include "foundation/Timestamp.h"

#include <QString>
#include <QUuid>

// The changes a send run makes to one recipient of a campaign, as mutations for
// CampaignStore::updateCampaign. Each finds the recipient by id in the campaign as the store has
// it now; when the recipient is gone, nothing changes (no log entry either).

namespace kestrelay {

struct Campaign;
struct DeliveryMessageSnapshot;

// What a delivery-log entry of a handoff records besides its time, status and message.
struct HandoffRecord
{
    QUuid recipientID;
    QString recipientName; // the display name
    QString recipientEmail;
    QString senderAddress;
    QString subject;
    QString variantName;
};

// Status preparing, attempted now, no status message.
void markRecipientPreparing(Campaign &campaign, const QUuid &recipientID, Timestamp now);
// Keeps the message under the recipient's UUID text; an absent map is created.
void storeDeliveryMessage(Campaign &campaign, const QUuid &recipientID, const DeliveryMessageSnapshot &snapshot);
// Status sentViaMail, handed over now, no status message; a `sent` log entry.
void markRecipientSent(Campaign &campaign, const HandoffRecord &record, Timestamp now);
// Status uncertain (the message may have left) or failed, with the description as status
// message; a log entry of the same status with the description as its message.
void markRecipientFailed(Campaign &campaign, const HandoffRecord &record, bool uncertain, const QString &description,
                         Timestamp now);
// Status suppressed with the message; attempt and handoff times cleared; no log entry.
void markRecipientSuppressed(Campaign &campaign, const QUuid &recipientID, const QString &message);

} // namespace kestrelay
