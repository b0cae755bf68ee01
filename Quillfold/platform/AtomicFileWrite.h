#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Every file this program replaces as a whole (the data file, backups, the information file of a
// manual backup, a sent message, the mail client's accounts) is written through here: the bytes
// go to a temporary file beside the target, which is flushed, checked and only then renamed over
// it. A failure at any point (a full disk, a file size limit, no permission) leaves the target as
// it was and no temporary file behind.

namespace kestrelay {

// Nothing on success, else the system's description of what failed. Any thread.
[[nodiscard]] std::optional<QString> writeFileAtomically(const QString &path, const QByteArray &bytes);

} // namespace kestrelay
