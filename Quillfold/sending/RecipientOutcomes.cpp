#include "sending/RecipientOutcomes.h"

#include "foundation/UuidText.h"
#include "model/Campaign.h"

#include <algorithm>

namespace kestrelay {

namespace {

Recipient *findRecipient(Campaign &campaign, const QUuid &recipientID)
{
    auto it = std::find_if(campaign.recipients.begin(), campaign.recipients.end(),
                           [&](const Recipient &r) { return r.id == recipientID; });
    return it == campaign.recipients.end() ? nullptr : &*it;
}

void appendLogEntry(Campaign &campaign, const HandoffRecord &record, DeliveryLogStatus status,
                    const std::optional<QString> &message, Timestamp now)
{
    DeliveryLogEntry entry;
    entry.date = now;
    entry.recipientName = record.recipientName;
    entry.recipientEmail = record.recipientEmail;
    entry.senderAddress = record.senderAddress;
    entry.subject = record.subject;
    entry.variantName = record.variantName;
    entry.status = status;
    entry.message = message;
    entry.recipientID = record.recipientID;
    if (!campaign.deliveryLog)
        campaign.deliveryLog.emplace();
    campaign.deliveryLog->append(entry);
}

} // namespace

RecipientBeforePreparing recipientBeforePreparing(const Campaign &campaign, const QUuid &recipientID)
{
    RecipientBeforePreparing before;
    before.recipientID = recipientID;
    const auto it = std::find_if(campaign.recipients.begin(), campaign.recipients.end(),
                                 [&](const Recipient &r) { return r.id == recipientID; });
    if (it == campaign.recipients.end())
        return before;
    before.found = true;
    before.status = it->status;
    before.statusMessage = it->statusMessage;
    before.attemptedAt = it->attemptedAt;
    before.hadDeliveryMessages = campaign.deliveryMessages.has_value();
    if (campaign.deliveryMessages) {
        const auto kept = campaign.deliveryMessages->constFind(uuidText(recipientID));
        if (kept != campaign.deliveryMessages->constEnd())
            before.deliveryMessage = *kept;
    }
    return before;
}

void undoRecipientPreparing(Campaign &campaign, const RecipientBeforePreparing &before)
{
    Recipient *recipient = findRecipient(campaign, before.recipientID);
    if (!before.found || !recipient || recipient->status != RecipientStatus::preparing)
        return;
    recipient->status = before.status;
    recipient->statusMessage = before.statusMessage;
    recipient->attemptedAt = before.attemptedAt;
    if (before.deliveryMessage) {
        if (!campaign.deliveryMessages)
            campaign.deliveryMessages.emplace();
        campaign.deliveryMessages->insert(uuidText(before.recipientID), *before.deliveryMessage);
    } else if (campaign.deliveryMessages) {
        campaign.deliveryMessages->remove(uuidText(before.recipientID));
        if (campaign.deliveryMessages->isEmpty() && !before.hadDeliveryMessages)
            campaign.deliveryMessages.reset();
    }
}

void markRecipientPreparing(Campaign &campaign, const QUuid &recipientID, Timestamp now)
{
    if (Recipient *recipient = findRecipient(campaign, recipientID)) {
        recipient->status = RecipientStatus::preparing;
        recipient->attemptedAt = now;
        recipient->statusMessage.reset();
    }
}

void storeDeliveryMessage(Campaign &campaign, const QUuid &recipientID, const DeliveryMessageSnapshot &snapshot)
{
    if (!findRecipient(campaign, recipientID))
        return;
    if (!campaign.deliveryMessages)
        campaign.deliveryMessages.emplace();
    campaign.deliveryMessages->insert(uuidText(recipientID), snapshot);
}

void markRecipientSent(Campaign &campaign, const HandoffRecord &record, Timestamp now)
{
    Recipient *recipient = findRecipient(campaign, record.recipientID);
    if (!recipient)
        return;
    recipient->status = RecipientStatus::sentViaMail;
    recipient->handedToMailAt = now;
    recipient->statusMessage.reset();
    appendLogEntry(campaign, record, DeliveryLogStatus::sent, std::nullopt, now);
}

void markRecipientFailed(Campaign &campaign, const HandoffRecord &record, bool uncertain, const QString &description,
                         Timestamp now)
{
    Recipient *recipient = findRecipient(campaign, record.recipientID);
    if (!recipient)
        return;
    recipient->status = uncertain ? RecipientStatus::uncertain : RecipientStatus::failed;
    recipient->statusMessage = description;
    appendLogEntry(campaign, record, uncertain ? DeliveryLogStatus::uncertain : DeliveryLogStatus::failed, description,
                   now);
}

void markRecipientSuppressed(Campaign &campaign, const QUuid &recipientID, const QString &message)
{
    if (Recipient *recipient = findRecipient(campaign, recipientID)) {
        recipient->status = RecipientStatus::suppressed;
        recipient->statusMessage = message;
        recipient->attemptedAt.reset();
        recipient->handedToMailAt.reset();
    }
}

} // namespace kestrelay
