#pragma once

#include "richtext/AttributedText.h"

#include <QList>
#include <QString>
#include <QUrl>

namespace kestrelay {

// One message handed to the mail client: built by the send engine or the review step for one
// handoff and dropped afterwards. Addresses, name and subject are kept exactly as the caller
// wrote them; the body is the rendered rich text, closing included.
struct OutgoingMail
{
    QString recipientEmail;
    QString recipientName;
    // Must be a known sender of the mail service.
    QString senderAddress;
    QString subject;
    AttributedText body;
    // Local files, attached in this order.
    QList<QUrl> attachments;
};

} // namespace kestrelay
