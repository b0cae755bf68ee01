#pragma once

#include <unistd.h>

namespace kestrelay {

// A POSIX file descriptor closed when the object goes, for code that needs what QFile does not
// give (O_NOFOLLOW, O_NONBLOCK, flock). Negative means none, as open() reports a failure.
class FileDescriptor
{
public:
    explicit FileDescriptor(int fd)
        : m_fd(fd)
    {}
    ~FileDescriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FileDescriptor(const FileDescriptor &) = delete;
    FileDescriptor &operator=(const FileDescriptor &) = delete;

    int get() const { return m_fd; }

private:
    int m_fd;
};

} // namespace kestrelay
