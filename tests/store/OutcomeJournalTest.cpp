/*
 * Follows the outcome of a recipient from an edit in the store to the journal file, and from there
 * back into a campaign. The fixture's tests edit through updateRecipientOutcome, write with
 * saveOutcomesAsync and compare the journal with the data file beside it; a second store opened on
 * a copy of the folder plays the start after a kill. A write of the whole state takes over the
 * journal's content and removes the file. The remaining tests join encoded lines by hand and pass
 * them to OutcomeJournal::apply, which shows how cut, repeated and unmatched lines are treated
 * without a store.
 */
#include "store/OutcomeJournal.h"

#include "foundation/Localization.h"
#include "foundation/SettingsStore.h"
#include "foundation/UuidText.h"
#include "platform/Clock.h"
#include "store/CampaignStore.h"
#include "support/RecordBuilders.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kestrelay;
using namespace kestrelay::test;
using namespace Qt::StringLiterals;

namespace {

// A store writing through its own file writer, over a campaign of three pending recipients that is
// on disk already, as a run finds it.
class OutcomeJournalTest : public ::testing::Test
{
protected:
    // m_store exists by now, made by its member initializer. The state is put in and written at
    // once, so that each test has a data file to compare with and no journal is needed to describe
    // the starting point.
    OutcomeJournalTest()
    {
        Campaign campaign = titledCampaign(u"Vårutskick"_s);
        for (const QString &email : {u"anna@example.se"_s, u"bo@example.se"_s, u"cecilia@example.se"_s})
            campaign.recipients.append(recipient(email));
        m_campaignID = campaign.id;
        CampaignStoredState state;
        state.campaigns = {campaign};
        state.suppressionEntries.emplace();
        state.starterCampaignInstalled = true;
        m_store->replaceState(state);
        m_store->saveNow();
    }

    // Takes the folder as an argument so that a test can open a second store on copied files. The
    // settings are kept in memory, which leaves the files as what one store hands to the next.
    std::unique_ptr<CampaignStore> makeStore(const QString &folder)
    {
        return std::make_unique<CampaignStore>(folder, SettingsStore::inMemory(), m_clock, LocalizationBundle::main());
    }
    // A reference into the live store. A test that needs the campaign as it was at some moment, or
    // after the store is gone, has to copy it.
    const Campaign &stored() const { return m_store->campaigns().constFirst(); }
    QUuid recipientID(int i) const { return stored().recipients.at(i).id; }
    QString journal() const { return OutcomeJournal::pathBeside(m_store->paths().dataFile); }

    // What a run records for one recipient before its handoff: preparing, then its message.
    void prepare(int i)
    {
        const QUuid id = recipientID(i);
        // The function returns true to say that it changed something; with false the store neither
        // announces nor saves. These are two calls, so one prepare gives two change signals.
        m_store->updateRecipientOutcome(m_campaignID, id, [&](Campaign &campaign) {
            campaign.recipients[i].status = RecipientStatus::preparing;
            campaign.recipients[i].attemptedAt = m_clock.now();
            return true;
        });
        m_store->updateRecipientOutcome(m_campaignID, id, [&](Campaign &campaign) {
            DeliveryMessageSnapshot snapshot;
            snapshot.subject = u"Hej %1"_s.arg(i);
            if (!campaign.deliveryMessages)
                campaign.deliveryMessages.emplace();
            campaign.deliveryMessages->insert(uuidText(id), snapshot);
            return true;
        });
    }
    // The status and the log entry are set in one edit, so they reach the journal together and
    // give one change signal.
    void markSent(int i)
    {
        m_store->updateRecipientOutcome(m_campaignID, recipientID(i), [&](Campaign &campaign) {
            campaign.recipients[i].status = RecipientStatus::sentViaMail;
            DeliveryLogEntry entry;
            entry.recipientID = campaign.recipients.at(i).id;
            entry.recipientEmail = campaign.recipients.at(i).email;
            if (!campaign.deliveryLog)
                campaign.deliveryLog.emplace();
            campaign.deliveryLog->append(entry);
            return true;
        });
    }
    // Runs an event loop until the write has finished. No value means that it succeeded.
    std::optional<PersistenceError> saveOutcomes() { return QCoro::waitFor(m_store->saveOutcomesAsync()); }

