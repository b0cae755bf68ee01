/*
 * Builds mails and HTML bodies and searches the output for exact text, often with values that try
 * to break out of their place: a line break in a subject, a bracket in an address, markup in a
 * text or a font name. The tests of writeEml() start from one example message and change the
 * fields they are about, while those of simpleHtml() build their styled text themselves.
 */
#include "platform/EmlWriter.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace kestrelay;
using namespace Qt::StringLiterals;

namespace {

// A complete mail without attachments. Its date and message id are fixed, so they do not vary
// between runs.
EmlMessage exampleMessage()
{
    EmlMessage message;
    message.from = {u"Ann Ek"_s, u"ann@example.com"_s};
    message.to = {{u"Bo \"Q\" Berg"_s, u"bo@example.se"_s}};
    message.subject = u"Hej"_s;
    message.body = AttributedText(u"Hej Bo!"_s);
    message.date = Timestamp::fromUnixSeconds(1797408000.0); // 2026-12-16 08:00:00 UTC
    message.messageId = u"101.1797408000@kestrelay.invalid"_s;
    return message;
}

// The first blank line ends the headers. Folded headers are not joined again, so each continuation
// line is an entry of its own and its length can be checked.
QStringList headerLines(const QByteArray &eml)
{
    return QString::fromUtf8(eml.left(eml.indexOf("\r\n\r\n"))).split(u"\r\n"_s);
}

} // namespace

