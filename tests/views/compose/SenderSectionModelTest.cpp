/*
 * Checks the rules that turn a campaign, a mail context and a selection mode into the texts and
 * flags of the sender section, without creating a widget. The helpers build small Swedish
 * campaigns and mail contexts, and each test constructs a model from them and compares its
 * answers. Many inputs differ from the mail profiles in case or outer spaces on purpose: matching
 * ignores both, while displayed addresses keep the campaign's spelling.
 */
#include "views/compose/SenderSectionModel.h"
#include "richtext/RichTextConversion.h"
#include "support/RecordBuilders.h"

#include <gtest/gtest.h>

using namespace kestrelay;
using namespace Qt::StringLiterals;

namespace {

// The first and last fields are the same for every profile built here, so profiles in these tests
// differ in address and display name alone.
MailSenderProfile profile(const QString &address, const QString &displayName = QString())
{
    return MailSenderProfile{u"Arbete"_s, displayName, address, u"A1"_s};
}

// The language is fixed to Swedish, which decides which closings count: one stored under another
// language is treated as absent.
SenderMailContext mailWith(const QList<MailSenderProfile> &profiles, const QList<SenderLocalizedClosing> &closings = {})
{
    SenderMailContext mail;
    mail.configuration.senderProfiles = profiles;
    mail.closings = closings;
    mail.languageCode = u"sv"_s;
    return mail;
}

// The text is stored as RTF with the default mail style, so tests that read it back convert it to
// plain text again.
SenderLocalizedClosing closing(const QString &address, const QString &text, const QString &language = u"sv"_s)
{
    return {address, language, rtfDataFromPlainText(text, MailTextStyle())};
}

// Addresses go into the plan exactly as given, with their case and spaces, so a test can check the
// matching. An empty list is allowed: value(0) then yields an empty string instead of failing.
Campaign campaignFrom(const QStringList &senders)
{
    Campaign campaign = test::titledCampaign(u"Vår"_s);
    campaign.languageCode = u"sv"_s;
    QList<CampaignSender> plan;
    for (const QString &address : senders)
        plan.append({address});
    campaign.senderPlan = plan;
    campaign.senderAddress = senders.value(0);
    return campaign;
}

// What makes a recipient locked is the preferred sender address. The status is a parameter because
// locked recipients count whatever their status.
Recipient locked(const QString &email, const QString &sender, RecipientStatus status = RecipientStatus::pending)
{
    Recipient r = test::recipient(email, status);
    r.preferredSenderAddress = sender;
    return r;
}

const MailSenderProfile annaProfile = profile(u"anna@work.example"_s, u"Anna Berg"_s);
const MailSenderProfile boProfile = profile(u"bo@work.example"_s);

} // namespace

// Seven recipients name six distinct addresses, since the two spellings of b@ are one once trimmed
// and lowercased. Sorted, a to d fill the four places, and e and f remain for the "2 till" text.
TEST(SenderSectionModelTest, LockedCardListsFourProblemAddressesSortedThenCountsTheRest)
{
    Campaign campaign = campaignFrom({u"anna@work.example"_s});
    // f@ and b@ are both unknown to the mail client and outside the plan: each counts once.
    for (const QString &sender : {u"f@x.example"_s, u" B@x.example"_s, u"e@x.example"_s, u"a@x.example"_s,
                                  u"d@x.example"_s, u"c@x.example"_s, u"b@x.example"_s})
        campaign.recipients.append(locked(sender + u".to"_s, sender));
    const SenderSectionModel model(campaign, mailWith({annaProfile}), SenderSelectionMode::single);
    const std::optional<LockedSendersCard> card = model.lockedSendersCard();
    ASSERT_TRUE(card);
    EXPECT_TRUE(card->hasProblem);
    EXPECT_EQ(card->title, u"Kontrollera importerade avsändare"_s);
    EXPECT_EQ(card->message, u"En låst avsändare måste finnas i Apple Mail innan du kan fortsätta."_s);
    EXPECT_EQ(card->shownAddresses,
              (QStringList{u"a@x.example"_s, u"b@x.example"_s, u"c@x.example"_s, u"d@x.example"_s}));
    EXPECT_EQ(card->moreText, u"och 2 till…"_s);
}

