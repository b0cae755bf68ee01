// Recipients kept as they were read until something needs them: what a store does with campaigns it
// never opens must leave them exactly as they were, and what it does with the others must find
// them whole.

#include "store/CampaignStore.h"

#include "foundation/Localization.h"
#include "foundation/UuidText.h"
#include "store/OutcomeJournal.h"
#include "support/FinishTask.h"
#include "support/RecordBuilders.h"
#include "support/StoreFixture.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtConcurrent/QtConcurrentRun>

#include <QCoroTask>

#include <gtest/gtest.h>

using namespace kestrelay;
using namespace kestrelay::test;
using namespace Qt::StringLiterals;

namespace {

bool asRead(const Campaign &campaign)
{
    return campaign.recipients.encoded() && !campaign.recipients.encoded()->isDecoded();
}

// Three campaigns of four recipients on disk, the first selected: the window shows it at once, so
// its recipients are decoded at load, and the other two are kept as read.
class RecipientsAsReadTest : public StoreFixture
{
protected:
    RecipientsAsReadTest()
    {
        m_written.campaigns = {writtenCampaign(0), writtenCampaign(1), writtenCampaign(2)};
        m_written.selectedCampaignID = m_written.campaigns.constFirst().id;
        m_written.suppressionEntries.emplace();
        m_written.starterCampaignInstalled = true;
    }

    static Campaign writtenCampaign(int c)
    {
        Campaign campaign = titledCampaign(u"Utskick %1"_s.arg(c));
        // As loading leaves them, so that a loaded campaign equals the one written.
        campaign.languageCode = u"sv"_s;
        campaign.customFieldNames = QStringList();
        campaign.recipientSenderAssignments = SenderAssignments();
        const RecipientStatus statuses[] = {RecipientStatus::sentViaMail, RecipientStatus::failed,
                                            RecipientStatus::pending, RecipientStatus::pending};
        for (int r = 0; r < 4; ++r) {
            Recipient recipient = kestrelay::test::recipient(u"person%1.%2@exempel.se"_s.arg(c).arg(r), statuses[r],
                                                             u"Person \"%1\" Åberg %2\\"_s.arg(c).arg(r));
            recipient.fields = {{u"Ort"_s, u"Göteborg"_s}, {u"Kundnummer"_s, QString::number(1000 + r)}};
            if (statuses[r] != RecipientStatus::pending)
                recipient.handedToMailAt = Timestamp(787000000.25 + r);
            campaign.recipients.append(recipient);
        }
        return campaign;
    }

    QString dataFile() const { return m_store->paths().dataFile; }
    void writeAndLoad()
    {
        writeFile(StorePaths::inFolder(m_dir.path()).dataFile, m_written.encoded());
        m_store.reset();
        m_store = loadStore();
        ASSERT_FALSE(m_store->persistenceIssue());
    }
    CampaignStoredState onDisk() const { return CampaignStoredState::decoded(readFile(dataFile())); }
    const Campaign &stored(int c) const { return m_store->campaigns().at(c); }

