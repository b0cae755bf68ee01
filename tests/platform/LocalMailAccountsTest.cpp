#include "platform/LocalMailAccounts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>

using namespace kestrelay;
using namespace Qt::StringLiterals;

// The accounts file is read at start-up: something at its path that is no regular file, or that
// is far too large, gives no accounts at once and is left alone. Run in a child process, since
// the failure being guarded against blocks forever or exhausts memory.
TEST(LocalMailAccountsTest, HostileAccountsFilesGiveNoAccountsAtOnce)
{
    struct Case
    {
        const char *name;
        std::function<void(const QString &path)> make;
    };
    const Case cases[] = {
        {"a named pipe nobody writes to",
         [](const QString &path) { ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0); }},
        {"a link to an endless device", [](const QString &path) { ASSERT_TRUE(QFile::link(u"/dev/zero"_s, path)); }},
        {"a file of 3 GiB",
         [](const QString &path) {
             QFile file(path);
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
             ASSERT_TRUE(file.resize(qint64(3) * 1024 * 1024 * 1024)); // sparse: takes no disk space
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString path = dir.filePath(u"accounts.json"_s);
        c.make(path);

        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QStringLiteral(ACCOUNTS_LOAD_CHILD), {path});
        if (!child.waitForFinished(30'000)) {
            child.kill();
            child.waitForFinished();
            ADD_FAILURE() << "the load blocked";
            continue;
        }
        EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(child.exitCode(), 0);
        EXPECT_EQ(child.readAllStandardOutput().trimmed(), "0");
        EXPECT_TRUE(QFileInfo(path).isSymLink() || QFileInfo::exists(path));
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot),
                  QStringList{u"accounts.json"_s});
    }
}
