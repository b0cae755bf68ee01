#pragma once

#include "model/AttachmentRecord.h"

#include <QList>
#include <QString>

#include <optional>

namespace kestrelay {

struct Campaign;

// The store's attachments folder. A stored path comes from the data file, which anyone can edit,
// so the folder never reads, copies or deletes through a path as written: it resolves the path
// (symbolic links and "..") and acts only on a regular file whose resolved path lies inside the
// folder's own resolved path. Anything else counts as missing.
class AttachmentFolder
{
public:
    explicit AttachmentFolder(QString directory);

    const QString &directory() const { return m_directory; }
    // Creates the folder when it does not exist yet; false when that failed.
    [[nodiscard]] bool ensureExists() const;
    // The resolved path of the regular file `path` names inside the folder; none when it is
    // missing, not a regular file or outside.
    std::optional<QString> resolvedFile(const QString &path) const;
    // Where a new copy goes: a new UUID text, then "." and `extension`; the dot is left out for
    // an empty extension unless `dotAlways`.
    QString newDestination(const QString &extension, bool dotAlways) const;
    // Deletes the file `path` resolves to inside the folder; anything else is left alone.
    // Returns whether a file was removed.
    bool removeFile(const QString &path) const;

private:
    QString m_directory;
};

// The last extension of a file name, without the dot; empty for a name without one (a leading dot
// alone, as in ".profile", does not start an extension).
QString pathExtension(const QString &path);

// The campaign's own records, then those of its message snapshots; of records sharing a stored
// path (exact text) only the first.
QList<AttachmentRecord> allAttachmentRecords(const Campaign &campaign);

} // namespace kestrelay
