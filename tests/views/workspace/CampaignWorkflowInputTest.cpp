/*
 * Checks which edits to a campaign cause its workflow snapshot to be computed again.
 * CampaignWorkflowInput::from() reduces a campaign to values that can be compared; the cache's
 * update() computes only when those values differ, while rebuild() does so regardless. The table
 * sends each edit through both the input and the cache, so the two cannot disagree unnoticed.
 */
#include "views/workspace/CampaignWorkflowInput.h"
#include "WorkflowTestSupport.h"
#include "views/workspace/CampaignWorkflowSnapshotCache.h"

#include <gtest/gtest.h>

#include <functional>

using namespace kestrelay;
using namespace kestrelay::test;
using namespace Qt::StringLiterals;

namespace {

struct InputCase
{
    const char *name;
    std::function<void(Campaign &)> change;
    // True when the edit must leave the input equal, in which case update() has to return false.
    bool sameInput;
};

// The snapshot is computed again exactly when the input changes; the rows say which edits do so.
TEST(CampaignWorkflowInputTest, OnlyVariantsSendersAndRecipientStatusesAndSendersRebuildTheSnapshot)
{
    // Several rows change recipients[0], so the sendable campaign must have at least one
    // recipient.
    const InputCase cases[] = {
        {"title", [](Campaign &c) { c.title = u"Höstbrev"_s; }, true},
        {"test-requirement", [](Campaign &c) { c.requiresTestEmailBeforeSending = false; }, true},
        {"pacing", [](Campaign &c) { c.settings.maximumPerRun = 3; }, true},
        {"step", [](Campaign &c) { c.step = CampaignStep::review; }, true},
        {"preferred-sender-of-white-space-is-none",
         [](Campaign &c) { c.recipients[0].preferredSenderAddress = u" \t\n"_s; }, true},
        {"subject", [](Campaign &c) { c.subjectTemplate = u"Nytt ämne"_s; }, false},
        {"body", [](Campaign &c) { c.bodyRTF = rtf(u"Ny text"_s); }, false},
        {"additional-variant", [](Campaign &c) { c.additionalVariants = QList<MessageVariant>{MessageVariant()}; },
         false},
        {"sender-plan", [](Campaign &c) { c.senderPlan = QList<CampaignSender>{{bertilSender}}; }, false},
        {"recipient-status", [](Campaign &c) { c.recipients[0].status = RecipientStatus::sentViaMail; }, false},
        {"recipient-preferred-sender", [](Campaign &c) { c.recipients[0].preferredSenderAddress = bertilSender; },
         false},
        {"another-recipient", [](Campaign &c) { c.recipients.append(c.recipients[0]); }, false},
    };
    for (const InputCase &c : cases) {
        SCOPED_TRACE(c.name);
        const Campaign before = sendableCampaign();
        Campaign after = before;
        c.change(after);
        EXPECT_EQ(CampaignWorkflowInput::from(after) == CampaignWorkflowInput::from(before), c.sameInput);

        CampaignWorkflowSnapshotCache cache;
        EXPECT_TRUE(cache.update(before));
        // After the title edit update() returns false and the snapshot of before stays; after the
        // subject edit it returns true and the snapshot is that of after.
        EXPECT_EQ(cache.update(after), !c.sameInput);
        EXPECT_EQ(cache.snapshot(), c.sameInput ? before.workflowSnapshot() : after.workflowSnapshot());
    }

    // Addresses are compared without regard to letter case or surrounding white space, so another
    // spelling of the same sender causes no new computation.
    Campaign spelled = sendableCampaign();
    spelled.recipients[0].preferredSenderAddress = u" ANNA@Example.com\n"_s;
    Campaign plain = spelled;
    plain.recipients[0].preferredSenderAddress = annaSender;
    EXPECT_EQ(CampaignWorkflowInput::from(spelled), CampaignWorkflowInput::from(plain));
    EXPECT_EQ(CampaignWorkflowInput::from(spelled).recipients[0].preferredSenderAddress, annaSender);
}

TEST(CampaignWorkflowInputTest, CacheIsEmptyUntilComputedAndRebuildAlwaysComputes)
{
    CampaignWorkflowSnapshotCache cache;
    Campaign campaign = sendableCampaign();
    campaign.subjectTemplate.clear();
    EXPECT_FALSE(cache.snapshot());
    // Asked before anything is cached, the snapshot is computed but not kept.
    EXPECT_EQ(cache.snapshotOr(campaign).reviewIssues.size(), 1);
    EXPECT_FALSE(cache.snapshot());

    // Unlike snapshotOr() above, rebuild() keeps its result.
    cache.rebuild(campaign);
    ASSERT_TRUE(cache.snapshot());
    EXPECT_EQ(cache.snapshot()->reviewIssues.size(), 1);

    // Rebuilt at a move whatever the input: a pending subject commit may have changed the
    // campaign in the same turn.
    campaign.subjectTemplate = u"Hej"_s;
    EXPECT_EQ(cache.rebuild(campaign), campaign.workflowSnapshot());
    // rebuild() also remembers the input it used, so an update() with the same campaign finds
    // nothing new.
    EXPECT_FALSE(cache.update(campaign));
    EXPECT_TRUE(cache.snapshot()->reviewIssues.isEmpty());
}

} // namespace
