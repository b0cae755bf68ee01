#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

// Every file this program replaces as a whole (the data file, backups, the information file of a
// manual backup, a sent message, the mail client's accounts) is written through here: the bytes
// go to a temporary file beside the target, which is flushed, checked and only then renamed over
// it. A failure at any point (a full disk, a file size limit, no permission) leaves the target as
// it was and no temporary file behind. Only a regular file (or a link to one) is ever replaced:
// a device, a pipe or a folder at the target is refused before anything is written.

namespace kestrelay {

// Nothing on success, else the system's description of what failed. Any thread.
[[nodiscard]] std::optional<QString> writeFileAtomically(const QString &path, const QByteArray &bytes);
// The same for a file given as pieces, written one after the other.
[[nodiscard]] std::optional<QString> writeFileAtomically(const QString &path, const QList<QByteArray> &pieces);

// Removes the temporary files that writes of `path` left behind when the process was killed
// between creating and renaming them (regular files named after the target plus a dot and six
// letters or digits, beside it). Only for a moment when nothing else writes `path`: at start,
// under the instance lock. Returns how many were removed.
int removeStaleTemporaryFiles(const QString &path);

} // namespace kestrelay
