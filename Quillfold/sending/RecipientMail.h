#pragma once

#include "foundation/Timestamp.h"
#include "mail/OutgoingMail.h"
#include "model/AttachmentRecord.h"
#include "model/DeliveryLog.h"
#include "model/DeliveryRecovery.h"

#include <QList>
#include <QString>

// The message one recipient of a campaign is sent, as the send run hands it over and as the review
// step sends it as a test mail or opens it as a draft, and the copy of it the campaign keeps.

namespace kestrelay {

struct Campaign;
struct CampaignDeliveryPlanItem;
struct RenderedMessage;
struct Recipient;

// The name shown for a recipient in phases and the delivery log: the name trimmed, else the
// address as stored.
QString recipientDisplayName(const Recipient &recipient);

// The attachments a recipient's message carries: for a resend those of the message kept for it
// (none when nothing was kept), otherwise the campaign's own, in order.
QList<AttachmentRecord> deliveryAttachments(const Campaign &campaign, const Recipient &recipient);

// The mail for the recipient with the rendered subject and body: the recipient's address and name
// as stored, the recipient's resolved sender (else the campaign's sender address as stored) and
// the attachments as local file URLs of their stored paths. No side effects.
OutgoingMail makeOutgoingMail(const Campaign &campaign, const Recipient &recipient, const QString &subject,
                              const AttributedText &body);

// What the campaign keeps of the mail before it is handed over: sender, subject, body as RTF,
// attachments, the unresolved tokens of the rendering, and the variant's name (for a resend the
// name kept with the earlier message when there is one).
DeliveryMessageSnapshot makeDeliveryMessageSnapshot(const Campaign &campaign, const CampaignDeliveryPlanItem &item,
                                                    const OutgoingMail &mail, const RenderedMessage &rendered);

// The delivery-log entry of a sent test mail: the mail's recipient, sender and subject, the
// variant it was rendered from, no message and no recipient id.
DeliveryLogEntry testMailLogEntry(const OutgoingMail &mail, const QString &variantName, Timestamp date);

} // namespace kestrelay
