/*
 * Builds AppleScript source as lists of lines joined with line feeds; nothing here runs it. The
 * compose and sender scripts open with the decoder head and assign Base64 values to variables that
 * their later lines use by name. The two read-only scripts put values in directly, as escaped
 * literals or plain numbers, and need no head. The compose script returns a message id, and the
 * other three look a message up by such an id.
 */
#include "mail/MailScripts.h"

#include "mail/AddressLists.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace kestrelay {

namespace {

// Declares decodeText, which turns Base64 back into text inside the script, so that any value
// reaches the mail client unchanged.
const QStringList decoderHead = {
    u"use AppleScript version \"2.7\""_s,
    u"use framework \"Foundation\""_s,
    u"use scripting additions"_s,
    u""_s,
    u"on decodeText(encodedValue)"_s,
    u"    set decodedData to current application's NSData's alloc()'s initWithBase64EncodedString:encodedValue options:0"_s,
    u"    return (current application's NSString's alloc()'s initWithData:decodedData encoding:4) as text"_s,
    u"end decodeText"_s,
    u""_s,
};

QString decoded(const QString &variable, const QString &value)
{
    // The variable name goes in as it is, so it must be a plain identifier and never user text.
    // The value needs no escaping, because Base64 has no quote or backslash. Without "my", a call
    // inside a tell block would be addressed to the mail client instead of this script's handler.
    return u"set "_s + variable + u" to my decodeText(\""_s + appleScriptBase64(value) + u"\")"_s;
}

// The client reports the sender as a mailbox text ("Name <address>"); only the address it
// extracts from that text, compared for equality, proves which sender was taken. A plain
// "contains" would accept joann@example.com for ann@example.com.
QStringList senderCheck(const QString &indent)
{
    return {
        indent + u"set actualSender to sender of newMessage as text"_s,
        indent + u"ignoring case"_s,
        indent + u"    if (extract address from actualSender) is not senderEmail then"_s,
        indent
            + u"        error \"Adressen \" & senderEmail & \" är inte tillagd som avsändare i Apple Mail på den här datorn.\""_s,
        indent + u"    end if"_s,
        indent + u"end ignoring"_s,
    };
}

QString attachmentBlock(const QUrl &attachment)
{
    // A POSIX path has no percent-encoding, so "my%20file.pdf" in the URL must become "my
    // file.pdf". Every block sets attachmentPath again just before using it, and inserting after
    // the last paragraph keeps the files in list order.
    return QStringList{
        u"        "_s + decoded(u"attachmentPath"_s, attachment.path(QUrl::FullyDecoded)),
        u"        tell content of newMessage"_s,
        u"            make new attachment with properties {file name:(POSIX file attachmentPath)} at after last paragraph"_s,
        u"        end tell"_s,
    }
        .join(u'\n');
}

} // namespace

QString appleScriptBase64(const QString &text)
{
    // For example, "Å" is the bytes C3 85 in UTF-8 and becomes "w4U=". The result is pure ASCII,
    // so the Latin-1 conversion loses nothing.
    return QString::fromLatin1(text.toUtf8().toBase64());
}

QString appleScriptStringLiteral(const QString &text)
{
    QString escaped = text;
    // Backslashes must be doubled first. If quotes were escaped before them, the backslash added
    // for a quote would itself be doubled, and the quote would end the literal early.
    escaped.replace(u"\\"_s, u"\\\\"_s);
    escaped.replace(u"\""_s, u"\\\""_s);
    escaped.replace(u"\r"_s, u"\\r"_s);
    escaped.replace(u"\n"_s, u"\\n"_s);
    return u"\""_s + escaped + u"\""_s;
}

QString composeScript(const OutgoingMail &mail, const QString &marker)
{
    // The head stays in front: its use statements belong at the top of a script, and the
    // assignments that follow call its handler.
    QStringList lines = decoderHead;
    // The sender is set once before the client is activated and again after the pause, and only
    // then read back, so the check sees the value that held once the window was up. An empty
    // sender skips both settings and the check. The timeout limits each command sent to the
    // client, not the block as a whole.
    lines
        << decoded(u"recipientEmail"_s, mail.recipientEmail) << decoded(u"recipientName"_s, mail.recipientName)
        << decoded(u"senderEmail"_s, mail.senderAddress) << decoded(u"subjectLine"_s, mail.subject)
        << decoded(u"markerText"_s, marker) << u""_s << u"with timeout of 60 seconds"_s
        << u"    tell application id \"com.apple.mail\""_s
        << u"        set newMessage to make new outgoing message with properties {subject:subjectLine, visible:true}"_s
        << u"        set content of newMessage to markerText"_s << u"        tell newMessage"_s
        << u"            make new to recipient at end of to recipients with properties {address:recipientEmail, name:recipientName}"_s
        << u"        end tell"_s << u""_s
        << u"        if senderEmail is not \"\" then set sender of newMessage to senderEmail"_s << u"        activate"_s
        << u"        delay 0.35"_s
        << u"        if senderEmail is not \"\" then set sender of newMessage to senderEmail"_s << u""_s
        << u"        if senderEmail is not \"\" then"_s;
    lines << senderCheck(u"            "_s);
    // The id is read after the sender check, so a refused sender ends the script with an error and
    // no id is returned.
    lines << u"        end if"_s << u""_s << u"        set messageIdentifier to id of newMessage"_s << u"    end tell"_s
          << u"end timeout"_s << u"return messageIdentifier as text"_s;
    return lines.join(u'\n');
}

