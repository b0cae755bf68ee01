#include "platform/RegularFileBytes.h"

#include "platform/FileDescriptor.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kestrelay {

namespace {

RegularFileBytes failed(RegularFileBytes::Failure failure, int error = 0)
{
    RegularFileBytes result;
    result.failure = failure;
    if (error != 0)
        result.errorString = qt_error_string(error);
    return result;
}

} // namespace

RegularFileBytes RegularFileBytes::read(const QString &path, qint64 maxBytes)
{
    // Opening without blocking keeps a named pipe from hanging the open itself; the type is
    // checked on the open descriptor so the file cannot be swapped in between.
    const QByteArray encoded = QFile::encodeName(path);
    FileDescriptor file(::open(encoded.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (file.get() < 0)
        return failed(Failure::unreadable, errno);
    struct stat status;
    if (::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode))
        return failed(Failure::unreadable);
    if (status.st_size > maxBytes)
        return failed(Failure::tooLarge);

    RegularFileBytes result;
    // One byte more than allowed tells a file that grew since fstat.
    result.bytes.resize(qsizetype(status.st_size) + 1);
    qsizetype filled = 0;
    while (true) {
        if (filled == result.bytes.size()) {
            if (filled > maxBytes)
                return failed(Failure::tooLarge);
            result.bytes.resize(std::min<qint64>(maxBytes + 1, filled * 2 + 4096));
        }
        const ssize_t read = ::read(file.get(), result.bytes.data() + filled, size_t(result.bytes.size() - filled));
        if (read < 0) {
            if (errno == EINTR)
                continue;
            return failed(Failure::unreadable, errno);
        }
        if (read == 0)
            break;
        filled += read;
    }
    if (filled > maxBytes)
        return failed(Failure::tooLarge);
    result.bytes.truncate(filled);
    return result;
}

} // namespace kestrelay
