/*
 * Checks the figures and rules behind the send step on campaigns built in memory, without a window
 * or a store. The first tests go through derive(), which turns one campaign and the list of all
 * campaigns into counts, queues, recent handoffs and variable issues. The later ones hand such
 * figures or plain values to the rules for the context key, closings, revision, column widths,
 * state card and retries. One fixed instant, now, dates the log entries and is also the moment the
 * figures are computed for, so the 24-hour limit can be tested to the second.
 */
#include "views/send/SendStepRules.h"
#include "views/send/SendDashboardGeometry.h"
#include "views/send/SendPreparationRevision.h"
#include "views/send/SendStepDerivedData.h"

#include "foundation/CancellationToken.h"
#include "richtext/RichTextConversion.h"
#include "support/RecordBuilders.h"

#include <gtest/gtest.h>

#include <functional>

using namespace kestrelay;
using namespace kestrelay::test;
using namespace Qt::StringLiterals;

namespace {

const Timestamp now(787000000.0);

// A larger secondsAgo gives an older entry: 86400 lands exactly 24 hours before the instant that
// derive() passes on.
DeliveryLogEntry logged(const QString &sender, DeliveryLogStatus status, double secondsAgo)
{
    DeliveryLogEntry entry;
    entry.senderAddress = sender;
    entry.status = status;
    entry.date = now.addingSeconds(-secondsAgo);
    return entry;
}

Campaign sendingCampaign(const QList<Recipient> &recipients, const QString &sender = u"anna@work.example"_s)
{
    Campaign c = titledCampaign(u"Vår"_s);
    c.senderAddress = sender;
    c.languageCode = u"sv"_s;
    c.subjectTemplate = u"Hej"_s;
    c.recipients = recipients;
    return c;
}

// The callers also put the campaign itself in campaigns, and its own log still counts just once.
// By default isCancelled has no target, so the computation has to cope with an empty function.
SendStepDerivedData derive(const Campaign &campaign, const QList<Campaign> &campaigns,
                           std::function<bool()> isCancelled = {})
{
    return SendStepDerivedData::make(campaign, campaigns, campaignTokenUsage(campaign, {}), now, isCancelled);
}

// The closings test compares these bytes for equality, so the same text has to convert to the same
// bytes each time.
QByteArray rtf(const QString &text)
{
    return rtfDataFromPlainText(text, MailTextStyle());
}

TEST(SendStepDerivedDataTest, ACampaignWithoutRecipientsHasNothingQueuedAndZeroCounts)
{
    const Campaign campaign = sendingCampaign({});
    const SendStepDerivedData data = derive(campaign, {campaign});
    EXPECT_EQ(data, SendStepDerivedData::empty());
}

// The nine recipients give 2 pending, 1 sent, 2 failed (failed and uncertain together) and 1
// suppressed. The remaining three, preparing, invalid and duplicate, are in none of the four
// counts.
TEST(SendStepDerivedDataTest, StatusesAreCountedOverEveryRecipientAndPreparingNowhere)
{
    const Campaign campaign = sendingCampaign({
        recipient(u"a@kund.example"_s, RecipientStatus::pending),
        recipient(u"b@kund.example"_s, RecipientStatus::pending),
        recipient(u"c@kund.example"_s, RecipientStatus::sentViaMail),
        recipient(u"d@kund.example"_s, RecipientStatus::failed),
        recipient(u"e@kund.example"_s, RecipientStatus::uncertain),
        recipient(u"f@kund.example"_s, RecipientStatus::suppressed),
        recipient(u"g@kund.example"_s, RecipientStatus::preparing),
        recipient(u"h@kund.example"_s, RecipientStatus::invalid),
        recipient(u"i@kund.example"_s, RecipientStatus::duplicate),
    });
    const SendStepDerivedData data = derive(campaign, {campaign});
    EXPECT_EQ(data.pendingCount, 2);
    EXPECT_EQ(data.sentCount, 1);
    EXPECT_EQ(data.failedCount, 2) << "uncertain recipients need a look too";
    EXPECT_EQ(data.suppressedCount, 1);
    EXPECT_EQ(data.queuedRecipients.size(), 2);
    // Only the two pending recipients are queued, and with no preferred sender they fall to the
    // campaign's senderAddress.
    EXPECT_EQ(data.queuedBySender, (QMap<QString, qint64>{{u"anna@work.example"_s, 2}}));
}

TEST(SendStepDerivedDataTest, OnlyHandoffsOfTheLast24HoursOfEveryCampaignCount)
{
    struct Case
    {
        const char *name;
        DeliveryLogEntry entry;
        bool counts;
    };
    // The limit is inclusive: 86400 seconds still counts and 86401 does not. Among recent entries
    // only sent and manualSent count as handoffs; the other statuses stay out however new they
    // are.
    const QList<Case> cases{
        {"exactly a day old", logged(u"a@x.se"_s, DeliveryLogStatus::sent, 86400), true},
        {"a second older", logged(u"a@x.se"_s, DeliveryLogStatus::sent, 86401), false},
        {"confirmed by hand", logged(u"a@x.se"_s, DeliveryLogStatus::manualSent, 10), true},
        {"a test mail", logged(u"a@x.se"_s, DeliveryLogStatus::test, 10), false},
        {"failed", logged(u"a@x.se"_s, DeliveryLogStatus::failed, 10), false},
        {"uncertain", logged(u"a@x.se"_s, DeliveryLogStatus::uncertain, 10), false},
        {"a resend prepared", logged(u"a@x.se"_s, DeliveryLogStatus::resendPrepared, 10), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Campaign campaign = sendingCampaign({});
        campaign.deliveryLog = QList<DeliveryLogEntry>{c.entry};
        const SendStepDerivedData data = derive(campaign, {campaign});
        EXPECT_EQ(data.sentLast24Hours, c.counts ? 1 : 0);
        // value() gives 0 for a missing key, so this accepts a sender that is absent from the map
        // as well as one with a zero.
        EXPECT_EQ(data.sentLast24HoursBySender.value(u"a@x.se"_s), c.counts ? 1 : 0);
        // Neither age nor status filters this list: the entry that is a day and a second old is
        // still in it, and so is the test mail.
        EXPECT_EQ(data.recentLog.size(), 1) << "the campaign's own log is kept whole";
    }
}

TEST(SendStepDerivedDataTest, OtherCampaignsHandoffsCountAndLoggedSendersAreLowerCasedButNotTrimmed)
{
    Campaign campaign = sendingCampaign({});
    campaign.deliveryLog = QList<DeliveryLogEntry>{logged(u" A@x.se"_s, DeliveryLogStatus::sent, 5)};
    Campaign other = sendingCampaign({});
    other.deliveryLog = QList<DeliveryLogEntry>{logged(u"A@X.se"_s, DeliveryLogStatus::sent, 5),
                                                logged(u"a@x.se"_s, DeliveryLogStatus::manualSent, 5)};
    // Its deliveryLog is never assigned, and such a campaign has to add nothing to the totals.
    Campaign unlogged = sendingCampaign({});

    const SendStepDerivedData data = derive(campaign, {other, campaign, unlogged});

    EXPECT_EQ(data.sentLast24Hours, 3);
    EXPECT_EQ(data.sentLast24HoursBySender, (QMap<QString, qint64>{{u" a@x.se"_s, 1}, {u"a@x.se"_s, 2}}));
    // The 24-hour figures span all the campaigns passed in, but the log shown is the campaign's
    // own, with its single entry.
    EXPECT_EQ(data.recentLog.size(), 1);
}

TEST(SendStepDerivedDataTest, QueuedRecipientsAreKeyedByTheirSenderTrimmedAndLowerCased)
{
    Campaign campaign = sendingCampaign({recipient(u"a@kund.example"_s), recipient(u"b@kund.example"_s)});
    campaign.senderPlan = QList<CampaignSender>{{u" Anna@Work.example "_s}, {u"bo@work.example"_s}};
    // Pins the second recipient to the second sender, which leaves the first to Anna. Her address
    // has spaces around it and a capital in the plan, yet the expected key has neither, unlike the
    // keys made from logged senders.
    campaign.recipients[1].preferredSenderAddress = u"bo@work.example"_s;

    const SendStepDerivedData data = derive(campaign, {campaign});

    EXPECT_EQ(data.queuedBySender, (QMap<QString, qint64>{{u"anna@work.example"_s, 1}, {u"bo@work.example"_s, 1}}));
}

TEST(SendStepDerivedDataTest, PlannedRecipientsWithoutValuesBecomeVariableIssues)
{
    Campaign campaign = sendingCampaign({recipient(u"a@kund.example"_s, RecipientStatus::pending, u"Ada"_s)});
    // The recipient has a name but no value for this token. The issue reports the token without
    // its braces.
    campaign.subjectTemplate = u"Hej {{Företag}}"_s;
    const SendStepDerivedData data = derive(campaign, {campaign});
    ASSERT_EQ(data.variableIssues.size(), 1);
    EXPECT_EQ(data.variableIssues[0].unresolvedTokens, QStringList{u"Företag"_s});
}

TEST(SendStepDerivedDataTest, ACancelledComputationThrowsAndGivesNoFigures)
{
    const Campaign campaign = sendingCampaign({recipient(u"a@kund.example"_s)});
    // Says yes to the first question, so no figures can come back.
    EXPECT_THROW(derive(campaign, {campaign}, [] { return true; }), TaskCancelled);
    // Cancelled while the variables are checked: the check itself stops.
    int asked = 0;
    // The first question gets no (1 > 1 is false) and the second gets yes, so the throw also
    // proves that the function is asked more than once.
    EXPECT_THROW(derive(campaign, {campaign}, [&asked] { return ++asked > 1; }), TaskCancelled);
}

TEST(SendStepRulesTest, TheContextKeyJoinsTheSendersAndTheTwoCounts)
{
    Campaign campaign = sendingCampaign({});
    campaign.senderPlan = QList<CampaignSender>{{u" Anna@Work.example"_s}, {u"bo@work.example"_s}};
    SendStepDerivedData derived;
    // Twelve copies of one recipient are enough, since the key takes only the length of the queue.
    derived.queuedRecipients = QList<Recipient>(12, recipient(u"a@kund.example"_s));
    derived.sentLast24Hours = 3;
    EXPECT_EQ(preflightContextKey(campaign, derived), u"anna@work.example,bo@work.example|12|3"_s);

    // With neither a plan nor an address the sender part is empty, but both separators stay, so
    // the key keeps its three parts.
    campaign.senderPlan.reset();
    campaign.senderAddress.clear();
    EXPECT_EQ(preflightContextKey(campaign, SendStepDerivedData::empty()), u"|0|0"_s);
}

TEST(SendStepRulesTest, ClosingsAreTakenInTheCampaignLanguageOneEntryPerAddressTheLaterDeciding)
{
    const QList<SenderLocalizedClosing> closings{
        {u"a@x.se"_s, u"sv"_s, rtf(u"Hälsningar"_s)},
        {u"a@x.se"_s, u"en"_s, rtf(u"Regards"_s)},
        {u"b@x.se"_s, u"sv"_s, rtf(u"Hej då"_s)},
    };
    struct Case
    {
        const char *name;
        std::optional<QString> language;
        QStringList senders;
        ClosingsBySender expected;
    };
    // With no language set, en-GB comes first among the preferred languages and picks the "en"
    // closing. A language that no sender has a closing in gives an empty map: nothing falls back
    // to Swedish or English.
    const QList<Case> cases{
        {"the campaign's language", u"sv"_s, {u"a@x.se"_s}, {{u"a@x.se"_s, rtf(u"Hälsningar"_s)}}},
        {"no language: the preferred one", std::nullopt, {u"a@x.se"_s}, {{u"a@x.se"_s, rtf(u"Regards"_s)}}},
        {"one key for two spellings", u"sv"_s, {u" A@x.se"_s, u"a@x.se"_s}, {{u"a@x.se"_s, rtf(u"Hälsningar"_s)}}},
        {"no closing in the language", u"de"_s, {u"a@x.se"_s, u"b@x.se"_s}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Campaign campaign = sendingCampaign({});
        campaign.languageCode = c.language;
        // Makes the optional plan hold an empty list, which the loop below then appends to.
        campaign.senderPlan.emplace();
        for (const QString &sender : c.senders)
            campaign.senderPlan->append(CampaignSender{sender});
        EXPECT_EQ(sendStepClosings(campaign, closings, {u"en-GB"_s, u"sv-SE"_s}), c.expected);
    }
}

TEST(SendStepRulesTest, TheRevisionChangesWithAnyClosingAndAnyCampaignsSave)
{
    const Campaign campaign = sendingCampaign({});
    Campaign other = sendingCampaign({});
    const QList<SenderLocalizedClosing> closings{{u"a@x.se"_s, u"sv"_s, rtf(u"Hälsningar"_s)}};
    const SendPreparationRevision base = SendPreparationRevision::of(campaign, closings, {campaign, other});
    // Equal inputs have to give equal revisions; without this the inequalities below would prove
    // nothing.
    EXPECT_EQ(base, SendPreparationRevision::of(campaign, closings, {campaign, other}));

    QList<SenderLocalizedClosing> unusedSender = closings;
    // This address is no sender of the campaign, yet its closing still changes the revision.
    unusedSender.append({u"nobody@x.se"_s, u"en"_s, rtf(u"Bye"_s)});
    EXPECT_NE(base, SendPreparationRevision::of(campaign, unusedSender, {campaign, other}));
    // Only the other campaign's save time changes here. Dropping that campaign from the list, as
    // in the last check, has to count as a change too.
    other.updatedAt = Timestamp(200);
    EXPECT_NE(base, SendPreparationRevision::of(campaign, closings, {campaign, other}));
    EXPECT_NE(base, SendPreparationRevision::of(campaign, closings, {campaign}));
}

TEST(SendStepRulesTest, TheColumnsStandSideBySideFrom876AndStackBelow)
{
    struct Case
    {
        int width;
        bool sideBySide;
        int left;
        int right;
    };
    // Stacked, both columns get the width less 40: 875 gives 835. Side by side up to 1100, the two
    // add up to the width less 56: 876 gives 460 + 360 = 820, and 1000 gives 472 + 472 = 944. From
    // 1100 to 1600 each stays at 522, and a negative width gives 0 rather than a negative column.
    const QList<Case> cases{
        {875, false, 835, 835}, {876, true, 460, 360},  {1000, true, 472, 472},
        {1100, true, 522, 522}, {1600, true, 522, 522}, {-20, false, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.width);
        const SendDashboardGeometry geometry = SendDashboardGeometry::forWidth(c.width);
        EXPECT_EQ(geometry.sideBySide, c.sideBySide);
        EXPECT_EQ(geometry.leftWidth, c.left);
        EXPECT_EQ(geometry.rightWidth, c.right);
    }
}

TEST(SendStepRulesTest, TheStateColumnShowsTheFirstCardThatApplies)
{
    struct Case
    {
        const char *name;
        bool runningThis;
        bool scheduled;
        bool engineRunning;
        SendLeftCard expected;
    };
    // The order of precedence is this campaign's own run, then its schedule, then another
    // campaign's run. The first case has all three flags set and still shows progress.
    const QList<Case> cases{
        {"this campaign runs", true, true, true, SendLeftCard::progress},
        {"scheduled while another runs", false, true, true, SendLeftCard::scheduled},
        {"nothing runs", false, false, false, SendLeftCard::readiness},
        {"another campaign runs", false, false, true, SendLeftCard::anotherRun},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(leftCardKind(c.runningThis, c.scheduled, c.engineRunning), c.expected);
    }
}

TEST(SendStepRulesTest, RetrySettingsReadAsTheRunUsesThem)
{
    struct Case
    {
        std::optional<qint64> retries;
        std::optional<qint64> wait;
        qint64 shownRetries;
        qint64 shownWait;
    };
    // Unset values read as 3 attempts and 20 seconds. Zero retries are raised to 1 and a wait of
    // -4 to 0, while values within range, such as 7 and 45, pass unchanged.
    const QList<Case> cases{
        {std::nullopt, std::nullopt, 3, 20}, {1, 0, 1, 0}, {0, -4, 1, 0}, {2, 1, 2, 1}, {7, 45, 7, 45},
    };
    for (const Case &c : cases) {
        SendingSettings settings = SendingSettings::newCampaignDefaults();
        // Both fields are overwritten even with nullopt, so the 3 and 20 of the first case come
        // from the shown functions and not from the new campaign defaults.
        settings.maximumRetries = c.retries;
        settings.retryDelaySeconds = c.wait;
        EXPECT_EQ(shownRetryAttempts(settings), c.shownRetries);
        EXPECT_EQ(shownRetryWaitSeconds(settings), c.shownWait);
    }
}

} // namespace
