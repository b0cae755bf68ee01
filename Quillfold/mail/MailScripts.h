#pragma once

#include "mail/OutgoingMail.h"

#include <QList>
#include <QString>
#include <QUrl>

#include <optional>

// The four script texts of one handoff, built fresh for each message. They are the protocol with
// the mail client and are tested character for character. Every value enters a script either as
// Base64 decoded inside the script or as an escaped string literal, so no quote, backslash or
// line break in a name or subject can change what the script does. Pure text functions.

namespace kestrelay {

// The mail client the scripts address, as the workspace lists it.
inline const QString mailClientBundleIdentifier = QStringLiteral("com.apple.mail");

// The UTF-8 bytes of the text in standard Base64 (padded, no line breaks).
QString appleScriptBase64(const QString &text);

// The text as a script string literal: backslash and double quote escaped, CR as \r, LF as \n,
// wrapped in double quotes; every other character as it is.
QString appleScriptStringLiteral(const QString &text);

// Makes a visible new message whose whole body is the marker, with the one recipient, the
// sender and the subject, refuses a sender the client did not take, and returns the message's
// scripting identifier.
QString composeScript(const OutgoingMail &mail, const QString &marker);

// Adds the attachments to the message and sets the sender's mailbox form.
QString senderAndAttachmentsScript(qint64 messageId, const QString &senderAddress,
                                   const std::optional<QString> &senderDisplayName, const QList<QUrl> &attachments);

// Checks the prepared message: exactly one recipient, no CC or BCC, the sender and the subject.
// Returns "OK" or fails with one English word.
QString verificationScript(qint64 messageId, const OutgoingMail &mail);

// How many outgoing messages still carry the identifier: "0" once the message has left.
QString outboxCountScript(qint64 messageId);

} // namespace kestrelay
