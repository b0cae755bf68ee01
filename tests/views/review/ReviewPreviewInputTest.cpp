/*
 * Checks how a campaign and the saved closings are reduced to a ReviewPreviewInput, a value that
 * can be compared to see whether the preview has changed. Closings are filtered by sender and
 * language, recipients are copied with only the preferred sender normalised. The last tests cover
 * the reduction of a language code to its base part and the equality of working actions.
 */
#include "ReviewTestSupport.h"

#include "views/review/ReviewPreviewInput.h"
#include "views/review/ReviewWorkingAction.h"

#include <gtest/gtest.h>

using namespace kestrelay;
using namespace kestrelay::test;
using namespace Qt::StringLiterals;

TEST(ReviewPreviewInputTest, KeepsTheActiveSendersClosingsInTheCampaignLanguage)
{
    // The address is given with a blank and capitals, and the closings below use other spellings,
    // so a match needs normalised addresses on both sides.
    Campaign campaign = campaignWith({u" Anna@Work.example"_s, u"bo@work.example"_s}, {});
    campaign.languageCode = u"sv_SE"_s;
    const SenderLocalizedClosing annaSv{u"anna@work.example "_s, u"sv-FI"_s, rtf(u"Hälsningar"_s)};
    const SenderLocalizedClosing annaEn{u"anna@work.example"_s, u"en"_s, rtf(u"Regards"_s)};
    const SenderLocalizedClosing boSv{u"BO@work.example"_s, u"sv"_s, rtf(u"Hej då"_s)};
    const SenderLocalizedClosing cySv{u"cy@work.example"_s, u"sv"_s, rtf(u"Adjö"_s)};

    // Of the four closings, annaEn falls out by its language and cySv because its sender is not
    // active. sv_SE and sv-FI both reduce to sv, so annaSv stays.
    const ReviewPreviewInput input = makeReviewPreviewInput(campaign, {boSv, annaEn, cySv, annaSv});
    EXPECT_EQ(input.languageCode, u"sv"_s);
    EXPECT_EQ(input.senderClosings, (QList<SenderLocalizedClosing>{boSv, annaSv})) << "in the given order, unchanged";
    EXPECT_EQ(input.activeSenders, campaign.activeSenders()) << "addresses as stored";
}

TEST(ReviewPreviewInputTest, CopiesEveryRecipientWithItsPreferredSenderNormalised)
{
    struct Case
    {
        const char *name;
        std::optional<QString> stored;
        std::optional<QString> copied;
    };
    const Case cases[] = {
        {"absent", std::nullopt, std::nullopt},
        {"blank", u" \n"_s, std::nullopt},
        {"trimmed and lower-cased", u" Anna@Work.EXAMPLE\t"_s, u"anna@work.example"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // An invalid status does not drop a recipient, and the blanks in the name and the address
        // survive the copy.
        Recipient r = recipient(u" Ada "_s, u" ADA@k.example"_s, RecipientStatus::invalid);
        r.fields = {{u"Kundnummer"_s, u"7"_s}};
        r.preferredSenderAddress = c.stored;
        const ReviewPreviewInput input = makeReviewPreviewInput(campaignWith({}, {r}), {});
        ASSERT_EQ(input.recipients.size(), 1);
        EXPECT_EQ(input.recipients.constFirst(),
                  (ReviewPreviewInput::RecipientInput{r.id, u" Ada "_s, u" ADA@k.example"_s, u"Firma"_s, r.fields,
                                                      c.copied, RecipientStatus::invalid}));
    }
}

TEST(ReviewPreviewInputTest, TextComparesByCanonicalEquivalence)
{
    Campaign campaign = campaignWith({}, {recipient(u"Ren\u00e9e"_s, u"r@k.example"_s)});
    const ReviewPreviewInput composed = makeReviewPreviewInput(campaign, {});
    // The same é as a plain e followed by the combining accent U+0301: other code units,
    // equivalent text.
    campaign.recipients[0].name = u"Rene\u0301e"_s;
    EXPECT_EQ(makeReviewPreviewInput(campaign, {}), composed);
    campaign.recipients[0].name = u"RENÉE"_s;
    EXPECT_NE(makeReviewPreviewInput(campaign, {}), composed) << "case counts";
}

TEST(ReviewPreviewInputTest, TheCampaignLanguageFallsBackToTheUsersLanguage)
{
    Campaign campaign;
    campaign.languageCode = std::nullopt;
    EXPECT_EQ(reviewCampaignLanguage(campaign, {u"de-AT"_s, u"sv"_s}), u"de"_s);
    // Once the campaign has its own language, the user's list no longer counts: en_GB gives en,
    // not de.
    campaign.languageCode = u"en_GB"_s;
    EXPECT_EQ(reviewCampaignLanguage(campaign, {u"de-AT"_s}), u"en"_s);
}

TEST(ReviewWorkingActionTest, EqualForTheSameSenderInAnySpellingOrForTwoDrafts)
{
    using A = ReviewWorkingAction;
    EXPECT_EQ(A::test(u" Anna@Work.example "_s), A::test(u"anna@work.example"_s));
    EXPECT_EQ(A::test(u" Anna@Work.example "_s).senderAddress(), u"anna@work.example"_s);
    EXPECT_NE(A::test(u"anna@work.example"_s), A::test(u"bo@work.example"_s));
    EXPECT_EQ(A::draft(), A::draft());
    // The kind of action counts in the comparison, so a test with an empty address is still no
    // draft.
    EXPECT_NE(A::draft(), A::test(QString()));
}
