/*
 * Turns a campaign, one of its recipients and a rendered text into a mail, and that mail into the
 * records kept of it. makeOutgoingMail comes first: the snapshot and the test log entry copy
 * sender and subject from its result instead of resolving them again, so they agree with the mail.
 * Attachments are worked out from the campaign a second time, because the mail holds only their
 * file URLs. The campaign is only read.
 */
#include "sending/RecipientMail.h"

#include "foundation/TextRules.h"
#include "model/Campaign.h"
#include "richtext/RichTextConversion.h"
#include "text/MessageRenderer.h"

#include <QUrl>

namespace kestrelay {

QString recipientDisplayName(const Recipient &recipient)
{
    const QString name = trimmed(recipient.name);
    return name.isEmpty() ? recipient.email : name;
}

QList<AttachmentRecord> deliveryAttachments(const Campaign &campaign, const Recipient &recipient)
{
    if (!campaign.isResend())
        return campaign.attachments;
    const std::optional<DeliveryMessageSnapshot> kept = campaign.deliveryMessage(recipient.id);
    // Falling back to campaign.attachments here could resend files the earlier message did not
    // carry.
    return kept ? kept->attachments : QList<AttachmentRecord>();
}

OutgoingMail makeOutgoingMail(const Campaign &campaign, const Recipient &recipient, const QString &subject,
                              const AttributedText &body)
{
    OutgoingMail mail;
    mail.recipientEmail = recipient.email;
    // Not recipientDisplayName: this name may be empty or untrimmed, and testMailLogEntry copies
    // it as it is.
    mail.recipientName = recipient.name;
    mail.senderAddress = campaign.resolvedSenderAddress(recipient).value_or(campaign.senderAddress);
    mail.subject = subject;
    mail.body = body;
    for (const AttachmentRecord &record : deliveryAttachments(campaign, recipient))
        mail.attachments.append(QUrl::fromLocalFile(record.storedPath));
    return mail;
}

DeliveryMessageSnapshot makeDeliveryMessageSnapshot(const Campaign &campaign, const CampaignDeliveryPlanItem &item,
                                                    const OutgoingMail &mail, const RenderedMessage &rendered)
{
    // Must be read before the new snapshot is stored, since storeDeliveryMessage replaces the
    // entry this looks up.
    const std::optional<DeliveryMessageSnapshot> kept =
        campaign.isResend() ? campaign.deliveryMessage(item.recipient.id) : std::nullopt;
    DeliveryMessageSnapshot snapshot;
    snapshot.senderAddress = mail.senderAddress;
    snapshot.subject = mail.subject;
    snapshot.bodyRTF = rtfDataFromAttributedString(mail.body);
    // value() yields a default-constructed variant when variantIndex has no entry, so the lookup
    // cannot run out of range.
    snapshot.variantName = kept ? kept->variantName : campaign.messageVariants().value(item.variantIndex).name;
    snapshot.attachments = deliveryAttachments(campaign, item.recipient);
    snapshot.unresolvedTokens = rendered.unresolvedTokens;
    return snapshot;
}

DeliveryLogEntry testMailLogEntry(const OutgoingMail &mail, const QString &variantName, Timestamp date)
{
    DeliveryLogEntry entry;
    entry.date = date;
    entry.recipientName = mail.recipientName;
    entry.recipientEmail = mail.recipientEmail;
    entry.senderAddress = mail.senderAddress;
    entry.subject = mail.subject;
    entry.variantName = variantName;
    entry.status = DeliveryLogStatus::test;
    return entry;
}

} // namespace kestrelay
