/*
 * Recognises the scripts that the local mail client answers by comparing their text, without
 * running them, and turns a match into a LocalScriptCall. Each known script is a template compiled
 * once into one pattern per line. recognizeLocalScript splits the incoming text into lines and
 * tries the forms in turn; matchForm walks lines and patterns together while readValues decodes
 * the placeholders into the call. Everything outside a placeholder must agree exactly, so a
 * template has to change along with the app's script, down to indentation and empty lines.
 */
#include "platform/LocalScriptForms.h"

#include "foundation/Base64.h"
#include "foundation/TextRules.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace kestrelay {

namespace {

// The client's own copy of the forms. «B64:field» is Base64 text decoded by the script,
// «LIT:field» a string literal, «ID» a message identifier, and the «ATTACHMENTS» line stands for
// one block per attachment or, without attachments, one empty line.
const char16_t decoderHead[] = uR"(use AppleScript version "2.7"
use framework "Foundation"
use scripting additions

on decodeText(encodedValue)
    set decodedData to current application's NSData's alloc()'s initWithBase64EncodedString:encodedValue options:0
    return (current application's NSString's alloc()'s initWithData:decodedData encoding:4) as text
end decodeText
)";

// The newline that opens this text follows the one that ends decoderHead, which makes the empty
// line between the two parts. LocalMailClient::runCompose acts out these steps, so a changed order
// here needs the same change there.
const char16_t composeBody[] = uR"(
set recipientEmail to my decodeText("«B64:recipientEmail»")
set recipientName to my decodeText("«B64:recipientName»")
set senderEmail to my decodeText("«B64:senderEmail»")
set subjectLine to my decodeText("«B64:subject»")
set markerText to my decodeText("«B64:marker»")

with timeout of 60 seconds
    tell application id "com.apple.mail"
        set newMessage to make new outgoing message with properties {subject:subjectLine, visible:true}
        set content of newMessage to markerText
        tell newMessage
            make new to recipient at end of to recipients with properties {address:recipientEmail, name:recipientName}
        end tell

        if senderEmail is not "" then set sender of newMessage to senderEmail
        activate
        delay 0.35
        if senderEmail is not "" then set sender of newMessage to senderEmail

        if senderEmail is not "" then
            set actualSender to sender of newMessage as text
            ignoring case
                if (extract address from actualSender) is not senderEmail then
                    error "Adressen " & senderEmail & " är inte tillagd som avsändare i Apple Mail på den här datorn."
                end if
            end ignoring
        end if

        set messageIdentifier to id of newMessage
    end tell
end timeout
return messageIdentifier as text)";

// The mailbox sets the sender and the bare address checks it. The attachments line stands between
// two empty lines, so a script without attachments has three empty lines in a row there.
const char16_t senderBody[] = uR"(
set senderEmail to my decodeText("«B64:senderEmail»")
set senderMailbox to my decodeText("«B64:senderMailbox»")
set targetIdentifier to «ID»

with timeout of 60 seconds
    tell application id "com.apple.mail"
        set matchingMessages to every outgoing message whose id is targetIdentifier
        if (count of matchingMessages) is not 1 then error "Det formaterade meddelandet kunde inte hittas."
        set newMessage to item 1 of matchingMessages

«ATTACHMENTS»

        if senderEmail is not "" then
            set sender of newMessage to senderMailbox
            set actualSender to sender of newMessage as text
            ignoring case
                if (extract address from actualSender) is not senderEmail then
                    error "Adressen " & senderEmail & " är inte tillagd som avsändare i Apple Mail på den här datorn."
                end if
            end ignoring
        end if
    end tell
end timeout
return "OK")";

// Four lines with one value. The text must not end in a newline, since splitting would then add an
// empty fifth line to each block.
const char16_t attachmentBlock[] = uR"(        set attachmentPath to my decodeText("«B64:attachmentPath»")
        tell content of newMessage
            make new attachment with properties {file name:(POSIX file attachmentPath)} at after last paragraph
        end tell)";

