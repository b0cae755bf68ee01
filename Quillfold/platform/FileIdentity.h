#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

// Which file a path names, and in which state: its device and inode, its size, and when its
// content and its metadata last changed (to the nanosecond the file system keeps). A file replaced
// by a rename, written in place, truncated or given other times afterwards no longer has the
// identity it had. Any thread.

namespace kestrelay {

struct FileIdentity
{
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = 0;
    qint64 modifiedNanoseconds = 0;
    qint64 changedNanoseconds = 0;

    // None when the path names nothing that can be looked at.
    static std::optional<FileIdentity> ofPath(const QString &path);
    // The file behind an open descriptor.
    static std::optional<FileIdentity> ofOpenFile(int descriptor);

    bool operator==(const FileIdentity &) const = default;
};

} // namespace kestrelay
