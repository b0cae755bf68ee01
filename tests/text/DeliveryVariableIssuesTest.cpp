/*
 * Tests which recipients of a delivery plan would get a message with unresolved tokens. A plan
 * item pairs a recipient with a variant index, and the tokens to check come from that variant and
 * from the closing of the recipient's sender. The helpers build one campaign with two variants and
 * two senders, and the closings to go with it. Expected issues are compared for both the one-call
 * function and the two-step path that gathers token usage first; resends and cancellation have
 * tests of their own.
 */
#include "text/DeliveryVariableIssues.h"

#include "foundation/CancellationToken.h"
#include "foundation/UuidText.h"
#include "model/Campaign.h"
#include "richtext/RichTextConversion.h"

#include <gtest/gtest.h>

using namespace kestrelay;
using namespace Qt::StringLiterals;

namespace kestrelay {
// GoogleTest finds this by argument-dependent lookup, so it must sit in the namespace of the type.
// A failed comparison then prints a short id, the name and the tokens instead of raw bytes.
static void PrintTo(const CampaignDeliveryVariableIssue &issue, std::ostream *os)
{
    *os << '{' << uuidText(issue.recipientID).left(8).toStdString() << ", \"" << issue.recipientName.toStdString()
        << "\", [" << issue.unresolvedTokens.join(u'|').toStdString() << "]}";
}
} // namespace kestrelay

namespace {

QByteArray plainRtf(const QString &text)
{
    return rtfDataFromAttributedString(AttributedText(text));
}

// The address carries outer spaces and capitals, which shows in the expected issues that it is
// reported as stored. An empty sender leaves preferredSenderAddress unset rather than set to an
// empty string.
Recipient person(const QString &name, const QString &sender, ContactFields fields = {})
{
    Recipient recipient;
    recipient.name = name;
    recipient.email = u" Person@Example.se "_s;
    if (!sender.isEmpty())
        recipient.preferredSenderAddress = sender;
    recipient.fields = std::move(fields);
    return recipient;
}

// Two senders, two variants; the second variant and the closing of one sender use tokens that
// only some recipients have.
Campaign twoSenderCampaign()
{
    Campaign campaign;
    campaign.subjectTemplate = u"Hej {{Förnamn}}"_s;
    campaign.bodyRTF = plainRtf(u"Text"_s);
    // The two spellings count as separate tokens, though the single field Ort resolves both.
    campaign.additionalVariants =
        QList<MessageVariant>{{QUuid::createUuid(), u"Variant B"_s, u"B"_s, plainRtf(u"{{Ort}} {{ort}}"_s)}};
    campaign.senderPlan = QList<CampaignSender>{{u"a@example.se"_s}, {u"B@Example.se"_s}};
    return campaign;
}

// Made when a test runs, not during static initialisation, when the RTF writer may not be ready.
ClosingsBySender closings()
{
    return {
        {u" b@example.se "_s, plainRtf(u"Hälsningar {{Avdelning}}"_s)},
        {u"A@example.se"_s, plainRtf(u"Hälsningar"_s)},
    };
}

// Takes the two-step path with a token that is not cancelled; the result should equal that of
// deliveryVariableIssues().
QList<CampaignDeliveryVariableIssue> collected(const Campaign &campaign, const QList<CampaignDeliveryPlanItem> &plan,
                                               const ClosingsBySender &closingsBySender)
{
    return collectDeliveryVariableIssues(campaign, plan, campaignTokenUsage(campaign, closingsBySender),
                                         CancellationToken());
}

} // namespace

