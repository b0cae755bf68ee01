/*
 * Checks how edits to a campaign's sender plan spread its recipients over the senders and when
 * they withdraw test mails already sent. tested() builds a ready campaign whose assignments and
 * test dates agree with its plan; a test adds it to a store, makes one edit, and reads the result
 * back through plan(), assigned() and testRecordsWithdrawn(). Edits that change nothing must leave
 * the whole record equal and request no save. Clearing a sender's test dates is covered at the
 * end, since it reaches across campaigns.
 */
#include "foundation/UuidText.h"
#include "support/RecordBuilders.h"
#include "support/StoreFixture.h"
#include "support/TestFiles.h"

using namespace kestrelay;
using namespace kestrelay::test;
using namespace Qt::StringLiterals;

namespace {

const QString a = u"a@b.se"_s;
const QString b = u"b@b.se"_s;

QList<Recipient> recipients(const QList<std::optional<QString>> &lockedSenders)
{
    QList<Recipient> list;
    for (const auto &locked : lockedSenders) {
        Recipient r;
        r.email = u"r%1@c.se"_s.arg(list.size());
        r.preferredSenderAddress = locked;
        list.append(r);
    }
    return list;
}

// A plan that was never set and an empty plan both come out as an empty list.
QStringList plan(const Campaign &campaign)
{
    QStringList addresses;
    for (const CampaignSender &sender : campaign.senderPlan.value_or(QList<CampaignSender>()))
        addresses.append(sender.address);
    return addresses;
}

// Each recipient's assigned sender in list order; "-" for none.
QStringList assigned(const Campaign &campaign)
{
    QStringList senders;
    for (const Recipient &r : campaign.recipients)
        senders.append(campaign.recipientSenderAssignments.value_or(SenderAssignments()).value(uuidText(r.id), u"-"_s));
    return senders;
}

// A ready campaign sending from `senders`, all of them tested.
Campaign tested(const QStringList &senders, const QList<Recipient> &list)
{
    Campaign campaign;
    campaign.status = CampaignStatus::ready;
    for (const QString &sender : senders)
        campaign.senderPlan = campaign.senderPlan.value_or(QList<CampaignSender>()) << CampaignSender{sender};
    campaign.senderAddress = senders.value(0);
    campaign.recipients = list;
    // Needs the plan and senderAddress to be set already, because the active senders are read from
    // the campaign. No earlier assignments are passed in, so the spread starts afresh.
    campaign.recipientSenderAssignments = preferredSenderAssignments(list, campaign.activeSenders(), {}, false);
    QMap<QString, Timestamp> dates;
    for (const QString &sender : senders)
        dates.insert(sender, Timestamp(3));
    campaign.senderTestDates = dates;
    // Follows the store's own rule that testSentAt is set only for a campaign with a single
    // sender.
    if (senders.size() == 1)
        campaign.testSentAt = Timestamp(3);
    return campaign;
}

// The date map must be present and empty: an optional without a value does not equal an empty map,
// so a campaign that never had dates does not pass.
bool testRecordsWithdrawn(const Campaign &campaign)
{
    return !campaign.testSentAt && campaign.senderTestDates == QMap<QString, Timestamp>()
        && campaign.status == CampaignStatus::draft;
}

using SenderPlanTest = StoreFixture;

} // namespace

