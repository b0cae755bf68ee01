/*
 * Covers how a Campaign chooses a sender for each recipient and which recipients go into the next
 * run. The active senders come from the plan or the single address; a recipient's own preference,
 * a stored assignment or the first sender then settles the address. deliveryPlan builds on that
 * choice, limits each sender's share and hands out message variants. The remaining tests cover
 * test mails per sender, the variant list and custom field names.
 */
#include "foundation/UuidText.h"
#include "model/Campaign.h"

#include <gtest/gtest.h>

using namespace kestrelay;
using namespace Qt::StringLiterals;

namespace {

// Sets no status: the tests count on a default Recipient being one that still waits to be sent.
Recipient pending(const QString &email, std::optional<QString> preferredSender = std::nullopt)
{
    Recipient r;
    r.email = email;
    r.preferredSenderAddress = preferredSender;
    return r;
}

// An empty list leaves senderPlan unset instead of storing an empty plan, so the single address is
// all the campaign has.
Campaign withSenders(const QStringList &plan, const QString &single = QString())
{
    Campaign c;
    c.senderAddress = single;
    if (!plan.isEmpty()) {
        QList<CampaignSender> senders;
        for (const QString &address : plan)
            senders.append({address});
        c.senderPlan = senders;
    }
    return c;
}

QStringList addresses(const QList<CampaignSender> &senders)
{
    QStringList list;
    for (const CampaignSender &s : senders)
        list.append(s.address);
    return list;
}

} // namespace

