#pragma once

#include "foundation/Timestamp.h"

#include <QString>
#include <QStringList>

#include <optional>

// The files of the store's backups folder: automatic backups ("campaigns-<time>.json"), copies of
// unreadable data files ("campaigns-unreadable-<time>.json") and backups taken before a restore.
// Stateless; safe from any thread as long as one thread at a time changes the folder.

namespace kestrelay {

namespace BackupFolder {

inline constexpr int filesKept = 8;

// "2026-03-05T14-07-09Z": UTC to the second, ISO 8601 with every ":" turned into "-" so that the
// name is valid on every file system.
QString timestampText(Timestamp time);
// "campaigns-" + timestamp + ".json"
QString automaticBackupName(Timestamp time);
// The automatic backup name of `time` when nothing in `folder` has it, else the first free one of
// "campaigns-<timestamp>-2.json", "-3" and so on: two backups of one second are both kept.
QString freeAutomaticBackupName(const QString &folder, Timestamp time);
// "campaigns-unreadable-" + timestamp + ".json"
QString unreadableCopyName(Timestamp time);
// The unreadable copy's name of `time` when nothing in `folder` has it, else the first free one of
// "campaigns-unreadable-<timestamp>-2.json", "-3" and so on: two damaged files of one second are
// both kept.
QString freeUnreadableCopyName(const QString &folder, Timestamp time);
bool isUnreadableCopyName(const QString &fileName);

// The JSON files directly in the folder (extension compared case-insensitively), hidden files
// and anything that is not a file left out, newest modification first. Files whose time cannot be
// read come last; equal times put the greater name first, which for our own names is the newer,
// and a numbered variant of an automatic backup's name before the name itself and before the
// variants with lower numbers.
// Empty when the folder cannot be listed.
QStringList jsonFilesNewestFirst(const QString &folder);

// Deletes the files beyond the newest `keep`, never touching copies of unreadable data files:
// they are the only copy of what the user could not open and are kept until the user deletes
// them. Failures to list or delete are ignored.
void prune(const QString &folder, int keep = filesKept);

// The newest file in the folder that reads and decodes as a stored document.
std::optional<QString> newestReadableFile(const QString &folder);

} // namespace BackupFolder

} // namespace kestrelay