TEST_F(SenderPlanTest, PlanEditsSetThePlanSpreadTheRecipientsAndWithdrawTheTests)
{
    const auto none = std::optional<QString>();
    // The leading space and capital A check that a lock is matched to the plan by its normalised
    // address.
    const auto lockedA = std::optional<QString>(u" A@b.se"_s);
    const auto lockedElsewhere = std::optional<QString>(u"z@b.se"_s);
    struct Case
    {
        const char *name;
        QStringList before;
        QList<std::optional<QString>> locks;
        std::function<void(CampaignStore &, const QUuid &)> edit;
        QStringList plan;
        QStringList assigned;
    };
    const Case cases[] = {
        {"single sender: another one",
         {a},
         {none, none},
         [](CampaignStore &s, const QUuid &id) { s.setSingleSender(id, b); },
         {b},
         {b, b}},
        {"single sender: one of two",
         {a, b},
         {none, none},
         [](CampaignStore &s, const QUuid &id) { s.setSingleSender(id, u"  a@b.se "_s); },
         {a},
         {a, a}},
        {"select a second sender: spread A, B in turn",
         {a},
         {none, none, none, none, none, none},
         [](CampaignStore &s, const QUuid &id) { s.setSenderSelected(id, b, true); },
         {a, b},
         {a, b, a, b, a, b}},
        {"locked recipients count towards the load; a tie goes to the first",
         {a},
         {lockedA, lockedA, none, none, none, none},
         [](CampaignStore &s, const QUuid &id) { s.setSenderSelected(id, b, true); },
         {a, b},
         {a, a, b, b, a, b}},
        {"locked to a sender not in the plan: no assignment",
         {a, b},
         {lockedElsewhere, none},
         [](CampaignStore &s, const QUuid &id) { s.setSenderSelected(id, b, true); },
         {a, b},
         {u"-"_s, a}},
        {"selecting an address again in other case moves it to the end",
         {a, b},
         {none},
         [](CampaignStore &s, const QUuid &id) { s.setSenderSelected(id, u" A@B.se "_s, true); },
         {b, u"A@B.se"_s},
         {b}},
        {"deselecting the only sender empties plan and assignments",
         {a},
         {none, none},
         [](CampaignStore &s, const QUuid &id) { s.setSenderSelected(id, u"A@b.se"_s, false); },
         {},
         {u"-"_s, u"-"_s}},
        {"replacing plan",
         {a},
         {none, none},
         [](CampaignStore &s, const QUuid &id) {
             s.setSenderPlan(id, {u" "_s, b, u"B@b.se"_s}, true);
         },
         {b},
         {b, b}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new store for each case keeps the case's campaign at index 0 and its save request
        // apart from the previous one's.
        m_store = makeStore();
        const QUuid id = addCampaign(tested(c.before, recipients(c.locks)));

        c.edit(*m_store, id);

        EXPECT_EQ(plan(campaign(0)), c.plan);
        // The plan's first sender is mirrored in senderAddress, which becomes empty when the plan
        // does.
        EXPECT_EQ(campaign(0).senderAddress, c.plan.value(0));
        EXPECT_EQ(assigned(campaign(0)), c.assigned);
        EXPECT_TRUE(testRecordsWithdrawn(campaign(0)));
        EXPECT_TRUE(saveRequested());
    }
}

// Whole records are compared, so a new update time or a lost test date would fail as well.
TEST_F(SenderPlanTest, EditsThatChangeNothingKeepTheTestsAndSaveNothing)
{
    struct Case
    {
        const char *name;
        std::function<void(CampaignStore &, const QUuid &)> edit;
    };
    const Case cases[] = {
        {"blank single sender", [](CampaignStore &s, const QUuid &id) { s.setSingleSender(id, u" \n"_s); }},
        {"the plan it already has",
         [](CampaignStore &s, const QUuid &id) {
             // With false the list is added to the plan. Both senders are there already, so
             // nothing is left to add.
             s.setSenderPlan(id, {a, b}, false);
         }},
        {"rebalancing a balanced campaign",
         [](CampaignStore &s, const QUuid &id) { s.rebalanceSenderAssignments(id); }},
        {"an unknown campaign", [](CampaignStore &s, const QUuid &) { s.setSingleSender(QUuid::createUuid(), b); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        m_store = makeStore();
        const Campaign before = tested({a, b}, recipients({std::nullopt, std::nullopt}));
        const QUuid id = addCampaign(before);

        c.edit(*m_store, id);

        EXPECT_EQ(campaign(0), before);
        EXPECT_FALSE(saveRequested());
    }
}

// The user presses the card of the one sender the campaign already has: its tests and its
// readiness stand.
TEST_F(SenderPlanTest, ChoosingTheOnlySenderAgainKeepsTheTestsAndSavesNothing)
{
    // The second spelling differs only in spaces and case. It must count as the same sender, and
    // the stored address keeps its original form.
    for (const QString &pressed : {a, u" A@B.se "_s}) {
        SCOPED_TRACE(pressed.toStdString());
        m_store = makeStore();
        const Campaign before = tested({a}, recipients({std::nullopt, std::nullopt}));
        const QUuid id = addCampaign(before);

        m_store->setSingleSender(id, pressed);

        EXPECT_EQ(campaign(0), before);
        EXPECT_FALSE(saveRequested());
    }
}

// Adding a sender through setSenderPlan leaves assigned recipients with their sender; only
// rebalancing moves them.
TEST_F(SenderPlanTest, AddingToThePlanKeepsCurrentAssignmentsAndRebalancingKeepsTheTests)
{
    // This local hides the fixture's campaign(index), hence this->campaign below.
    Campaign campaign = tested({a}, recipients({std::nullopt, std::nullopt}));
    const QUuid id = addCampaign(campaign);

    m_store->setSenderPlan(id, {b}, false);
    EXPECT_EQ(plan(this->campaign(0)), (QStringList{a, b}));
    EXPECT_EQ(assigned(this->campaign(0)), (QStringList{a, a}));
    EXPECT_TRUE(testRecordsWithdrawn(this->campaign(0)));

    // The list gains recipients; rebalancing spreads afresh and leaves tests and status alone.
    m_store->updateCampaign(id, [](Campaign &c) {
        // The added recipients repeat the addresses r0 and r1, which does no harm: assignments are
        // keyed by recipient id.
        c.recipients.edit() += recipients({std::nullopt, std::nullopt});
        // The plan edit above withdrew the tests, so date and status are set again by hand for the
        // rebalancing to preserve.
        c.senderTestDates = QMap<QString, Timestamp>{{a, Timestamp(4)}};
        c.status = CampaignStatus::ready;
    });
    m_store->rebalanceSenderAssignments(id);
    // Both original recipients were with A. A fresh spread over four gives A, B, A, B, so the
    // second one changes sender.
    EXPECT_EQ(assigned(this->campaign(0)), (QStringList{a, b, a, b}));
    EXPECT_EQ(this->campaign(0).senderTestDates, (QMap<QString, Timestamp>{{a, Timestamp(4)}}));
    EXPECT_EQ(this->campaign(0).status, CampaignStatus::ready);
}

// Losing the only sender's test turns even a completed campaign back into a draft, while a running
// one loses the date but keeps its status.
TEST_F(SenderPlanTest, ClearingASendersTestDatesWithdrawsItInEveryCampaignThatSendsFromIt)
{
    Campaign completed = tested({a}, {});
    completed.status = CampaignStatus::completed;
    Campaign running = tested({a, b}, {});
    running.status = CampaignStatus::running;
    const Campaign otherSender = tested({b}, {});
    addCampaign(completed);
    addCampaign(running);
    addCampaign(otherSender);

    m_store->clearSenderTestDates(u"  A@B.se"_s);

    EXPECT_EQ(campaign(0).status, CampaignStatus::draft);
    EXPECT_FALSE(campaign(0).testSentAt);
    EXPECT_EQ(campaign(0).senderTestDates, (QMap<QString, Timestamp>()));
    EXPECT_EQ(campaign(0).updatedAt, m_clock.now());
    EXPECT_EQ(campaign(1).status, CampaignStatus::running);
    // Only the cleared sender's date goes; the other sender's test still stands.
    EXPECT_EQ(campaign(1).senderTestDates, (QMap<QString, Timestamp>{{b, Timestamp(3)}}));
    EXPECT_EQ(campaign(2), otherSender);
    // Handed to the writer before the call returns, as it was then.
    EXPECT_FALSE(saveRequested());
    // The write is only queued when the call returns, so counting before this wait could find
    // none.
    m_store->waitForQueuedWrites();
    EXPECT_EQ(m_log->count(), 1);
    EXPECT_EQ(m_log->last().campaigns, m_store->campaigns());
}

// Sender A has no date to remove and testSentAt does not count with two senders, so the campaign
// must come through unchanged, testSentAt included.
TEST_F(SenderPlanTest, ClearingASenderWithoutDatesInMultiSenderCampaignsWritesNothing)
{
    Campaign campaign = tested({a, b}, {});
    campaign.senderTestDates = QMap<QString, Timestamp>{{b, Timestamp(3)}};
    campaign.testSentAt = Timestamp(3); // counts only with a single sender
    addCampaign(campaign);

    m_store->clearSenderTestDates(a);

    EXPECT_EQ(this->campaign(0), campaign);
    EXPECT_EQ(m_log->count(), 0);
    EXPECT_FALSE(saveRequested());
}
