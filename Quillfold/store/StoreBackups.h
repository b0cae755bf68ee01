#pragma once

#include "foundation/Timestamp.h"

#include <QCoroTask>
#include <QString>
#include <QStringList>

#include <optional>

// Putting whole copies of the data back in place and writing them elsewhere: restoring a stored
// document, a manual backup folder or the newest automatic backup, exporting a manual backup, and
// the automatic backups the store takes itself. A part of the campaign store, reached as
// `store.backups()`.
//
// On the GUI thread. Restores and exports are awaited: their file work (reading and decoding the
// backup, copying attachments, replacing the data file) runs on the writer thread, behind the saves
// already queued there, so no save lands between its steps and the event loop keeps turning.

namespace kestrelay {

class CampaignStore;
class StoreEditor;
class StorePersistence;
struct CampaignStoredState;

class StoreBackups
{
public:
    // `store` is the owner, whose loading path a restored document takes.
    StoreBackups(StoreEditor &editor, StorePersistence &persistence, CampaignStore &store);

    // Puts the stored document at `documentPath` in place of the data, through the migrations of
    // loading, and publishes the `recovered` issue. With `attachmentsFolder`, the attachment files
    // the document names and that folder holds are copied in under new names and their paths
    // rewritten; a record whose file is not copied and whose path lies outside the attachments
    // folder is given a path of its own there that holds no file (missing, as the screens and the
    // send show it), so no record of a restored document leads anywhere else. Once the restored
    // file has proved readable, the attachment files that nothing names any more are deleted (see
    // UnnamedAttachmentFiles). The current data file is backed up first (copied aside when it is
    // unreadable).
    // Throws BackupFileError (a document past maxDocumentBytes among them, refused before it is
    // read), json::DecodeError or json::EncodeError with nothing changed; CampaignBackupError
    // (invalidBackup) when the written file does not read back, leaving it in place (copied aside)
    // and the state and the saves-blocked flag as they were, and persistence unhealthy until a save
    // replaces the file. Saves blocked by a load failure, and a failed save, stop counting against
    // health only once a restore has succeeded. Throws StorePersistenceGone when the store goes
    // first.
    QCoro::Task<> restoreBackup(QString documentPath, std::optional<QString> attachmentsFolder = std::nullopt);
    // A manual backup folder: its "campaigns.json" and "Attachments". Throws invalidBackup when it
    // has no "campaigns.json" (a link or a folder of that name counts as none), else as
    // restoreBackup().
    QCoro::Task<> restoreManualBackup(QString folder);
    // The persistence alert's restore: the newest automatic backup that reads and decodes, without
    // attachments (the newest file is often the copy of the unreadable data file itself). Throws
    // noAutomaticBackup when there is none, else as restoreBackup().
    QCoro::Task<> restoreNewestAutomaticBackup();
    // Saves, then writes a manual backup folder at `destination`, replacing what is there only
    // once the new backup is complete. Throws CampaignBackupError (invalidBackup while saves are
    // blocked, destinationInsideDataFolder, saveFailed, noSavedData) before anything is written,
    // BackupFileError for a failure while writing, which leaves the destination as it was.
    // Awaited, never blocking: the save and the copying run on the writer thread, the copying
    // between two writes, so the copy is always a whole data file that a save wrote. Throws
    // StorePersistenceGone when the store goes first.
    QCoro::Task<> exportBackup(QString destination);

    // The JSON files of the backups folder, newest first.
    QStringList automaticBackupFiles() const;
    std::optional<QString> newestReadableAutomaticBackup() const;
    // Copies the data file (when there is one and it decodes) into the backups folder and prunes
    // it. Throws BackupFileError.
    void backUpCurrentData();
    // Deletes the backups beyond the newest `keeping`; copies of unreadable data files are kept.
    void pruneAutomaticBackups(int keeping);
    // When the store last backed up the data itself, before a restore; the writer's own backups
    // before its writes are not counted.
    const std::optional<Timestamp> &lastAutomaticBackupAt() const { return m_lastAutomaticBackupAt; }

    // The largest stored document a restore reads, some fifteen times a store of 100,000
    // recipients half of them sent (about 34 MB). A file past it is refused before it is read.
    static constexpr qint64 maxDocumentBytes = 512ll * 1024 * 1024;

private:
    StoreEditor &m_editor;
    StorePersistence &m_persistence;
    CampaignStore &m_store;
    std::optional<Timestamp> m_lastAutomaticBackupAt;
};

} // namespace kestrelay
