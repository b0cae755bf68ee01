/*
 * Checks the naming of message variants and the spreading of recipients over several senders.
 * Assignments map a recipient's id text to a sender address, and the tests turn them into a plain
 * list in recipient order. Preferred senders and valid kept entries are fixed; the other
 * recipients go to the sender with the fewest so far.
 */
#include "model/CampaignSender.h"
#include "foundation/UuidText.h"
#include "model/MessageVariant.h"

#include <gtest/gtest.h>

using namespace kestrelay;
using namespace Qt::StringLiterals;

TEST(MessageVariantTest, NextVariantNameSkipsTakenNames)
{
    QStringList bToZ;
    for (char16_t letter = u'B'; letter <= u'Z'; ++letter)
        bToZ.append(u"Variant "_s + QChar(letter));
    struct Case
    {
        const char *name;
        QStringList existing;
        QString next;
    };
    // Variant A counts as taken even when it is not in the list. With B to Z used up that makes 26
    // names, so the numbers go on at 27.
    const Case cases[] = {
        {"none", {}, u"Variant B"_s},
        {"trimmed and case-blind", {u"variant b "_s, u"Variant C"_s}, u"Variant D"_s},
        {"a gap is filled", {u"Variant C"_s}, u"Variant B"_s},
        {"after Z comes 27", bToZ, u"Variant 27"_s},
        {"then 28", bToZ + QStringList{u"VARIANT 27"_s}, u"Variant 28"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(nextVariantName(c.existing), c.next);
    }
}

namespace {

QList<Recipient> recipients(int count)
{
    QList<Recipient> list;
    // Relies on each new Recipient getting an id of its own, as the assignments are keyed by it.
    for (int i = 0; i < count; ++i)
        list.append(Recipient{});
    return list;
}

QList<CampaignSender> senders(const QStringList &addresses)
{
    QList<CampaignSender> list;
    for (const QString &address : addresses)
        list.append({address});
    return list;
}

// The assigned sender of each recipient in list order; "-" for none.
QStringList assigned(const QList<Recipient> &list, const SenderAssignments &map)
{
    QStringList result;
    for (const Recipient &r : list)
        result.append(map.value(uuidText(r.id), u"-"_s));
    return result;
}

} // namespace

TEST(SenderAssignmentTest, SpreadsEvenlyInTurn)
{
    const QList<Recipient> list = recipients(7);
    const auto map = preferredSenderAssignments(list, senders({u"A@x.se"_s, u"b@x.se"_s, u" c@x.se"_s}), {}, false);
    EXPECT_EQ(assigned(list, map),
              (QStringList{u"a@x.se"_s, u"b@x.se"_s, u"c@x.se"_s, u"a@x.se"_s, u"b@x.se"_s, u"c@x.se"_s, u"a@x.se"_s}));
}

TEST(SenderAssignmentTest, KeptEntriesCountTowardsTheLoad)
{
    const QList<Recipient> list = recipients(5);
    SenderAssignments current{{uuidText(list[0].id), u"a@x.se"_s},
                              {uuidText(list[1].id), u"a@x.se"_s},
                              {uuidText(QUuid::createUuid()), u"b@x.se"_s}, // no recipient of the campaign
                              {uuidText(list[2].id), u"gone@x.se"_s}};      // sender no longer in the list
    const auto map = preferredSenderAssignments(list, senders({u"a@x.se"_s, u"b@x.se"_s}), current, true);
    EXPECT_EQ(assigned(list, map), (QStringList{u"a@x.se"_s, u"a@x.se"_s, u"b@x.se"_s, u"b@x.se"_s, u"a@x.se"_s}));
    EXPECT_EQ(map.size(), 5);
}

TEST(SenderAssignmentTest, PreferredSendersWinOrLeaveTheRecipientOut)
{
    QList<Recipient> list = recipients(3);
    list[0].preferredSenderAddress = u"  B@X.se "_s;
    list[1].preferredSenderAddress = u"elsewhere@x.se"_s;
    const SenderAssignments current{{uuidText(list[0].id), u"a@x.se"_s}, {uuidText(list[1].id), u"a@x.se"_s}};
    const auto map = preferredSenderAssignments(list, senders({u"a@x.se"_s, u"b@x.se"_s}), current, true);
    EXPECT_EQ(assigned(list, map), (QStringList{u"b@x.se"_s, u"-"_s, u"a@x.se"_s}));
    EXPECT_TRUE(preferredSenderAssignments(list, {}, current, true).isEmpty());
}
