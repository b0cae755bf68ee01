#include "platform/AtomicFileCopy.h"

#include <QByteArray>
#include <QSaveFile>

#include <cerrno>
#include <unistd.h>

namespace kestrelay {

namespace {

// The whole of `size` bytes to `descriptor`, through the short writes a nearly full disk gives.
bool writeAll(int descriptor, const char *bytes, qsizetype size)
{
    while (size > 0) {
        const ssize_t written = ::write(descriptor, bytes, size_t(size));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            // A short write says no more than that the rest did not fit; the next one names why.
            if (written == 0)
                errno = ENOSPC;
            return false;
        }
        bytes += written;
        size -= written;
    }
    return true;
}

// Reads and writes through a buffer of our own, from `offset` on, for file systems that cannot copy
// between two files themselves.
bool copyThroughBuffer(int source, off_t offset, int target)
{
    QByteArray buffer(1 << 20, Qt::Uninitialized);
    for (;;) {
        const ssize_t read = ::pread(source, buffer.data(), size_t(buffer.size()), offset);
        if (read < 0 && errno == EINTR)
            continue;
        if (read < 0)
            return false;
        if (read == 0)
            return true;
        if (!writeAll(target, buffer.constData(), read))
            return false;
        offset += read;
    }
}

bool copyContent(int source, int target)
{
    off_t offset = 0;
    for (;;) {
        const ssize_t copied = ::copy_file_range(source, &offset, target, nullptr, size_t(1) << 30, 0);
        if (copied > 0)
            continue;
        if (copied == 0)
            return true;
        if (errno == EINTR)
            continue;
        // Not possible between these two files (another file system, an old kernel): nothing has
        // been written for the failed call, so the copy goes on from where it stands.
        if (errno == EXDEV || errno == ENOSYS || errno == EINVAL || errno == EOPNOTSUPP || errno == EBADF)
            return copyThroughBuffer(source, offset, target);
        return false;
    }
}

} // namespace

std::optional<QString> copyFileAtomically(int sourceDescriptor, const QString &target)
{
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return file.errorString();
    if (!copyContent(sourceDescriptor, file.handle())) {
        const QString error = qt_error_string(errno);
        file.cancelWriting();
        return error;
    }
    if (!file.commit())
        return file.errorString();
    return std::nullopt;
}

} // namespace kestrelay
