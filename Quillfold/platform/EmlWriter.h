#pragma once

#include "foundation/Timestamp.h"
#include "richtext/AttributedText.h"

#include <QByteArray>
#include <QList>
#include <QString>

// Writes one message as an RFC 5322 file with MIME parts: the body as text/plain and text/html
// alternatives, then each attachment. Every header value outside printable ASCII is written as
// an RFC 2047 encoded word, so no name or subject can start a header line of its own.

namespace kestrelay {

struct EmlMailbox
{
    QString name;
    QString address;
};

struct EmlAttachment
{
    QString fileName;
    QByteArray data;
};

struct EmlMessage
{
    EmlMailbox from;
    QList<EmlMailbox> to;
    QList<EmlMailbox> cc;
    QString subject;
    AttributedText body;
    QList<EmlAttachment> attachments;
    Timestamp date;
    // Without angle brackets.
    QString messageId;
    // A draft: mail programs open a message marked "X-Unsent: 1" for editing and sending.
    bool unsent = false;
};

QByteArray writeEml(const EmlMessage &message);

// A small HTML document of the text: paragraphs by line, bold, italic, underline, strikethrough,
// colour and web or mail links; everything else as plain text.
QString simpleHtml(const AttributedText &text);

} // namespace kestrelay
