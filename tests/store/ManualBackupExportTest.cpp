/*
 * Exports backups of a real store in temporary folders and checks the files that result. Most
 * tests go through the store's exportBackup, which saves first, refuses unsuitable destinations
 * and then copies. Others drive ManualBackupExport directly, to stop it at a chosen step or to
 * reach a destination the store would refuse. A backup is staged under a hidden name beside the
 * destination and then put in its place, so many checks list the destination's parent folder to
 * see that no staging folder remains.
 */
#include "store/ManualBackupExport.h"
#include "foundation/Localization.h"
#include "store/CampaignBackupError.h"
#include "support/FinishTask.h"
#include "support/RecordBuilders.h"
#include "support/StoreFixture.h"
#include "support/TestFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <QTimer>

#include <functional>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

using namespace kestrelay;
using namespace kestrelay::test;
using namespace Qt::StringLiterals;

namespace {

using BackupKind = CampaignBackupError::Kind;

// A store with saved data and attachments in its own folder; backups go to a folder outside it.
class ManualBackupExportTest : public StoreFixture
{
protected:
    // Leaves a saved data file and two attachments, one of them in a subfolder so that the copy
    // has to descend.
    void SetUp() override
    {
        seed(sampleState(u"current"_s));
        m_store->saveNow();
        QDir(attachments()).mkpath(u"inre"_s);
        writeFile(QDir(attachments()).filePath(u"offert.pdf"_s), "PDF");
        writeFile(QDir(attachments()).filePath(u"inre/bild.png"_s), "PNG");
    }

