#pragma once

#include "foundation/Timestamp.h"
#include "model/Campaign.h"

#include <QString>
#include <QUuid>

#include <optional>

// The changes a send run makes to one recipient of a campaign, as mutations for
// CampaignStore::updateRecipientOutcome (or updateCampaign). Each finds the recipient by id in the
// campaign as the store has it now and changes it in place, copying no list that is not shared;
// when the recipient is gone, nothing changes (no log entry either). Each returns whether it
// changed the campaign.

namespace kestrelay {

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

// A recipient's status and kept message as they were before its preparation, to put back when
// the preparation never reached the disk: what was not written did not happen.
struct RecipientBeforePreparing
{
    QUuid recipientID;
    bool found = false;
    RecipientStatus status = RecipientStatus::pending;
    std::optional<QString> statusMessage;
    std::optional<Timestamp> attemptedAt;
    bool hadDeliveryMessages = false;
    std::optional<DeliveryMessageSnapshot> deliveryMessage;
};
RecipientBeforePreparing recipientBeforePreparing(const Campaign &campaign, const QUuid &recipientID);
// Puts the recipient back as it was, unless something other than its preparation has changed its
// status since.
bool undoRecipientPreparing(Campaign &campaign, const RecipientBeforePreparing &before);

// Status preparing, attempted now, no status message.
bool markRecipientPreparing(Campaign &campaign, const QUuid &recipientID, Timestamp now);
// Keeps the message under the recipient's UUID text; an absent map is created.
bool storeDeliveryMessage(Campaign &campaign, const QUuid &recipientID, const DeliveryMessageSnapshot &snapshot);
// Status sentViaMail, handed over now, no status message; a `sent` log entry.
bool markRecipientSent(Campaign &campaign, const HandoffRecord &record, Timestamp now);
// Status uncertain (the message may have left) or failed, with the description as status
// message; a log entry of the same status with the description as its message.
bool markRecipientFailed(Campaign &campaign, const HandoffRecord &record, bool uncertain, const QString &description,
                         Timestamp now);
// Status suppressed with the message; attempt and handoff times cleared; no log entry.
bool markRecipientSuppressed(Campaign &campaign, const QUuid &recipientID, const QString &message);

} // namespace kestrelay
