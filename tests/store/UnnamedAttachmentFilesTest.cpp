/*
 * Checks the clean-up of attachment copies that nothing refers to any more. A file name gives a
 * key when it is a UUID with or without an extension, and stored paths, in the current state or in
 * the bytes of a backup, give the keys still in use. Removal deletes a file only if it has a key,
 * nothing names it and it is older than a cut-off time. The removal tests build a temporary store
 * folder, call remove and compare the count and the files left.
 */
#include "store/UnnamedAttachmentFiles.h"

#include "store/CampaignStoredState.h"
#include "store/StorePaths.h"
#include "support/RecordBuilders.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kestrelay;
using namespace kestrelay::test;
using namespace Qt::StringLiterals;

namespace {

// The keys are in upper case, the form ownFileKey returns even for a file name in lower case.
const QString firstKey = u"0A1B2C3D-4E5F-4A6B-8C7D-8E9FA0B1C2D3"_s;
const QString secondKey = u"1B2C3D4E-5F6A-4B7C-9D8E-9FA0B1C2D3E4"_s;
const QString thirdKey = u"2C3D4E5F-6A7B-4C8D-AE9F-A0B1C2D3E4F5"_s;

TEST(UnnamedAttachmentFilesTest, OnlyNamesOfOurOwnHaveAKey)
{
    // After the UUID only the end of the name or a dot may follow, so "-kopia.pdf" gives no key
    // and the file is left to the user. Braces are refused as well, although QUuid itself would
    // read a UUID written that way.
    const struct
    {
        const char *name;
        QString fileName;
        std::optional<QString> key;
    } cases[] = {
        {"a copy with an extension", firstKey + u".pdf"_s, firstKey},
        {"a copy without one", firstKey, firstKey},
        {"a resend's copy of a file without one", firstKey + u"."_s, firstKey},
        {"lower case", firstKey.toLower() + u".png"_s, firstKey},
        {"more after the UUID", firstKey + u"-kopia.pdf"_s, std::nullopt},
        {"braces", u'{' + firstKey + u"}.pdf"_s, std::nullopt},
        {"a name of the user's", u"offert.pdf"_s, std::nullopt},
        {"empty", QString(), std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(UnnamedAttachmentFiles::ownFileKey(c.fileName), c.key);
    }
}

TEST(UnnamedAttachmentFilesTest, ReadsTheStoredPathsOfADocumentWithoutDecodingIt)
{
    // The text breaks off after the last storedPath, so a JSON parser would reject it as a whole.
    // The scan must still find the first two keys, past a space before the colon and past escaped
    // slashes. The third key stands under displayName and does not count, and offert.pdf has no
    // key.
    const QByteArray document = "{\"campaigns\":[{\"attachments\":[{\"storedPath\" : \"/a/Attachments/"
        + firstKey.toUtf8() + ".pdf\"},{\"storedPath\":\"\\/b\\/" + secondKey.toUtf8() + "\"},{\"displayName\":\""
        + thirdKey.toUtf8()
        + ".pdf\"},{\"storedPath\":\"/c/offert.pdf\"}]}],"
          "\"storedPath\":";
    EXPECT_EQ(UnnamedAttachmentFiles::keysNamedInDocument(document), (QSet<QString>{firstKey, secondKey}));
}

// A store folder with files of every kind in its attachments folder.
class UnnamedAttachmentFilesRemovalTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_paths = StorePaths::inFolder(m_dir.path());
        QDir().mkpath(m_paths.attachmentsDirectory);
        QDir().mkpath(m_paths.backupsDirectory);
    }

    QString attachmentFile(const QString &name, const QByteArray &bytes = "x") const
    {
        const QString path = QDir(m_paths.attachmentsDirectory).filePath(name);
        writeFile(path, bytes);
        return path;
    }
    QStringList stored() const
    {
        // QDir::System also lists links whose target is gone. Without it, a link would vanish from
        // the result if its target were wrongly deleted, and the failure would be harder to read.
        return QDir(m_paths.attachmentsDirectory)
            .entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    }
    // Adds the paths to the first campaign of the sample state, so that state must hold at least
    // one campaign. With no paths, this helper adds no attachments to it.
    static CampaignStoredState naming(const QStringList &paths)
    {
        CampaignStoredState state = sampleState(u"nu"_s);
        for (const QString &path : paths)
            state.campaigns[0].attachments.append(attachment(path));
        return state;
    }
    // A time after every file the test makes: they all count as left by an earlier process.
    static QDateTime later() { return QDateTime::currentDateTimeUtc().addSecs(60); }