QString senderAndAttachmentsScript(qint64 messageId, const QString &senderAddress,
                                   const std::optional<QString> &senderDisplayName, const QList<QUrl> &attachments)
{
    QStringList blocks;
    // With no attachments the joined blocks are an empty string, which leaves just a blank line in
    // the script.
    for (const QUrl &attachment : attachments)
        blocks << attachmentBlock(attachment);

    QStringList lines = decoderHead;
    // Two forms of the sender are needed: the mailbox form is what gets set, while the bare
    // address is what the check compares. The id is a number, so it can go in without escaping.
    // Anything but exactly one match stops the script before it changes a message.
    lines
        << decoded(u"senderEmail"_s, senderAddress)
        << decoded(u"senderMailbox"_s, senderMailbox(senderAddress, senderDisplayName))
        << u"set targetIdentifier to "_s + QString::number(messageId) << u""_s << u"with timeout of 60 seconds"_s
        << u"    tell application id \"com.apple.mail\""_s
        << u"        set matchingMessages to every outgoing message whose id is targetIdentifier"_s
        << u"        if (count of matchingMessages) is not 1 then error \"Det formaterade meddelandet kunde inte hittas.\""_s
        << u"        set newMessage to item 1 of matchingMessages"_s << u""_s << blocks.join(u'\n') << u""_s
        << u"        if senderEmail is not \"\" then"_s << u"            set sender of newMessage to senderMailbox"_s;
    lines << senderCheck(u"            "_s);
    lines << u"        end if"_s << u"    end tell"_s << u"end timeout"_s << u"return \"OK\""_s;
    return lines.join(u'\n');
}

QString verificationScript(qint64 messageId, const OutgoingMail &mail)
{
    // The first mismatch raises an error, so "OK" means that every check passed. Addresses are
    // compared with case ignored, but AppleScript ignores case by default, so the subject needs
    // "considering case" for "Faktura" and "faktura" to differ.
    return QStringList{
        u"with timeout of 3 seconds"_s,
        u"    tell application id \"com.apple.mail\""_s,
        u"        set matches to every outgoing message whose id is "_s + QString::number(messageId),
        u"        if (count of matches) is not 1 then error \"Missing prepared message\""_s,
        u"        set preparedMessage to item 1 of matches"_s,
        u"        if (count of to recipients of preparedMessage) is not 1 then error \"Recipient mismatch\""_s,
        u"        if (count of cc recipients of preparedMessage) is not 0 then error \"Unexpected CC\""_s,
        u"        if (count of bcc recipients of preparedMessage) is not 0 then error \"Unexpected BCC\""_s,
        u"        ignoring case"_s,
        u"            if (address of first to recipient of preparedMessage) is not "_s
            + appleScriptStringLiteral(mail.recipientEmail) + u" then error \"Recipient mismatch\""_s,
        u"            if (extract address from (sender of preparedMessage as text)) is not "_s
            + appleScriptStringLiteral(mail.senderAddress) + u" then error \"Sender mismatch\""_s,
        u"        end ignoring"_s,
        u"        considering case"_s,
        u"            if (subject of preparedMessage as text) is not "_s + appleScriptStringLiteral(mail.subject)
            + u" then error \"Subject mismatch\""_s,
        u"        end considering"_s,
        u"        return \"OK\""_s,
        u"    end tell"_s,
        u"end timeout"_s,
    }
        .join(u'\n');
}

QString outboxCountScript(qint64 messageId)
{
    // Here a message that is gone is an answer, "0", and not an error as in the verification
    // script.
    return QStringList{
        u"with timeout of 3 seconds"_s,
        u"    tell application id \"com.apple.mail\""_s,
        u"        return (count of (outgoing messages whose id is "_s + QString::number(messageId) + u")) as text"_s,
        u"    end tell"_s,
        u"end timeout"_s,
    }
        .join(u'\n');
}

} // namespace kestrelay