    CampaignStoredState m_written;
};

TEST_F(RecipientsAsReadTest, OnlyTheCampaignShownFirstIsDecodedAtLoadAndTheCountsNeedNoDecoding)
{
    writeAndLoad();

    EXPECT_FALSE(asRead(stored(0)));
    for (int c : {1, 2}) {
        SCOPED_TRACE(c);
        EXPECT_TRUE(asRead(stored(c)));
        // What the sidebar shows of every campaign.
        EXPECT_EQ(stored(c).recipients.size(), 4);
        EXPECT_EQ(stored(c).sentCount(), 1);
        EXPECT_EQ(stored(c).problemCount(), 1);
        EXPECT_EQ(stored(c).pendingCount(), 2);
        EXPECT_TRUE(asRead(stored(c)));
        EXPECT_EQ(stored(c).recipients, m_written.campaigns.at(c).recipients);
        EXPECT_FALSE(asRead(stored(c)));
    }
}

// Whatever happened to a campaign kept as read, the next whole write holds its recipients as they
// are in the store: as read when nobody changed them, with the change when somebody did.
TEST_F(RecipientsAsReadTest, AWholeWriteHoldsEveryCampaignAsTheStoreHasIt)
{
    struct Case
    {
        const char *name;
        std::function<void(CampaignStore &, const QUuid &)> act;
        std::function<QList<Recipient>(QList<Recipient>)> expected;
    };
    const auto unchanged = [](QList<Recipient> recipients) { return recipients; };
    const auto renamed = [](QList<Recipient> recipients) {
        recipients[2].name = u"Ändrad"_s;
        return recipients;
    };
    const Case cases[] = {
        {"never read", [](CampaignStore &, const QUuid &) {}, unchanged},
        {"read, not changed",
         [](CampaignStore &store, const QUuid &) {
             EXPECT_EQ(store.campaigns().at(1).recipients.at(2).status, RecipientStatus::pending);
         },
         unchanged},
        {"opened and edited",
         [](CampaignStore &store, const QUuid &id) {
             store.updateCampaign(id, [](Campaign &campaign) { campaign.recipients[2].name = u"Ändrad"_s; });
         },
         renamed},
        {"every recipient removed",
         [](CampaignStore &store, const QUuid &id) {
             store.updateCampaign(id, [](Campaign &campaign) { campaign.recipients.clear(); });
         },
         [](QList<Recipient>) { return QList<Recipient>(); }},
        {"an outcome edited in place",
         [](CampaignStore &store, const QUuid &id) {
             const QUuid recipientID = store.campaigns().at(1).recipients.at(2).id;
             store.updateRecipientOutcome(id, recipientID, [](Campaign &campaign) {
                 campaign.recipients[2].name = u"Ändrad"_s;
                 return true;
             });
         },
         renamed},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        writeAndLoad();
        const QUuid id = stored(1).id;
        c.act(*m_store, id);
        // A change elsewhere, so that the whole state is written.
        m_store->updateCampaign(stored(0).id, [](Campaign &campaign) { campaign.title = u"Ny titel"_s; });
        m_store->saveNow();

        const QList<Recipient> expected = c.expected(m_written.campaigns.at(1).recipients);
        const CampaignStoredState written = onDisk();
        EXPECT_EQ(written.campaigns.at(0).title, u"Ny titel"_s);
        EXPECT_EQ(written.campaigns.at(1).recipients, expected);
        EXPECT_EQ(written.campaigns.at(2).recipients, m_written.campaigns.at(2).recipients);
        EXPECT_TRUE(asRead(stored(2)));
        // And once more from what was written, as the next start reads it.
        m_store.reset();
        m_store = loadStore();
        EXPECT_EQ(m_store->campaigns().at(1).recipients, expected);
        EXPECT_EQ(m_store->campaigns().at(2).recipients, m_written.campaigns.at(2).recipients);
    }
}

// A run's outcomes recorded in the journal by a process that was killed: the next start applies
// them to the campaign they name and decodes no other.
TEST_F(RecipientsAsReadTest, JournalLinesDecodeOnlyTheCampaignTheyName)
{
    writeAndLoad();
    // The store's own file writer, which keeps the journal.
    m_store.reset();
    m_store = std::make_unique<CampaignStore>(m_dir.path(), m_defaults, m_clock, LocalizationBundle::main());
    m_store->load();
    const QUuid campaignID = stored(2).id;
    const QUuid recipientID = stored(2).recipients.at(3).id;
    m_store->updateRecipientOutcome(campaignID, recipientID, [](Campaign &campaign) {
        campaign.recipients[3].status = RecipientStatus::sentViaMail;
        campaign.recipients[3].handedToMailAt = Timestamp(787000100.5);
        return true;
    });
    ASSERT_EQ(QCoro::waitFor(m_store->saveOutcomesAsync()), std::nullopt);
    ASSERT_TRUE(QFile::exists(OutcomeJournal::pathBeside(dataFile())));
    QTemporaryDir left;
    for (const QString &name : QDir(m_dir.path()).entryList(QDir::Files))
        ASSERT_TRUE(QFile::copy(QDir(m_dir.path()).filePath(name), QDir(left.path()).filePath(name)));

    auto loaded = loadStore(left.path());

    ASSERT_FALSE(loaded->persistenceIssue());
    EXPECT_TRUE(asRead(loaded->campaigns().at(1)));
    QList<Recipient> expected = m_written.campaigns.at(2).recipients;
    expected[3].status = RecipientStatus::sentViaMail;
    expected[3].handedToMailAt = Timestamp(787000100.5);
    EXPECT_EQ(loaded->campaigns().at(2).recipients, expected);
    // Folded into the file at once, with the campaign never read as it was.
    const CampaignStoredState written = CampaignStoredState::decoded(readFile(loaded->paths().dataFile));
    EXPECT_EQ(written.campaigns.at(2).recipients, expected);
    EXPECT_EQ(written.campaigns.at(1).recipients, m_written.campaigns.at(1).recipients);
    EXPECT_FALSE(QFile::exists(OutcomeJournal::pathBeside(loaded->paths().dataFile)));
}

TEST_F(RecipientsAsReadTest, ExportAndRestoreCarryCampaignsNeverRead)
{
    writeAndLoad();
    QTemporaryDir elsewhere;
    const QString destination = QDir(elsewhere.path()).filePath(u"Kestrelay-backup"_s);
    finishTask(m_store->backups().exportBackup(destination));
    ASSERT_TRUE(asRead(stored(2)));
    const QString exported = QDir(destination).filePath(u"campaigns.json"_s);
    EXPECT_EQ(CampaignStoredState::decoded(readFile(exported)).campaigns.at(2).recipients,
              m_written.campaigns.at(2).recipients);

    // Something else in place, then the backup back.
    m_store->updateCampaign(stored(2).id, [](Campaign &campaign) { campaign.recipients.clear(); });
    m_store->saveNow();
    finishTask(m_store->backups().restoreManualBackup(destination));

    ASSERT_TRUE(m_store->persistenceIssue());
    EXPECT_EQ(m_store->persistenceIssue()->kind, CampaignPersistenceIssue::Kind::recovered);
    EXPECT_EQ(stored(2).recipients, m_written.campaigns.at(2).recipients);
    EXPECT_EQ(onDisk().campaigns.at(2).recipients, m_written.campaigns.at(2).recipients);
}

// A fault in the recipients of a campaign that would be kept as read is found at load, as it was
// before: the load ends in the load issue, the file stays as it was and a copy is kept aside.
TEST_F(RecipientsAsReadTest, ADamagedRecipientOfACampaignNeverOpenedFailsTheLoadAndLosesNothing)
{
    struct Case
    {
        const char *name;
        QByteArray from;
        QByteArray to;
    };
    const Case cases[] = {
        {"an unknown status", "\"status\":\"pending\"", "\"status\":\"vilande\""},
        {"a malformed id", "\"id\":\"", "\"id\":\"X"},
        {"a number for a text", "\"company\":\"\"", "\"company\":12"},
        {"a field that is not text", "\"Ort\":\"G\xc3\xb6teborg\"", "\"Ort\":null"},
        {"a time that is not a number", "\"handedToMailAt\":787000000.25", "\"handedToMailAt\":\"igår\""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = StorePaths::inFolder(m_dir.path()).dataFile;
        QByteArray bytes = m_written.encoded();
        // The last campaign's recipients: never decoded at load.
        const qsizetype lastCampaign = bytes.indexOf(uuidText(m_written.campaigns.at(2).id).toLatin1());
        ASSERT_GE(lastCampaign, 0);
        const qsizetype at = bytes.indexOf(c.from, bytes.indexOf("\"recipients\":", lastCampaign));
        ASSERT_GE(at, 0);
        bytes.replace(at, c.from.size(), c.to);
        QDir(StorePaths::inFolder(m_dir.path()).backupsDirectory).removeRecursively();
        writeFile(file, bytes);

        m_store.reset();
        m_store = loadStore();

        ASSERT_TRUE(m_store->persistenceIssue());
        EXPECT_EQ(m_store->persistenceIssue()->kind, CampaignPersistenceIssue::Kind::load);
        EXPECT_TRUE(m_store->savesBlockedByLoadFailure());
        EXPECT_EQ(readFile(file), bytes);
        const QStringList copies = QDir(StorePaths::inFolder(m_dir.path()).backupsDirectory).entryList(QDir::Files);
        ASSERT_EQ(copies.size(), 1);
        EXPECT_EQ(readFile(QDir(StorePaths::inFolder(m_dir.path()).backupsDirectory).filePath(copies.first())), bytes);
    }
}

// Forms the quick way leaves to the strict decoder, or where it cannot find the array's bytes: the
// recipients are decoded at load, as they always were.
TEST_F(RecipientsAsReadTest, DocumentsTheQuickWayCannotKeepAsReadLoadWhole)
{
    struct Case
    {
        const char *name;
        std::function<QByteArray(QByteArray)> edit;
        bool keptAsRead;
    };
    const Case cases[] = {
        {"laid out with spaces and lines",
         [](QByteArray bytes) { return bytes.replace(",\"", ",\n  \"").replace(":[", ": [ "); }, true},
        {"the key spelled with an escape",
         [](QByteArray bytes) { return bytes.replace("\"recipients\":", "\"recipient\\u0073\":"); }, false},
        {"a field named twice",
         [](QByteArray bytes) { return bytes.replace("\"fields\":{", "\"fields\":{\"Ort\":\"Malm\xc3\xb6\","); },
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray bytes = c.edit(m_written.encoded());
        ASSERT_NE(bytes, m_written.encoded());
        writeFile(StorePaths::inFolder(m_dir.path()).dataFile, bytes);
        QDir(StorePaths::inFolder(m_dir.path()).backupsDirectory).removeRecursively();

        m_store.reset();
        m_store = loadStore();

        ASSERT_FALSE(m_store->persistenceIssue());
        EXPECT_EQ(asRead(stored(2)), c.keptAsRead);
        const CampaignStoredState strictly = CampaignStoredState::decoded(bytes);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(stored(i).recipients, strictly.campaigns.at(i).recipients);
    }
}

// Copies of a campaign share what was read and decode it once, on whichever thread reads first; a
// change makes the list the changing copy's own and leaves the others as they were.
TEST_F(RecipientsAsReadTest, CopiesShareOneDecodingAndAChangeIsTheChangingCopysOwn)
{
    writeAndLoad();
    const Campaign copy = stored(1);
    const Campaign other = stored(1);
    QList<QFuture<qsizetype>> readers;
    for (int i = 0; i < 4; ++i)
        readers.append(QtConcurrent::run([&copy] { return copy.recipients.list().size(); }));
    for (QFuture<qsizetype> &reader : readers)
        EXPECT_EQ(reader.result(), 4);
    EXPECT_EQ(copy.recipients.encoded(), other.recipients.encoded());
    EXPECT_TRUE(other.recipients.encoded()->isDecoded());
    EXPECT_EQ(&copy.recipients.list(), &other.recipients.list());

    Campaign changed = copy;
    const Recipient &before = changed.recipients.at(0);
    changed.recipients[0].name = u"Ändrad"_s;
    EXPECT_EQ(before.name, m_written.campaigns.at(1).recipients.at(0).name);
    EXPECT_EQ(changed.recipients.encoded(), nullptr);
    EXPECT_EQ(changed.recipients.at(0).name, u"Ändrad"_s);
    EXPECT_EQ(copy.recipients, m_written.campaigns.at(1).recipients);
    EXPECT_NE(changed, copy);
}

} // namespace
