/*
 * Checks the two factories that create campaigns from a language code, a text style, a given
 * moment and the localised texts. makeNew gives an empty draft with a placeholder body, while
 * makeStarterExample gives a filled-in demonstration with sample recipients. The bodies are stored
 * as RTF and are converted back to plain text for comparison.
 */
#include "foundation/Localization.h"
#include "model/Campaign.h"
#include "richtext/RichTextConversion.h"

#include <gtest/gtest.h>

using namespace kestrelay;
using namespace Qt::StringLiterals;

namespace {

const MailTextStyle georgia{u"Georgia"_s, 14.4, u"112233"_s};

} // namespace

// The moment the callers date new campaigns with.
constexpr Timestamp made(787000000.5);

TEST(CampaignFactoryTest, NewCampaignIsAnEmptyDraftInItsLanguage)
{
    struct Case
    {
        const char *name;
        QString language;
        QString code;
        QString body;
    };
    // Blanks, capitals and the region are removed from the code. For "fi" the campaign keeps its
    // own code while the body text comes from English, so language and text may differ.
    const Case cases[] = {
        {"Swedish with blanks and capitals", u" SV "_s, u"sv"_s, u"Hej {{Name}},\n\nSkriv ditt meddelande här."_s},
        {"English with a region", u"en_GB"_s, u"en"_s, u"Hi {{Name}},\n\nWrite your message here."_s},
        {"a language without texts falls back to English", u"fi"_s, u"fi"_s,
         u"Hi {{Name}},\n\nWrite your message here."_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Campaign campaign = Campaign::makeNew(3, c.language, georgia, made, LocalizationBundle::main());
        // The number is the first argument, and the title is the same for all three languages; of
        // the two texts only the body follows the language here.
        EXPECT_EQ(campaign.title, u"Nytt utskick 3"_s);
        EXPECT_EQ(campaign.languageCode, c.code);
        EXPECT_EQ(plainTextFromRTF(campaign.bodyRTF), c.body);
        EXPECT_EQ(campaign.textStyle, georgia.normalized());
        EXPECT_TRUE(campaign.subjectTemplate.isEmpty() && campaign.senderAddress.isEmpty());
        EXPECT_EQ(campaign.step, CampaignStep::compose);
        EXPECT_EQ(campaign.status, CampaignStatus::draft);
        EXPECT_EQ(campaign.settings, SendingSettings::newCampaignDefaults());
        EXPECT_EQ(campaign.createdAt, made);
        // The moment is passed in, so both dates can be compared exactly with it instead of with
        // the clock.
        EXPECT_EQ(campaign.updatedAt, made);
        // Counts the top-level keys, so a new field that is written for a fresh draft changes this
        // number.
        EXPECT_EQ(campaign.toJson().size(), 14);
        EXPECT_TRUE(campaign.toJson().contains(u"textStyle"_s) && campaign.toJson().contains(u"languageCode"_s));
    }
    // Identical arguments must still give campaigns with different ids.
    EXPECT_NE(Campaign::makeNew(1, u"sv"_s, georgia, made, LocalizationBundle::main()).id,
              Campaign::makeNew(1, u"sv"_s, georgia, made, LocalizationBundle::main()).id);
}

TEST(CampaignFactoryTest, StarterExampleHasTwoSampleRecipientsAndNothingToSend)
{
    const Campaign example = Campaign::makeStarterExample(u"sv-SE"_s, georgia, made, LocalizationBundle::main());
    EXPECT_EQ(example.title, u"Exempel – Kunduppföljning"_s);
    EXPECT_EQ(example.subjectTemplate, u"En snabb uppföljning, {{Name}}"_s);
    EXPECT_EQ(plainTextFromRTF(example.bodyRTF),
              u"Hej {{Name}},\n\nTack för vårt senaste samtal. Jag ville följa upp och höra hur det går för er på "
              "{{Company}}.\n\nDu kan svara direkt på det här mejlet, så hjälper jag dig gärna."_s);
    EXPECT_EQ(example.isStarterExample, true);
    EXPECT_EQ(example.customFieldNames, QStringList{u"Kundnummer"_s});
    EXPECT_EQ(example.languageCode, u"sv"_s);
    ASSERT_EQ(example.recipients.size(), 2);
    const QStringList customerNumbers{u"K-1001"_s, u"K-1002"_s};
    for (qsizetype i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const Recipient &r = example.recipients[i];
        EXPECT_TRUE(r.email.endsWith(u"@example.com"_s));
        // The sample status is what keeps these two out of the delivery plan and the review's
        // recipient check below.
        EXPECT_EQ(r.status, RecipientStatus::sample);
        EXPECT_EQ(r.statusMessage, u"Exempelmottagare – ersätt kontaktfilen före utskick"_s);
        // The keys are compared as an ordered list, so their order matters as well as their names.
        EXPECT_EQ(r.fields.keys(), (QStringList{u"Förnamn"_s, u"Kundnummer"_s}));
        EXPECT_EQ(r.fields.value(u"Kundnummer"_s), customerNumbers[i]);
        // The space makes sure that the first name is a whole word at the start of the full name,
        // not just a prefix of a longer one.
        EXPECT_TRUE(r.name.startsWith(r.fields.value(u"Förnamn"_s) + u' '));
        EXPECT_FALSE(r.preferredSenderAddress || r.attemptedAt || r.handedToMailAt);
    }
    // The example already has a sender, so the one remaining review issue is about recipients: the
    // two samples do not count as real ones.
    EXPECT_EQ(example.activeSenders().size(), 1);
    EXPECT_TRUE(example.deliveryPlan().isEmpty());
    const QList<CampaignReviewIssue> issues = example.reviewIssues();
    ASSERT_EQ(issues.size(), 1);
    EXPECT_EQ(issues[0].kind(), CampaignReviewIssue::Kind::missingRecipients);

    const Campaign english = Campaign::makeStarterExample(u"en"_s, georgia, made, LocalizationBundle::main());
    EXPECT_EQ(english.title, u"Example – Customer follow-up"_s);
    EXPECT_EQ(english.recipients[0].statusMessage, u"Example recipient – replace the contact file before sending"_s);
}