    // The data folder as a process killed now leaves it: its files copied elsewhere.
    QString folderAsLeftNow()
    {
        // Takes the files directly in the folder, not its subfolders. QFile::copy does not
        // overwrite, so a second call in the same test would fail on the names already copied.
        for (const QString &name : QDir(m_dir.path()).entryList(QDir::Files))
            EXPECT_TRUE(QFile::copy(QDir(m_dir.path()).filePath(name), QDir(m_left.path()).filePath(name)));
        return m_left.path();
    }

    // The order of these members matters: makeStore uses the folder and the clock, so both must be
    // made before m_store, and as members are destroyed in reverse, the store goes while they
    // still exist.
    QTemporaryDir m_dir;
    QTemporaryDir m_left;
    VirtualClock m_clock{Timestamp(787000000.0)};
    std::unique_ptr<CampaignStore> m_store = makeStore(m_dir.path());
    QUuid m_campaignID;
};

TEST_F(OutcomeJournalTest, AnOutcomeIsWrittenToTheJournalAndTheDataFileStaysAsItWas)
{
    const QByteArray before = readFile(m_store->paths().dataFile);
    prepare(0);

    EXPECT_EQ(saveOutcomes(), std::nullopt);
    EXPECT_TRUE(m_store->isPersistenceHealthy());
    EXPECT_EQ(readFile(m_store->paths().dataFile), before);
    EXPECT_TRUE(QFile::exists(journal()));
}

// Killed between two writes of the whole state: a start applies what the journal holds, writes
// it into the data file and ends the journal.
TEST_F(OutcomeJournalTest, AStartAfterAKillAppliesTheJournalAndFoldsIt)
{
    // Two journal writes with the same recipient in both: first as preparing, then as sent. The
    // later state has to win when the journal is applied.
    prepare(0);
    ASSERT_EQ(saveOutcomes(), std::nullopt);
    markSent(0);
    prepare(1);
    ASSERT_EQ(saveOutcomes(), std::nullopt);
    // A copy of what the first store holds. That store makes no whole write before the folder is
    // copied, so the second one can learn of the outcomes only from the journal.
    const Campaign expected = stored();

    auto loaded = makeStore(folderAsLeftNow());
    loaded->load();

    ASSERT_FALSE(loaded->persistenceIssue());
    EXPECT_FALSE(QFile::exists(OutcomeJournal::pathBeside(loaded->paths().dataFile)));
    // Decoded straight from the file, to show that the outcomes reached the disk and not just the
    // loaded store's memory.
    const CampaignStoredState inFile = CampaignStoredState::decoded(readFile(loaded->paths().dataFile));
    for (const Campaign &campaign : {loaded->campaigns().constFirst(), inFile.campaigns.constFirst()}) {
        EXPECT_EQ(campaign.recipients, expected.recipients);
        EXPECT_EQ(campaign.deliveryMessages, expected.deliveryMessages);
        EXPECT_EQ(campaign.deliveryLog, expected.deliveryLog);
        EXPECT_EQ(campaign.updatedAt, expected.updatedAt);
    }
}

// Every write of the whole state holds the outcomes and ends the journal: one asked for, and the
// one a store makes as it goes.
TEST_F(OutcomeJournalTest, AWholeWriteHoldsTheOutcomesAndEndsTheJournal)
{
    // The round that destroys the store must come last, since the first one still needs it.
    for (const bool goes : {false, true}) {
        SCOPED_TRACE(goes ? "the store goes" : "a save");
        // Another recipient in the second round, so that there is a new outcome to put in a
        // journal again.
        prepare(goes ? 1 : 0);
        ASSERT_EQ(saveOutcomes(), std::nullopt);
        ASSERT_TRUE(QFile::exists(journal()));
        const Campaign expected = stored();
        // Copied now because m_store is null after the reset; for the same reason the check below
        // cannot use journal().
        const QString dataFile = m_store->paths().dataFile;
        if (goes)
            m_store.reset();
        else
            m_store->saveNow();

        EXPECT_FALSE(QFile::exists(OutcomeJournal::pathBeside(dataFile)));
        EXPECT_EQ(CampaignStoredState::decoded(readFile(dataFile)).campaigns.constFirst(), expected);
    }
}

// The edit happens where the campaign is kept: once the list no longer shares its storage with a
// copy handed out earlier (the last whole write's), no edit copies it again.
TEST_F(OutcomeJournalTest, AnOutcomeIsEditedWhereItIsStoredWithoutCopyingTheList)
{
    QSignalSpy changes(m_store.get(), &CampaignStore::changed);
    prepare(0);
    // Taken after the first edit, which may have to copy the list away from the last whole write.
    // From here on the address must stay the same.
    const Recipient *list = stored().recipients.list().constData();
    prepare(1);
    markSent(1);

    EXPECT_EQ(stored().recipients.list().constData(), list);
    EXPECT_EQ(stored().recipients.at(1).status, RecipientStatus::sentViaMail);
    EXPECT_EQ(stored().updatedAt, m_clock.now());
    // Two signals from each prepare and one from markSent: 2 + 2 + 1.
    ASSERT_EQ(changes.size(), 5);
    EXPECT_EQ(changes.last().at(0).value<StoreChange>(), StoreChange::recipientOutcomes(m_campaignID));
}

TEST_F(OutcomeJournalTest, AnEditThatChangesNothingIsNeitherAnnouncedNorSaved)
{
    QSignalSpy changes(m_store.get(), &CampaignStore::changed);
    const Timestamp stamp = stored().updatedAt;
    // Moves the time on, so that an updatedAt set by mistake would differ from the stamp.
    m_clock.advance(5);
    m_store->updateRecipientOutcome(m_campaignID, recipientID(0), [](Campaign &) { return false; });

    EXPECT_EQ(changes.size(), 0);
    EXPECT_FALSE(m_store->hasPendingSave());
    EXPECT_EQ(stored().updatedAt, stamp);
}

struct LineCase
{
    // Also used as the name of the generated test, so it may hold only letters, digits and
    // underscores.
    const char *name;
    // The journal's bytes from the encoded lines of the entries.
    QByteArray (*journal)(const QByteArray &first, const QByteArray &second);
    // Counts applied lines, not changed recipients: a line applied a second time counts again.
    qsizetype applied;
};

class OutcomeJournalLineTest : public ::testing::TestWithParam<LineCase>
{};

// A campaign of two recipients, and the entries of the first one's preparation and of its handoff.
struct JournalScene
{
    // The state before either entry. Tests apply lines to a copy and compare with this one.
    CampaignStoredState state;
    OutcomeJournalEntry prepared;
    OutcomeJournalEntry sent;

