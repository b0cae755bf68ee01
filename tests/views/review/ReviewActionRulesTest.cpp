/*
 * Checks the decisions of ReviewActionRules on plain values, without a widget or a mail client.
 * The block reasons and the address hint are asked of a rules object built from a
 * ReviewScreenModel and a typed test address; the model in turn comes from a campaign and the mail
 * context of annaSigned(). The test mail, the status after the toggle and the handling of a
 * failure are static calls that need no screen. The tables build a new campaign or call for each
 * row, so rows don't influence each other, and SCOPED_TRACE puts the row's name into a failure
 * report.
 */
#include "views/review/ReviewActionRules.h"
#include "ReviewTestSupport.h"
#include "mail/MailServiceError.h"
#include "sending/RecipientMail.h"

#include <gtest/gtest.h>

using namespace kestrelay;
using namespace kestrelay::test;
using namespace Qt::StringLiterals;

namespace {

using Connection = MailService::ConnectionState::Kind;

// The mail client offers Anna and Bo; only Anna has a Swedish closing.
ReviewMailContext annaSigned()
{
    ReviewMailContext context;
    context.connection = Connection::connected;
    context.configuration.senderProfiles = {{u"Konto"_s, u"Anna"_s, anna, u"K"_s}, {u"Konto"_s, u"Bo"_s, bo, u"K"_s}};
    // A closing is found by address and language together. Bo is offered by the client but has no
    // entry here, which is what the rows about a missing signature rely on.
    context.closings = {{anna, u"sv"_s, rtf(u"Hälsningar Anna"_s)}};
    context.languageCode = u"sv"_s;
    return context;
}

} // namespace

