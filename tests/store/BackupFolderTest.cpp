/*
 * Checks how backup files are named, listed, pruned and picked, by running BackupFolder's static
 * functions on real files in a temporary folder. The tests set each file's modification time
 * themselves, so the expected order does not hang on how fast the files were written. Results are
 * compared as ordered lists of bare names, which makes a wrong order fail as well as a wrong
 * selection.
 */
#include "store/BackupFolder.h"

#include "support/RecordBuilders.h"
#include "support/RecordingWriter.h"
#include "support/TestFiles.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kestrelay;
using namespace kestrelay::test;
using namespace Qt::StringLiterals;

namespace {

QStringList fileNames(const QStringList &paths)
{
    QStringList names;
    for (const QString &path : paths)
        names.append(QFileInfo(path).fileName());
    return names;
}

// GoogleTest builds a new fixture for each test, so each starts with an empty folder that goes
// away with the fixture.
class BackupFolderTest : public ::testing::Test
{
protected:
    // Each file is `age` seconds old; content defaults to a readable document.
    void addFile(const QString &name, int age, const QByteArray &content = sampleState(u"x"_s).encoded())
    {
        const QString path = m_dir.filePath(name);
        writeFile(path, content);
        // Has to follow the write, which would itself set the modification time to now.
        setModifiedSecondsAgo(path, age);
    }
    static void setModified(const QString &path, const QDateTime &time)
    {
        // ReadWrite without Truncate keeps the content; setFileTime needs the file open. A failed
        // ASSERT here leaves only this helper, not the calling test.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(time, QFileDevice::FileModificationTime));
    }
    QStringList remaining() const
    {
        // QDir::Hidden is needed for dot files to show up; without it a test could not tell
        // whether pruning had spared them.
        QStringList names = QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
        return names;
    }

    QTemporaryDir m_dir;
};

} // namespace

TEST_F(BackupFolderTest, NamesCarryTheUtcSecondWithDashes)
{
    // 2026-03-05T14:07:09.75Z
    const Timestamp time = Timestamp::fromUnixSeconds(1772719629.75);
    // The fraction is cut off, not rounded: 09.75 gives 09, not 10.
    EXPECT_EQ(BackupFolder::timestampText(time), u"2026-03-05T14-07-09Z"_s);
    EXPECT_EQ(BackupFolder::automaticBackupName(time), u"campaigns-2026-03-05T14-07-09Z.json"_s);
    EXPECT_EQ(BackupFolder::unreadableCopyName(time), u"campaigns-unreadable-2026-03-05T14-07-09Z.json"_s);
    EXPECT_TRUE(BackupFolder::isUnreadableCopyName(BackupFolder::unreadableCopyName(time)));
    EXPECT_FALSE(BackupFolder::isUnreadableCopyName(BackupFolder::automaticBackupName(time)));
}

TEST_F(BackupFolderTest, ListsJsonFilesNewestFirstAndNothingElse)
{
    // Creation order (b, a, c), name order (a, b, c) and age order (a, c, b) all differ, so only
    // sorting by time gives the expected list.
    addFile(u"campaigns-b.json"_s, 300);
    addFile(u"campaigns-a.JSON"_s, 100);
    addFile(u"notes.txt"_s, 10);
    addFile(u".hidden.json"_s, 10);
    addFile(u"campaigns-c.json"_s, 200);
    // With the same age given to both, the higher name is expected first.
    addFile(u"tie-1.json"_s, 500);
    addFile(u"tie-2.json"_s, 500);
    // A folder whose name ends in .json must not be listed as a file.
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(u"folder.json"_s));

    EXPECT_EQ(fileNames(BackupFolder::jsonFilesNewestFirst(m_dir.path())),
              (QStringList{u"campaigns-a.JSON"_s, u"campaigns-c.json"_s, u"campaigns-b.json"_s, u"tie-2.json"_s,
                           u"tie-1.json"_s}));
    EXPECT_TRUE(BackupFolder::jsonFilesNewestFirst(m_dir.filePath(u"missing"_s)).isEmpty());
}

