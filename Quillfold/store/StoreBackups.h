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
// On the GUI thread; synchronous but for the export. Every write a restore makes into the data folder's files runs on
// the writer thread behind the saves already queued there, so no save lands between them.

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
    // rewritten. The current data file is backed up first (copied aside when it is unreadable).
    // Throws BackupFileError, json::DecodeError or json::EncodeError with nothing changed;
    // CampaignBackupError (invalidBackup) when the written file does not read back, leaving it in
    // place (copied aside) and the state and the saves-blocked flag as they were, and persistence
    // unhealthy until a save replaces the file. Saves blocked by a load failure, and a failed save,
    // stop counting against health only once a restore has succeeded.
    void restoreBackup(const QString &documentPath, const std::optional<QString> &attachmentsFolder = std::nullopt);
    // A manual backup folder: its "campaigns.json" and "Attachments". Throws invalidBackup when it
    // has no "campaigns.json" (a link or a folder of that name counts as none), else as
    // restoreBackup().
    void restoreManualBackup(const QString &folder);
    // The persistence alert's restore: the newest automatic backup that reads and decodes, without
    // attachments (the newest file is often the copy of the unreadable data file itself). Throws
    // noAutomaticBackup when there is none, else as restoreBackup().
    void restoreNewestAutomaticBackup();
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

private:
    // Copies the files the state's records name from `folder` and rewrites the records, campaign
    // by campaign; each copy is added to `copies` as soon as it exists, also when a later one fails.
    void copyRestoredAttachments(CampaignStoredState &state, const QString &folder, QStringList &copies) const;
    // Protects the current data file (backup, or copy aside when unreadable), then replaces it
    // with `bytes`, on the writer thread. Throws BackupFileError.
    void replaceDataFileForRestore(const QByteArray &bytes);

    StoreEditor &m_editor;
    StorePersistence &m_persistence;
    CampaignStore &m_store;
    std::optional<Timestamp> m_lastAutomaticBackupAt;
};

} // namespace kestrelay
