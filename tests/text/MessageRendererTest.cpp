/*
 * Renders whole messages from a campaign, a recipient, a variant index and an optional closing,
 * and checks subject, body and the list of unresolved tokens. Bodies and closings are built as
 * attributed text and stored as RTF, so the tests also cover the way through the RTF reader. The
 * helpers build the smallest campaign and recipient a test needs. Later tests cover variant
 * choice, resends that return a stored message, and rendering on several threads.
 */
#include "text/MessageRenderer.h"

#include "foundation/UuidText.h"
#include "model/Campaign.h"
#include "richtext/RichTextConversion.h"

#include <QtConcurrent/QtConcurrentMap>

#include <gtest/gtest.h>

using namespace kestrelay;
using namespace Qt::StringLiterals;

namespace {

// Used both for the templates, which pass through RTF, and for the expected bodies, which do not.
// The comparison therefore needs attributes that come back from RTF unchanged, the default
// paragraph style among them.
TextAttributes inFont(const QString &family, bool bold = false)
{
    TextAttributes attributes;
    attributes.font = TextFont{family, 14, bold, false};
    attributes.paragraphStyle = defaultMailParagraphStyle();
    return attributes;
}

const TextAttributes plain = inFont(u"Georgia"_s);

QByteArray rtf(const QString &text, const TextAttributes &attributes = plain)
{
    return rtfDataFromAttributedString(AttributedText(text, attributes));
}

// The id stays as Recipient sets it. The resend test needs two recipients made here to have
// different ids, or the second would find the first one's stored message.
Recipient person(const QString &name, ContactFields fields = {})
{
    Recipient recipient;
    recipient.name = name;
    recipient.email = u"anna@example.se"_s;
    recipient.fields = std::move(fields);
    return recipient;
}

// The subject and body given here are variant 0; additional variants come after it.
Campaign campaignWith(const QString &subject, const QByteArray &body)
{
    Campaign campaign;
    campaign.subjectTemplate = subject;
    campaign.bodyRTF = body;
    return campaign;
}

} // namespace

TEST(MessageRendererTest, RendersSubjectBodyAndClosingWithOneSetOfValues)
{
    // The tokens ask for the recipient's name, the first word of it, and a column spelled
    // {{region}} where the field is "Region". The closing loses its outer blanks and is set off
    // from the body by two line feeds.
    const Campaign campaign = campaignWith(u"Hej {{Förnamn}}"_s, rtf(u"Kära {{ Name }},\nVälkommen."_s));
    const RenderedMessage message = renderMessage(campaign, person(u"Anna Berg"_s, {{u"Region"_s, u"Norr"_s}}), 0,
                                                  rtf(u"\n Hälsningar från {{region}} \n"_s));
    EXPECT_EQ(message.subject, u"Hej Anna"_s);
    EXPECT_EQ(message.body.text(), u"Kära Anna Berg,\nVälkommen.\n\nHälsningar från Norr"_s);
    EXPECT_TRUE(message.unresolvedTokens.isEmpty());
}

