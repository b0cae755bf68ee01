#pragma once

#include <QString>

#include <optional>

// A folder that a restore reads from: a manual backup the user picked, or the "Attachments" inside
// one. Its contents are outside input, and so are the names the stored document asks for in it:
// an entry is taken only by a plain name (no "/", no "." or "..", no NUL), only when it is itself
// a regular file or folder (a symbolic link is never followed) and only when its resolved path
// lies directly inside the folder's own resolved path. Anything else counts as missing.

namespace kestrelay::BackupSourceFolder {

bool isPlainName(const QString &name);

// The resolved path of the regular file `name` in `folder`.
std::optional<QString> regularFile(const QString &folder, const QString &name);
// The resolved path of the folder `name` in `folder`.
std::optional<QString> subfolder(const QString &folder, const QString &name);

} // namespace kestrelay::BackupSourceFolder
