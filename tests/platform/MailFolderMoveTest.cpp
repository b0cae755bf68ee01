/*
 * Tests the move of an earlier mail folder's files into the current one, both when a
 * LocalMailClient is constructed and by calling moveMailFolder directly. plant() lays out folders
 * from a map of relative paths to bytes, and treeOf() reads a folder back into the same form, so
 * whole folders can be compared at once. Between them the cases cover an earlier folder alone, two
 * folders with and without clashing names, and no earlier folder at all.
 */
#include "platform/MailFolderMove.h"
#include "platform/Clock.h"
#include "platform/LocalMailAccounts.h"
#include "platform/LocalMailClient.h"
#include "platform/Pasteboard.h"
#include "support/TestFiles.h"
#include "support/TextPrinting.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

using namespace kestrelay;
using namespace Qt::StringLiterals;

namespace {

using Tree = std::map<QString, QByteArray>;

// A data folder where an earlier version left its mail folder, and maybe this version's too.
class MailFolderMoveTest : public ::testing::Test
{
protected:
    QString oldFolder() const { return m_dir.filePath(LocalMailClient::earlierFolderName); }
    QString newFolder() const { return m_dir.filePath(LocalMailClient::folderName); }

    static void plant(const QString &folder, const Tree &tree)
    {
        // Made even for an empty tree, so that AnEmptyNewFolder starts with a folder that exists
        // but holds nothing.
        ASSERT_TRUE(QDir().mkpath(folder));
        for (const auto &[name, bytes] : tree) {
            const QString path = QDir(folder).filePath(name);
            // Names may contain folders, as in "Sent/1.eml", whose parent must exist before the
            // file is written.
            ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
            test::writeFile(path, bytes);
        }
    }
    // Every file under `folder`, by its path inside it.
    static Tree treeOf(const QString &folder)
    {
        Tree tree;
        // Without the Hidden filter a file such as ".hidden" would be skipped. Empty folders leave
        // no trace in the tree.
        QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile file(path);
            EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
            // Keys are relative to the folder, so trees read from the old and the new place are
            // comparable.
            tree[QDir(folder).relativeFilePath(path)] = file.readAll();
        }
        return tree;
    }

    QTemporaryDir m_dir;
};

TEST_F(MailFolderMoveTest, AnEarlierFolderAloneBecomesTheClientsFolderWhole)
{
    LocalMailAccount account = exampleLocalMailAccount();
    account.identifier = u"WORK-1"_s;
    account.emailAddresses = QStringList{u"anna@foretag.se"_s};
    ASSERT_TRUE(QDir().mkpath(oldFolder()));
    ASSERT_TRUE(saveLocalMailAccounts(QDir(oldFolder()).filePath(u"accounts.json"_s), {account}));
    const Tree sent{
        {u"Sent/20261201-090000-1.eml"_s, "From: anna@foretag.se\r\n\r\nHej\r\n"_ba},
        {u"Drafts/7.eml"_s, "Subject: utkast\r\n\r\n"_ba},
        {u"Sent mailbox copies.json"_s, R"({"copies": [{"file": "20261201-090000-1.eml", "account": "WORK-1"}]})"_ba}};
    plant(oldFolder(), sent);
    // Read from disk because accounts.json was written by saveLocalMailAccounts and is not in
    // `sent`; it has to happen before the client exists, as its constructor moves the files.
    const Tree expected = treeOf(oldFolder());

    VirtualClock clock;
    ProcessPasteboard pasteboard;
    LocalMailClient client(m_dir.path(), clock, pasteboard);

    EXPECT_EQ(client.folder(), newFolder());
    EXPECT_FALSE(QFileInfo::exists(oldFolder()));
    EXPECT_EQ(client.accounts(), QList<LocalMailAccount>{account});
    // The copy still owed to the account's Sent mailbox is still owed (it has no server to go to).
    EXPECT_EQ(client.pendingSentCopies(), QStringList{u"20261201-090000-1.eml"_s});
    const Tree moved = treeOf(newFolder());
    // Looks only for the expected files, so others in the new folder do not fail the test. A lost
    // file shows up as "<missing>" instead of making at() throw.
    for (const auto &[name, bytes] : expected)
        EXPECT_EQ(moved.count(name) ? moved.at(name) : "<missing>"_ba, bytes) << name.toStdString();
}