TEST_F(BackupFolderTest, BackupsOfOneSecondGetNumberedNamesListedNewestFirst)
{
    const Timestamp time = Timestamp::fromUnixSeconds(1772719629.75);
    const QString plain = u"campaigns-2026-03-05T14-07-09Z.json"_s;
    // Taken once and given to all ten files, so that only the names can decide their order.
    const QDateTime modified = QDateTime::currentDateTimeUtc().addSecs(-60);
    QStringList expectedNames;
    for (int number = 1; number <= 10; ++number) {
        const QString name = BackupFolder::freeAutomaticBackupName(m_dir.path(), time);
        EXPECT_EQ(name, number == 1 ? plain : u"campaigns-2026-03-05T14-07-09Z-%1.json"_s.arg(number));
        // The file must exist before the next round, since the next free name depends on the names
        // already taken: plain, then -2, up to -10.
        writeFile(m_dir.filePath(name), "{}");
        setModified(m_dir.filePath(name), modified);
        expectedNames.prepend(name);
    }
    // Another second's name is plain again.
    EXPECT_EQ(BackupFolder::freeAutomaticBackupName(m_dir.path(), Timestamp::fromUnixSeconds(1772719630)),
              u"campaigns-2026-03-05T14-07-10Z.json"_s);

    // One modification time for all: "-10" is newer than "-9", and every number newer than none.
    EXPECT_EQ(fileNames(BackupFolder::jsonFilesNewestFirst(m_dir.path())), expectedNames);
}

TEST_F(BackupFolderTest, PruningKeepsTheNewestEightAndNeverTouchesOtherFiles)
{
    for (int i = 1; i <= 9; ++i)
        addFile(u"campaigns-%1.json"_s.arg(i), i * 100); // campaigns-9 is the oldest
    addFile(u"campaigns-OLD.JSON"_s, 5000);              // upper-case extension counts
    addFile(u"campaigns-unreadable-1.json"_s, 9000, "garbage");
    addFile(u"notes.txt"_s, 9999);
    addFile(u".hidden.json"_s, 9999);

    BackupFolder::prune(m_dir.path());

    // Ten files are candidates, campaigns-1 to -9 and OLD, so the two oldest go: OLD at 5000
    // seconds and campaigns-9 at 900. The unreadable copy is older than both, yet it stays and
    // takes up none of the eight places.
    EXPECT_EQ(remaining(),
              (QStringList{u".hidden.json"_s, u"campaigns-1.json"_s, u"campaigns-2.json"_s, u"campaigns-3.json"_s,
                           u"campaigns-4.json"_s, u"campaigns-5.json"_s, u"campaigns-6.json"_s, u"campaigns-7.json"_s,
                           u"campaigns-8.json"_s, u"campaigns-unreadable-1.json"_s, u"notes.txt"_s}));
}

TEST_F(BackupFolderTest, NewestReadableFileSkipsFilesThatDoNotDecode)
{
    EXPECT_FALSE(BackupFolder::newestReadableFile(m_dir.path()));

    addFile(u"campaigns-unreadable-2.json"_s, 10, "");
    // Valid JSON is not enough; the document must also decode as a stored state.
    addFile(u"campaigns-broken.json"_s, 20, R"({"campaigns":[]})");
    EXPECT_FALSE(BackupFolder::newestReadableFile(m_dir.path())) << "only undecodable files";

    addFile(u"campaigns-good.json"_s, 30);
    addFile(u"campaigns-older.json"_s, 40);
    // The two newer files, 10 and 20 seconds old, are passed over, and of the two readable ones
    // the 30-second-old file wins over the 40-second-old one.
    EXPECT_EQ(BackupFolder::newestReadableFile(m_dir.path()), m_dir.filePath(u"campaigns-good.json"_s));
}