    JournalScene()
    {
        Campaign campaign = titledCampaign(u"Vårutskick"_s);
        campaign.recipients = {recipient(u"anna@example.se"_s), recipient(u"bo@example.se"_s)};
        state.campaigns = {campaign};
        prepared.campaignID = sent.campaignID = campaign.id;
        // Both entries start from the recipient as stored, so they carry its id and differ from it
        // only in what is set below.
        prepared.recipient = sent.recipient = campaign.recipients.at(0);
        prepared.recipient.status = RecipientStatus::preparing;
        prepared.updatedAt = Timestamp(787000001.0);
        prepared.hasDeliveryMessages = sent.hasDeliveryMessages = true;
        DeliveryMessageSnapshot snapshot;
        snapshot.subject = u"Hej Anna"_s;
        prepared.deliveryMessage = sent.deliveryMessage = snapshot;
        sent.recipient.status = RecipientStatus::sentViaMail;
        // One second after the prepared entry, so the campaign's updatedAt tells which line was
        // applied last.
        sent.updatedAt = Timestamp(787000002.0);
        DeliveryLogEntry entry;
        entry.recipientID = sent.recipient.id;
        entry.recipientEmail = sent.recipient.email;
        // Only the handoff adds to the log; the prepared entry leaves addedLogEntries alone.
        sent.addedLogEntries = {entry};
    }
};

TEST_P(OutcomeJournalLineTest, LoadingAppliesTheWholeLinesInOrder)
{
    JournalScene scene;
    // The first argument is the prepared line and the second the sent one. Each encoded line
    // brings its own line end, so whole lines can simply be joined.
    const QByteArray journal =
        GetParam().journal(OutcomeJournal::encodedLine(scene.prepared), OutcomeJournal::encodedLine(scene.sent));
    CampaignStoredState state = scene.state;

    EXPECT_EQ(OutcomeJournal::apply(state, journal), GetParam().applied);

    const Campaign &campaign = state.campaigns.constFirst();
    EXPECT_EQ(campaign.recipients.at(0), scene.sent.recipient);
    EXPECT_EQ(campaign.recipients.at(1), scene.state.campaigns.constFirst().recipients.at(1));
    ASSERT_TRUE(campaign.deliveryMessages);
    EXPECT_EQ(campaign.deliveryMessages->value(uuidText(scene.sent.recipient.id)), *scene.sent.deliveryMessage);
    // One entry even when the sent line is applied twice: an entry that is already in the log is
    // not added again.
    EXPECT_EQ(campaign.deliveryLog, QList<DeliveryLogEntry>{scene.sent.addedLogEntries});
    EXPECT_EQ(campaign.updatedAt, scene.sent.updatedAt);
}

// In all four cases the last whole line is the sent one, so the same end state is expected and
// just the count differs. With a cut line between, the journal holds the prepared line, half of it
// again and the sent line: the half is passed over and 2 are applied.
INSTANTIATE_TEST_SUITE_P(
    Lines, OutcomeJournalLineTest,
    ::testing::Values(
        LineCase{"both_lines", [](const QByteArray &a, const QByteArray &b) -> QByteArray { return a + b; }, 2},
        // Killed after the data file was written, before the journal was removed.
        LineCase{"lines_applied_again",
                 [](const QByteArray &a, const QByteArray &b) -> QByteArray { return a + b + a + b; }, 4},
        // Killed while a line was being written; the next append starts on a line of its own.
        LineCase{
            "a_cut_line_between",
            [](const QByteArray &a, const QByteArray &b) -> QByteArray { return a + a.left(a.size() / 2) + '\n' + b; },
            2},
        LineCase{"a_cut_last_line",
                 [](const QByteArray &a, const QByteArray &b) -> QByteArray { return a + b + a.left(a.size() / 2); },
                 2}),
    [](const ::testing::TestParamInfo<LineCase> &info) { return std::string(info.param.name); });

TEST(OutcomeJournalApplyTest, LinesOfACampaignOrRecipientNoLongerStoredAreLeftOut)
{
    JournalScene scene;
    // Copies of a valid entry with one id exchanged, so nothing but that id can be the reason for
    // leaving the line out.
    OutcomeJournalEntry otherCampaign = scene.sent;
    otherCampaign.campaignID = QUuid::createUuid();
    OutcomeJournalEntry otherRecipient = scene.sent;
    otherRecipient.recipient.id = QUuid::createUuid();
    CampaignStoredState state = scene.state;

    EXPECT_EQ(OutcomeJournal::apply(
                  state, OutcomeJournal::encodedLine(otherCampaign) + OutcomeJournal::encodedLine(otherRecipient)),
              0);
    // Compares the whole state. The second line does name a stored campaign, yet with its
    // recipient unknown it must not add its log entry or move updatedAt either.
    EXPECT_EQ(state, scene.state);
}

TEST(OutcomeJournalApplyTest, AnAppendAfterACutLineKeepsItsOwnLine)
{
    QTemporaryDir dir;
    JournalScene scene;
    const QString path = QDir(dir.path()).filePath(u"campaigns-outcomes.journal"_s);
    const QByteArray prepared = OutcomeJournal::encodedLine(scene.prepared);
    // One whole line, then the first 10 bytes of another with no line end, as an interrupted write
    // leaves them.
    writeFile(path, prepared + prepared.left(10));

    ASSERT_EQ(OutcomeJournal::append(path, OutcomeJournal::encodedLine(scene.sent)), std::nullopt);

    CampaignStoredState state = scene.state;
    // The prepared line and the appended one. Had the append continued the cut line, the two would
    // have formed one unreadable line and the count would be 1.
    EXPECT_EQ(OutcomeJournal::apply(state, readFile(path)), 2);
    EXPECT_EQ(state.campaigns.constFirst().recipients.at(0), scene.sent.recipient);
}

} // namespace
