/*
 * Runs the store's suppression list through adding, removing and looking up addresses, and checks
 * what each does to the list, to campaign recipients and to save requests. The list has two parts,
 * a plain list of addresses and a list of entries with reason and time, and suppress() seeds each
 * separately so that they can disagree. Adding turns matching pending recipients into suppressed
 * ones, and removing turns them back to pending or into duplicates. A last test, apart from the
 * store, checks the announcements made for the counts.
 */
#include "platform/Announcer.h"
#include "store/SuppressionAnnouncements.h"
#include "support/RecordBuilders.h"
#include "support/StoreFixture.h"
#include "support/TestFiles.h"

#include <QSignalSpy>

using namespace kestrelay;
using namespace kestrelay::test;
using namespace Qt::StringLiterals;

namespace {

// Both texts are compared whole with what the store produces, so a change of wording there must be
// made here too.
const QString listedText = u"Adressen finns i listan Skicka inte"_s;
const QString duplicateText = u"Adressen finns redan i utskicket"_s;

using SuppressionListTest = StoreFixture;

} // namespace

TEST_F(SuppressionListTest, AddingNormalisesCountsDistinctValidAddressesAndAppendsThemSorted)
{
    struct Case
    {
        const char *name;
        QStringList addresses;
        qint64 result;
        QStringList newEntries; // appended, in order
    };
    // Addresses are trimmed and lower-cased before they are compared. In the last case zed, ada
    // and ZED become two distinct addresses, so the result is 2 and they are appended as ada, zed.
    // Texts that are blank or lack an at sign are dropped without an error.
    const Case cases[] = {
        {"spaces and capitals", {u"  Anna@Example.COM \n"_s}, 1, {u"anna@example.com"_s}},
        {"no at sign and empty", {u"anna.example.com"_s, QString(), u"   "_s}, 0, {}},
        {"two differ in case only", {u"zed@b.se"_s, u"ada@b.se"_s, u"ZED@b.se"_s}, 2, {u"ada@b.se"_s, u"zed@b.se"_s}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new store for each case keeps the addresses added by one case out of the next.
        m_store = makeStore();
        const SuppressionEntry old{u"old@b.se"_s, SuppressionReason::bounced, Timestamp(1)};
        suppress({old.email}, {old});
        // The spy is made after the list is seeded, so it counts only signals that come from add.
        QSignalSpy changed(m_store.get(), &CampaignStore::suppressionListChanged);

        EXPECT_EQ(m_store->suppression().add(c.addresses, SuppressionReason::manual), c.result);

        QStringList entryEmails;
        // Index 0 is the seeded entry, which must stay first; what follows was added by this case.
        for (const SuppressionEntry &entry : m_store->suppression().entries().mid(1)) {
            entryEmails.append(entry.email);
            EXPECT_EQ(entry.reason, SuppressionReason::manual);
            EXPECT_EQ(entry.createdAt, m_clock.now());
        }
        EXPECT_EQ(entryEmails, c.newEntries);
        EXPECT_EQ(m_store->suppression().addresses(), QStringList{old.email} + c.newEntries);
        // A call that adds nothing must neither request a save nor emit the signal. A call that
        // adds two addresses emits it once, not once per address.
        EXPECT_EQ(saveRequested(), c.result > 0);
        EXPECT_EQ(changed.count(), c.result > 0 ? 1 : 0);
    }
}

// The old entry is stored as typed, with a leading space and capitals, so it is found only when
// both sides are normalised. Otherwise the address would end up with two entries.
TEST_F(SuppressionListTest, AddingAListedAddressAgainReplacesItsEntryAtTheEnd)
{
    const QList<SuppressionEntry> before{{u" Kim@B.se"_s, SuppressionReason::bounced, Timestamp(1)},
                                         {u"lee@b.se"_s, SuppressionReason::unsubscribed, Timestamp(2)}};
    suppress({u"kim@b.se"_s, u"lee@b.se"_s}, before);

    // An address that is already listed still counts in the result, since its entry gets a new
    // reason and time.
    EXPECT_EQ(m_store->suppression().add({u"KIM@b.se"_s}, SuppressionReason::manual), 1);

    // The two parts now differ in order: the entries run lee, kim, because the replaced one moves
    // to the end, while the plain addresses keep kim, lee.
    const QList<SuppressionEntry> expected{before[1], {u"kim@b.se"_s, SuppressionReason::manual, m_clock.now()}};
    EXPECT_EQ(m_store->suppression().entries(), expected);
    EXPECT_EQ(m_store->suppression().addresses(), (QStringList{u"kim@b.se"_s, u"lee@b.se"_s}));
    // The lookup normalises its argument too, and gives no value for an address that is not
    // listed.
    EXPECT_EQ(m_store->suppression().message(u"  Kim@B.SE "_s), listedText);
    EXPECT_FALSE(m_store->suppression().message(u"other@b.se"_s));
}

TEST_F(SuppressionListTest, AddingSuppressesOnlyRecipientsNotYetHandedOverInEveryCampaign)
{
    // Eight of the nine recipients have the listed address, one for each status, and only the
    // pending one may change. Failed and uncertain recipients keep their status as well, so the
    // record of what happened to them is not overwritten.
    const QList<Recipient> before{
        triedRecipient(u"x@b.se"_s, RecipientStatus::pending),
        triedRecipient(u" X@B.se"_s, RecipientStatus::preparing),
        triedRecipient(u"x@b.se"_s, RecipientStatus::sentViaMail),
        triedRecipient(u"x@b.se"_s, RecipientStatus::failed),
        triedRecipient(u"x@b.se"_s, RecipientStatus::uncertain),
        triedRecipient(u"x@b.se"_s, RecipientStatus::sample),
        triedRecipient(u"x@b.se"_s, RecipientStatus::invalid),
        triedRecipient(u"x@b.se"_s, RecipientStatus::duplicate),
        triedRecipient(u"other@b.se"_s, RecipientStatus::pending),
    };
    Campaign running;
    running.status = CampaignStatus::running;
    running.recipients = before;
    running.schedule = CampaignSchedule{};
    addCampaign(running);

    m_store->suppression().add({u"x@b.se"_s}, SuppressionReason::manual);

    // The recipient being prepared may already be with the mail client: it keeps its status.
    QList<Recipient> expected = before;
    expected[0].status = RecipientStatus::suppressed;
    expected[0].statusMessage = listedText;
    Campaign expectedCampaign = running;
    expectedCampaign.recipients = expected;
    // Comparing the whole campaign makes the test fail on a change to any compared member, not
    // just to the recipients.
    EXPECT_EQ(campaign(0), expectedCampaign); // status, schedule and updatedAt untouched
}

TEST_F(SuppressionListTest, ARecipientBeingPreparedIsNeitherSuppressedNorReleased)
{
    // Listing the address while its message is being handed over, then allowing it again, must
    // not turn the recipient back to pending: it would be mailed a second time.
    Campaign running;
    running.status = CampaignStatus::running;
    running.recipients = {triedRecipient(u"x@b.se"_s, RecipientStatus::preparing),
                          triedRecipient(u"x@b.se"_s, RecipientStatus::pending)};
    addCampaign(running);

    m_store->suppression().add({u"x@b.se"_s}, SuppressionReason::manual);
    EXPECT_EQ(campaign(0).recipients.at(0), running.recipients.at(0));
    EXPECT_EQ(campaign(0).recipients.at(1).status, RecipientStatus::suppressed);

    m_store->suppression().remove({u"x@b.se"_s});
    EXPECT_EQ(campaign(0).recipients.at(0), running.recipients.at(0));
    // The suppressed recipient becomes a duplicate, not pending, because the one still being
    // prepared already takes the address.
    EXPECT_EQ(campaign(0).recipients.at(1).status, RecipientStatus::duplicate);
}

TEST_F(SuppressionListTest, RemovingReleasesSuppressedRecipientsOnceEachAddress)
{
    struct Case
    {
        const char *name;
        QList<Recipient> recipients;
        QList<RecipientStatus> after;
    };
    const Case cases[] = {
        {"two suppressed: first pending, second duplicate",
         {triedRecipient(u"x@b.se"_s, RecipientStatus::suppressed, listedText),
          triedRecipient(u"X@b.se "_s, RecipientStatus::suppressed, listedText)},
         {RecipientStatus::pending, RecipientStatus::duplicate}},
        {"already sent to later in the list",
         {triedRecipient(u"x@b.se"_s, RecipientStatus::suppressed, listedText),
          triedRecipient(u"x@b.se"_s, RecipientStatus::sentViaMail)},
         {RecipientStatus::duplicate, RecipientStatus::sentViaMail}},
        {"sample, invalid and other addresses untouched",
         {triedRecipient(u"x@b.se"_s, RecipientStatus::sample), triedRecipient(u"x@b.se"_s, RecipientStatus::invalid),
          triedRecipient(u"y@b.se"_s, RecipientStatus::suppressed, listedText)},
         {RecipientStatus::sample, RecipientStatus::invalid, RecipientStatus::suppressed}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        m_store = makeStore();
        suppress({u"x@b.se"_s, u"y@b.se"_s},
                 {{u"x@b.se"_s, SuppressionReason::manual, Timestamp(1)},
                  {u"y@b.se"_s, SuppressionReason::manual, Timestamp(1)}});
        Campaign paused;
        paused.status = CampaignStatus::paused;
        paused.recipients = c.recipients;
        addCampaign(paused);

        EXPECT_EQ(m_store->suppression().remove({u" X@B.SE"_s}), 1);

        EXPECT_EQ(m_store->suppression().addresses(), QStringList{u"y@b.se"_s});
        ASSERT_EQ(m_store->suppression().entries().size(), 1);
        const QList<Recipient> &after = campaign(0).recipients;
        for (qsizetype i = 0; i < after.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(after[i].status, c.after[i]);
            // A recipient counts as released when it was suppressed before and is expected not to
            // be now. In the second case that is index 0, which becomes a duplicate; index 1 was
            // sent, so it must come through unchanged in every compared member.
            const bool released =
                c.recipients[i].status == RecipientStatus::suppressed && c.after[i] != RecipientStatus::suppressed;
            if (!released) {
                EXPECT_EQ(after[i], c.recipients[i]);
                continue;
            }
            // The suppression text must not outlive the status: a duplicate gets its own text, and
            // a pending recipient has none.
            EXPECT_EQ(after[i].statusMessage,
                      c.after[i] == RecipientStatus::duplicate ? std::optional(duplicateText) : std::nullopt);
            EXPECT_FALSE(after[i].attemptedAt);
            EXPECT_FALSE(after[i].handedToMailAt);
        }
        // Releasing recipients does not set a paused campaign going again.
        EXPECT_EQ(campaign(0).status, CampaignStatus::paused);
        EXPECT_TRUE(saveRequested());
    }
}

TEST_F(SuppressionListTest, RemovingReachesStoredSpellingsAndSkipsUnlistedAddresses)
{
    // Old data may keep an entry's address as it was typed, or an address only in the set.
    suppress({u"mixed@b.se"_s}, {{u"Only.Entry@b.se"_s, SuppressionReason::bounced, Timestamp(1)}});

    EXPECT_EQ(m_store->suppression().remove({u"nobody@b.se"_s, u"  "_s}), 0);
    // Nothing was removed, so no save may be requested. Checking this before the second call keeps
    // the later request from hiding a wrong one.
    EXPECT_FALSE(saveRequested());

    EXPECT_EQ(m_store->suppression().remove({u"mixed@b.se"_s, u"only.entry@b.se"_s, u"no-at-sign"_s}), 2);
    EXPECT_TRUE(m_store->suppression().addresses().isEmpty());
    EXPECT_TRUE(m_store->suppression().entries().isEmpty());
    EXPECT_TRUE(saveRequested());
}

TEST_F(SuppressionListTest, TheLookupKeysEntriesByNormalisedAddressTheFirstWinning)
{
    EXPECT_TRUE(m_store->suppression().reasons().isEmpty());
    suppress({},
             {{u" A@B.se"_s, SuppressionReason::bounced, Timestamp(1)},
              {u"a@b.se"_s, SuppressionReason::manual, Timestamp(2)},
              {u"c@b.se"_s, SuppressionReason::unsubscribed, Timestamp(3)}});

    const QMap<QString, SuppressionReason> expected{{u"a@b.se"_s, SuppressionReason::bounced},
                                                    {u"c@b.se"_s, SuppressionReason::unsubscribed}};
    EXPECT_EQ(m_store->suppression().reasons(), expected);
}

TEST(SuppressionAnnouncementsTest, CountsAreAnnouncedInSingularOrPlural)
{
    struct Case
    {
        qint64 count;
        QString added;
        // No value means that nothing is announced: releasing 0 recipients stays silent, while
        // adding 0 addresses is still announced, in the plural.
        std::optional<QString> released;
    };
    const Case cases[] = {
        {0, u"0 adresser lades till i Skicka inte."_s, std::nullopt},
        {1, u"1 adress lades till i Skicka inte."_s, u"Kestrelay kan nu skicka till 1 adress igen."_s},
        {3, u"3 adresser lades till i Skicka inte."_s, u"Kestrelay kan nu skicka till 3 adresser igen."_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.count);
        Announcer announcer;
        announceSuppressionAdded(announcer, c.count);
        announceSuppressionReleased(announcer, c.count);

        // The history is compared in order, so the text for the added addresses must come before
        // the one for the released recipients.
        QStringList expected{c.added};
        if (c.released)
            expected.append(*c.released);
        QStringList announced;
        for (const Announcement &announcement : announcer.history())
            announced.append(announcement.text);
        EXPECT_EQ(announced, expected);
    }
}
