/*
 * Checks the texts and choices behind the review step without creating a widget. A test builds a
 * campaign and usually a mail context by hand, makes a ReviewScreenModel from the two and compares
 * its answers with exact Swedish strings or small value lists. Address notices, navigation and
 * variable warnings come from static functions and need no model. Most tests run a table of cases,
 * and SCOPED_TRACE adds the case name to a failure so the row can be found.
 */
#include "views/review/ReviewScreenModel.h"
#include "ReviewTestSupport.h"
#include "support/HostileTexts.h"
#include "support/SwedishLocale.h"

#include <QHash>

#include <gtest/gtest.h>

using namespace kestrelay;
using namespace kestrelay::test;
using namespace Qt::StringLiterals;

namespace {

using Connection = MailService::ConnectionState::Kind;
using Kind = ReviewBlocker::Kind;

// The mail client offers `known`; `closings` maps an address to its closing's text in Swedish.
ReviewMailContext mailContext(Connection connection, const QStringList &known,
                              const QHash<QString, QString> &closings = {})
{
    ReviewMailContext context;
    context.connection = connection;
    for (const QString &address : known)
        context.configuration.senderProfiles.append({u"Konto"_s, u"Namn"_s, address, u"KONTO"_s});
    // QHash iterates in no defined order, so the closings may arrive in any order. Expected card
    // order must therefore follow the campaign's senders, not this list.
    for (auto it = closings.cbegin(); it != closings.cend(); ++it)
        context.closings.append({it.key(), u"sv"_s, rtf(it.value())});
    // Must match the code the closings are stored under just above, otherwise signed senders would
    // be expected to lack a Swedish signature.
    context.languageCode = u"sv"_s;
    return context;
}

// Reduces cards to kind and address, in the order given, so the blocker table tests order and
// selection without repeating the texts. Those have their own test below.
QList<std::pair<Kind, QString>> kinds(const QList<ReviewBlocker> &blockers)
{
    QList<std::pair<Kind, QString>> result;
    for (const ReviewBlocker &blocker : blockers)
        result.append({blocker.kind, blocker.senderAddress});
    return result;
}

} // namespace