// Values appear as string literals here, so quotes and backslashes in a subject arrive escaped and
// go through decodeLiteral. LocalMailClient::runVerification makes the same checks in the same
// order.
const char16_t verificationForm[] = uR"(with timeout of 3 seconds
    tell application id "com.apple.mail"
        set matches to every outgoing message whose id is «ID»
        if (count of matches) is not 1 then error "Missing prepared message"
        set preparedMessage to item 1 of matches
        if (count of to recipients of preparedMessage) is not 1 then error "Recipient mismatch"
        if (count of cc recipients of preparedMessage) is not 0 then error "Unexpected CC"
        if (count of bcc recipients of preparedMessage) is not 0 then error "Unexpected BCC"
        ignoring case
            if (address of first to recipient of preparedMessage) is not «LIT:recipientEmail» then error "Recipient mismatch"
            if (extract address from (sender of preparedMessage as text)) is not «LIT:senderEmail» then error "Sender mismatch"
        end ignoring
        considering case
            if (subject of preparedMessage as text) is not «LIT:subject» then error "Subject mismatch"
        end considering
        return "OK"
    end tell
end timeout)";

const char16_t outboxCountForm[] = uR"(with timeout of 3 seconds
    tell application id "com.apple.mail"
        return (count of (outgoing messages whose id is «ID»)) as text
    end tell
end timeout)";

// Without placeholders, this form matches one exact text and yields nothing but its kind.
const char16_t readinessForm[] = uR"(with timeout of 5 seconds
    tell application id "com.apple.mail"
        return (count of (outgoing messages whose visible is true)) as text
    end tell
end timeout)";

// Written out again on purpose, not taken from the app: a fault in the app's script must show here.
const char16_t accountsForm[] = uR"(use AppleScript version "2.7"
use scripting additions

on joinValues(theValues)
    set previousDelimiters to AppleScript's text item delimiters
    set AppleScript's text item delimiters to ASCII character 30
    set joinedValue to theValues as text
    set AppleScript's text item delimiters to previousDelimiters
    return joinedValue
end joinValues

set senderRows to {}

with timeout of 60 seconds
    tell application id "com.apple.mail"
        repeat with mailAccount in every account
            set accountEnabled to true
            set accountName to "Apple Mail"
            set senderName to ""
            set configuredAddresses to {}
            try
                set accountEnabled to enabled of mailAccount
            end try
            try
                set accountName to name of mailAccount as text
            end try
            try
                set senderName to full name of mailAccount as text
            end try
            set accountIdentifier to accountName
            try
                set accountIdentifier to id of mailAccount as text
            end try
            try
                set configuredAddresses to email addresses of mailAccount
            end try
            if accountEnabled then
                repeat with senderAddress in configuredAddresses
                    set cleanAddress to senderAddress as text
                    if cleanAddress is not "" then
                        set end of senderRows to accountName & (ASCII character 31) & senderName & (ASCII character 31) & cleanAddress & (ASCII character 31) & accountIdentifier
                    end if
                end repeat
            end if
        end repeat
    end tell
end timeout

return my joinValues(senderRows))";

// One template line as an anchored expression, with the placeholders it captures in order.
struct LinePattern
{
    // Left empty for the attachments line. An empty expression would match any line, so matchForm
    // must test the flag before using it.
    QRegularExpression expression;
    // The position gives the capture group: entry i belongs to group i + 1.
    QStringList placeholders; // "B64:field", "LIT:field" or "ID"
    bool attachments = false; // the «ATTACHMENTS» line
};

// Turns the fixed text into escaped literals and each placeholder into a capture group. A line
// ending in "to «ID»" thus gets a pattern that ends in the group (-?[0-9]+), and the list receives
// "ID".
LinePattern compileLine(const QString &line)
{
    static const QRegularExpression placeholder(u"«(B64:\\w+|LIT:\\w+|ID)»"_s);
    LinePattern pattern;
    if (line == u"«ATTACHMENTS»"_s) {
        pattern.attachments = true;
        return pattern;
    }
    // The anchors \A and \z tie the pattern to the whole line, so extra text at either end
    // prevents a match.
    QString expression = u"\\A"_s;
    qsizetype at = 0;
    for (auto it = placeholder.globalMatch(line); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        // Escaping is needed because the script text is full of parentheses and other characters
        // with a meaning in expressions. The variable at marks where the fixed text after the
        // previous placeholder begins.
        expression += QRegularExpression::escape(line.mid(at, match.capturedStart() - at));
        const QString name = match.captured(1);
        // The Base64 group may be empty, which lets an empty field through. The literal group
        // leaves out the surrounding quotes and takes a backslash together with its next
        // character, so an escaped quote doesn't end the value.
        if (name.startsWith(u"B64:"_s))
            expression += u"([A-Za-z0-9+/]*={0,2})"_s;
        else if (name.startsWith(u"LIT:"_s))
            expression += u"\"((?:[^\"\\\\]|\\\\.)*)\""_s;
        else
            expression += u"(-?[0-9]+)"_s;
        pattern.placeholders.append(name);
        at = match.capturedEnd();
    }
    expression += QRegularExpression::escape(line.mid(at)) + u"\\z"_s;
    pattern.expression = QRegularExpression(expression, QRegularExpression::DotMatchesEverythingOption);
    return pattern;
}