    QString dataFile() const { return m_store->paths().dataFile; }
    QString attachments() const { return m_store->paths().attachmentsDirectory; }
    QString destination() const { return m_outside.filePath(u"Kestrelay-backup"_s); }
    // Everything in the destination's parent folder, hidden entries included.
    QStringList besideDestination() const
    {
        // The staging folder's name begins with a dot, so without QDir::Hidden a leftover would go
        // unnoticed.
        return QDir(m_outside.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }
    // The old backup holds a file that no new one has, so its presence tells which of the two is
    // in place.
    void putOldBackup() const
    {
        QDir().mkpath(destination());
        writeFile(destination() + u"/gammal.txt"_s, "old");
    }

    // A temporary folder of its own, so the usual destination lies outside the data folder and is
    // not refused.
    QTemporaryDir m_outside;
};

// Compared byte for byte, spacing and key order included. The version reads "okänd" as long as the
// application has none set.
const QByteArray expectedInfo = "{\n"
                                "  \"appVersion\" : \"okänd\",\n"
                                "  \"createdAt\" : \"2025-12-09T19:06:40Z\",\n"
                                "  \"formatVersion\" : 1\n"
                                "}";

} // namespace

TEST_F(ManualBackupExportTest, TheBackupHoldsTheDataFileTheAttachmentsAndTheInformationFile)
{
    QTemporaryDir elsewhere;
    writeFile(elsewhere.filePath(u"hemlig.txt"_s), "secret");
    // One link leads to a file and one to a folder, since a recursive copy could follow either.
    QFile::link(elsewhere.filePath(u"hemlig.txt"_s), QDir(attachments()).filePath(u"lank.txt"_s));
    QFile::link(elsewhere.path(), QDir(attachments()).filePath(u"lankmapp"_s));
    // Changed but not saved by the test, so the new title reaches the file only if the export
    // saves first.
    m_store->updateCampaign(campaign(0).id, [](Campaign &c) { c.title = u"osparad"_s; });

    finishTask(m_store->backups().exportBackup(destination()));

    // Saved first: the copy holds the newest change.
    EXPECT_EQ(readFile(destination() + u"/campaigns.json"_s), readFile(dataFile()));
    EXPECT_EQ(CampaignStoredState::decoded(readFile(dataFile())).campaigns.at(0).title, u"osparad"_s);
    EXPECT_EQ(readFile(destination() + u"/Attachments/offert.pdf"_s), "PDF");
    EXPECT_EQ(readFile(destination() + u"/Attachments/inre/bild.png"_s), "PNG");
    // Links are not followed into the backup.
    const QDir copied(destination() + u"/Attachments"_s);
    // The whole listing is compared, so a link copied as a link would fail here just as a followed
    // one would.
    EXPECT_EQ(copied.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
              (QStringList{u"inre"_s, u"offert.pdf"_s}));
    EXPECT_EQ(readFile(destination() + u"/backup-info.json"_s), expectedInfo);
    EXPECT_EQ(besideDestination(), QStringList{u"Kestrelay-backup"_s});
}

// Holds the writer so that the export is caught while it waits for its save, then lets it end in
// two ways: normally, or because the store is destroyed under it.
TEST_F(ManualBackupExportTest, TheExportIsAwaitedWhileTheEventLoopTurns)
{
    struct Case
    {
        const char *name;
        bool storeGoesFirst;
    };
    // Taken while the store exists, because dataFile() asks the store and the second case destroys
    // it before the file is read.
    const QString data = dataFile();
    // The case that destroys the store has to be last, as the loop makes no new one.
    for (const Case c : {Case{"the export ends", false}, Case{"the store goes first", true}}) {
        SCOPED_TRACE(c.name);
        // Clears the backup of the round before, or the later check that nothing has been copied
        // yet would find it.
        QDir(destination()).removeRecursively();
        m_log->holdWrites();
        m_store->updateCampaign(campaign(0).id, [](Campaign &campaign) { campaign.title = u"under export"_s; });
        bool ended = false;
        std::exception_ptr failure;
        QCoro::Task<> exporting = noteEnd(m_store->backups().exportBackup(destination()), ended, failure);

        // Its save waits on the writer thread, and the GUI thread goes on.
        bool turned = false;
        // A timer of zero fires only when the event loop runs, so an export that blocked this
        // thread would never reach it.
        QTimer::singleShot(0, [&] { turned = true; });
        ASSERT_TRUE(QTest::qWaitFor([&] { return turned; }, 10000));
        EXPECT_FALSE(ended);
        EXPECT_FALSE(QFileInfo::exists(destination()));

        if (c.storeGoesFirst) {
            // Going, the store writes what it was handed, and the awaiting export unwinds
            // without going on to copy.
            m_log->releaseWrites();
            // The writer is released before this, and the file is read straight after, so the
            // handed-over write must be finished when reset() returns.
            m_store.reset();
            // No event loop has run since the reset, so the export must have ended during the
            // store's destruction.
            ASSERT_TRUE(ended);
            EXPECT_THROW(std::rethrow_exception(failure), StorePersistenceGone);
            EXPECT_EQ(CampaignStoredState::decoded(readFile(data)).campaigns.at(0).title, u"under export"_s);
            EXPECT_TRUE(besideDestination().isEmpty());
            // The rest of the round goes through the store, which is gone.
            break;
        }
        m_log->releaseWrites();
        ASSERT_TRUE(QTest::qWaitFor([&] { return ended; }, 10000));
        EXPECT_FALSE(failure);
        m_log->letWritesThrough();
        // The copy is the file the export's save wrote.
        EXPECT_EQ(readFile(destination() + u"/campaigns.json"_s), readFile(dataFile()));
        EXPECT_EQ(CampaignStoredState::decoded(readFile(dataFile())).campaigns.at(0).title, u"under export"_s);
    }
}

TEST_F(ManualBackupExportTest, TheInformationFileNamesTheApplicationVersionWhenThereIsOne)
{
    // The version belongs to the whole process, so it is emptied again after the export; the other
    // tests expect "okänd".
    QCoreApplication::setApplicationVersion(u"2.4.1"_s);
    finishTask(m_store->backups().exportBackup(destination()));
    QCoreApplication::setApplicationVersion(QString());
    EXPECT_EQ(readFile(destination() + u"/backup-info.json"_s), QByteArray(expectedInfo).replace("okänd", "2.4.1"));
    // Whole seconds, and a text needing escapes escaped.
    EXPECT_EQ(backupInfoJson(u"1.0 \"beta\""_s, Timestamp(787000000.75)).split('\n').at(1),
              R"(  "appVersion" : "1.0 \"beta\"",)");
    // 787000000 seconds after the start of 2001 in UTC is 19:06:40 on 9 December 2025. The extra
    // .75 is cut off; rounding would give 19:06:41.
    EXPECT_EQ(backupInfoJson(u"1.0"_s, Timestamp(787000000.75)).split('\n').at(2),
              R"(  "createdAt" : "2025-12-09T19:06:40Z",)");
}

// Watches the export from inside through the step observer, which can look at the folders between
// two steps and make the export fail by throwing.
TEST_F(ManualBackupExportTest, AnEarlierBackupStaysUntilTheNewOneIsInPlace)
{
    putOldBackup();
    // Lists the folder anew at each call, as the hidden entry is the new backup at the first step
    // and the old one at the second.
    const auto hiddenEntries = [&] { return besideDestination().filter(u".kestrelay-backup-"_s); };
    ManualBackupExport backup(dataFile(), attachments(), expectedInfo);
    QList<ManualBackupExport::Step> seen;
    backup.setStepObserver([&](ManualBackupExport::Step step) {
        seen.append(step);
        if (step == ManualBackupExport::Step::staged) {
            // Built completely beside the old one, which is untouched.
            EXPECT_EQ(readFile(destination() + u"/gammal.txt"_s), "old");
            // Inside the lambda a failed ASSERT only returns from the observer; it guards first()
            // below against an empty list.
            ASSERT_EQ(hiddenEntries().size(), 1);
            const QString staging = m_outside.filePath(hiddenEntries().first());
            EXPECT_EQ(readFile(staging + u"/backup-info.json"_s), expectedInfo);
        } else {
            // Swapped in one step: the new one in place, the old one whole under the hidden name.
            EXPECT_EQ(readFile(destination() + u"/backup-info.json"_s), expectedInfo);
            ASSERT_EQ(hiddenEntries().size(), 1);
            EXPECT_EQ(readFile(m_outside.filePath(hiddenEntries().first()) + u"/gammal.txt"_s), "old");
            // Thrown when the new backup is already in place, the latest point seen here, so the
            // export has to undo its swap.
            throw BackupFileError(BackupFileError::Kind::notMoved, destination());
        }
    });

    EXPECT_THROW(backup.writeTo(destination()), BackupFileError);
    // The step previousMovedAside is seen because there was an earlier backup to replace.
    EXPECT_EQ(seen, (QList{ManualBackupExport::Step::staged, ManualBackupExport::Step::previousMovedAside}));
    // The failure swapped the old backup back and left nothing hidden behind.
    EXPECT_EQ(readFile(destination() + u"/gammal.txt"_s), "old");
    EXPECT_TRUE(hiddenEntries().isEmpty());

    // Without the failure the new backup replaces the old one completely.
    backup.setStepObserver({});
    // The same object is used again, so a failed attempt must leave nothing in it that hinders the
    // next.
    backup.writeTo(destination());
    EXPECT_FALSE(QFileInfo::exists(destination() + u"/gammal.txt"_s));
    EXPECT_EQ(readFile(destination() + u"/campaigns.json"_s), readFile(dataFile()));
    EXPECT_EQ(besideDestination(), QStringList{u"Kestrelay-backup"_s});
}

TEST_F(ManualBackupExportTest, AFailureWhileBuildingLeavesTheDestinationAndNoHiddenFolder)
{
    putOldBackup();
    ManualBackupExport backup(dataFile(), attachments(), expectedInfo);
    // Throws at the first step reported, when the new backup is staged but the old one has not
    // been moved.
    backup.setStepObserver(
        [](ManualBackupExport::Step) { throw BackupFileError(BackupFileError::Kind::notWritten, u"x"_s); });
    EXPECT_THROW(backup.writeTo(destination()), BackupFileError);
    EXPECT_EQ(readFile(destination() + u"/gammal.txt"_s), "old");
    EXPECT_EQ(besideDestination(), QStringList{u"Kestrelay-backup"_s});

    // A data file that cannot be copied fails the same way.
    ManualBackupExport missingData(m_outside.filePath(u"saknas.json"_s), attachments(), expectedInfo);
    // This failure comes from the copying itself, with no observer involved, and must clean up its
    // staging folder too.
    EXPECT_THROW(missingData.writeTo(destination()), BackupFileError);
    EXPECT_EQ(besideDestination(), QStringList{u"Kestrelay-backup"_s});
}

TEST_F(ManualBackupExportTest, ALinkAtTheDestinationIsReplacedWithoutTouchingWhereItLeads)
{
    QTemporaryDir elsewhere;
    writeFile(elsewhere.filePath(u"viktig.txt"_s), "keep");
    // The link leads to a folder, so an export that followed it would write campaigns.json among
    // the files there.
    ASSERT_TRUE(QFile::link(elsewhere.path(), destination()));

    finishTask(m_store->backups().exportBackup(destination()));

    // The link itself must give way to a real folder, and the file it led to must stay.
    EXPECT_FALSE(QFileInfo(destination()).isSymLink());
    EXPECT_TRUE(QFileInfo::exists(destination() + u"/campaigns.json"_s));
    EXPECT_EQ(readFile(elsewhere.filePath(u"viktig.txt"_s)), "keep");
    EXPECT_FALSE(QFileInfo::exists(elsewhere.filePath(u"campaigns.json"_s)));
}

// Runs each refusal against a freshly made store and checks three things: the kind of error, that
// the usual destination's parent stays empty, and that the data folder lists the same entries as
// before.
TEST_F(ManualBackupExportTest, RefusedExportsWriteNothing)
{
    struct Case
    {
        const char *name;
        // Left empty where the case needs no preparation; the loop tests it before calling, since
        // calling an empty std::function throws.
        std::function<void()> prepare;
        // A function, because some paths are asked of the store, which is made anew for each case
        // after this table is built.
        std::function<QString()> destination;
        BackupKind error;
    };
    const auto outside = [this] { return destination(); };
    // The attachments folder may be a link the user set up to a folder elsewhere.
    QTemporaryDir linkTarget;
    const auto linkAttachments = [&] {
        // The real folder must go first, since QFile::link does not replace an existing entry.
        QDir(attachments()).removeRecursively();
        writeFile(linkTarget.filePath(u"offert.pdf"_s), "PDF");
        ASSERT_TRUE(QFile::link(linkTarget.path(), attachments()));
    };
    const std::vector<Case> cases = {
        {"saves blocked by a load failure",
         [&] {
             // Overwritten before the new store loads, so the load fails and the export is refused
             // with invalidBackup rather than saving over the file.
             writeFile(dataFile(), "garbage");
             m_store = makeStore();
             m_store->load();
         },
         outside, BackupKind::invalidBackup},
        {"the data folder itself", {}, [&] { return m_dir.path(); }, BackupKind::destinationInsideDataFolder},
        {"inside the attachments folder",
         {},
         // A QString, not the QStringBuilder of two temporaries that `+` gives.
         [&]() -> QString { return attachments() + u"/backup"_s; },
         BackupKind::destinationInsideDataFolder},
        {"the save fails",
         [&] {
             // Only the save is made to fail, and this must be told apart as saveFailed.
             m_log->failNext(PersistenceError{PersistenceError::Kind::fileNotWritten, u"full"_s});
         },
         outside, BackupKind::saveFailed},
        {"inside the folder the attachments folder links to", linkAttachments,
         [&] { return linkTarget.filePath(u"backup"_s); }, BackupKind::destinationInsideDataFolder},
    };
    // Kept because the first case ruins the file; each round puts these bytes back before it makes
    // its store.
    const QByteArray savedData = readFile(dataFile());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(dataFile(), savedData);
        m_store = makeStore();
        seed(sampleState(u"current"_s));
        if (c.prepare)
            c.prepare();
        // Taken after the preparation, so that what a case sets up itself is not held against the
        // export.
        const QStringList dataFolderBefore = QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        try {
            finishTask(m_store->backups().exportBackup(c.destination()));
            ADD_FAILURE() << "exported";
        } catch (const CampaignBackupError &error) {
            // Another type of exception is not caught here and fails the test.
            EXPECT_EQ(error.kind(), c.error);
        }
        EXPECT_TRUE(besideDestination().isEmpty());
        EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), dataFolderBefore);
        EXPECT_TRUE(QFileInfo::exists(dataFile()));
    }
    // The linked folder lies outside the data folder, so the listings in the loop would miss a
    // backup or a staging folder made there.
    EXPECT_EQ(QDir(linkTarget.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{u"offert.pdf"_s});

    // A folder holding the data folder: replacing it would take the data with it.
    QTemporaryDir holder;
    // Its data folder is holder/Kestrelay and the export goes to holder itself, so the destination
    // is a parent of the data and not inside it; the error is the same.
    CampaignStore nested(holder.filePath(u"Kestrelay"_s), SettingsStore::inMemory(), m_clock,
                         LocalizationBundle::main());
    nested.replaceState(sampleState(u"nested"_s));
    nested.saveNow();
    try {
        finishTask(nested.backups().exportBackup(holder.path()));
        ADD_FAILURE() << "exported";
    } catch (const CampaignBackupError &error) {
        EXPECT_EQ(error.kind(), BackupKind::destinationInsideDataFolder);
    }
    EXPECT_EQ(QDir(holder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{u"Kestrelay"_s});
    EXPECT_TRUE(QFileInfo::exists(nested.paths().dataFile));
}

TEST_F(ManualBackupExportTest, ABackupWrittenInsideTheAttachmentsFolderHoldsNoCopyOfItself)
{
    const QString inside = attachments() + u"/backup"_s;
    // Done without the store, whose exportBackup refuses this place. The staging folder also lies
    // beside the destination, so inside the very folder being copied, and must not end up in the
    // copy.
    ManualBackupExport(dataFile(), attachments(), expectedInfo).writeTo(inside);

    EXPECT_EQ(readFile(inside + u"/Attachments/offert.pdf"_s), "PDF");
    EXPECT_EQ(QDir(inside + u"/Attachments"_s).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              (QStringList{u"inre"_s, u"offert.pdf"_s}));
}

// Covers the check that comes after a save reported as successful: the data file must really
// exist.
TEST_F(ManualBackupExportTest, WithoutADataFileAfterTheSaveThereIsNothingToExport)
{
    // A writer that reports success without writing anything.
    class NoWriter : public StateWriter
    {
    public:
        // An empty optional means success, so the export goes past saveFailed and finds no file in
        // the empty folder.
        std::optional<PersistenceError> write(const CampaignStoredState &) override { return std::nullopt; }
        std::optional<PersistenceError> replaceWithDocument(const QByteArray &) override { return std::nullopt; }
    };
    QTemporaryDir empty;
    CampaignStore store(empty.path(), SettingsStore::inMemory(), m_clock, LocalizationBundle::main(),
                        std::make_unique<NoWriter>());
    try {
        finishTask(store.backups().exportBackup(destination()));
        ADD_FAILURE() << "exported";
    } catch (const CampaignBackupError &error) {
        EXPECT_EQ(error.kind(), BackupKind::noSavedData);
    }
    EXPECT_TRUE(besideDestination().isEmpty());
}

// A killed export leaves its staging folder behind; the next export into the same folder removes
// the ones of our own that no running export holds, and nothing else.
TEST_F(ManualBackupExportTest, TheNextExportRemovesStagingFoldersThatKilledExportsLeft)
{
    // Makes a folder like one an interrupted export leaves, with the real prefix and whatever
    // ending is given.
    const auto hidden = [&](const QString &uuid) {
        const QString path = m_outside.filePath(QString::fromLatin1(ManualBackupExport::hiddenPrefix) + uuid);
        QDir().mkpath(path + u"/Attachments"_s);
        writeFile(path + u"/campaigns.json"_s, "{}");
        return path;
    };
    // Of the entries made here only this one may go: it is a folder, its ending is an uppercase
    // UUID and nobody holds it. Each of the others breaks one of these conditions.
    const QString stale = hidden(u"6F9619FF-8B86-4011-B42D-00C04FC964FF"_s);
    const QString inUse = hidden(u"7A9619FF-8B86-4011-B42D-00C04FC964FF"_s);
    const QString lowerCase = hidden(u"8b9619ff-8b86-4011-b42d-00c04fc964ff"_s);
    const QString notAUuid = hidden(u"mina-filer"_s);
    const QString aFile = m_outside.filePath(u".kestrelay-backup-9C9619FF-8B86-4011-B42D-00C04FC964FF"_s);
    writeFile(aFile, "x");
    QTemporaryDir elsewhere;
    writeFile(elsewhere.filePath(u"viktig.txt"_s), "keep");
    // The name fits, but it is a link to a folder; removing it recursively could take the file
    // behind it.
    const QString aLink = m_outside.filePath(u".kestrelay-backup-AD9619FF-8B86-4011-B42D-00C04FC964FF"_s);
    ASSERT_TRUE(QFile::link(elsewhere.path(), aLink));
    // An export in another process holds its folder, as this one holds its own while it runs.
    const int held = ::open(QFile::encodeName(inUse).constData(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(held, 0);
    // A flock lock belongs to the open file and not to the process, so the export in this same
    // process meets it as it would another's. LOCK_NB makes a failure return at once instead of
    // waiting.
    ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);

    // The descriptor stays open throughout the export, as closing it gives up the lock.
    finishTask(m_store->backups().exportBackup(destination()));
    ::close(held);

    EXPECT_FALSE(QFileInfo::exists(stale));
    for (const QString &kept : {inUse, lowerCase, notAUuid, aFile, aLink})
        EXPECT_TRUE(QFileInfo(kept).exists() || QFileInfo(kept).isSymLink()) << kept.toStdString();
    EXPECT_EQ(readFile(elsewhere.filePath(u"viktig.txt"_s)), "keep");
    EXPECT_TRUE(QFileInfo::exists(destination() + u"/campaigns.json"_s));
    // Once its export has ended, the next export takes that one too.
    EXPECT_EQ(ManualBackupExport::removeStaleStagingFolders(m_outside.path()), 1);
    // The lock was the only thing that kept this folder. The count of 1 shows that the lowercase
    // name, the other name, the file and the link were passed over again.
    EXPECT_FALSE(QFileInfo::exists(inUse));
}
