/*
 * Checks the stored spellings of campaign steps and statuses, and the ids and Swedish texts of the
 * issues raised before sending. Review issues are wrapped in send issues, and the table reads ids
 * and texts through that wrapper. An id identifies the problem, while the message text may also
 * mention a variant by name. Equality looks at the full contents instead of the id.
 */
#include "model/CampaignStatus.h"
#include "foundation/UuidText.h"
#include "model/CampaignIssues.h"

#include <QSet>

#include <gtest/gtest.h>

using namespace kestrelay;
using namespace Qt::StringLiterals;

TEST(CampaignStatusTest, StepsReadFromIntegersAndStatusesFromExactNames)
{
    // Steps are read from integers; a number outside the range, above or below, gives an empty
    // optional and is not clamped.
    EXPECT_EQ(campaignStepFromRawValue(2), CampaignStep::review);
    EXPECT_FALSE(campaignStepFromRawValue(7).has_value());
    EXPECT_FALSE(campaignStepFromRawValue(-1).has_value());
    EXPECT_EQ(parseCampaignStatus(u"ready"), CampaignStatus::ready);
    // Matching is exact, so one capital letter is enough to be refused.
    EXPECT_FALSE(parseCampaignStatus(u"Ready").has_value());
    // Going through the list catches a status whose stored name is known to one direction of the
    // mapping but not to the other.
    for (CampaignStatus status : allCampaignStatuses)
        EXPECT_EQ(parseCampaignStatus(rawValue(status)), status);
    EXPECT_EQ(title(CampaignStatus::running), u"Skickar"_s);
    EXPECT_EQ(title(CampaignStep::compose), u"Skriv"_s);
}

TEST(CampaignIssueTest, IdentifiersAndTexts)
{
    const QUuid variant = QUuid::fromString(u"0F2B8C1E-5D3A-4E6F-9A7B-1C2D3E4F5A6B");
    struct Case
    {
        const char *name;
        CampaignSendIssue issue;
        QString id;
        QString withoutNames;
        QString withNames;
    };
    // The variant's id forms part of the issue id, but its name does not. The flag adds the name
    // to subject and message texts only; the number of unresolved recipients is shown either way.
    const Case cases[] = {
        {"subject of a variant",
         CampaignSendIssue::review(CampaignReviewIssue::missingSubject(variant, u"Variant B"_s)),
         u"subject-0F2B8C1E-5D3A-4E6F-9A7B-1C2D3E4F5A6B"_s, u"Lägg till en ämnesrad"_s,
         u"Lägg till en ämnesrad i Variant B"_s},
        {"message of a variant",
         CampaignSendIssue::review(CampaignReviewIssue::missingMessage(variant, u"Variant B"_s)),
         u"message-0F2B8C1E-5D3A-4E6F-9A7B-1C2D3E4F5A6B"_s, u"Skriv ett meddelande"_s,
         u"Skriv ett meddelande i Variant B"_s},
        {"sender", CampaignSendIssue::review(CampaignReviewIssue::missingSender()), u"sender"_s, u"Välj en avsändare"_s,
         u"Välj en avsändare"_s},
        {"preferred senders ignore the flag",
         CampaignSendIssue::review(CampaignReviewIssue::unresolvedPreferredSenders(3)), u"preferred-senders"_s,
         u"Kontrollera mottagarnas avsändare (3)"_s, u"Kontrollera mottagarnas avsändare (3)"_s},
        {"recipients", CampaignSendIssue::review(CampaignReviewIssue::missingRecipients()), u"recipients"_s,
         u"Lägg till en giltig mottagare"_s, u"Lägg till en giltig mottagare"_s},
        {"unavailable senders", CampaignSendIssue::unavailableSenders(), u"available-senders"_s,
         u"Kontrollera valda avsändare"_s, u"Kontrollera valda avsändare"_s},
        {"signatures", CampaignSendIssue::missingSignatures(), u"signatures"_s, u"Lägg till signaturer"_s,
         u"Lägg till signaturer"_s},
        {"tests", CampaignSendIssue::missingRequiredTests(), u"tests"_s, u"Testa varje avsändare"_s,
         u"Testa varje avsändare"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.issue.id(), c.id);
        EXPECT_EQ(c.issue.message(false), c.withoutNames);
        EXPECT_EQ(c.issue.message(true), c.withNames);
    }
}

TEST(CampaignIssueTest, EqualityFollowsCaseAndPayload)
{
    const QUuid variant = QUuid::createUuid();
    EXPECT_EQ(CampaignReviewIssue::missingSubject(variant, u"B"_s),
              CampaignReviewIssue::missingSubject(variant, u"B"_s));
    EXPECT_NE(CampaignReviewIssue::missingSubject(variant, u"B"_s),
              CampaignReviewIssue::missingMessage(variant, u"B"_s));
    // Same variant and kind but another name: the ids would match while the issues differ, so one
    // comparison cannot replace the other.
    EXPECT_NE(CampaignReviewIssue::missingSubject(variant, u"B"_s),
              CampaignReviewIssue::missingSubject(variant, u"C"_s));
    EXPECT_NE(CampaignReviewIssue::unresolvedPreferredSenders(1), CampaignReviewIssue::unresolvedPreferredSenders(2));
    // Equal issues must also hash alike, or the set could keep all three.
    const QSet<CampaignSendIssue> issues{CampaignSendIssue::review(CampaignReviewIssue::missingSender()),
                                         CampaignSendIssue::review(CampaignReviewIssue::missingSender()),
                                         CampaignSendIssue::missingSignatures()};
    EXPECT_EQ(issues.size(), 2);
}
