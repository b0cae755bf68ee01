#pragma once

#include <QDateTime>
#include <QSet>
#include <QString>

#include <optional>

// Attachment files that no record names any more. A restore leaves the copies of the data it
// replaced, and a process killed between copying a file in and saving the record that names it
// leaves that copy; nothing else would ever delete them.
//
// A file counts as named while a record of the current state or of one of the automatic backups
// names it: restoring such a backup brings its records back and copies no files, so their files
// must still be there. Only files of our own are ever deleted: regular files directly in the
// attachments folder named by a UUID text, with or without an extension.
//
// Stateless file work for the writer thread, which alone changes the folder meanwhile.

namespace kestrelay {

struct CampaignStoredState;
struct StorePaths;

namespace UnnamedAttachmentFiles {

// Deletes the files of our own that nothing names and whose status last changed no later than
// `olderThan` (a copy still being written is newer). Deletes nothing when a backup cannot be
// read, since what it names is then unknown. Returns how many files were deleted.
int remove(const StorePaths &paths, const CampaignStoredState &state, const QDateTime &olderThan);

// The key a stored file is known by: the UUID text its name starts with, in upper case; none for
// a name that is not one of ours.
std::optional<QString> ownFileKey(const QString &fileName);

// The keys of the files that the records in a stored document's bytes name, read without decoding
// the document (its "storedPath" values).
QSet<QString> keysNamedInDocument(QByteArrayView document);

// When this process started, as near as the program can tell (when its static data was set up):
// a file older than that was left by an earlier process.
QDateTime processStart();

} // namespace UnnamedAttachmentFiles

} // namespace kestrelay