TEST(DeliveryVariableIssuesTest, ListsPlannedRecipientsWhoseMessageKeepsTokens)
{
    const Campaign campaign = twoSenderCampaign();
    const Recipient complete = person(u"Anna Berg"_s, u"a@example.se"_s, {{u"Ort"_s, u"Umeå"_s}});
    const Recipient noName = person(u"  "_s, u"a@example.se"_s);
    const Recipient ofB = person(u"Bo Ek"_s, u"b@example.se"_s, {{u"Ort"_s, u"Luleå"_s}});
    const Recipient withoutSender = person(u"Cia"_s, u"gone@example.se"_s);

    struct Case
    {
        const char *name;
        QList<CampaignDeliveryPlanItem> plan;
        QList<CampaignDeliveryVariableIssue> expected;
    };
    const Case cases[] = {
        {"an empty plan", {}, {}},
        {"every value present", {{complete, 0}, {complete, 1}}, {}},
        {"a blank name is named by the address as stored",
         {{noName, 0}},
         {{noName.id, u" Person@Example.se "_s, {u"Förnamn"_s}}}},
        {"the variant's own tokens count, each spelling once",
         {{noName, 1}},
         {{noName.id, u" Person@Example.se "_s, {u"Ort"_s, u"ort"_s}}}},
        {"a closing token counts only for its sender's recipients",
         {{complete, 0}, {ofB, 0}},
         {{ofB.id, u"Bo Ek"_s, {u"Avdelning"_s}}}},
        {"a recipient without a sender gets no closing", {{withoutSender, 0}}, {}},
        {"the variant index is clamped", {{withoutSender, 9}}, {{withoutSender.id, u"Cia"_s, {u"Ort"_s, u"ort"_s}}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(deliveryVariableIssues(campaign, c.plan, closings()), c.expected);
        EXPECT_EQ(collected(campaign, c.plan, closings()), c.expected);
    }
}

TEST(DeliveryVariableIssuesTest, AResendReportsTheTokensStoredWithItsMessage)
{
    Campaign campaign = twoSenderCampaign();
    campaign.resendSourceCampaignID = QUuid::createUuid();
    // This recipient has a name and Ort, so a fresh check of variant 1 would find nothing; the
    // expected Ort can only come from the snapshot.
    const Recipient now = person(u"Anna Berg"_s, u"a@example.se"_s, {{u"Ort"_s, u"Umeå"_s}});
    DeliveryMessageSnapshot snapshot;
    snapshot.unresolvedTokens = {u"Ort"_s};
    campaign.deliveryMessages = QMap<QString, DeliveryMessageSnapshot>{{uuidText(now.id), snapshot}};
    // No snapshot is stored under this id, so its tokens are worked out afresh: variant 0 and a
    // blank name give Förnamn.
    const Recipient withoutSnapshot = person(u" "_s, u"a@example.se"_s);
    const QList<CampaignDeliveryPlanItem> plan{{now, 1}, {withoutSnapshot, 0}};
    const QList<CampaignDeliveryVariableIssue> expected{{now.id, u"Anna Berg"_s, {u"Ort"_s}},
                                                        {withoutSnapshot.id, u" Person@Example.se "_s, {u"Förnamn"_s}}};
    EXPECT_EQ(deliveryVariableIssues(campaign, plan, closings()), expected);
    EXPECT_EQ(collected(campaign, plan, closings()), expected);
}

TEST(DeliveryVariableIssuesTest, GathersTokensOncePerVariantAndClosing)
{
    ClosingsBySender spelledTwice = closings();
    // Same address as " b@example.se " once trimmed and lower-cased; the first in code-point
    // order (" b@…") keeps its closing.
    spelledTwice.insert(u"b@EXAMPLE.se"_s, plainRtf(u"{{Other}}"_s));
    const CampaignTokenUsage usage = campaignTokenUsage(twoSenderCampaign(), spelledTwice);
    EXPECT_EQ(usage.variantTokens, (QList<QStringList>{{u"Förnamn"_s}, {u"Ort"_s, u"ort"_s}}));
    EXPECT_EQ(usage.closingTokens,
              (QHash<QString, QStringList>{{u"a@example.se"_s, {}}, {u"b@example.se"_s, {u"Avdelning"_s}}}));
    // Variant 0 is resolved by the name, so only the closing is left to report; Other would appear
    // here if the second spelling had won.
    const Recipient ofB = person(u"Bo"_s, u"b@example.se"_s, {{u"Ort"_s, u"x"_s}});
    EXPECT_EQ(deliveryVariableIssues(twoSenderCampaign(), {{ofB, 0}}, spelledTwice),
              (QList<CampaignDeliveryVariableIssue>{{ofB.id, u"Bo"_s, {u"Avdelning"_s}}}));
}

TEST(DeliveryVariableIssuesTest, StopsAtTheNextThirtySecondRecipientOnceCancelled)
{
    const Campaign campaign = twoSenderCampaign();
    QList<CampaignDeliveryPlanItem> plan;
    for (int i = 0; i < 100; ++i)
        plan.append({person(u"Anna"_s, u"a@example.se"_s), 0});
    const CampaignTokenUsage usage = campaignTokenUsage(campaign, closings());

    // Cancelled while recipient 40 is checked: the checks before 0 and 32 pass, the one before
    // 64 ends the work.
    int checks = 0;
    const auto cancelledAfterTwoChecks = [&] { return ++checks > 2; };
    EXPECT_THROW(collectDeliveryVariableIssues(campaign, plan, usage, cancelledAfterTwoChecks), TaskCancelled);
    // The count also shows that nothing asked again after the throw.
    EXPECT_EQ(checks, 3);

    checks = 0;
    EXPECT_NO_THROW(collectDeliveryVariableIssues(campaign, plan, usage, [&] { return ++checks > 4; }));
    EXPECT_EQ(checks, 4); // before 0, 32, 64 and 96

    CancellationToken cancelled;
    cancelled.cancel();
    // One recipient is enough, since the first check comes before recipient 0.
    EXPECT_THROW(collectDeliveryVariableIssues(campaign, plan.mid(0, 1), usage, cancelled), TaskCancelled);
}

TEST(DeliveryVariableIssuesTest, UnresolvedTokensOfAListAreUniqueAndSorted)
{
    // The name resolves förnamn and the field Ort resolves ORT, whatever the case. Tom is a field
    // with an empty value, which counts as unresolved just like the unknown Zon and Avd, and its
    // two entries give one result.
    const Recipient recipient = person(u"Anna Berg"_s, {}, {{u"Ort"_s, u"Umeå"_s}, {u"Tom"_s, u""_s}});
    EXPECT_EQ(unresolvedTokens({u"Tom"_s, u"förnamn"_s, u"Zon"_s, u"ORT"_s, u"Tom"_s, u"Avd"_s}, recipient),
              (QStringList{u"Avd"_s, u"Tom"_s, u"Zon"_s}));
    EXPECT_TRUE(unresolvedTokens({}, recipient).isEmpty());
}
