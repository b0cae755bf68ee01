/*
 * Builds a mail message as one byte string: writeEml() puts the headers first, then the body as
 * Base64 text/plain and text/html alternatives, then the attachments. Text from the message
 * reaches the headers through helpers that drop, quote or encode what could break a line, while
 * bodies and attachments rely on Base64 for that. simpleHtml() supplies the HTML alternative by
 * cutting attribute runs into lines and letting runHtml() wrap each piece. The functions keep no
 * state between calls.
 */
#include "platform/EmlWriter.h"

#include <QLocale>
#include <QMimeDatabase>
#include <QStringList>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace kestrelay {

namespace {

const QByteArray crlf = "\r\n";

// Accepts space to tilde only, so a tab, a line break or DEL sends the caller to an encoded form.
// Empty text passes.
bool isPrintableAscii(const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() > 0x7E)
            return false;
    }
    return true;
}

// RFC 2047 "B" words of at most 64 characters (lines stay under 78 with the header name), never
// splitting a UTF-8 sequence, folded onto continuation lines.
QByteArray encodedWords(const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    QList<QByteArray> words;
    qsizetype start = 0;
    while (start < utf8.size()) {
        // 39 bytes give 52 Base64 characters, and the 12 around them make 64. If the cut would
        // fall on a continuation byte (10xxxxxx), it moves back to the start of that character.
        // Twenty two-byte letters are 40 bytes: byte 39 is a continuation byte, so the first word
        // takes 38 bytes and the second takes 2.
        qsizetype end = std::min<qsizetype>(start + 39, utf8.size());
        while (end < utf8.size() && end > start && (static_cast<unsigned char>(utf8.at(end)) & 0xC0) == 0x80)
            --end;
        words.append("=?UTF-8?B?" + utf8.mid(start, end - start).toBase64() + "?=");
        start = end;
    }
    return words.join(crlf + " ");
}

QByteArray headerText(const QString &text)
{
    // Plain text holding "=?" is encoded as well, since a reader could take it for an encoded word
    // and decode it.
    if (isPrintableAscii(text) && !text.contains(u"=?"_s))
        return text.toLatin1();
    return encodedWords(text);
}

// Control characters and anything that could close the angle brackets are dropped from an
// address: the file must stay one header per line whatever the account file says.
QByteArray addressText(const QString &address)
{
    QString clean;
    for (const QChar c : address) {
        if (c.unicode() >= 0x20 && c != u'<' && c != u'>' && c != u'\x7F')
            clean += c;
    }
    return clean.toUtf8();
}

QByteArray mailboxText(const EmlMailbox &mailbox)
{
    const QByteArray address = addressText(mailbox.address);
    // Without a name the address stands bare; the angle brackets are needed only to set it apart
    // from a name.
    if (mailbox.name.isEmpty())
        return address;
    QByteArray name;
    if (isPrintableAscii(mailbox.name)) {
        QString quoted = mailbox.name;
        // Backslashes are doubled before quotes are escaped. The other way round, the backslash
        // put before a quote would be doubled too and the quote would end the string early.
        quoted.replace(u"\\"_s, u"\\\\"_s);
        quoted.replace(u"\""_s, u"\\\""_s);
        name = "\"" + quoted.toLatin1() + "\"";
    } else {
        name = encodedWords(mailbox.name);
    }
    return name + " <" + address + ">";
}

// Each mailbox after the first starts a continuation line; the leading space is what keeps that
// line part of the same header.
QByteArray mailboxList(const QList<EmlMailbox> &mailboxes)
{
    QList<QByteArray> parts;
    for (const EmlMailbox &mailbox : mailboxes)
        parts.append(mailboxText(mailbox));
    return parts.join("," + crlf + " ");
}

// Cuts the Base64 text into lines of at most 76 characters, the MIME limit, each ended by CRLF,
// the last one included, so a boundary can follow directly. 58 bytes encode to 80 characters: one
// line of 76 and one of 4. Empty data gives no line at all.
QByteArray wrappedBase64(const QByteArray &data)
{
    const QByteArray encoded = data.toBase64();
    QByteArray out;
    for (qsizetype i = 0; i < encoded.size(); i += 76)
        out += encoded.mid(i, 76) + crlf;
    return out;
}