TEST(CampaignDeliveryTest, ActiveSendersComeFromThePlanElseTheSingleAddress)
{
    struct Case
    {
        const char *name;
        QStringList plan;
        QString single;
        QStringList active;
    };
    const Case cases[] = {
        {"plan kept as stored, duplicates too",
         {u" A@x.se"_s, u""_s, u"b@x.se"_s, u"A@x.se"_s},
         u"c@x.se"_s,
         {u" A@x.se"_s, u"b@x.se"_s, u"A@x.se"_s}},
        {"blank plan falls back to the trimmed single address",
         {u"  "_s, u"\n"_s},
         u"  Jag@Firma.SE "_s,
         {u"Jag@Firma.SE"_s}},
        {"nothing at all", {}, u" "_s, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(addresses(withSenders(c.plan, c.single).activeSenders()), c.active);
    }
}

TEST(CampaignDeliveryTest, ResolvesEachRecipientsSender)
{
    Campaign c = withSenders({u"A@x.se"_s, u"b@x.se"_s});
    const Recipient preferred = pending(u"1@y.se"_s, u" a@X.se "_s);
    const Recipient boundElsewhere = pending(u"2@y.se"_s, u"gone@x.se"_s);
    const Recipient assigned = pending(u"3@y.se"_s);
    const Recipient staleAssignment = pending(u"4@y.se"_s);
    const Recipient unassigned = pending(u"5@y.se"_s);
    c.recipients = {preferred, boundElsewhere, assigned, staleAssignment, unassigned};
    c.recipientSenderAssignments = SenderAssignments{{uuidText(boundElsewhere.id), u"b@x.se"_s},
                                                     {uuidText(assigned.id), u"B@x.se"_s},
                                                     {uuidText(staleAssignment.id), u"gone@x.se"_s}};
    // The preference matches the plan entry despite its blanks and capitals, and the answer uses
    // the plan's spelling.
    EXPECT_EQ(c.resolvedSenderAddress(preferred), u"A@x.se"_s);
    EXPECT_EQ(c.resolvedSenderAddress(boundElsewhere), std::nullopt);
    EXPECT_EQ(c.resolvedSenderAddress(assigned), u"b@x.se"_s);
    // An assignment is weaker than a preference. When its address has left the plan, the first
    // sender steps in, just as for a recipient with no assignment.
    EXPECT_EQ(c.resolvedSenderAddress(staleAssignment), u"A@x.se"_s);
    EXPECT_EQ(c.resolvedSenderAddress(unassigned), u"A@x.se"_s);

    EXPECT_FALSE(c.hasSenderForEveryPendingRecipient());
    EXPECT_EQ(c.unavailablePreferredSenderAddresses(), QStringList{u"gone@x.se"_s});
    EXPECT_EQ(c.preferredSenderAddresses(), (QStringList{u"a@x.se"_s, u"gone@x.se"_s}));
    EXPECT_EQ(c.preferredSenderRecipientCount(), 2);
    EXPECT_EQ(c.recipientCountForSender(u"a@x.se"_s), 3);
    EXPECT_EQ(c.recipientCountForSender(u"B@X.SE "_s), 1);
    EXPECT_EQ(c.recipientsForNextRun().size(), 4);
}

TEST(CampaignDeliveryTest, TestMailsCountPerSenderOrForTheOnlySender)
{
    Campaign two = withSenders({u"a@x.se"_s, u"b@x.se"_s});
    two.testSentAt = Timestamp(1);
    // With two senders the campaign-wide testSentAt says nothing about which of them was tested,
    // so only senderTestDates counts.
    EXPECT_FALSE(two.hasTestEmailForSender(u"a@x.se"_s));
    EXPECT_FALSE(two.hasTestedAllSenders());
    two.senderTestDates = QMap<QString, Timestamp>{{u"a@x.se"_s, Timestamp(2)}, {u"b@x.se"_s, Timestamp(3)}};
    EXPECT_TRUE(two.hasTestEmailForSender(u" A@x.se"_s));
    EXPECT_TRUE(two.hasTestedAllSenders());

    Campaign one = withSenders({}, u"a@x.se"_s);
    one.testSentAt = Timestamp(1);
    // With a single sender the campaign-wide date is enough, whatever address is asked about.
    EXPECT_TRUE(one.hasTestEmailForSender(u"anyone@else.se"_s));
    // Having no senders must not pass as having tested them all.
    EXPECT_FALSE(withSenders({}).hasTestedAllSenders());
}

TEST(CampaignDeliveryTest, PlanCapsEachSenderAndRotatesVariants)
{
    Campaign c = withSenders({u"s@x.se"_s, u"t@x.se"_s});
    c.settings.maximumPerRun = 2;
    const QStringList senderOf{u"s@x.se"_s, u"s@x.se"_s, u"t@x.se"_s, u"s@x.se"_s, u"t@x.se"_s};
    for (qsizetype i = 0; i < senderOf.size(); ++i)
        c.recipients.append(pending(QString::number(i + 1) + u"@y.se"_s, senderOf[i]));
    Recipient sent = pending(u"6@y.se"_s);
    sent.status = RecipientStatus::sentViaMail;
    c.recipients.append(sent);
    c.additionalVariants = QList<MessageVariant>{MessageVariant{}};

    const QList<CampaignDeliveryPlanItem> plan = c.deliveryPlan();
    QStringList planned;
    QList<qint64> variants;
    for (const CampaignDeliveryPlanItem &item : plan) {
        planned.append(item.recipient.email);
        variants.append(item.variantIndex);
    }
    EXPECT_EQ(planned, (QStringList{u"1@y.se"_s, u"2@y.se"_s, u"3@y.se"_s, u"5@y.se"_s}));
    // One additional variant makes two with the main message. Recipient 5 gets variant 1, so
    // skipped recipients do not take a turn: its list index 4 would have given 0.
    EXPECT_EQ(variants, (QList<qint64>{0, 1, 0, 1}));
    // Four are planned out of five waiting, which leaves one behind; the recipient already sent is
    // not counted.
    EXPECT_EQ(c.runLimitSummary(plan), (ReviewRunLimitSummary{4, 5, 1, 2}));

    c.settings.maximumPerRun = 0;
    EXPECT_TRUE(c.deliveryPlan().isEmpty());
    EXPECT_FALSE(c.runLimitSummary({}).has_value());
    c.settings.maximumPerRun = 10;
    // At ten per sender nobody is held back, so there is no limit to report.
    EXPECT_FALSE(c.runLimitSummary(c.deliveryPlan()).has_value());
}

TEST(CampaignDeliveryTest, VariantsStartWithTheMainMessage)
{
    Campaign c;
    c.subjectTemplate = u"Hej"_s;
    const MessageVariant b{QUuid::createUuid(), u"Variant B"_s, u"Hallå"_s, {}};
    c.additionalVariants = QList<MessageVariant>{b};
    const QList<MessageVariant> variants = c.messageVariants();
    ASSERT_EQ(variants.size(), 2);
    // The main message has no variant id of its own and borrows the campaign's.
    EXPECT_EQ(variants[0].id, c.id);
    EXPECT_EQ(variants[0].name, u"Variant A"_s);
    EXPECT_EQ(variants[0].subjectTemplate, u"Hej"_s);
    EXPECT_EQ(variants[1], b);
    c.customFieldNames = QStringList{u"Ort"_s, u" \t"_s, u" Titel "_s};
    // Names made up of whitespace disappear, but " Titel " keeps its blanks.
    EXPECT_EQ(c.nonBlankCustomFieldNames(), (QStringList{u"Ort"_s, u" Titel "_s}));
}
