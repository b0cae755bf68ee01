/*
 * Carries one recipient through a delivery attempt by editing the campaign in place. The state
 * from recipientBeforePreparing has to be taken before markRecipientPreparing and
 * storeDeliveryMessage run, or undoRecipientPreparing would put back the prepared state. Sent and
 * failed outcomes also write to the delivery log; preparing, suppressing and undoing do not.
 * Functions that can find nothing to change compare through const access first, so shared lists
 * and maps are detached only for a real edit.
 */
#include "sending/RecipientOutcomes.h"

#include "foundation/UuidText.h"
#include "model/Campaign.h"

#include <algorithm>

namespace kestrelay {

namespace {

// Gives a position, not an iterator, because a position stays valid when the caller's edit
// detaches the list. The first match wins; -1 means the recipient is gone.
qsizetype recipientIndex(const Campaign &campaign, const QUuid &recipientID)
{
    const QList<Recipient> &recipients = campaign.recipients;
    const auto it =
        std::find_if(recipients.cbegin(), recipients.cend(), [&](const Recipient &r) { return r.id == recipientID; });
    return it == recipients.cend() ? -1 : it - recipients.cbegin();
}

// Found without touching the list, so that only an edit detaches it from the copies that share
// it: a search through begin() would copy a shared list of every recipient to find one.
Recipient *findRecipient(Campaign &campaign, const QUuid &recipientID)
{
    const qsizetype index = recipientIndex(campaign, recipientID);
    // The non-const operator[] is what detaches a shared list. The pointer holds only until the
    // list is next resized or detached; callers touch just the delivery log after it.
    return index < 0 ? nullptr : &campaign.recipients[index];
}

// Names, addresses and subject come from the handoff record, not from the recipient as it is now,
// so an edit made during the handoff does not alter what the log says was sent.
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

// For a missing recipient `found` stays false, which makes the undo refuse. handedToMailAt is not
// captured because preparing leaves it alone.
RecipientBeforePreparing recipientBeforePreparing(const Campaign &campaign, const QUuid &recipientID)
{
    RecipientBeforePreparing before;
    before.recipientID = recipientID;
    const qsizetype index = recipientIndex(campaign, recipientID);
    if (index < 0)
        return before;
    const Recipient *it = &campaign.recipients.at(index);
    before.found = true;
    before.status = it->status;
    before.statusMessage = it->statusMessage;
    before.attemptedAt = it->attemptedAt;
    // Tells an absent map from an empty one, so the undo can drop a map that only the preparation
    // created.
    before.hadDeliveryMessages = campaign.deliveryMessages.has_value();
    if (campaign.deliveryMessages) {
        const auto kept = campaign.deliveryMessages->constFind(uuidText(recipientID));
        if (kept != campaign.deliveryMessages->constEnd())
            before.deliveryMessage = *kept;
    }
    return before;
}

bool undoRecipientPreparing(Campaign &campaign, const RecipientBeforePreparing &before)
{
    const qsizetype index = recipientIndex(campaign, before.recipientID);
    // Once an outcome such as sent or failed has replaced `preparing`, the undo must not overwrite
    // it.
    if (!before.found || index < 0 || campaign.recipients.at(index).status != RecipientStatus::preparing)
        return false;
    Recipient *recipient = &campaign.recipients[index];
    recipient->status = before.status;
    recipient->statusMessage = before.statusMessage;
    recipient->attemptedAt = before.attemptedAt;
    if (before.deliveryMessage) {
        if (!campaign.deliveryMessages)
            campaign.deliveryMessages.emplace();
        // insert() replaces the snapshot stored during the preparation with the earlier one.
        campaign.deliveryMessages->insert(uuidText(before.recipientID), *before.deliveryMessage);
    } else if (campaign.deliveryMessages) {
        campaign.deliveryMessages->remove(uuidText(before.recipientID));
        // With no map before, storing one message creates a map of one entry; removing it leaves
        // the map empty and it goes back to absent. A map that was already there stays, even
        // empty, and so does one that has gained another recipient's message.
        if (campaign.deliveryMessages->isEmpty() && !before.hadDeliveryMessages)
            campaign.deliveryMessages.reset();
    }
    return true;
}

bool markRecipientPreparing(Campaign &campaign, const QUuid &recipientID, Timestamp now)
{
    const qsizetype index = recipientIndex(campaign, recipientID);
    if (index < 0)
        return false;
    const Recipient &found = campaign.recipients.at(index);
    // Only a repeat with the same `now` counts as no change; a later attempt updates the time.
    if (found.status == RecipientStatus::preparing && found.attemptedAt == now && !found.statusMessage)
        return false;
    // After this access `found` may refer to the old shared copy, so it is not read again.
    Recipient *recipient = &campaign.recipients[index];
    recipient->status = RecipientStatus::preparing;
    recipient->attemptedAt = now;
    recipient->statusMessage.reset();
    return true;
}

bool storeDeliveryMessage(Campaign &campaign, const QUuid &recipientID, const DeliveryMessageSnapshot &snapshot)
{
    // Checked first so that no message is kept for a recipient who has been removed.
    if (recipientIndex(campaign, recipientID) < 0)
        return false;
    const QString key = uuidText(recipientID);
    if (campaign.deliveryMessages) {
        const auto kept = campaign.deliveryMessages->constFind(key);
        // An equal snapshot reports no change and leaves a shared map undetached.
        if (kept != campaign.deliveryMessages->constEnd() && *kept == snapshot)
            return false;
    }
    if (!campaign.deliveryMessages)
        campaign.deliveryMessages.emplace();
    campaign.deliveryMessages->insert(key, snapshot);
    return true;
}

bool markRecipientSent(Campaign &campaign, const HandoffRecord &record, Timestamp now)
{
    Recipient *recipient = findRecipient(campaign, record.recipientID);
    if (!recipient)
        return false;
    recipient->status = RecipientStatus::sentViaMail;
    recipient->handedToMailAt = now;
    recipient->statusMessage.reset();
    // There is no check for a repeat: a second call for the same handoff adds a second entry and
    // returns true.
    appendLogEntry(campaign, record, DeliveryLogStatus::sent, std::nullopt, now);
    return true;
}

bool markRecipientFailed(Campaign &campaign, const HandoffRecord &record, bool uncertain, const QString &description,
                         Timestamp now)
{
    Recipient *recipient = findRecipient(campaign, record.recipientID);
    if (!recipient)
        return false;
    // Status and log entry both follow the same flag, so they agree. handedToMailAt is not
    // cleared: a recipient handed over in an earlier run keeps that time.
    recipient->status = uncertain ? RecipientStatus::uncertain : RecipientStatus::failed;
    recipient->statusMessage = description;
    appendLogEntry(campaign, record, uncertain ? DeliveryLogStatus::uncertain : DeliveryLogStatus::failed, description,
                   now);
    return true;
}

bool markRecipientSuppressed(Campaign &campaign, const QUuid &recipientID, const QString &message)
{
    const qsizetype index = recipientIndex(campaign, recipientID);
    if (index < 0)
        return false;
    const Recipient &found = campaign.recipients.at(index);
    // An absent statusMessage does not equal an empty `message`, so suppressing with an empty text
    // still counts as a change the first time. Leftover times also force the edit, which clears
    // them.
    if (found.status == RecipientStatus::suppressed && found.statusMessage == message && !found.attemptedAt
        && !found.handedToMailAt)
        return false;
    Recipient *recipient = &campaign.recipients[index];
    recipient->status = RecipientStatus::suppressed;
    recipient->statusMessage = message;
    recipient->attemptedAt.reset();
    recipient->handedToMailAt.reset();
    return true;
}

} // namespace kestrelay