QByteArray dateText(Timestamp date)
{
    // The C locale keeps day and month names English whatever the user's language, and the
    // conversion to UTC is what makes the literal +0000 true.
    return QLocale::c().toString(date.toDateTime().toUTC(), u"ddd, dd MMM yyyy HH:mm:ss '+0000'"_s).toLatin1();
}

// A quote or backslash would need escaping inside the quoted form, so such names take the
// percent-encoded one too: a"b.txt becomes filename*=utf-8''a%22b.txt.
QByteArray fileNameParameter(const QString &fileName)
{
    if (isPrintableAscii(fileName) && !fileName.contains(u'"') && !fileName.contains(u'\\'))
        return "filename=\"" + fileName.toLatin1() + "\"";
    // RFC 2231: percent-encoded UTF-8.
    return "filename*=utf-8''" + QUrl::toPercentEncoding(fileName);
}

QByteArray textPart(const QByteArray &contentType, const QString &text)
{
    return "Content-Type: " + contentType + "; charset=utf-8" + crlf + "Content-Transfer-Encoding: base64" + crlf + crlf
        + wrappedBase64(text.toUtf8());
}

// Starts with its own Content-Type header, so it fits both behind the message headers and behind a
// boundary of the mixed part. The plain text comes first because readers show the last alternative
// they can handle.
QByteArray alternativePart(const EmlMessage &message, const QByteArray &boundary)
{
    QByteArray out = "Content-Type: multipart/alternative; boundary=\"" + boundary + "\"" + crlf + crlf;
    out += "--" + boundary + crlf + textPart("text/plain", message.body.text());
    out += "--" + boundary + crlf + textPart("text/html", simpleHtml(message.body));
    out += "--" + boundary + "--" + crlf;
    return out;
}

// A family name goes into a quoted CSS value inside an HTML attribute: keep only the characters
// font names are made of, so no name can end the value or the attribute.
QString cssFontFamily(const QString &family)
{
    QString safe;
    for (QChar c : family) {
        if (c.isLetterOrNumber() || c == u' ' || c == u'-' || c == u'_' || c == u'.')
            safe += c;
    }
    return safe.trimmed();
}

QString runStyle(const TextAttributes &attributes)
{
    QStringList style;
    if (attributes.font) {
        const QString family = cssFontFamily(attributes.font->family);
        if (!family.isEmpty())
            style << u"font-family:'"_s + family + u"'"_s;
        // A point on the composing screen is a CSS pixel, as mail readers size text.
        if (attributes.font->pointSize > 0)
            style << u"font-size:"_s + QString::number(attributes.font->pointSize) + u"px"_s;
    }
    if (attributes.color && attributes.color->isValid())
        style << u"color:"_s + attributes.color->name();
    return style.join(u';');
}

QString runHtml(QStringView text, const TextAttributes &attributes)
{
    // An empty piece of a line would be an element without height: a blank line must stay a
    // <br>, which only an empty line gets.
    if (text.isEmpty())
        return {};
    // Escaping comes before any tag is added; later it would turn the tags themselves into visible
    // text.
    QString html = text.toString().toHtmlEscaped();
    if (attributes.font && attributes.font->bold)
        html = u"<b>"_s + html + u"</b>"_s;
    if (attributes.font && attributes.font->italic)
        html = u"<i>"_s + html + u"</i>"_s;
    if (attributes.underline)
        html = u"<u>"_s + html + u"</u>"_s;
    if (attributes.strikethrough)
        html = u"<s>"_s + html + u"</s>"_s;
    if (const QString style = runStyle(attributes); !style.isEmpty())
        html = u"<span style=\""_s + style + u"\">"_s + html + u"</span>"_s;
    const QUrl link(attributes.link);
    // Only web and mail links become anchors. Text with another scheme, such as file:, keeps its
    // styling but loses the link.
    const QString scheme = link.scheme().toLower();
    if (!attributes.link.isEmpty() && (scheme == u"http"_s || scheme == u"https"_s || scheme == u"mailto"_s))
        html = u"<a href=\""_s + attributes.link.toHtmlEscaped() + u"\">"_s + html + u"</a>"_s;
    return html;
}

} // namespace

