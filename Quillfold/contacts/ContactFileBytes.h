#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace kestrelay {

// The whole content of a contact file, read once. Only regular files are read: a pipe would
// block the import forever and a device such as /dev/zero would never end.
struct ContactFileBytes
{
    enum class Failure { unreadable, tooLarge };

    static ContactFileBytes read(const QString &path, qint64 maxBytes);

    QByteArray bytes;
    std::optional<Failure> failure;
};

// The text after the last "." of the file name, lower-cased; empty when there is no ".".
QString contactFileExtension(const QString &path);

} // namespace kestrelay