// Splitting keeps empty parts, so an empty template line becomes a pattern that matches only an
// empty line.
QList<LinePattern> compileForm(const QString &form)
{
    QList<LinePattern> lines;
    for (const QString &line : form.split(u'\n'))
        lines.append(compileLine(line));
    return lines;
}

// The conversion to Latin-1 loses nothing, as the line pattern lets only ASCII characters reach
// this point. A value the strict decoder rejects makes the whole form fail to match.
std::optional<QString> decodeBase64Text(const QString &encoded)
{
    const auto bytes = decodeBase64Strict(encoded.toLatin1());
    if (!bytes)
        return std::nullopt;
    return decodeUtf8(*bytes);
}

// The escapes a script string literal knows.
std::optional<QString> decodeLiteral(const QString &body)
{
    QString text;
    for (qsizetype i = 0; i < body.size(); ++i) {
        const QChar c = body.at(i);
        if (c != u'\\') {
            text += c;
            continue;
        }
        // Steps onto the escaped character; a backslash with nothing after it is malformed.
        if (++i >= body.size())
            return std::nullopt;
        switch (body.at(i).unicode()) {
        case u'\\':
            text += u'\\';
            break;
        case u'"':
            text += u'"';
            break;
        case u'n':
            text += u'\n';
            break;
        case u'r':
            text += u'\r';
            break;
        case u't':
            text += u'\t';
            break;
        // An unknown escape such as \q is rejected, not kept as text, so the script is then not
        // recognised.
        default:
            return std::nullopt;
        }
    }
    return text;
}

// Reads the captures of one matched line into the call; false when a value is malformed.
bool readValues(const LinePattern &pattern, const QRegularExpressionMatch &match, LocalScriptCall &call)
{
    for (qsizetype i = 0; i < pattern.placeholders.size(); ++i) {
        const QString &name = pattern.placeholders.at(i);
        // Group 0 is the whole match, so the first value is in group 1.
        const QString raw = match.captured(int(i + 1));
        if (name == u"ID"_s) {
            bool ok = false;
            // The pattern allows any number of digits, so the conversion can still fail:
            // 9223372036854775808 is one too large for qint64.
            call.messageId = raw.toLongLong(&ok);
            if (!ok)
                return false;
            continue;
        }
        // Both prefixes are four characters long, so "B64:subject" leaves "subject".
        const QString field = name.mid(4);
        const std::optional<QString> value = name.startsWith(u"B64:"_s) ? decodeBase64Text(raw) : decodeLiteral(raw);
        if (!value)
            return false;
        // A field read twice keeps its last value, except attachment paths, which are collected in
        // order. A name without a branch here is decoded and then dropped, so a new placeholder
        // needs its own branch.
        if (field == u"recipientEmail"_s)
            call.recipientEmail = *value;
        else if (field == u"recipientName"_s)
            call.recipientName = *value;
        else if (field == u"senderEmail"_s)
            call.senderEmail = *value;
        else if (field == u"senderMailbox"_s)
            call.senderMailbox = *value;
        else if (field == u"subject"_s)
            call.subject = *value;
        else if (field == u"marker"_s)
            call.marker = *value;
        else if (field == u"attachmentPath"_s)
            call.attachmentPaths.append(*value);
    }
    return true;
}

// On false the call may already hold some of the line's values, so callers must discard it or work
// on a copy.
bool matchLine(const LinePattern &pattern, const QString &line, LocalScriptCall &call)
{
    const QRegularExpressionMatch match = pattern.expression.match(line);
    return match.hasMatch() && readValues(pattern, match, call);
}

struct Form
{
    LocalScriptKind kind;
    QList<LinePattern> lines;
};

