/*
 * Reads a file's status and packs it into a FileIdentity that can be compared. ofPath() follows
 * symbolic links, as stat() does, so it describes the link's target.
 */
#include "platform/FileIdentity.h"

#include <QFile>

#include <sys/stat.h>

namespace kestrelay {

namespace {

qint64 nanoseconds(const timespec &time)
{
    // Seconds are widened to 64 bits before the multiplication, which would overflow a 32-bit
    // type.
    return qint64(time.tv_sec) * 1'000'000'000 + qint64(time.tv_nsec);
}

FileIdentity identityOf(const struct stat &status)
{
    return FileIdentity{quint64(status.st_dev), quint64(status.st_ino), qint64(status.st_size),
                        nanoseconds(status.st_mtim), nanoseconds(status.st_ctim)};
}

} // namespace

std::optional<FileIdentity> FileIdentity::ofPath(const QString &path)
{
    struct stat status;
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return std::nullopt;
    return identityOf(status);
}

std::optional<FileIdentity> FileIdentity::ofOpenFile(int descriptor)
{
    struct stat status;
    if (descriptor < 0 || ::fstat(descriptor, &status) != 0)
        return std::nullopt;
    return identityOf(status);
}

} // namespace kestrelay