TEST(ReviewActionRulesTest, BlockReasonsComeInTheirOrder)
{
    struct Case
    {
        const char *name;
        QStringList senders;
        std::optional<QString> preferred;
        bool resend;
        QString testAddress;
        // Handed to testBlockReason() on its own, so a row can test from one sender while the
        // draft would come from another.
        QString testedSender;
        std::optional<QString> draftReason;
        std::optional<QString> testReason;
    };
    const QString cy = u"cy@other.example"_s;
    // Rows that break several checks at once fix the order. With cy and me@example both the sender
    // and the address are wrong, and the test reason names the address. With cy and a valid
    // address the signature is missing too, yet the reason is the unavailable sender.
    const Case cases[] = {
        {"all well", {anna}, std::nullopt, false, u" me@example.com "_s, anna, std::nullopt, std::nullopt},
        {"no sender",
         {},
         std::nullopt,
         false,
         u"me@example.com"_s,
         anna,
         u"Välj en avsändare i Skriv först."_s,
         std::nullopt},
        {"an address without a dot in its domain comes first",
         {cy},
         std::nullopt,
         false,
         u"me@example"_s,
         cy,
         u"cy@other.example är inte tillgänglig i Apple Mail."_s,
         u"Ange en giltig testadress."_s},
        {"an empty address",
         {anna},
         std::nullopt,
         false,
         QString(),
         anna,
         std::nullopt,
         u"Ange en giltig testadress."_s},
        {"a sender the client does not offer",
         {cy},
         std::nullopt,
         false,
         u"me@example.com"_s,
         cy,
         u"cy@other.example är inte tillgänglig i Apple Mail."_s,
         u"Avsändaren finns inte tillgänglig i Apple Mail."_s},
        {"a sender without a signature",
         {bo},
         std::nullopt,
         false,
         u"me@example.com"_s,
         bo,
         u"Skapa signaturen för bo@work.example först."_s,
         u"Skapa avsändarens signatur först."_s},
        {"a resend needs no signature", {bo}, std::nullopt, true, u"me@example.com"_s, bo, std::nullopt, std::nullopt},
        {"the draft comes from the recipient's locked sender",
         {anna, bo},
         bo,
         false,
         u"me@example.com"_s,
         anna,
         u"Skapa signaturen för bo@work.example först."_s,
         std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Recipient ada = recipient(u"Ada"_s, u"ada@kund.example"_s);
        // Without a value the draft's sender comes from the campaign. In the last row Bo is
        // locked, so the draft is blocked by his missing signature although Anna stands first,
        // while a test from Anna is free to go.
        ada.preferredSenderAddress = c.preferred;
        Campaign campaign = campaignWith(c.senders, {ada});
        // The new ID belongs to no other campaign: its presence alone is enough to lift the
        // signature requirement for both the draft and the test.
        if (c.resend)
            campaign.resendSourceCampaignID = QUuid::createUuid();
        const ReviewScreenModel screen(campaign, annaSigned());
        const ReviewActionRules rules(screen, c.testAddress);
        // An empty optional means the action is allowed; otherwise the exact text is compared.
        EXPECT_EQ(rules.draftBlockReason(ada), c.draftReason);
        EXPECT_EQ(rules.testBlockReason(c.testedSender), c.testReason);
    }
}

TEST(ReviewActionRulesTest, TheHintShowsOnlyForATypedInvalidAddress)
{
    const ReviewScreenModel screen(campaignWith({anna}, {}), annaSigned());
    // An empty field blocks the test, as the table above shows, but gives no hint. The hint needs
    // something typed, and a leading space around a valid address doesn't count as an error.
    EXPECT_FALSE(ReviewActionRules(screen, QString()).showsTestAddressHint());
    EXPECT_TRUE(ReviewActionRules(screen, u"me@example"_s).showsTestAddressHint());
    EXPECT_FALSE(ReviewActionRules(screen, u" me@example.com"_s).showsTestAddressHint());
}

TEST(ReviewActionRulesTest, TheTestMailGoesToTheTestAddressInTheRecipientsName)
{
    RenderedMessage message;
    message.subject = u"Hej Ada"_s;
    message.body = AttributedText(u"Hej Ada!"_s);
    const QList<QUrl> files{QUrl::fromLocalFile(u"/data/bilaga.pdf"_s)};
    for (const auto &[name, shown] :
         {std::pair{u" Ada "_s, u"Test – Ada"_s}, std::pair{u"  "_s, u"Test – ada@kund.example"_s}}) {
        SCOPED_TRACE(shown.toStdString());
        const OutgoingMail mail = ReviewActionRules::testMail(recipient(name, u"ada@kund.example"_s), message, bo,
                                                              u"me@example.com"_s, files);
        EXPECT_EQ(mail.recipientName, shown);
        // The recipient's own address may appear in the name, but the mail has to go to the test
        // address, or a test would reach the real recipient.
        EXPECT_EQ(mail.recipientEmail, u"me@example.com"_s);
        EXPECT_EQ(mail.senderAddress, bo);
        EXPECT_EQ(mail.subject, u"Hej Ada"_s);
        EXPECT_EQ(mail.body, message.body);
        EXPECT_EQ(mail.attachments, files);

        // Who, what and from where are taken over from the mail; the variant name and the time
        // come from the caller.
        const DeliveryLogEntry entry = testMailLogEntry(mail, u"Variant B"_s, Timestamp(900.0));
        EXPECT_EQ(entry.status, DeliveryLogStatus::test);
        EXPECT_EQ(entry.recipientName, shown);
        EXPECT_EQ(entry.recipientEmail, u"me@example.com"_s);
        EXPECT_EQ(entry.senderAddress, bo);
        EXPECT_EQ(entry.subject, u"Hej Ada"_s);
        EXPECT_EQ(entry.variantName, u"Variant B"_s);
        EXPECT_EQ(entry.date, Timestamp(900.0));
        // A test entry carries neither an error message nor a link to a recipient.
        EXPECT_FALSE(entry.message);
        EXPECT_FALSE(entry.recipientID);
    }
}

TEST(ReviewActionRulesTest, TheTestRequirementToggleSetsTheStatusOfADraftOrReadyCampaign)
{
    struct Case
    {
        const char *name;
        CampaignStatus status;
        bool required;
        bool tested;
        bool reviewIssue;
        CampaignStatus expected;
    };
    using S = CampaignStatus;
    // Just draft and ready are recalculated. A ready campaign that requires a test and has none
    // falls back to draft; completed and scheduled come out as they went in, whatever the toggle
    // says.
    const Case cases[] = {
        {"on, untested: draft", S::ready, true, false, false, S::draft},
        {"on, tested: ready", S::draft, true, true, false, S::ready},
        {"off: ready", S::draft, false, false, false, S::ready},
        {"off with a review issue: unchanged", S::draft, false, false, true, S::draft},
        {"a completed campaign stays completed", S::completed, false, false, false, S::completed},
        {"a scheduled campaign stays scheduled", S::scheduled, true, false, false, S::scheduled},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Campaign campaign = campaignWith({anna}, {recipient(u"Ada"_s, u"ada@kund.example"_s)});
        campaign.status = c.status;
        campaign.requiresTestEmailBeforeSending = c.required;
        // Test dates are kept per sender address. Anna is the sole sender, so this one entry makes
        // the campaign fully tested.
        if (c.tested)
            campaign.senderTestDates = QMap<QString, Timestamp>{{anna, Timestamp(10.0)}};
        // An empty subject is the review issue here; it keeps the campaign from becoming ready
        // even though no test is required.
        if (c.reviewIssue)
            campaign.subjectTemplate.clear();
        EXPECT_EQ(ReviewActionRules::statusAfterTestRequirement(campaign), c.expected);
    }
}

TEST(ReviewActionRulesTest, AFailureAsksForTheAccessibilityPromptOnceThenExplainsItself)
{
    using Failure = ReviewActionRules::Failure;
    // Wraps the errors without throwing them, in the form in which a caught exception is passed
    // on.
    const auto accessibility = std::make_exception_ptr(MailServiceError::accessibilityRequired());
    const auto rejected = std::make_exception_ptr(MailServiceError::mailRejected(u"nej"_s));
    struct Case
    {
        const char *name;
        std::exception_ptr error;
        bool trusted;
        bool requested;
        Connection connection;
        Failure::Kind kind;
        Failure::Button button;
    };
    // The prompt alone needs both flags false: not trusted and not yet requested. Either flag
    // turns the same refusal into an alert. For a rejected mail the connection decides the button:
    // denied leads to the automation settings, connected leaves OK alone.
    const Case cases[] = {
        {"first refusal while untrusted: only the prompt", accessibility, false, false, Connection::connected,
         Failure::Kind::promptOnly, Failure::Button::none},
        {"after the prompt: the alert leads to the accessibility settings", accessibility, false, true,
         Connection::connected, Failure::Kind::alert, Failure::Button::accessibilitySettings},
        {"trusted and still refused: the alert", accessibility, true, false, Connection::connected,
         Failure::Kind::alert, Failure::Button::accessibilitySettings},
        {"automation denied: the system settings", rejected, true, false, Connection::denied, Failure::Kind::alert,
         Failure::Button::automationSettings},
        {"any other failure: OK only", rejected, true, false, Connection::connected, Failure::Kind::alert,
         Failure::Button::none},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Failure failure = ReviewActionRules::failure(c.error, c.trusted, c.requested, c.connection);
        EXPECT_EQ(failure.kind, c.kind);
        EXPECT_EQ(failure.button, c.button);
        if (c.kind == Failure::Kind::alert) {
            EXPECT_FALSE(failure.message.isEmpty());
        }
    }
    // An int is no std::exception and has no text of its own, so the general message has to stand
    // in.
    EXPECT_EQ(ReviewActionRules::failure(std::make_exception_ptr(42), true, true, Connection::connected).message,
              u"Okänt fel"_s);
}