TEST(EmlWriterTest, WritesHeadersThatNoValueCanBreak)
{
    struct Case
    {
        const char *name;
        QString subject;
        EmlMailbox to;
        QString subjectHeader;
        QString toHeader;
    };
    // Subjects and names that are not plain ASCII text are encoded whole: the base64 in the second
    // case holds the CR LF too, so the break never reaches the header as a line break. An address
    // cannot be encoded that way and loses the characters instead, which leaves "Bcc: x" as
    // harmless text on the To line.
    const Case cases[] = {
        {"plain ASCII stays readable",
         u"Hej"_s,
         {u"Bo \"Q\" Berg"_s, u"bo@example.se"_s},
         u"Subject: Hej"_s,
         u"To: \"Bo \\\"Q\\\" Berg\" <bo@example.se>"_s},
        {"line break cannot start a header",
         u"Hej\r\nBcc: eve@example.com"_s,
         {QString(), u"bo@example.se"_s},
         u"Subject: =?UTF-8?B?SGVqDQpCY2M6IGV2ZUBleGFtcGxlLmNvbQ==?="_s,
         u"To: bo@example.se"_s},
        {"non-ASCII name is an encoded word",
         u"Välkommen"_s,
         {u"Åsa"_s, u"asa@example.se"_s},
         u"Subject: =?UTF-8?B?VsOkbGtvbW1lbg==?="_s,
         u"To: =?UTF-8?B?w4VzYQ==?= <asa@example.se>"_s},
        {"address loses line breaks and brackets",
         u"Hej"_s,
         {QString(), u"bo@example.se>\r\nBcc: x"_s},
         u"Subject: Hej"_s,
         u"To: bo@example.seBcc: x"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EmlMessage message = exampleMessage();
        message.subject = c.subject;
        message.to = {c.to};
        const QStringList headers = headerLines(writeEml(message));
        EXPECT_TRUE(headers.contains(c.subjectHeader)) << headers.join(u"|"_s).toStdString();
        EXPECT_TRUE(headers.contains(c.toHeader)) << headers.join(u"|"_s).toStdString();
        for (const QString &line : headers)
            EXPECT_FALSE(line.startsWith(u"Bcc:"_s));
    }
}

TEST(EmlWriterTest, LongSubjectsFoldIntoShortEncodedWords)
{
    EmlMessage message = exampleMessage();
    // 40 letters of two UTF-8 bytes each make 80 bytes, or 108 characters of base64. That is more
    // than a line of 78 can hold, so the subject has to be split.
    message.subject = QString(40, u'ä');
    const QByteArray eml = writeEml(message);
    for (const QString &line : headerLines(eml))
        EXPECT_LE(line.size(), 78) << line.toStdString();
}

TEST(EmlWriterTest, BodyIsPlainAndHtmlAlternativesBeforeAttachments)
{
    EmlMessage message = exampleMessage();
    // Without attachments the alternatives are the outermost part; with them, a mixed part
    // encloses both.
    EXPECT_TRUE(headerLines(writeEml(message)).last().startsWith(u"Content-Type: multipart/alternative;"_s));

    message.attachments = {{u"Prislista.pdf"_s, QByteArray("%PDF")}, {u"Översikt.txt"_s, QByteArray("x")}};
    const QString eml = QString::fromUtf8(writeEml(message));
    // The plain text must come before the HTML, since mail readers take the last alternative they
    // can show. A name outside ASCII is percent-encoded as UTF-8: Ö becomes %C3%96.
    const QStringList order = {
        u"Content-Type: multipart/mixed;"_s,
        u"Content-Type: multipart/alternative;"_s,
        u"Content-Type: text/plain; charset=utf-8"_s,
        u"Content-Type: text/html; charset=utf-8"_s,
        u"Content-Type: application/pdf\r\nContent-Disposition: attachment; filename=\"Prislista.pdf\""_s,
        u"Content-Disposition: attachment; filename*=utf-8''%C3%96versikt.txt"_s,
    };
    qsizetype at = 0;
    for (const QString &part : order) {
        // Each search starts where the previous part was found, so a part that stands too early
        // counts as missing. A miss gives -1, and the maximum below then keeps the old position
        // for the parts that follow.
        const qsizetype found = eml.indexOf(part, at);
        EXPECT_GE(found, 0) << part.toStdString();
        at = std::max(at, found);
    }
    // The body is sent as base64, so its text is looked for in that form.
    EXPECT_TRUE(eml.contains(QString::fromLatin1(QByteArray("Hej Bo!").toBase64())));
    EXPECT_TRUE(eml.endsWith(u"--\r\n"_s));
    // Every line ends in CR LF.
    EXPECT_FALSE(eml.contains(QRegularExpression(u"[^\r]\n"_s)));
}

TEST(EmlWriterTest, HtmlEscapesTextAndKeepsOnlySafeLinks)
{
    TextAttributes bold;
    bold.font = TextFont{u"Helvetica"_s, 12, true, false};
    TextAttributes safeLink;
    safeLink.link = u"https://example.com/?a=1&b=\"2\""_s;
    TextAttributes scriptLink;
    scriptLink.link = u"javascript:alert(1)"_s;
    AttributedTextBuilder builder;
    // One body covers the escaping of text, a bold run, CR LF as a single line break, a link whose
    // address needs escaping, and a javascript link of which only the text may remain.
    builder.append(u"<Hej> & ", {});
    builder.append(u"fet", bold);
    builder.append(u"\r\n", {});
    builder.append(u"länk", safeLink);
    builder.append(u" ", {});
    builder.append(u"skript", scriptLink);
    const QString html = simpleHtml(builder.take());
    EXPECT_TRUE(html.contains(
        u"<div>&lt;Hej&gt; &amp; <span style=\"font-family:'Helvetica';font-size:12px\"><b>fet</b></span></div>\n<div><a href=\"https://example.com/?a=1&amp;b=&quot;2&quot;\">länk</a> skript</div>"_s))
        << html.toStdString();
}

// A reader shows an element without content at no height: the blank line after a greeting must
// stay a line, and the text keeps the font it was written in.
TEST(EmlWriterTest, HtmlKeepsBlankLinesAndTheFontOfTheText)
{
    TextAttributes georgia;
    georgia.font = TextFont{u"Georgia"_s, 14, false, false};
    georgia.color = QColor(u"#336699"_s);
    TextAttributes hostileFamily;
    hostileFamily.font = TextFont{u"Evil'\"><script>"_s, 13.5, false, false};
    struct Case
    {
        const char *name;
        AttributedText body;
        QString expected;
    };
    const auto styled = [](std::initializer_list<std::pair<QString, TextAttributes>> parts) {
        AttributedTextBuilder builder;
        for (const auto &[text, attributes] : parts)
            builder.append(text, attributes);
        return builder.take();
    };
    const QString span = u"<span style=\"font-family:'Georgia';font-size:14px;color:#336699\">"_s;
    // Each line gets its own div, so a styled run that crosses a line break closes its span and
    // opens it again on the next line. A blank line holds just a br, whether the breaks lie in one
    // run or in two. The font name loses its quotes and angle brackets, and its size keeps the
    // half: 13.5px.
    const Case cases[] = {
        {"blank line in one styled run", styled({{u"Hej Bo,\n\nText"_s, georgia}}),
         u"<div>"_s + span + u"Hej Bo,</span></div>\n<div><br></div>\n<div>"_s + span + u"Text</span></div>\n"_s},
        {"blank line between runs", styled({{u"Hej Bo,\n"_s, georgia}, {u"\n"_s, georgia}, {u"Text"_s, {}}}),
         u"<div>"_s + span + u"Hej Bo,</span></div>\n<div><br></div>\n<div>Text</div>\n"_s},
        {"font name cannot leave its value", styled({{u"x"_s, hostileFamily}}),
         u"<div><span style=\"font-family:'Evilscript';font-size:13.5px\">x</span></div>\n"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString html = simpleHtml(c.body);
        // The match runs from the opening of the body to its end, so extra content around the
        // expected lines fails too.
        EXPECT_TRUE(html.contains(u"<body>\n"_s + c.expected + u"</body>"_s)) << html.toStdString();
    }
}