TEST(MessageRendererTest, ReportsUnresolvedTokensOfEveryPartOncePerSpellingSorted)
{
    struct Case
    {
        const char *name;
        QString subject;
        QString body;
        std::optional<QByteArray> closing;
        QString renderedSubject;
        QString renderedBody;
        QStringList unresolved;
    };
    // The recipient's name is a single word without a space, so {{Förnamn}} has no value. Keys
    // from subject, body and closing end up in one sorted list: Avdelning from the closing stands
    // before Ort from the subject, and "Saknas" before "saknas" because capitals have lower code
    // points. In the third case the closing renders to "Hälsningar " and ends without the space,
    // so it is trimmed after its tokens are replaced.
    const Case cases[] = {
        {"a missing first name leaves the space before it",
         u"Hej {{Förnamn}}"_s,
         u"Text"_s,
         std::nullopt,
         u"Hej "_s,
         u"Text"_s,
         {u"Förnamn"_s}},
        {"three times the same token, once in lower case",
         u""_s,
         u"{{Saknas}} {{saknas}} {{ Saknas }}"_s,
         std::nullopt,
         u""_s,
         u"  "_s,
         {u"Saknas"_s, u"saknas"_s}},
        {"tokens of the closing count",
         u"{{Ort}}"_s,
         u"Text"_s,
         rtf(u"Hälsningar {{Avdelning}}"_s),
         u""_s,
         u"Text\n\nHälsningar"_s,
         {u"Avdelning"_s, u"Ort"_s}},
        {"a closing of nothing but an empty token adds nothing",
         u""_s,
         u"Text"_s,
         rtf(u" {{Avdelning}}\n"_s),
         u""_s,
         u"Text"_s,
         {u"Avdelning"_s}},
        {"the empty key is reported as empty text", u"a{{ }}b"_s, u"Text"_s, std::nullopt, u"ab"_s, u"Text"_s, {u""_s}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const RenderedMessage message =
            renderMessage(campaignWith(c.subject, rtf(c.body)), person(u"山田"_s), 0, c.closing);
        EXPECT_EQ(message.subject, c.renderedSubject);
        EXPECT_EQ(message.body.text(), c.renderedBody);
        EXPECT_EQ(message.unresolvedTokens, c.unresolved);
    }
}

TEST(MessageRendererTest, ReplacesTokensBesideAnUnpairedSurrogate)
{
    // A damaged \u in the body and half a pair in the subject: every token is still replaced or
    // reported, never sent as written.
    const QString subject = u"Hej {{Förnamn}} {{Saknas}}"_s + QChar(0xDC00);
    // RTF writes units above 32767 as negative numbers: -10179 + 65536 = 55357, which is 0xD83D,
    // the first half of a pair with no second half after it. The question mark is the substitute
    // for readers without Unicode and must not show up. The braces are escaped because bare ones
    // open and close RTF groups.
    const Campaign campaign = campaignWith(subject, R"({\rtf1 K\'e4ra \{\{Name\}\} \u-10179?})");
    const RenderedMessage message = renderMessage(campaign, person(u"Anna Berg"_s), 0, std::nullopt);
    // The subject is plain text and keeps its half pair, while the body has U+FFFD in that place
    // after being read from RTF.
    EXPECT_EQ(message.subject, u"Hej Anna "_s + QChar(0xDC00));
    EXPECT_EQ(message.body.text(), u"Kära Anna Berg \uFFFD"_s);
    EXPECT_EQ(message.unresolvedTokens, QStringList{u"Saknas"_s});
}

TEST(MessageRendererTest, ValuesKeepTheAttributesOfTheirTokensThroughStoredRtf)
{
    const TextAttributes bold = inFont(u"Georgia"_s, true);
    AttributedTextBuilder body;
    body.append(u"Hej "_s, plain);
    body.append(u"{{Förnamn}}"_s, bold);
    body.append(u"!"_s, plain);
    const RenderedMessage message = renderMessage(campaignWith(u""_s, rtfDataFromAttributedString(body.take())),
                                                  person(u"Anna Berg"_s), 0, std::nullopt);

    // Only the token was bold, so only "Anna" may be bold. Comparing the whole attributed body
    // also catches a style that leaks into the text on either side.
    AttributedTextBuilder expected;
    expected.append(u"Hej "_s, plain);
    expected.append(u"Anna"_s, bold);
    expected.append(u"!"_s, plain);
    EXPECT_EQ(message.body, expected.take());
}

TEST(MessageRendererTest, AnEmptyBodyGetsTheClosingAfterTwoLineFeedsInTheDefaultFont)
{
    const RenderedMessage message =
        renderMessage(campaignWith(u""_s, QByteArray()), person(u"Anna"_s), 0, rtf(u"Hälsningar"_s));
    // An empty body has no last character whose attributes the line feeds could take, so they get
    // the font alone, without the paragraph style that the closing carries.
    TextAttributes defaultFontOnly;
    defaultFontOnly.font = defaultMailFont();
    EXPECT_EQ(defaultMailFont().family, u"Helvetica"_s);
    EXPECT_EQ(defaultMailFont().pointSize, 12);
    EXPECT_EQ(message.body,
              AttributedText(u"\n\n"_s, defaultFontOnly).appended(AttributedText(u"Hälsningar"_s, plain)));
}

TEST(MessageRendererTest, ClampsTheVariantIndexToTheVariants)
{
    Campaign campaign = campaignWith(u"A {{Förnamn}}"_s, rtf(u"Body A"_s));
    campaign.additionalVariants =
        QList<MessageVariant>{{QUuid::createUuid(), u"Variant B"_s, u"B"_s, rtf(u"Body B"_s)}};
    // Two variants exist, at 0 and 1. Index -1 is raised to 0 and index 5 lowered to 1, so an
    // index outside the range still gives a message.
    const struct
    {
        qint64 index;
        QString subject;
    } cases[] = {{-1, u"A Anna"_s}, {0, u"A Anna"_s}, {1, u"B"_s}, {5, u"B"_s}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(renderMessage(campaign, person(u"Anna"_s), c.index, std::nullopt).subject, c.subject);
    }
}

TEST(MessageRendererTest, AResendReturnsTheStoredMessageAsItWas)
{
    Campaign campaign = campaignWith(u"New {{Förnamn}}"_s, rtf(u"New body"_s));
    campaign.resendSourceCampaignID = QUuid::createUuid();
    // The name and field differ from what the stored message was made with, to show that a resend
    // does not render tokens again.
    const Recipient stored = person(u"Anna"_s, {{u"Förnamn"_s, u"Changed since"_s}});
    DeliveryMessageSnapshot snapshot;
    snapshot.senderAddress = u"me@example.se"_s;
    snapshot.subject = u"Old subject"_s;
    snapshot.bodyRTF = rtf(u"Old body"_s);
    // Deliberately not in sorted order: a resend must hand the list back as stored, without
    // sorting it again.
    snapshot.unresolvedTokens = {u"Ort"_s, u"Avdelning"_s};
    // Stored messages are found by the text form of the recipient's id, not by address or name.
    campaign.deliveryMessages = QMap<QString, DeliveryMessageSnapshot>{{uuidText(stored.id), snapshot}};

    // Variant index 1 and the closing are passed although neither may have an effect, since the
    // stored body already is the complete message.
    const RenderedMessage resent = renderMessage(campaign, stored, 1, rtf(u"Closing"_s));
    EXPECT_EQ(resent.subject, u"Old subject"_s);
    EXPECT_EQ(resent.body, attributedStringFromRTF(snapshot.bodyRTF));
    EXPECT_EQ(resent.unresolvedTokens, snapshot.unresolvedTokens);

    // Without a stored message the resend renders like any campaign.
    const RenderedMessage fresh = renderMessage(campaign, person(u"Bo"_s), 0, std::nullopt);
    EXPECT_EQ(fresh.subject, u"New Bo"_s);
}

TEST(MessageRendererTest, RendersTheSameOnManyThreadsAtOnce)
{
    const Campaign campaign =
        campaignWith(u"Hej {{Förnamn}} {{Efternamn}}"_s, rtf(u"{{Name}} på {{Företag}} i {{Region}}"_s));
    QList<Recipient> recipients;
    // Region and name differ for each recipient, so a value that slipped from one thread's message
    // into another's would break the comparison.
    for (int i = 0; i < 400; ++i) {
        Recipient r = person(u"Anna Berg %1"_s.arg(i), {{u"Region"_s, QString::number(i)}});
        r.company = u"AB %1"_s.arg(i % 7);
        recipients.append(r);
    }
    const QByteArray closing = rtf(u"Hälsningar {{E-post}}"_s);
    // The closure refers to the one campaign and closing that the threads share. That holds
    // because blockingMapped returns only when the work is done, while both are still in scope.
    const auto render = [&](const Recipient &r) { return renderMessage(campaign, r, 0, closing); };
    QList<RenderedMessage> sequential;
    for (const Recipient &r : recipients)
        sequential.append(render(r));
    // blockingMapped keeps the order of its input, so the two lists can be compared place by
    // place.
    const QList<RenderedMessage> parallel = QtConcurrent::blockingMapped(recipients, render);
    EXPECT_EQ(parallel, sequential);
    // One message is spelled out, because two equal lists could both be wrong. For i = 7 the
    // company is 7 % 7 = 0, hence "AB 0".
    EXPECT_EQ(sequential.at(7).body.text(), u"Anna Berg 7 på AB 0 i 7\n\nHälsningar anna@example.se"_s);
}
