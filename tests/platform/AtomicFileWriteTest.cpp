#include "platform/AtomicFileWrite.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <sys/resource.h>
#include <sys/stat.h>

using namespace kestrelay;
using namespace Qt::StringLiterals;

namespace {

class AtomicFileWriteTest : public ::testing::Test
{
protected:
    QString path(const QString &name) const { return m_dir.filePath(name); }
    QStringList files() const { return QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name); }
    static QByteArray contents(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
    }

    QTemporaryDir m_dir;
};

// The largest file this process may write, for one call; SIGXFSZ is ignored meanwhile, so a write
// past the limit fails with EFBIG as one on a full disk fails with ENOSPC.
std::optional<QString> writeWithFileSizeLimit(rlim_t limit, const QString &path, const QByteArray &bytes)
{
    rlimit saved{};
    if (getrlimit(RLIMIT_FSIZE, &saved) != 0)
        return u"getrlimit failed"_s;
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = saved;
    limited.rlim_cur = limit;
    setrlimit(RLIMIT_FSIZE, &limited);
    const std::optional<QString> error = writeFileAtomically(path, bytes);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);
    return error;
}

} // namespace

TEST_F(AtomicFileWriteTest, AFileSizeLimitFailsWithItsReasonAndKeepsTheOldFile)
{
    struct Case
    {
        const char *name;
        rlim_t limit;
        qsizetype size;
    };
    const Case cases[] = {
        {"nothing fits", 0, 100},
        {"part of a small file fits", 16, 100},
        {"part of a file larger than a write buffer fits", 20000, 100000},
    };
    const QString reason = QString::fromLocal8Bit(std::strerror(EFBIG));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString target = path(u"campaigns.json"_s);
        QFile::remove(target);
        ASSERT_EQ(writeFileAtomically(target, "old"), std::nullopt);

        EXPECT_EQ(writeWithFileSizeLimit(c.limit, target, QByteArray(c.size, 'x')), reason);
        EXPECT_EQ(contents(target), "old");
        EXPECT_EQ(files(), QStringList{u"campaigns.json"_s});
    }
}

TEST_F(AtomicFileWriteTest, WritesTheWholeFile)
{
    const QByteArray bytes(100000, 'y');
    EXPECT_EQ(writeFileAtomically(path(u"a.json"_s), bytes), std::nullopt);
    EXPECT_EQ(contents(path(u"a.json"_s)), bytes);
    EXPECT_EQ(files(), QStringList{u"a.json"_s});
}

// What lies at the target stays as it is unless it is a regular file: the write never puts a plain
// file in place of a pipe, a device or a folder. A link is followed to the file it leads to.
TEST_F(AtomicFileWriteTest, ReplacesOnlyARegularFile)
{
    const QString pipe = path(u"pipe.csv"_s);
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString folder = path(u"mapp.csv"_s);
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString linkToPipe = path(u"lank-till-pipe.csv"_s);
    ASSERT_TRUE(QFile::link(pipe, linkToPipe));
    const QString refused = u"Det som finns på platsen är ingen vanlig fil."_s;
    for (const QString &target : {pipe, folder, linkToPipe}) {
        SCOPED_TRACE(target.toStdString());
        EXPECT_EQ(writeFileAtomically(target, "x"), refused);
    }
    struct stat status;
    ASSERT_EQ(::stat(QFile::encodeName(pipe).constData(), &status), 0);
    EXPECT_TRUE(S_ISFIFO(status.st_mode));
    EXPECT_TRUE(QFileInfo(folder).isDir());

    const QString file = path(u"mall.csv"_s);
    const QString link = path(u"lank.csv"_s);
    ASSERT_EQ(writeFileAtomically(file, "old"), std::nullopt);
    ASSERT_TRUE(QFile::link(file, link));
    EXPECT_EQ(writeFileAtomically(link, "new"), std::nullopt);
    EXPECT_EQ(contents(file), "new");
    EXPECT_TRUE(QFileInfo(link).isSymLink());
}
