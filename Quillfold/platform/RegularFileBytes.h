#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace kestrelay {

// The whole content of a file that comes from outside (a contact file, the mail client's accounts),
// read once. Only regular files are read: a named pipe would block the caller forever and a link
// to a device such as /dev/zero would never end.
struct RegularFileBytes
{
    enum class Failure { unreadable, tooLarge };

    // Any thread.
    static RegularFileBytes read(const QString &path, qint64 maxBytes);

    QByteArray bytes;
    std::optional<Failure> failure;
    // The system's description of an open or read that failed; empty for the other failures.
    QString errorString;
};

} // namespace kestrelay
