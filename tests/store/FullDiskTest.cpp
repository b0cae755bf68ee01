#include "FullDiskScenes.h"
#include "support/RecordBuilders.h"
#include "support/RecordingWriter.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QDirIterator>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kestrelay;
using namespace kestrelay::test;
using namespace Qt::StringLiterals;

namespace {

// Every file below `folder`, hidden ones included, with its bytes.
QMap<QString, QByteArray> filesBelow(const QString &folder)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files.insert(QDir(folder).relativeFilePath(path), readFile(path));
    }
    return files;
}

std::vector<std::string> names(const QMap<QString, QByteArray> &files)
{
    std::vector<std::string> result;
    for (const QString &name : files.keys())
        result.push_back(name.toStdString());
    return result;
}

} // namespace

// A disk that fills up in the middle of a write: every writer reports the failure, the file it
// was to replace keeps its old bytes, and nothing new is left behind (no backup, no temporary
// file, no half-written file). Sizes on both sides of the 16 KiB that QSaveFile keeps in its
// buffer until it commits; a sent message is larger than its text.
TEST(FullDiskTest, AFailedWriteReportsAnErrorAndKeepsTheOldFiles)
{
    const char *const writers[] = {"store save", "restore", "backup-info.json", "accounts.json", "sent message"};
    const qint64 sizes[] = {300, 16 * 1024 - 1, 16 * 1024 + 1, 1024 * 1024};
    for (const char *writer : writers) {
        for (const qint64 size : sizes) {
            SCOPED_TRACE(::testing::Message() << writer << ", " << size << " bytes");
            QTemporaryDir dir;
            prepareFullDiskScene(QString::fromLatin1(writer), dir.path(), size);
            const QMap<QString, QByteArray> before = filesBelow(dir.path());

            QProcess child;
            child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            child.start(QStringLiteral(FULL_DISK_CHILD),
                        {QString::fromLatin1(writer), dir.path(), QString::number(size), QString::number(size / 2)});
            ASSERT_TRUE(child.waitForFinished(60'000));
            ASSERT_EQ(child.exitStatus(), QProcess::NormalExit);
            EXPECT_EQ(child.exitCode(), 0) << "3: the write was reported as done; 2: the scene was not set up";

            const QMap<QString, QByteArray> after = filesBelow(dir.path());
            EXPECT_EQ(names(after), names(before));
            for (auto file = before.cbegin(); file != before.cend(); ++file)
                EXPECT_TRUE(after.value(file.key()) == file.value()) << file.key().toStdString() << " changed";
        }
    }
}