// Compiled on the first call and kept. C++ initialises a local static once even when threads
// arrive together, which matters because LocalMailClient::run gets here before it takes its mutex.
// The forms differ in their fixed lines, so no script matches two of them and their order doesn't
// affect the result.
const QList<Form> &forms()
{
    static const QList<Form> all = {
        {LocalScriptKind::accounts, compileForm(QString::fromUtf16(accountsForm))},
        {LocalScriptKind::readiness, compileForm(QString::fromUtf16(readinessForm))},
        {LocalScriptKind::compose, compileForm(QString::fromUtf16(decoderHead) + QString::fromUtf16(composeBody))},
        {LocalScriptKind::senderAndAttachments,
         compileForm(QString::fromUtf16(decoderHead) + QString::fromUtf16(senderBody))},
        {LocalScriptKind::verification, compileForm(QString::fromUtf16(verificationForm))},
        {LocalScriptKind::outboxCount, compileForm(QString::fromUtf16(outboxCountForm))},
    };
    return all;
}

const QList<LinePattern> &attachmentLines()
{
    static const QList<LinePattern> lines = compileForm(QString::fromUtf16(attachmentBlock));
    return lines;
}

// Attachment blocks from `at` on; an empty line alone means none. Returns the next line index.
std::optional<qsizetype> matchAttachments(const QStringList &lines, qsizetype at, LocalScriptCall &call)
{
    if (at < lines.size() && lines.at(at).isEmpty())
        return at + 1;
    const QList<LinePattern> &block = attachmentLines();
    qsizetype blocks = 0;
    // The bound keeps every lines.at() below within range, so a block cut short by the end of the
    // script is not tried.
    while (at + block.size() <= lines.size()) {
        // Each block is matched on a copy, so one that fails halfway leaves no path behind in the
        // call.
        LocalScriptCall attempt = call;
        bool matched = true;
        for (qsizetype k = 0; k < block.size() && matched; ++k)
            matched = matchLine(block.at(k), lines.at(at + k), attempt);
        if (!matched)
            break;
        call = attempt;
        // Moves past the whole block: two attachments starting at index 20 take the position to 24
        // and then to 28.
        at += block.size();
        ++blocks;
    }
    // With neither an empty line nor a complete block, the form as a whole fails.
    return blocks > 0 ? std::optional<qsizetype>(at) : std::nullopt;
}

// The line index is kept apart from the pattern loop because one attachments pattern can use up
// several lines. A failure at any point gives up the form along with the values read so far.
std::optional<LocalScriptCall> matchForm(const Form &form, const QStringList &lines)
{
    LocalScriptCall call;
    call.kind = form.kind;
    qsizetype at = 0;
    for (const LinePattern &pattern : form.lines) {
        if (pattern.attachments) {
            const auto next = matchAttachments(lines, at, call);
            if (!next)
                return std::nullopt;
            at = *next;
            continue;
        }
        if (at >= lines.size() || !matchLine(pattern, lines.at(at), call))
            return std::nullopt;
        ++at;
    }
    // Left-over lines mean a different script. Even a newline at the end counts, because splitting
    // turns it into one more empty line.
    if (at != lines.size())
        return std::nullopt;
    return call;
}

} // namespace

// Each form starts from a fresh call, so nothing read during a failed attempt reaches the next. An
// empty result makes LocalMailClient::run report a syntax error.
std::optional<LocalScriptCall> recognizeLocalScript(const QString &script)
{
    const QStringList lines = script.split(u'\n');
    for (const Form &form : forms()) {
        if (auto call = matchForm(form, lines))
            return call;
    }
    return std::nullopt;
}

// Returns the enumerator's own spelling; the empty string is left for values outside the
// enumeration.
QString localScriptKindName(LocalScriptKind kind)
{
    switch (kind) {
    case LocalScriptKind::accounts:
        return u"accounts"_s;
    case LocalScriptKind::readiness:
        return u"readiness"_s;
    case LocalScriptKind::compose:
        return u"compose"_s;
    case LocalScriptKind::senderAndAttachments:
        return u"senderAndAttachments"_s;
    case LocalScriptKind::verification:
        return u"verification"_s;
    case LocalScriptKind::outboxCount:
        return u"outboxCount"_s;
    }
    return QString();
}

} // namespace kestrelay