// The expected precedence is: no sender hides all else, then a lacking connection hides everything
// about individual senders. Once connected, the unavailable senders are listed in sender order,
// followed by the missing signatures in sender order.
TEST(ReviewScreenModelTest, ListsTheBlockersInTheirOrder)
{
    const SwedishLocale swedish;
    struct Case
    {
        const char *name;
        QStringList senders;
        Connection connection;
        QStringList known;
        QHash<QString, QString> closings;
        // When true, the campaign is given a source campaign id before the model is built, which
        // lifts the need for a closing but not the need for an available sender.
        bool resend;
        QList<std::pair<Kind, QString>> expected;
    };
    // With both senders signed, rows using this hash cannot produce a signature card, so whatever
    // card appears has another cause.
    const QHash<QString, QString> bothSigned{{anna, u"Hälsningar Anna"_s}, {bo, u"Hälsningar Bo"_s}};
    // An example of cards adding up: the senders are anna and bo, while the client knows and has a
    // closing for anna alone. Anna gives nothing and bo gives two cards, unavailableSender and
    // then missingSignature. If neither is known or signed, four cards result, grouped by kind and
    // not by sender.
    const Case cases[] = {
        {"no sender: only the missing sender, whatever the connection",
         {},
         Connection::failed,
         {},
         {},
         false,
         {{Kind::missingSender, QString()}}},
        {"no sender while connected",
         {},
         Connection::connected,
         {anna},
         bothSigned,
         false,
         {{Kind::missingSender, QString()}}},
        {"checking counts as not connected",
         {anna},
         Connection::checking,
         {},
         {},
         false,
         {{Kind::notConnected, QString()}}},
        {"denied counts as not connected",
         {anna},
         Connection::denied,
         {anna},
         bothSigned,
         false,
         {{Kind::notConnected, QString()}}},
        {"all well: nothing", {anna, bo}, Connection::connected, {anna, bo}, bothSigned, false, {}},
        {"an unknown sender without closing: two cards, the unavailable one first",
         {anna, bo},
         Connection::connected,
         {anna},
         {{anna, u"Hälsningar"_s}},
         false,
         {{Kind::unavailableSender, bo}, {Kind::missingSignature, bo}}},
        {"all unavailable cards come before the signature cards",
         {anna, bo},
         Connection::connected,
         {},
         {},
         false,
         {{Kind::unavailableSender, anna},
          {Kind::unavailableSender, bo},
          {Kind::missingSignature, anna},
          {Kind::missingSignature, bo}}},
        {"a closing of blanks counts as none",
         {anna},
         Connection::connected,
         {anna},
         {{anna, u" \n\t"_s}},
         false,
         {{Kind::missingSignature, anna}}},
        {"a resend needs no closing",
         {anna, bo},
         Connection::connected,
         {anna},
         {},
         true,
         {{Kind::unavailableSender, bo}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Campaign campaign = campaignWith(c.senders, {recipient(u"Ada"_s, u"ada@kund.example"_s)});
        // The random id belongs to no campaign created here, so the expected result rests on the
        // field being set and not on finding the source.
        if (c.resend)
            campaign.resendSourceCampaignID = QUuid::createUuid();
        const ReviewScreenModel model(campaign, mailContext(c.connection, c.known, c.closings));
        EXPECT_EQ(kinds(model.blockers()), c.expected);
    }
}

// Bo is neither offered by the client nor signed, so one model yields both sender cards and their
// texts can be checked together.
TEST(ReviewScreenModelTest, BlockerCardsCarryTheirTextsAndActions)
{
    const SwedishLocale swedish;
    const ReviewScreenModel model(campaignWith({bo}, {recipient(u"Ada"_s, u"ada@kund.example"_s)}),
                                  mailContext(Connection::connected, {}));
    const QList<ReviewBlocker> cards = model.blockers();
    // Must stop the test on failure, because at(0) and at(1) below require both cards to exist.
    ASSERT_EQ(cards.size(), 2);
    EXPECT_EQ(cards.at(0).title, u"Avsändaren är inte tillgänglig i Apple Mail"_s);
    EXPECT_EQ(cards.at(0).message, u"Kontrollera bo@work.example innan du skapar utkast eller skickar test."_s);
    EXPECT_EQ(cards.at(0).actionTitle, u"Hantera avsändare"_s);
    EXPECT_EQ(cards.at(1).title, u"Signatur saknas"_s);
    EXPECT_EQ(cards.at(1).message, u"Skapa signaturen för bo@work.example på svenska."_s);
    EXPECT_EQ(cards.at(1).actionTitle, u"Skapa signatur"_s);

    const ReviewScreenModel noSender(campaignWith({}, {}), mailContext(Connection::connected, {}));
    // value(0) returns a default blocker if the list is empty, so a lost card shows up as failed
    // text comparisons instead of an out of range access.
    const ReviewBlocker missing = noSender.blockers().value(0);
    EXPECT_EQ(missing.title, u"Avsändare saknas"_s);
    EXPECT_EQ(missing.message, u"Välj minst en avsändare innan du testar utskicket."_s);
    EXPECT_EQ(missing.actionTitle, u"Gå till Skriv"_s);

    // Covers the unchecked state, which the table above leaves out. Anna is also unknown and
    // unsigned here, yet the connection card has to come first.
    const ReviewScreenModel offline(campaignWith({anna}, {}), mailContext(Connection::unchecked, {}));
    EXPECT_EQ(offline.blockers().value(0).title, u"Apple Mail är inte anslutet"_s);
    // An empty caption means the card gets no button, since ReviewBlockerCard creates one only
    // when it has both a caption and an action.
    EXPECT_TRUE(offline.blockers().value(0).actionTitle.isEmpty());
}

TEST(ReviewScreenModelTest, TheClosingEditorOpensForTheClientsProfileElseAStandIn)
{
    const ReviewScreenModel model(campaignWith({anna, bo}, {}), mailContext(Connection::connected, {anna}));
    // The lookup has to ignore surrounding blanks and letter case. The identifier set by
    // mailContext proves that the client's own profile was found.
    EXPECT_EQ(model.closingProfile(u" ANNA@work.example "_s).accountIdentifier, u"KONTO"_s);
    EXPECT_EQ(model.closingProfile(bo), (MailSenderProfile{u"Kestrelay"_s, QString(), bo, QString()}));
}

// The isolate characters U+2068 and U+2069 around an address keep right-to-left text inside it
// from reordering the words outside, so they belong to the expected string.
TEST(ReviewScreenModelTest, SenderLineSaysWhereTheMessageComesFrom)
{
    struct Case
    {
        const char *name;
        QStringList senders;
        std::optional<QString> preferred;
        // An absent value means that no line is shown at all, which is the case when a lone sender
        // leaves nothing to choose.
        std::optional<QString> line;
        QString from;
    };
    const Case cases[] = {
        {"one sender: no line", {anna}, std::nullopt, std::nullopt, anna},
        {"two senders: where it is routed",
         {anna, bo},
         std::nullopt,
         u"Skickas från \u2068anna@work.example\u2069"_s,
         anna},
        {"a preferred active sender is locked",
         {anna, bo},
         u" BO@work.example"_s,
         u"Låst till \u2068bo@work.example\u2069"_s,
         bo},
        {"an inactive preferred sender: locked to its address, no sender",
         {anna},
         u"Cy@Other.example"_s,
         u"Låst till \u2068cy@other.example\u2069"_s,
         u"–"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Recipient ada = recipient(u"Ada"_s, u"ada@kund.example"_s);
        ada.preferredSenderAddress = c.preferred;
        // The preference has to be set before this call, because the campaign takes its own copy
        // of ada.
        const Campaign campaign = campaignWith(c.senders, {ada});
        // The client offers all of the row's senders, so availability cannot influence the
        // outcome.
        const ReviewScreenModel model(campaign, mailContext(Connection::connected, c.senders));
        const std::optional<ReviewSenderLine> line = model.senderLine(ada);
        // Comparing optionals keeps an absent line distinct from a line with empty text.
        EXPECT_EQ(line ? std::optional(line->text) : std::nullopt, c.line);
        // An empty message is enough, as just the first header row, the sender, is examined.
        const QList<ReviewHeaderRow> rows = model.headerRows(ada, campaign.messageVariants().at(0), RenderedMessage());
        EXPECT_EQ(rows.value(0), (ReviewHeaderRow{u"Från"_s, c.from, false}));
    }
}

// The notice has at most two entries in these cases, the address problem first and the missing
// values second. An empty list means there is nothing to report.
TEST(ReviewScreenModelTest, AddressNoticeNamesTheProblemAndTheMissingValues)
{
    struct Case
    {
        const char *name;
        QString email;
        QStringList unresolved;
        QStringList notice;
    };
    // Blanks around an address are tolerated, but an address of blanks counts as missing and not
    // as invalid. An address such as ada@kund is invalid because its domain has no dot.
    const Case cases[] = {
        {"valid and complete: nothing", u" ada@kund.example "_s, {}, {}},
        {"blank", u" \n "_s, {}, {u"E-postadress saknas"_s}},
        {"no dot in the domain", u"ada@kund"_s, {}, {u"E-postadressen är ogiltig"_s}},
        {"missing values",
         u"ada@kund.example"_s,
         {u"Company"_s, u"Name"_s},
         {u"Saknar värde för: \u2068Company\u2069, \u2068Name\u2069"_s}},
        {"both", u""_s, {u"Name"_s}, {u"E-postadress saknas"_s, u"Saknar värde för: \u2068Name\u2069"_s}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        RenderedMessage message;
        message.unresolvedTokens = c.unresolved;
        EXPECT_EQ(ReviewScreenModel::addressNotice(recipient(u"Ada"_s, c.email), message), c.notice);
    }
    // A token is whatever the message says between the braces: pasted text can hide anything.
    for (const HostileText &hostile : hostileTexts()) {
        SCOPED_TRACE(hostile.name);
        RenderedMessage message;
        // The ordinary token after the hostile one shows that the rest of the line stays intact.
        // No isolates are added around hostile.shown, so that text has to be the complete expected
        // form.
        message.unresolvedTokens = {hostile.text, u"Name"_s};
        EXPECT_EQ(ReviewScreenModel::addressNotice(recipient(u"Ada"_s, u"ada@kund.example"_s), message),
                  QStringList{u"Saknar värde för: "_s + hostile.shown + u", \u2068Name\u2069"_s});
    }
}

TEST(ReviewScreenModelTest, DetailsJoinCompanyAndAddress)
{
    struct Case
    {
        const char *name;
        // The trailing underscore keeps the recipient's name apart from the name of the case.
        QString name_;
        QString email;
        QString company;
        QString text;
        QString accessible;
    };
    const Case cases[] = {
        {"both", u"Ada"_s, u" ada@kund.example"_s, u"Firma "_s, u"Firma · ada@kund.example"_s,
         u"Mottagare: Ada, Firma · ada@kund.example"_s},
        {"no company, blank name", u"  "_s, u"ada@kund.example"_s, u""_s, u"ada@kund.example"_s,
         u"Mottagare: ada@kund.example, ada@kund.example"_s},
        {"neither", u"Ada"_s, u""_s, u" "_s, u"Mottagaruppgifter saknas"_s, u"Mottagare: Ada, "_s},
    };
    const ReviewScreenModel model(campaignWith({anna}, {}), mailContext(Connection::connected, {anna}));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Recipient r = recipient(c.name_, c.email);
        // The recipient helper takes no company, so the case's value is assigned afterwards.
        r.company = c.company;
        const ReviewRecipientDetails details = model.details(r);
        EXPECT_EQ(details.text, c.text);
        EXPECT_EQ(details.accessibleName, c.accessible);
    }
}

TEST(ReviewScreenModelTest, HeaderShowsTheVariantOnlyWithTwoVariants)
{
    const SwedishLocale swedish;
    Recipient ada = recipient(u" Ada "_s, u"ada@kund.example"_s);
    RenderedMessage message;
    message.subject = u"Hej Ada"_s;
    Campaign campaign = campaignWith({anna}, {ada});
    const ReviewScreenModel single(campaign, mailContext(Connection::connected, {anna}));
    // The padded name " Ada " is expected trimmed, and the subject comes from the rendered
    // message. The subject row is the one with its flag set to true.
    EXPECT_EQ(single.headerRows(ada, campaign.messageVariants().at(0), message),
              (QList<ReviewHeaderRow>{{u"Från"_s, anna, false},
                                      {u"Till"_s, u"Ada <ada@kund.example>"_s, false},
                                      {u"Språk"_s, u"Svenska"_s, false},
                                      {u"Ämne"_s, u"Hej Ada"_s, true}}));

    // This comes on top of the variant the campaign already has, so index 1 below addresses
    // Variant B.
    campaign.additionalVariants = QList<MessageVariant>{{QUuid::createUuid(), u"Variant B"_s, u"B"_s, rtf(u"B"_s)}};
    const ReviewScreenModel two(campaign, mailContext(Connection::connected, {anna}));
    const QList<ReviewHeaderRow> rows = two.headerRows(ada, campaign.messageVariants().at(1), message);
    // Guards the at(3) access. The variant row takes index 3, the place the subject had with a
    // single variant.
    ASSERT_EQ(rows.size(), 5);
    EXPECT_EQ(rows.at(3), (ReviewHeaderRow{u"Variant"_s, u"Variant B"_s, false}));
}

// The index counts from zero and the shown position from one, so index 1 of 3 reads "2 av 3". Back
// needs an index above zero, and forward needs another entry after the current one.
TEST(ReviewScreenModelTest, NavigationStopsAtEitherEnd)
{
    struct Case
    {
        const char *name;
        qsizetype index;
        qsizetype count;
        QString position;
        bool back;
        bool forward;
    };
    const Case cases[] = {
        {"a plan of one", 0, 1, u"1 av 1"_s, false, false},
        {"first of three", 0, 3, u"1 av 3"_s, false, true},
        {"middle", 1, 3, u"2 av 3"_s, true, true},
        {"last", 2, 3, u"3 av 3"_s, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const ReviewNavigation navigation = ReviewScreenModel::navigation(c.index, c.count);
        EXPECT_EQ(navigation.position, c.position);
        EXPECT_EQ(navigation.canGoBack, c.back);
        EXPECT_EQ(navigation.canGoForward, c.forward);
    }
}

TEST(ReviewScreenModelTest, WarningAndRunLimitTexts)
{
    // With nobody affected there is no warning object at all, rather than one that counts zero.
    EXPECT_FALSE(ReviewScreenModel::variableWarning(0));
    EXPECT_EQ(ReviewScreenModel::variableWarning(1)->title, u"1 mottagare saknar variabelvärden"_s);
    EXPECT_EQ(ReviewScreenModel::variableWarning(3)->title, u"3 mottagare saknar variabelvärden"_s);
    EXPECT_EQ(ReviewScreenModel::variableWarning(3)->actionTitle, u"Visa nästa problem"_s);

    const ReviewScreenModel model(campaignWith({anna}, {}), mailContext(Connection::connected, {anna}));
    EXPECT_FALSE(model.runLimit(std::nullopt));
    // The values are 10 included, 25 waiting, 15 remaining and 5 per sender. They agree with each
    // other, since 25 less 10 is 15.
    const auto texts = model.runLimit(ReviewRunLimitSummary{10, 25, 15, 5});
    // Stops here if no texts came back, because the next lines dereference them.
    ASSERT_TRUE(texts);
    EXPECT_EQ(texts->included, u"10 av 25 väntande mottagare ingår i denna omgång."_s);
    EXPECT_EQ(texts->remaining, u"15 återstår till senare omgångar. Gräns per avsändare: 5."_s);
}
