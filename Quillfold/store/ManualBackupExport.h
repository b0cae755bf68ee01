#pragma once

#include "foundation/Timestamp.h"

#include <QByteArray>
#include <QString>

#include <functional>

namespace kestrelay {

// "backup-info.json": the keys "appVersion", "createdAt" (UTC to the second, "2026-03-05T14:07:09Z")
// and "formatVersion" (1) in that order, one per line, indented by two spaces, with a space on each
// side of every colon.
QByteArray backupInfoJson(const QString &appVersion, Timestamp createdAt);

// Whether `path` is `folder`, lies inside it or holds it, comparing resolved paths. `path` need not
// exist, and its last component is taken as it stands (a symbolic link there is the link itself).
bool overlapsFolder(const QString &path, const QString &folder);

// Writes one manual backup folder: a copy of the data file as "campaigns.json", a copy of the
// attachments folder as "Attachments" (when it exists) and the information file.
//
// The backup is built beside the destination under a hidden name (".kestrelay-backup-" and a new
// UUID) and moved in only when complete. Whatever is at the destination already is swapped with it
// in one step (moved aside under another hidden name first where the file system cannot swap) and
// deleted only once the new backup is in place, so a failure at any point leaves either the old
// backup or the new one at the destination, and no hidden folder behind. Symbolic links are never
// followed: links inside the attachments folder are left out, and a link at the destination is
// moved aside and deleted as a link. A destination inside the attachments folder gets no copy of
// the backup itself (the store refuses such a destination before it gets here).
//
// A process killed meanwhile leaves its hidden folder; the next export into the same folder
// removes it. The staging folder is locked while its export runs, so an export in another process
// never loses its folder to this one.
//
// Synchronous; the caller makes sure nothing writes the data file meanwhile.
class ManualBackupExport
{
public:
    static constexpr char hiddenPrefix[] = ".kestrelay-backup-";

    // `staged`: the backup is complete under its hidden name. `previousMovedAside`: what was at
    // the destination is under a hidden name, the new backup at the destination (or, where the
    // file system cannot swap, nothing at the destination yet).
    enum class Step { staged, previousMovedAside };

    ManualBackupExport(QString dataFile, QString attachmentsDirectory, QByteArray info);

    // Called as each step is reached (previousMovedAside only when something was there). It may
    // throw to make the export fail at that point; tests use it to look at the folders between the
    // steps.
    void setStepObserver(std::function<void(Step)> observer) { m_observer = std::move(observer); }

    // Throws BackupFileError, or what the step observer throws.
    void writeTo(const QString &destination) const;

    // Deletes the hidden folders of exports that ended without finishing (killed) in `folder`:
    // folders (not links) named ".kestrelay-backup-" and an upper-case UUID text whose lock nobody
    // holds. Returns how many were deleted.
    static int removeStaleStagingFolders(const QString &folder);

private:
    void build(const QString &staging) const;
    void moveIntoPlace(const QString &staging, const QString &destination) const;
    void reached(Step step) const;

    QString m_dataFile;
    QString m_attachmentsDirectory;
    QByteArray m_info;
    std::function<void(Step)> m_observer;
};

} // namespace kestrelay