// A lock is fine only when its address is both known to the mail client and in the plan. The rows
// break one condition at a time, and then both, and compare the whole card, so an unexpected text
// or address also fails.
TEST(SenderSectionModelTest, LockedCardStatesAndTheirProblemAddresses)
{
    struct Case
    {
        const char *name;
        QStringList plan;
        QList<MailSenderProfile> profiles;
        QList<Recipient> recipients;
        // An empty optional means that no card is shown at all, which differs from a card without
        // a problem.
        std::optional<LockedSendersCard> expected;
    };
    const QString green = u"Adresserna är sparade på mottagarna och skrivs inte över av balanseringen."_s;
    const QString orangeTitle = u"Kontrollera importerade avsändare"_s;
    const QString orangeMessage = u"En låst avsändare måste finnas i Apple Mail innan du kan fortsätta."_s;
    const Case cases[] = {
        {"no locked recipient: no card",
         {u"anna@work.example"_s},
         {annaProfile},
         {test::recipient(u"x@y.example"_s)},
         std::nullopt},
        {"known and active: green, counting every status",
         {u"anna@work.example"_s, u"bo@work.example"_s},
         {annaProfile, boProfile},
         {locked(u"1@y.example"_s, u"ANNA@work.example"_s),
          locked(u"2@y.example"_s, u"bo@work.example"_s, RecipientStatus::sentViaMail),
          locked(u"3@y.example"_s, u"bo@work.example"_s, RecipientStatus::invalid), test::recipient(u"4@y.example"_s)},
         LockedSendersCard{false, u"3 mottagare har låst avsändare"_s, green, {}, {}}},
        {"known but outside the plan",
         {u"anna@work.example"_s},
         {annaProfile, boProfile},
         {locked(u"1@y.example"_s, u"bo@work.example"_s)},
         LockedSendersCard{true, orangeTitle, orangeMessage, {u"bo@work.example"_s}, {}}},
        {"in the plan but unknown to the mail client",
         {u"anna@work.example"_s, u"cy@work.example"_s},
         {annaProfile},
         {locked(u"1@y.example"_s, u"cy@work.example"_s)},
         LockedSendersCard{true, orangeTitle, orangeMessage, {u"cy@work.example"_s}, {}}},
        {"exactly four problems: no more text",
         {},
         {annaProfile},
         {locked(u"1@y.example"_s, u"d@x.example"_s), locked(u"2@y.example"_s, u"c@x.example"_s),
          locked(u"3@y.example"_s, u"b@x.example"_s), locked(u"4@y.example"_s, u"a@x.example"_s)},
         LockedSendersCard{true,
                           orangeTitle,
                           orangeMessage,
                           {u"a@x.example"_s, u"b@x.example"_s, u"c@x.example"_s, u"d@x.example"_s},
                           {}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The campaign is built anew for each row, so no recipients carry over from the row
        // before.
        Campaign campaign = campaignFrom(c.plan);
        campaign.recipients = c.recipients;
        const SenderSectionModel model(campaign, mailWith(c.profiles), SenderSelectionMode::multiple);
        // In the green row three locked recipients count although one is already sent and one is
        // invalid; the fourth has no lock and is left out. The uppercase ANNA still matches her
        // profile. With exactly four problem addresses all are listed and the text for the rest
        // stays empty.
        EXPECT_EQ(model.lockedSendersCard(), c.expected);
    }
}

// In each row the model is ready exactly when it has no warning, and the summary tells the same
// story in short form. A missing sender and an unknown one have different warnings, and several
// unknown senders still share one line.
TEST(SenderSectionModelTest, AtMostOneWarningAndTheSummaryAgree)
{
    struct Case
    {
        const char *name;
        QStringList plan;
        // Empty when there is nothing to warn about.
        std::optional<QString> warning;
        bool ready;
        QString summary;
    };
    const QString unknown = u"En tidigare avsändare saknas i Apple Mail. Uppdatera valet."_s;
    const Case cases[] = {
        {"no sender", {}, u"Välj minst en avsändare."_s, false, u"Välj"_s},
        {"blank plan entries count as none", {u"  "_s}, u"Välj minst en avsändare."_s, false, u"Välj"_s},
        {"one known sender, spelled differently",
         {u" Anna@Work.example "_s},
         std::nullopt,
         true,
         u" Anna@Work.example "_s},
        {"three known senders",
         {u"anna@work.example"_s, u"bo@work.example"_s, u"cy@work.example"_s},
         std::nullopt,
         true,
         u"3 valda"_s},
        {"two unknown senders give one line",
         {u"x@old.example"_s, u"anna@work.example"_s, u"y@old.example"_s},
         unknown,
         false,
         u"Kontrollera Mail"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Three profiles are known in every row, so the plan alone decides the outcome. One usable
        // sender is summed up by its address as the plan spells it, spaces included, and three by
        // their number.
        const SenderSectionModel model(campaignFrom(c.plan),
                                       mailWith({annaProfile, boProfile, profile(u"cy@work.example"_s)}),
                                       SenderSelectionMode::multiple);
        EXPECT_EQ(model.warning(), c.warning);
        EXPECT_EQ(model.isReady(), c.ready);
        EXPECT_EQ(model.summaryText(), c.summary);
    }
}

// Covers three independent rules: rebalancing depends on the number of senders, the hint on the
// mode and a flag, and the test note on a campaign setting.
TEST(SenderSectionModelTest, RebalanceHintAndTestNoteFollowTheirRules)
{
    const SenderSectionModel one(campaignFrom({u"anna@work.example"_s}), mailWith({annaProfile, boProfile}),
                                 SenderSelectionMode::multiple);
    EXPECT_FALSE(one.showsRebalance());
    // Single mode is used here on purpose: two senders in the plan are enough for the rebalance
    // button, whatever the mode.
    const SenderSectionModel two(campaignFrom({u"anna@work.example"_s, u"bo@work.example"_s}),
                                 mailWith({annaProfile, boProfile}), SenderSelectionMode::single);
    EXPECT_TRUE(two.showsRebalance());

    EXPECT_TRUE(one.showsMultipleSenderHint(false));
    // Passing true hides the hint although the mode is still multiple.
    EXPECT_FALSE(one.showsMultipleSenderHint(true));
    EXPECT_FALSE(two.showsMultipleSenderHint(false)) << "only in multiple mode";

    EXPECT_EQ(SenderSectionModel::modeDescription(SenderSelectionMode::multiple),
              u"Markerade adresser delar på mottagarna."_s);
    EXPECT_EQ(SenderSectionModel::modeDescription(SenderSelectionMode::single),
              u"När du väljer en adress ersätter den alla tidigare val."_s);

    // An unset value counts as required, so the note disappears only for an explicit false. The
    // empty optional spells out its type so that all three pairs have the same type, which the
    // list in the loop needs.
    for (const auto &[required, shown] : {std::pair{std::optional<bool>(), true}, std::pair{std::optional(true), true},
                                          std::pair{std::optional(false), false}}) {
        Campaign campaign = campaignFrom({u"anna@work.example"_s});
        campaign.requiresTestEmailBeforeSending = required;
        EXPECT_EQ(
            SenderSectionModel(campaign, mailWith({annaProfile}), SenderSelectionMode::single).showsTestMailNote(),
            shown);
    }
}

// The profiles are given as Bo then Anna, and the cards come in that order even though Anna is the
// campaign's only sender.
TEST(SenderSectionModelTest, CardsFollowTheProfilesAndMatchTheCampaignIgnoringCaseAndSpaces)
{
    Campaign campaign = campaignFrom({u" ANNA@work.example "_s});
    // The test sets no sender assignments, yet the only sender is later counted with both
    // recipients.
    campaign.recipients = {test::recipient(u"1@y.example"_s), test::recipient(u"2@y.example"_s)};
    SenderMailContext mail =
        mailWith({boProfile, annaProfile},
                 {closing(u"anna@WORK.example"_s, u"Hälsningar"_s),
                  closing(u"bo@work.example"_s, u"Regards"_s, u"en"_s), closing(u"bo@work.example"_s, u"  \n"_s)});
    // Marks Bo alone as a custom alias, so that the flag can be seen both set and unset.
    mail.customAliasAddresses = {u"bo@work.example"_s};
    const SenderSectionModel single(campaign, mail, SenderSelectionMode::single);
    const QList<SenderCardState> cards = single.cards();
    // Fatal, because the checks below index both cards.
    ASSERT_EQ(cards.size(), 2);

    EXPECT_EQ(cards[0].profile, boProfile);
    EXPECT_FALSE(cards[0].selected);
    EXPECT_TRUE(cards[0].isCustomAlias);
    // Bo has two stored closings and neither counts: one is in the wrong language, and the other
    // holds nothing but white space.
    EXPECT_FALSE(cards[0].hasClosing) << "English closing and a blank Swedish one";
    EXPECT_EQ(cards[0].signatureButtonTitle, u"Skapa signatur"_s);
    EXPECT_EQ(cards[0].choiceAccessibleName, u"Använd endast bo@work.example som avsändare"_s);
    EXPECT_EQ(cards[0].choiceAccessibleValue, u"Inte vald"_s);
    EXPECT_EQ(cards[0].namesHint, u"Ersätter den nuvarande avsändaren"_s);

    EXPECT_TRUE(cards[1].selected);
    EXPECT_FALSE(cards[1].isCustomAlias);
    // The card keeps the campaign's own spelling here, next to the profile whose address is
    // written in lower case.
    EXPECT_EQ(cards[1].selectedAddress, u" ANNA@work.example "_s);
    EXPECT_EQ(cards[1].recipientCount, 2);
    EXPECT_EQ(cards[1].recipientCountText, u"2 mottagare"_s);
    EXPECT_TRUE(cards[1].hasClosing);
    EXPECT_EQ(cards[1].signatureButtonTitle, u"Redigera signatur"_s);
    EXPECT_EQ(cards[1].choiceAccessibleValue, u"Vald"_s);

    // The same campaign and mail with just the mode changed: the accessible name loses its
    // "endast" and the hint points to the check box instead of announcing a replacement.
    const QList<SenderCardState> multiple = SenderSectionModel(campaign, mail, SenderSelectionMode::multiple).cards();
    EXPECT_EQ(multiple[1].choiceAccessibleName, u"Använd anna@work.example som avsändare"_s);
    EXPECT_EQ(multiple[1].namesHint, u"Använd kryssrutan för att lägga till eller ta bort adressen"_s);
}

// The chosen preview address is looked up among the campaign's senders, and the answer is the
// campaign's spelling, not the caller's. With no choice, or one that is not among them, the first
// sender is used.
TEST(SenderSectionModelTest, StripShowsThePreviewSenderElseTheFirst)
{
    const Campaign campaign = campaignFrom({u"Anna@work.example"_s, u"bo@work.example"_s});
    const SenderSectionModel model(campaign, mailWith({annaProfile, boProfile}), SenderSelectionMode::multiple);
    struct Case
    {
        const char *name;
        std::optional<QString> preview;
        std::optional<QString> shown;
    };
    const Case cases[] = {
        {"nothing chosen", std::nullopt, u"Anna@work.example"_s},
        {"the second", u"bo@work.example"_s, u"bo@work.example"_s},
        {"matched as the campaign spells it", u"anna@work.example"_s, u"Anna@work.example"_s},
        {"no longer active", u"cy@work.example"_s, u"Anna@work.example"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(model.signaturePreviewSenderAddress(c.preview), c.shown);
    }
    const SenderSectionModel none(campaignFrom({}), mailWith({annaProfile}), SenderSelectionMode::single);
    // Anna is known to the mail client but not in the plan, so there is no sender to fall back on
    // and no strip either.
    EXPECT_EQ(none.signaturePreviewSenderAddress(u"anna@work.example"_s), std::nullopt);
    EXPECT_EQ(none.signatureStrip(std::nullopt), std::nullopt);
}

// Compares the strip's state for one sender with a signature and for two senders of whom the
// previewed one has none. The number of senders moves the button and adds the switcher, while the
// missing closing changes the texts and makes the button prominent.
TEST(SenderSectionModelTest, OneSenderPutsTheButtonInTheHeaderTwoAddTheSwitcher)
{
    const SenderMailContext mail =
        mailWith({annaProfile, boProfile}, {closing(u"anna@work.example"_s, u"Hälsningar"_s)});

    const std::optional<SignatureStripState> one =
        SenderSectionModel(campaignFrom({u"anna@work.example"_s}), mail, SenderSelectionMode::single)
            .signatureStrip(std::nullopt);
    ASSERT_TRUE(one);
    EXPECT_TRUE(one->buttonInHeader());
    EXPECT_FALSE(one->showsSwitcher);
    EXPECT_TRUE(one->switcherEntries.isEmpty());
    EXPECT_TRUE(one->hasClosing);
    // The characters around the address are Unicode's first strong isolate and its closing mark.
    // They keep the address from affecting the text direction of the words around it.
    EXPECT_EQ(one->title, u"Signatur för \u2068anna@work.example\u2069"_s);
    EXPECT_EQ(one->buttonTitle, u"Redigera signatur"_s);
    EXPECT_FALSE(one->buttonProminent);
    ASSERT_TRUE(one->closingRTF);
    // Compared as plain text, so the check does not depend on the exact RTF that the conversion
    // writes.
    EXPECT_EQ(plainTextFromRTF(*one->closingRTF), u"Hälsningar"_s);
    EXPECT_EQ(one->profile, annaProfile);

    // The preview address is passed trimmed and in lower case, while the plan holds a leading
    // space and a capital. It still selects Cy.
    const std::optional<SignatureStripState> two =
        SenderSectionModel(campaignFrom({u"anna@work.example"_s, u" Cy@old.example"_s}), mail,
                           SenderSelectionMode::multiple)
            .signatureStrip(u"cy@old.example"_s);
    ASSERT_TRUE(two);
    EXPECT_FALSE(two->buttonInHeader());
    EXPECT_TRUE(two->showsSwitcher);
    EXPECT_EQ(two->switcherEntries,
              (QList<SignatureStripState::SwitcherEntry>{{u"\u2068anna@work.example\u2069"_s, u"anna@work.example"_s},
                                                         {u"\u2068 Cy@old.example\u2069"_s, u"cy@old.example"_s}}));
    EXPECT_EQ(two->switcherTag, u"cy@old.example"_s);
    EXPECT_FALSE(two->hasClosing);
    EXPECT_EQ(two->title, u"Signatur saknas för \u2068 Cy@old.example\u2069"_s);
    EXPECT_EQ(two->buttonTitle, u"Lägg till signatur"_s);
    EXPECT_TRUE(two->buttonProminent);
    EXPECT_FALSE(two->closingRTF);
    // Unknown to the mail client: the editor opens for a stand-in profile.
    EXPECT_EQ(two->profile, (MailSenderProfile{u"Kestrelay"_s, QString(), u" Cy@old.example"_s, QString()}));
}

// Two rules work together: a measured height is rounded up to a whole pixel and never falls below
// 80, and a new measurement is accepted when it differs by at least one pixel.
TEST(SenderSectionModelTest, PreviewHeightRoundsUpFromEightyAndIgnoresSmallChanges)
{
    struct Case
    {
        double measured;
        int height;
    };
    // 79.6 is raised to the minimum, 80.0 stays as it is, and 80.01 already needs 81 because any
    // fraction rounds up.
    for (const Case &c : {Case{0, 80}, Case{79.6, 80}, Case{80.0, 80}, Case{80.01, 81}, Case{120.2, 121}}) {
        SCOPED_TRACE(c.measured);
        EXPECT_EQ(SignaturePreviewHeight::frameHeight(c.measured), c.height);
    }
    // The difference counts in both directions: 0.5 up and 0.8 down are ignored, while exactly 1.0
    // is accepted whether the preview grows or shrinks.
    EXPECT_FALSE(SignaturePreviewHeight::accepts(120.0, 120.5));
    EXPECT_FALSE(SignaturePreviewHeight::accepts(120.0, 119.2));
    EXPECT_TRUE(SignaturePreviewHeight::accepts(120.0, 121.0));
    EXPECT_TRUE(SignaturePreviewHeight::accepts(80.0, 79.0));
}
