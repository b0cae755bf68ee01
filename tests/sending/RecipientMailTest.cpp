/*
 * Checks how a campaign and one recipient become an outgoing mail, and how that mail and its
 * rendered message become a snapshot. In a resend the snapshot kept under the recipient's id feeds
 * back: the mail takes its attachments from it, and the next snapshot its variant name. The mail
 * must carry addresses and names unchanged, blanks included; only the display name is trimmed.
 */
#include "sending/RecipientMail.h"

#include "SendingTestSupport.h"

#include "foundation/UuidText.h"
#include "model/Campaign.h"
#include "richtext/RichTextConversion.h"
#include "text/MessageRenderer.h"

#include <gtest/gtest.h>

using namespace kestrelay;
using namespace kestrelay::sendingtest;
using namespace Qt::StringLiterals;

namespace {

// Its sender, subject and variant name differ from those the tests set elsewhere, so a value taken
// from the wrong source shows up in a comparison.
DeliveryMessageSnapshot keptMessage(const QList<AttachmentRecord> &attachments)
{
    DeliveryMessageSnapshot snapshot;
    snapshot.senderAddress = u"gammal@firma.se"_s;
    snapshot.subject = u"Förra gången"_s;
    snapshot.variantName = u"Variant C"_s;
    snapshot.attachments = attachments;
    return snapshot;
}

} // namespace