// A line may span several runs, so pieces gather in `line` until a separator closes it. "a\n\nb"
// gives three div elements, the middle one holding only a br.
QString simpleHtml(const AttributedText &text)
{
    QString body;
    QString line;
    auto endLine = [&] {
        body += u"<div>"_s + (line.isEmpty() ? u"<br>"_s : line) + u"</div>\n"_s;
        line.clear();
    };
    for (const AttributeRun &run : text.runs()) {
        const QStringView runText = QStringView(text.text()).mid(run.start, run.length);
        qsizetype from = 0;
        for (qsizetype i = 0; i < runText.size(); ++i) {
            const QChar c = runText.at(i);
            if (c == u'\n' || c == u'\r' || c == u'\u2029' || c == u'\u2028') {
                line += runHtml(runText.mid(from, i - from), run.attributes);
                // A CR LF pair ends one line, not two.
                if (c == u'\r' && i + 1 < runText.size() && runText.at(i + 1) == u'\n')
                    ++i;
                endLine();
                from = i + 1;
            }
        }
        line += runHtml(runText.mid(from), run.attributes);
    }
    // Closes a last line that has no separator. Text ending in a separator gets no extra blank
    // line here.
    if (!line.isEmpty())
        endLine();
    return u"<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"></head><body>\n"_s + body + u"</body></html>\n"_s;
}

QByteArray writeEml(const EmlMessage &message)
{
    // The cleaned id serves both the Message-ID header and the boundary tag. The mixed and
    // alternative boundaries share the tag and differ in their prefix, so the nested part cannot
    // end the outer one.
    const QByteArray id = addressText(message.messageId);
    // "=_" never occurs in Base64 text, so no part can contain a boundary.
    const QByteArray tag = QByteArray::number(qHash(id), 16);
    const QByteArray mixed = "=_mix_" + tag;
    const QByteArray alternative = "=_alt_" + tag;

    QByteArray out;
    out += "From: " + mailboxText(message.from) + crlf;
    if (!message.to.isEmpty())
        out += "To: " + mailboxList(message.to) + crlf;
    if (!message.cc.isEmpty())
        out += "Cc: " + mailboxList(message.cc) + crlf;
    out += "Subject: " + headerText(message.subject) + crlf;
    out += "Date: " + dateText(message.date) + crlf;
    out += "Message-ID: <" + id + ">" + crlf;
    if (message.unsent)
        out += "X-Unsent: 1" + crlf;
    out += "MIME-Version: 1.0" + crlf;
    // Without attachments the alternative part is the whole message, and its Content-Type becomes
    // that of the message itself.
    if (message.attachments.isEmpty())
        return out + alternativePart(message, alternative);

    out += "Content-Type: multipart/mixed; boundary=\"" + mixed + "\"" + crlf + crlf;
    out += "--" + mixed + crlf + alternativePart(message, alternative);
    const QMimeDatabase mimeTypes;
    for (const EmlAttachment &attachment : message.attachments) {
        // The type comes from the file name's extension alone; the file is not opened, and the
        // name need not exist on disk. An unknown extension gives application/octet-stream.
        const QByteArray type =
            mimeTypes.mimeTypeForFile(attachment.fileName, QMimeDatabase::MatchExtension).name().toLatin1();
        out += "--" + mixed + crlf;
        out += "Content-Type: " + type + crlf;
        out += "Content-Disposition: attachment; " + fileNameParameter(attachment.fileName) + crlf;
        out += "Content-Transfer-Encoding: base64" + crlf + crlf;
        out += wrappedBase64(attachment.data);
    }
    out += "--" + mixed + "--" + crlf;
    return out;
}

} // namespace kestrelay
