/*
 * Checks what a writer of the store's data file leaves on disk: the new document, a copy of the
 * previous file among the backups when one is due, or an error with the old file still in place. A
 * write returns an empty optional on success and an error with a kind on failure. Backup spacing
 * is state held by each writer object and measured on a virtual clock, so the order of writes and
 * clock advances decides every result here. In an empty folder the first write has nothing to
 * copy; the second takes a backup and starts the five minutes.
 */
#include "store/StoreFileWriter.h"

#include "platform/Clock.h"
#include "platform/FileIdentity.h"
#include "store/BackupFolder.h"
#include "store/CampaignStoredState.h"
#include "support/RecordBuilders.h"
#include "support/RecordingWriter.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

using namespace kestrelay;
using namespace kestrelay::test;
using namespace Qt::StringLiterals;

namespace {

class StoreFileWriterTest : public ::testing::Test
{
protected:
    // The subfolder does not exist when a test begins, so the first write also has to create it.
    StorePaths paths() const { return StorePaths::inFolder(m_dir.filePath(u"Kestrelay"_s)); }
    QStringList backups() const { return QDir(paths().backupsDirectory).entryList(QDir::Files, QDir::Name); }

    // Members are initialised in the order declared: the writer's initialiser calls paths(), which
    // reads m_dir, and takes m_clock, so both must stay above it.
    QTemporaryDir m_dir;
    VirtualClock m_clock;
    StoreFileWriter m_writer{paths(), m_clock};
};

} // namespace

TEST_F(StoreFileWriterTest, FirstWriteCreatesTheFolderAndNoBackup)
{
    ASSERT_EQ(m_writer.write(sampleState(u"one"_s)), std::nullopt);

    EXPECT_EQ(readFile(paths().dataFile), sampleState(u"one"_s).encoded());
    EXPECT_FALSE(QFileInfo::exists(paths().backupsDirectory)) << "nothing to back up yet";
}

TEST_F(StoreFileWriterTest, BacksUpTheExactBytesOnDiskAtMostEveryFiveMinutes)
{
    // Bytes another installation might have written: spacing and key order differ from ours.
    const QByteArray foreign = R"({ "suppressedEmails" : [], "campaigns" : [] })";
    // Nothing has been written through the writer yet, so the folder must be made by hand before
    // the file can be placed in it.
    QDir().mkpath(paths().supportDirectory);
    writeFile(paths().dataFile, foreign);

    struct Step
    {
        const char *name;
        double advanceSeconds;
        int backupsAfter;
    };
    // Time since the first backup runs 0, 10, 299.999 and 300 seconds, so the fourth write is
    // exactly on the limit and counts as due. The spacing then starts again from that backup, and
    // 299 seconds later nothing is due.
    const Step steps[] = {
        {"first write of the run", 0, 1},         {"shortly after", 10, 1},
        {"just before five minutes", 289.999, 1}, {"five minutes after the backup", 0.001, 2},
        {"again shortly after", 299, 2},
    };
    int n = 0;
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        m_clock.advance(step.advanceSeconds);
        ASSERT_EQ(m_writer.write(sampleState(QString::number(++n))), std::nullopt);
        EXPECT_EQ(backups().size(), step.backupsAfter);
    }
    // The backup's name comes from the wall time at which it was taken. The first step advances by
    // zero, so that is the virtual clock's starting time.
    const QString first =
        QDir(paths().backupsDirectory).filePath(BackupFolder::automaticBackupName(Timestamp(787000000.0)));
    // Comparing bytes shows the file was copied; decoding and encoding it again would have changed
    // its spacing and key order.
    EXPECT_EQ(readFile(first), foreign);
}

TEST_F(StoreFileWriterTest, SpacingFollowsTheMonotonicClockNotTheWallClock)
{
    ASSERT_EQ(m_writer.write(sampleState(u"a"_s)), std::nullopt);
    ASSERT_EQ(m_writer.write(sampleState(u"b"_s)), std::nullopt);
    ASSERT_EQ(backups().size(), 1);

    m_clock.setWallTime(m_clock.now().addingSeconds(86400));
    ASSERT_EQ(m_writer.write(sampleState(u"c"_s)), std::nullopt);
    EXPECT_EQ(backups().size(), 1) << "the wall clock jumped a day ahead: no backup is due yet";

    // The wall clock now stands a day before the backup, so spacing computed from wall time would
    // come out negative. The 300 seconds advanced next are what make the backup due.
    m_clock.setWallTime(m_clock.now().addingSeconds(-2 * 86400));
    m_clock.advance(300);
    ASSERT_EQ(m_writer.write(sampleState(u"d"_s)), std::nullopt);
    EXPECT_EQ(backups().size(), 2) << "set back a day, five minutes of running still make one due";
}

