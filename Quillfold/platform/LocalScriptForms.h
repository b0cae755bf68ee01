#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The script texts the local mail client understands. Like a real scripting host that only
// knows its own dictionary, it recognises each form exactly, line for line, with the values in
// their places; anything else is not a script it can run. Pure text functions.

namespace kestrelay {

enum class LocalScriptKind {
    accounts,             // lists the sender addresses of every enabled account
    readiness,            // counts the visible outgoing messages
    compose,              // makes a new visible message with marker body, recipient and sender
    senderAndAttachments, // adds attachments and sets the sender's mailbox
    verification,         // checks recipient, CC, BCC, sender and subject of a message
    outboxCount,          // counts the outgoing messages with an identifier
};

// What one recognised script asks for. Only the fields of its kind are filled.
struct LocalScriptCall
{
    LocalScriptKind kind = LocalScriptKind::accounts;
    QString recipientEmail;
    QString recipientName;
    QString senderEmail;
    QString senderMailbox;
    QString subject;
    QString marker;
    QStringList attachmentPaths;
    qint64 messageId = 0;
};

// The call a script text stands for, or none when the text is not exactly one of the forms.
std::optional<LocalScriptCall> recognizeLocalScript(const QString &script);

QString localScriptKindName(LocalScriptKind kind);

} // namespace kestrelay
