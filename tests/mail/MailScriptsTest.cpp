/*
 * Compares generated AppleScript texts with golden files and checks the two encodings that carry
 * values into scripts, quoted literals and Base64. The golden tests build a script from fixed
 * inputs and compare it line by line with its fixture. Several inputs hold quotes, backslashes or
 * non-ASCII letters, so that an encoding fault changes the text. An intended change to a script's
 * wording needs its golden file changed too.
 */
#include "mail/MailScripts.h"
#include "mail/ReadinessCheck.h"
#include "mail/SenderDiscovery.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace kestrelay;
using namespace Qt::StringLiterals;

namespace {

// A file that cannot be opened yields a marker text, so the comparison fails on its first line and
// names the file. Bytes are taken as they are: line ends are not converted, and a final newline
// counts.
QString fixture(const char *name)
{
    QFile file(QStringLiteral(KESTRELAY_FIXTURES_DIR "/mail-scripts/") + QLatin1String(name));
    if (!file.open(QIODevice::ReadOnly))
        return u"<missing fixture "_s + QLatin1String(name) + u">"_s;
    return QString::fromUtf8(file.readAll());
}

// Golden texts are long; report the first line that differs instead of two walls of text.
void expectSameScript(const QString &actual, const QString &expected)
{
    const QStringList a = actual.split(u'\n');
    const QStringList e = expected.split(u'\n');
    // Only the lines both texts have are compared here; a text that merely stops early is caught
    // by the count below. A failed ASSERT leaves this helper, not the calling test.
    for (qsizetype i = 0; i < std::min(a.size(), e.size()); ++i)
        ASSERT_EQ(a.at(i), e.at(i)) << "first difference on line " << (i + 1);
    ASSERT_EQ(a.size(), e.size()) << "line counts differ";
    EXPECT_EQ(actual, expected);
}

const QString subjectWithEscapes = u"Hej \"där\"\\ & välkommen\r\nrad två 😀 Ωμέγα"_s;
// Passed in by the caller, so the compose script can be the same on every run and match a stored
// text.
const QString scriptMarker = u"Kestrelay-RTF-0F8E4C9A-1B2D-4E3F-8A7B-6C5D4E3F2A1B"_s;

OutgoingMail exampleMail()
{
    OutgoingMail mail;
    mail.recipientEmail = u"anna@example.se"_s;
    mail.recipientName = u"Anna \"Q\" Svensson\\Berg"_s;
    mail.senderAddress = u"ann@example.com"_s;
    mail.subject = subjectWithEscapes;
    return mail;
}

} // namespace

TEST(MailScriptsTest, ComposeScriptCarriesEveryValueAsBase64)
{
    expectSameScript(composeScript(exampleMail(), scriptMarker), fixture("compose.txt"));
}

TEST(MailScriptsTest, ComposeScriptWithEmptySenderAndNameHasEmptyBase64)
{
    OutgoingMail mail;
    mail.recipientEmail = u"anna@example.se"_s;
    mail.subject = u"Hej"_s;
    expectSameScript(composeScript(mail, scriptMarker), fixture("compose-empty-sender.txt"));
}

TEST(MailScriptsTest, SenderScriptWithoutAttachmentsHasThreeEmptyLines)
{
    expectSameScript(senderAndAttachmentsScript(42, u"ann@example.com"_s, std::nullopt, {}),
                     fixture("sender-no-attachments.txt"));
}

TEST(MailScriptsTest, SenderScriptAddsOneBlockPerAttachmentAndTheQuotedMailbox)
{
    const QList<QUrl> attachments = {
        QUrl::fromLocalFile(u"/tmp/Bilagor/Prislista 2026.pdf"_s),
        QUrl::fromLocalFile(u"/tmp/Bilagor/å \"x\".txt"_s),
    };
    expectSameScript(senderAndAttachmentsScript(-7, u"ann@example.com"_s, u"Ann \"Bo\" Ek"_s, attachments),
                     fixture("sender-two-attachments.txt"));
}

TEST(MailScriptsTest, VerificationScriptEscapesLiterals)
{
    expectSameScript(verificationScript(42, exampleMail()), fixture("verification.txt"));
}

TEST(MailScriptsTest, OutboxCountScript)
{
    expectSameScript(outboxCountScript(42), fixture("outbox-count.txt"));
}

TEST(MailScriptsTest, StringLiteralEscapesInOrder)
{
    struct Case
    {
        const char *name;
        QString text;
        QString literal;
    };
    // Backslashes have to be doubled before other escapes are added, or the one put before a quote
    // would be doubled as well. In the third row, backslash and quote become two escapes of two
    // characters each, six characters with the outer quotes.
    const Case cases[] = {
        {"quote, backslash and line feed", u"a\"b\\c\n"_s, u"\"a\\\"b\\\\c\\n\""_s},
        {"carriage return", u"x\ry"_s, u"\"x\\ry\""_s},
        {"escaped backslash before quote stays two escapes", u"\\\""_s, u"\"\\\\\\\"\""_s},
        {"tab and other controls unchanged", u"a\tb\u2028c"_s, u"\"a\tb\u2028c\""_s},
        {"empty", u""_s, u"\"\""_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(appleScriptStringLiteral(c.text), c.literal);
    }
    // Three plain letters, three escapes of two characters and two outer quotes: 3 + 6 + 2 = 11.
    EXPECT_EQ(appleScriptStringLiteral(u"a\"b\\c\n"_s).size(), 11);
}

TEST(MailScriptsTest, Base64IsUtf8WithPadding)
{
    EXPECT_EQ(appleScriptBase64(u""_s), u""_s);
    EXPECT_EQ(appleScriptBase64(u"å"_s), u"w6U="_s);
    // Four UTF-8 bytes for the emoji and one for the line feed make five, hence eight Base64
    // characters with one padding sign.
    EXPECT_EQ(appleScriptBase64(u"😀\n"_s), u"8J+YgAo="_s);
}

TEST(MailScriptsTest, AccountAndReadinessScriptsMatchTheirGoldenTexts)
{
    expectSameScript(accountScript(), fixture("accounts.txt"));
    expectSameScript(readinessScript(), fixture("readiness.txt"));
}