TEST_F(StoreFileWriterTest, ANewRunBacksUpAtItsFirstWrite)
{
    ASSERT_EQ(m_writer.write(sampleState(u"a"_s)), std::nullopt);
    ASSERT_EQ(m_writer.write(sampleState(u"b"_s)), std::nullopt);
    m_clock.advance(60);

    // A new writer on the same folder stands for a restart. Only 60 seconds have passed, so the
    // second backup can't come from the spacing; it comes from this writer having taken none
    // itself.
    StoreFileWriter nextRun(paths(), m_clock);
    ASSERT_EQ(nextRun.write(sampleState(u"c"_s)), std::nullopt);
    EXPECT_EQ(backups().size(), 2);
}

TEST_F(StoreFileWriterTest, ADamagedFileIsNeverOverwrittenWhileABackupIsDue)
{
    ASSERT_EQ(m_writer.write(sampleState(u"a"_s)), std::nullopt);
    ASSERT_EQ(m_writer.write(sampleState(u"b"_s)), std::nullopt); // backup taken now
    const QByteArray damaged = R"({"campaigns":[)";

    // Within the spacing no backup is due, so the new document replaces the damaged one.
    writeFile(paths().dataFile, damaged);
    ASSERT_EQ(m_writer.write(sampleState(u"c"_s)), std::nullopt);
    EXPECT_EQ(readFile(paths().dataFile), sampleState(u"c"_s).encoded());

    writeFile(paths().dataFile, damaged);
    m_clock.advance(300);
    // The second attempt shows that a failed backup does not count as taken: it stays due, so the
    // damaged file is still protected on a retry.
    for (int attempt = 0; attempt < 2; ++attempt) {
        SCOPED_TRACE(attempt);
        const auto error = m_writer.write(sampleState(u"d"_s));
        ASSERT_TRUE(error);
        EXPECT_EQ(error->kind, PersistenceError::Kind::fileNotDecodable);
        EXPECT_EQ(readFile(paths().dataFile), damaged);
        EXPECT_EQ(backups().size(), 1);
    }

    // Once the file reads again, the backup still due is taken and the write goes through.
    writeFile(paths().dataFile, sampleState(u"restored"_s).encoded());
    ASSERT_EQ(m_writer.write(sampleState(u"e"_s)), std::nullopt);
    EXPECT_EQ(backups().size(), 2);
    EXPECT_EQ(readFile(paths().dataFile), sampleState(u"e"_s).encoded());
}