TEST(RecipientMailTest, BuildsTheMailForOneRecipient)
{
    const QString folder = u"/data/Attachments/"_s;
    struct Case
    {
        const char *name;
        Recipient recipient;
        QList<CampaignSender> senderPlan;
        QString campaignSender;
        bool resend;
        std::optional<DeliveryMessageSnapshot> kept;
        QString expectedSender;
        QStringList expectedFiles;
    };
    // The trailing blank and the capitals must reach the mail as they are.
    const Recipient nameless = recipient(u"Bo@Exempel.se "_s, RecipientStatus::pending, u""_s);
    const Recipient anna = recipient(u"anna@exempel.se"_s, RecipientStatus::pending, u" Anna Ek "_s);
    // The first row has both a planned and a campaign sender and expects the planned one, leading
    // blank kept. The fourth also expects the planned sender, not the one in the kept message: a
    // resend takes the attachments from there, not the sender.
    const Case cases[] = {
        {"campaign attachments, resolved sender as planned",
         anna,
         {{u" sälj@firma.se"_s}},
         u"info@firma.se"_s,
         false,
         std::nullopt,
         u" sälj@firma.se"_s,
         {u"a.pdf"_s, u"b b.pdf"_s}},
        {"no name: address and name as stored",
         nameless,
         {{u"sälj@firma.se"_s}},
         u""_s,
         false,
         std::nullopt,
         u"sälj@firma.se"_s,
         {u"a.pdf"_s, u"b b.pdf"_s}},
        {"no active sender: the campaign's sender as stored",
         anna,
         {{u"  "_s}},
         u"  "_s,
         false,
         std::nullopt,
         u"  "_s,
         {u"a.pdf"_s, u"b b.pdf"_s}},
        {"resend with a kept message: its attachments",
         anna,
         {{u"sälj@firma.se"_s}},
         u""_s,
         true,
         keptMessage({attachment(folder + u"kept.pdf"_s)}),
         u"sälj@firma.se"_s,
         {u"kept.pdf"_s}},
        {"resend without a kept message: none",
         anna,
         {{u"sälj@firma.se"_s}},
         u""_s,
         true,
         std::nullopt,
         u"sälj@firma.se"_s,
         {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Campaign campaign;
        campaign.senderPlan = c.senderPlan;
        campaign.senderAddress = c.campaignSender;
        // Set in every case, so the resend rows show that the campaign's own files are left out:
        // one expects only kept.pdf, the other an empty list.
        campaign.attachments = {attachment(folder + u"a.pdf"_s), attachment(folder + u"b b.pdf"_s)};
        campaign.recipients = {c.recipient};
        if (c.resend)
            campaign.resendSourceCampaignID = QUuid::createUuid();
        // The key is the text of the recipient's id, so the recipient passed to makeOutgoingMail()
        // must carry the same id for its message to be found.
        if (c.kept)
            campaign.deliveryMessages = QMap<QString, DeliveryMessageSnapshot>{{uuidText(c.recipient.id), *c.kept}};

        const AttributedText body(u"Hej!"_s);
        const OutgoingMail mail = makeOutgoingMail(campaign, c.recipient, u"Ämne"_s, body);
        EXPECT_EQ(mail.recipientEmail, c.recipient.email);
        EXPECT_EQ(mail.recipientName, c.recipient.name);
        EXPECT_EQ(mail.senderAddress, c.expectedSender);
        EXPECT_EQ(mail.subject, u"Ämne"_s);
        EXPECT_EQ(mail.body, body);
        QList<QUrl> files;
        for (const QString &file : c.expectedFiles)
            files.append(QUrl::fromLocalFile(folder + file));
        EXPECT_EQ(mail.attachments, files);
    }
}

TEST(RecipientMailTest, DisplayNameIsTheTrimmedNameElseTheAddressAsStored)
{
    EXPECT_EQ(recipientDisplayName(recipient(u"anna@exempel.se"_s, RecipientStatus::pending, u" Anna Ek\n"_s)),
              u"Anna Ek"_s);
    // A name of only a blank and a tab counts as missing; the address that replaces it keeps its
    // leading blank.
    EXPECT_EQ(recipientDisplayName(recipient(u" Bo@Exempel.se"_s, RecipientStatus::pending, u" \t"_s)),
              u" Bo@Exempel.se"_s);
}

TEST(RecipientMailTest, KeptMessageNamesTheVariantItWasRenderedFrom)
{
    Campaign campaign;
    campaign.senderAddress = u"sälj@firma.se"_s;
    MessageVariant second;
    second.name = u"Variant B"_s;
    campaign.additionalVariants = QList<MessageVariant>{second};
    const Recipient anna = recipient(u"anna@exempel.se"_s, RecipientStatus::pending, u"Anna"_s);
    campaign.recipients = {anna};
    const RenderedMessage rendered{u"Ämne"_s, AttributedText(u"Brödtext"_s), {u"Ort"_s}};
    const OutgoingMail mail = makeOutgoingMail(campaign, anna, rendered.subject, rendered.body);

    // With index 1 and a single additional variant, that variant's name is expected: additional
    // variants count from 1, not 0.
    const DeliveryMessageSnapshot snapshot = makeDeliveryMessageSnapshot(campaign, {anna, 1}, mail, rendered);
    EXPECT_EQ(snapshot.senderAddress, u"sälj@firma.se"_s);
    EXPECT_EQ(snapshot.subject, u"Ämne"_s);
    // The body is kept as RTF, so it is converted back and compared by its text; formatting is not
    // compared.
    EXPECT_EQ(attributedStringFromRTF(snapshot.bodyRTF).text(), u"Brödtext"_s);
    EXPECT_EQ(snapshot.variantName, u"Variant B"_s);
    EXPECT_EQ(snapshot.unresolvedTokens, QStringList{u"Ort"_s});

    // A resend keeps the name of the variant the first message came from.
    campaign.resendSourceCampaignID = QUuid::createUuid();
    // The kept message says Variant C, which neither the index 0 passed below nor the additional
    // variant would give, so the name can only come from the kept message.
    campaign.deliveryMessages = QMap<QString, DeliveryMessageSnapshot>{{uuidText(anna.id), keptMessage({})}};
    EXPECT_EQ(makeDeliveryMessageSnapshot(campaign, {anna, 0}, mail, rendered).variantName, u"Variant C"_s);
}