// Both folders hold files: each file moves in unless the new folder has its name already; such a
// file stays in the old folder, untouched, and so does the new folder's own.
struct BothFoldersCase
{
    const char *name;
    Tree earlier;
    Tree current;
    Tree movedIn;           // what the new folder holds afterwards besides its own files
    // Entries are files, or a folder that stayed as a whole, and their order counts: "Sent/1.eml"
    // comes before "accounts.json".
    QStringList leftBehind; // what stays in the old folder
};

class MailFolderMoveBothTest : public MailFolderMoveTest, public ::testing::WithParamInterface<BothFoldersCase>
{};

TEST_P(MailFolderMoveBothTest, NothingIsReplacedOrLost)
{
    const BothFoldersCase &c = GetParam();
    plant(oldFolder(), c.earlier);
    plant(newFolder(), c.current);

    const QStringList left = moveMailFolder(oldFolder(), newFolder());

    EXPECT_EQ(left, c.leftBehind);
    Tree expectedNew = c.current;
    // insert() skips keys already present, so the new folder's own bytes win in the expectation
    // too.
    expectedNew.insert(c.movedIn.begin(), c.movedIn.end());
    EXPECT_EQ(treeOf(newFolder()), expectedNew);
    Tree expectedOld;
    for (const auto &[name, bytes] : c.earlier) {
        for (const QString &left : c.leftBehind) {
            // An entry "Sent" also covers "Sent/1.eml". The added slash keeps it from matching a
            // sibling such as "Sent mailbox copies.json".
            if (name == left || name.startsWith(left + u'/'))
                expectedOld[name] = bytes;
        }
    }
    // When nothing stays behind the old folder is gone, and reading a missing folder gives an
    // empty tree, which equals the empty expectation.
    EXPECT_EQ(treeOf(oldFolder()), expectedOld);
    EXPECT_EQ(QFileInfo::exists(oldFolder()), !c.leftBehind.isEmpty());
}

// In AFolderWhereTheNewOneHasAFile, "Sent" is a folder on one side and a file on the other, so
// nothing under it can move and the folder is reported as one entry.
INSTANTIATE_TEST_SUITE_P(
    Cases, MailFolderMoveBothTest,
    ::testing::Values(BothFoldersCase{"DifferentNames",
                                      {{u"Sent/1.eml"_s, "old sent"_ba}, {u"permissions.json"_s, "{}"_ba}},
                                      {{u"Sent/2.eml"_s, "new sent"_ba}, {u"accounts.json"_s, "new accounts"_ba}},
                                      {{u"Sent/1.eml"_s, "old sent"_ba}, {u"permissions.json"_s, "{}"_ba}},
                                      {}},
                      BothFoldersCase{"TheSameNames",
                                      {{u"accounts.json"_s, "old accounts"_ba},
                                       {u"Sent/1.eml"_s, "old sent"_ba},
                                       {u"Drafts/3.eml"_s, "old draft"_ba}},
                                      {{u"accounts.json"_s, "new accounts"_ba}, {u"Sent/1.eml"_s, "new sent"_ba}},
                                      {{u"Drafts/3.eml"_s, "old draft"_ba}},
                                      {u"Sent/1.eml"_s, u"accounts.json"_s}},
                      BothFoldersCase{"AFolderWhereTheNewOneHasAFile",
                                      {{u"Sent/1.eml"_s, "old sent"_ba}},
                                      {{u"Sent"_s, "a file, not a folder"_ba}},
                                      {},
                                      {u"Sent"_s}},
                      BothFoldersCase{
                          "AnEmptyNewFolder", {{u".hidden"_s, "kept"_ba}}, {}, {{u".hidden"_s, "kept"_ba}}, {}}),
    [](const ::testing::TestParamInfo<BothFoldersCase> &info) { return info.param.name; });

TEST_F(MailFolderMoveTest, WithoutAnEarlierFolderNothingHappens)
{
    plant(newFolder(), {{u"accounts.json"_s, "mine"_ba}});
    EXPECT_EQ(moveMailFolder(oldFolder(), newFolder()), QStringList{});
    EXPECT_EQ(treeOf(newFolder()), (Tree{{u"accounts.json"_s, "mine"_ba}}));
    // A file of the earlier name is not a folder of the earlier version: it stays.
    test::writeFile(oldFolder(), "not a folder"_ba);
    // The plain file is not reported as left behind either: the list is as empty as when nothing
    // is there.
    EXPECT_EQ(moveMailFolder(oldFolder(), newFolder()), QStringList{});
    EXPECT_TRUE(QFileInfo(oldFolder()).isFile());
}

} // namespace