TEST_F(StoreFileWriterTest, AFileKnownToDecodeIsBackedUpByItsBytesUntilItChanges)
{
    // Bytes that would never decode stand for the file the store read at start-up: a backup that
    // succeeds over them cannot have read them as a document.
    const QByteArray readAtStart = "not a document, noted as read";
    struct Case
    {
        const char *name;
        std::function<void(const QString &)> change; // what happens to the file after it was read
        bool backedUpAsItIs;
    };
    const Case cases[] = {
        {"unchanged", [](const QString &) {}, true},
        {"written in place", [](const QString &path) { writeFile(path, "written in place by another program"); },
         false},
        {"replaced by a rename",
         [&readAtStart](const QString &path) {
             // The replacement holds the same bytes and is created while the original still
             // exists, so the two are distinct files. Matching content is therefore not enough:
             // the writer has to notice that the file itself is another one.
             writeFile(path + u".other"_s, readAtStart);
             // An ASSERT in a lambda returns from the lambda alone, so the case would carry on
             // after a failure here.
             ASSERT_TRUE(QFile::remove(path));
             ASSERT_TRUE(QFile::rename(path + u".other"_s, path));
         },
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const StorePaths p = StorePaths::inFolder(dir.path());
        writeFile(p.dataFile, readAtStart);
        StoreFileWriter writer(p, m_clock);
        // The identity must be taken before the change below, since it records the file as it was
        // read at start-up.
        writer.noteDataFileRead(*FileIdentity::ofPath(p.dataFile));
        c.change(p.dataFile);
        // Read after the change, because a refused write must leave the changed file as it is, not
        // the bytes first noted.
        const QByteArray before = readFile(p.dataFile);

        const auto error = writer.write(sampleState(u"new"_s));
        if (c.backedUpAsItIs) {
            ASSERT_EQ(error, std::nullopt);
            const QStringList files = QDir(p.backupsDirectory).entryList(QDir::Files);
            ASSERT_EQ(files.size(), 1);
            EXPECT_EQ(readFile(QDir(p.backupsDirectory).filePath(files.first())), readAtStart);
        } else {
            ASSERT_TRUE(error);
            EXPECT_EQ(error->kind, PersistenceError::Kind::fileNotDecodable);
            EXPECT_EQ(readFile(p.dataFile), before);
        }
    }
}

TEST_F(StoreFileWriterTest, TheFileThisWriterWroteIsBackedUpByItsExactBytes)
{
    ASSERT_EQ(m_writer.write(sampleState(u"a"_s)), std::nullopt);
    const QByteArray written = readFile(paths().dataFile);
    ASSERT_EQ(m_writer.write(sampleState(u"b"_s)), std::nullopt);

    ASSERT_EQ(backups().size(), 1);
    EXPECT_EQ(readFile(QDir(paths().backupsDirectory).filePath(backups().first())), written);
}

TEST_F(StoreFileWriterTest, FailuresLeaveTheOldFileWhole)
{
    struct Case
    {
        const char *name;
        std::function<void(const StorePaths &)> breakIt;
        bool backupDue;
        PersistenceError::Kind kind;
        // Cases that leave this out write an ordinary state, so their failure comes from the disk
        // alone.
        CampaignStoredState state = sampleState(u"new"_s);
    };
    // JSON has no form for NaN, so this state fails while being encoded, before any file is
    // touched.
    CampaignStoredState notANumber = sampleState(u"new"_s);
    notANumber.suppressionEntries =
        QList<SuppressionEntry>{{u"a@b.se"_s, SuppressionReason::manual, Timestamp(std::nan(""))}};
    const Case cases[] = {
        {"a time that is not a number", [](const StorePaths &) {}, true, PersistenceError::Kind::encoding, notANumber},
        {"backups folder replaced by a file",
         [](const StorePaths &p) {
             // The folder already holds a backup and must go before a plain file can take its
             // name.
             QDir(p.backupsDirectory).removeRecursively();
             writeFile(p.backupsDirectory, "not a folder");
         },
         true, PersistenceError::Kind::folderNotCreated},
        {"data file replaced by a folder, backup due",
         [](const StorePaths &p) {
             // With a backup due the writer must first read the old file, so a folder in its place
             // fails as unreadable. The next case has the same damage but skips that read and
             // fails at the write instead.
             QFile::remove(p.dataFile);
             QDir().mkpath(p.dataFile);
         },
         true, PersistenceError::Kind::fileNotReadable},
        {"data file replaced by a folder, no backup due",
         [](const StorePaths &p) {
             QFile::remove(p.dataFile);
             QDir().mkpath(p.dataFile);
         },
         false, PersistenceError::Kind::fileNotWritten},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const StorePaths p = StorePaths::inFolder(dir.path());
        VirtualClock clock;
        StoreFileWriter writer(p, clock);
        ASSERT_EQ(writer.write(sampleState(u"old"_s)), std::nullopt);
        // Without this write the spacing would not have started, and the case with no backup due
        // would have one due after all.
        ASSERT_EQ(writer.write(sampleState(u"old"_s)), std::nullopt); // takes this run's first backup
        const QByteArray before = readFile(p.dataFile);
        c.breakIt(p);
        if (c.backupDue)
            clock.advance(300);

        const auto error = writer.write(c.state);
        ASSERT_TRUE(error);
        EXPECT_EQ(error->kind, c.kind);
        EXPECT_FALSE(error->description().isEmpty());
        // Two cases turn the data file into a folder, which leaves no old bytes to compare.
        if (QFileInfo(p.dataFile).isFile()) {
            EXPECT_EQ(readFile(p.dataFile), before);
        }
        if (QFileInfo(p.backupsDirectory).isDir()) {
            // The one file is the backup from the setup. In the encoding case another was due, so
            // this also shows that encoding comes before the backup.
            EXPECT_EQ(QDir(p.backupsDirectory).entryList(QDir::Files).size(), 1) << "no backup for a write that fails";
        }
    }
}