    QTemporaryDir m_dir;
    StorePaths m_paths;
};

TEST_F(UnnamedAttachmentFilesRemovalTest, DeletesOnlyFilesOfOurOwnThatNothingNames)
{
    const QString named = attachmentFile(firstKey + u".pdf"_s);
    attachmentFile(secondKey + u".pdf"_s);
    attachmentFile(u"anteckning.txt"_s);
    // A link of ours is never followed or deleted; the file it leads to counts as named.
    const QString target = attachmentFile(thirdKey);
    const QString link = QDir(m_paths.attachmentsDirectory).filePath(u"lank.pdf"_s);
    ASSERT_TRUE(QFile::link(target, link));
    CampaignStoredState state = naming({named});
    // Named by a message snapshot only.
    const QString inSnapshot = attachmentFile(u"3D4E5F6A-7B8C-4D9E-BFA0-B1C2D3E4F5A6.png"_s);
    DeliveryMessageSnapshot snapshot;
    // The snapshot names the link, not the file behind it. The file called thirdKey is kept only
    // because removal follows the named path to its target.
    snapshot.attachments = {attachment(inSnapshot), attachment(link)};
    state.campaigns[0].deliveryMessages = QMap<QString, DeliveryMessageSnapshot>{{u"R"_s, snapshot}};

    // Of the files with a key, only the one with secondKey is named nowhere, so exactly one is
    // deleted.
    EXPECT_EQ(UnnamedAttachmentFiles::remove(m_paths, state, later()), 1);

    EXPECT_EQ(stored(),
              (QStringList{firstKey + u".pdf"_s, thirdKey, u"3D4E5F6A-7B8C-4D9E-BFA0-B1C2D3E4F5A6.png"_s,
                           u"anteckning.txt"_s, u"lank.pdf"_s}));
}

TEST_F(UnnamedAttachmentFilesRemovalTest, KeepsWhatAnAutomaticBackupNamesAndWhatIsNewerThanTheCutOff)
{
    attachmentFile(firstKey + u".pdf"_s);
    attachmentFile(secondKey + u".pdf"_s);
    const QString inAttachments = QDir(m_paths.attachmentsDirectory).filePath(firstKey + u".pdf"_s);
    // The backup holds an encoded state that names the first file. The current state passed below
    // does not, so this backup alone keeps that file.
    writeFile(QDir(m_paths.backupsDirectory).filePath(u"campaigns-2025-12-01T10-00-00Z.json"_s),
              naming({inAttachments}).encoded());
    // A copy of an unreadable data file can never be restored: what it names does not count.
    writeFile(QDir(m_paths.backupsDirectory).filePath(u"campaigns-unreadable-2025-12-01T10-00-00Z.json"_s),
              "{\"storedPath\":\"/x/" + secondKey.toUtf8() + ".pdf\"");

    // Newer than the cut-off: a copy this process may still be making.
    EXPECT_EQ(UnnamedAttachmentFiles::remove(m_paths, naming({}), QDateTime::currentDateTimeUtc().addSecs(-60)), 0);
    EXPECT_EQ(stored().size(), 2);

    EXPECT_EQ(UnnamedAttachmentFiles::remove(m_paths, naming({}), later()), 1);
    EXPECT_EQ(stored(), QStringList{firstKey + u".pdf"_s});
}

TEST_F(UnnamedAttachmentFilesRemovalTest, AStartOfTheProgramKeepsTheFilesItMakes)
{
    // Every file of this test is made after the process started.
    attachmentFile(firstKey + u".pdf"_s);
    // A start time in the future would make files of the running process count as old, and the
    // unnamed file here would be deleted.
    EXPECT_LE(UnnamedAttachmentFiles::processStart(), QDateTime::currentDateTimeUtc());
    EXPECT_EQ(UnnamedAttachmentFiles::remove(m_paths, naming({}), UnnamedAttachmentFiles::processStart()), 0);
    EXPECT_EQ(stored().size(), 1);
}

} // namespace
