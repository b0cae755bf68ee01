// Restoring stored documents and exporting manual backup folders: the parts of CampaignStore that
// put whole copies of the data back in place or write them elsewhere.

#include "store/CampaignStore.h"

#include "app/Logging.h"
#include "model/Json.h"
#include "platform/Clock.h"
#include "platform/SecurityScopedAccess.h"
#include "store/AttachmentFolder.h"
#include "store/AutomaticBackups.h"
#include "store/BackupFolder.h"
#include "store/BackupSourceFolder.h"
#include "store/CampaignBackupError.h"
#include "store/DataFile.h"
#include "store/ManualBackupExport.h"
#include "store/StateWriter.h"
#include "store/StoreMigrations.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QHash>

using namespace Qt::StringLiterals;

namespace kestrelay {

namespace {

void rewritePaths(QList<AttachmentRecord> &records, const QHash<QString, QString> &newPaths)
{
    for (AttachmentRecord &record : records) {
        const auto found = newPaths.constFind(record.storedPath);
        if (found != newPaths.cend())
            record.storedPath = *found;
    }
}

// The file work below runs on the writer thread. It is given the paths and the time, taken on the
// GUI thread, and nothing of the store, whose state belongs to the GUI thread.

struct BackupOutcome
{
    std::optional<PersistenceError> error;
    bool backedUp = false;
};

// Protects the current data file (backup, or copy aside when unreadable), then replaces it with
// `bytes` through the writer.
BackupOutcome protectAndReplaceDataFile(const StorePaths &paths, Timestamp now, const QByteArray &bytes,
                                        StateWriter &writer)
{
    BackupOutcome outcome;
    if (!QFileInfo::exists(paths.dataFile)) {
        // Nothing to protect.
    } else if (DataFile::read(paths.dataFile).error) {
        // No backup can be made of it; the copy aside is all there is, and the restore goes on.
        DataFile::preserveUnreadable(paths, now);
    } else if ((outcome.error = AutomaticBackups::copyDataFile(paths, now))) {
        return outcome;
    } else {
        outcome.backedUp = true;
        BackupFolder::prune(paths.backupsDirectory);
    }
    outcome.error = writer.replaceWithDocument(bytes);
    return outcome;
}

BackupOutcome backUpDataFile(const StorePaths &paths, Timestamp now)
{
    if (!QFileInfo::exists(paths.dataFile))
        return {};
    BackupOutcome outcome;
    outcome.error = AutomaticBackups::copyDataFile(paths, now);
    outcome.backedUp = !outcome.error;
    return outcome;
}

} // namespace

void CampaignStore::restoreBackup(const QString &documentPath, const std::optional<QString> &attachmentsFolder)
{
    QFile document(documentPath);
    if (!document.open(QIODevice::ReadOnly))
        throw BackupFileError(BackupFileError::Kind::notReadable, documentPath, document.errorString());
    const QByteArray bytes = document.readAll();
    if (document.error() != QFileDevice::NoError)
        throw BackupFileError(BackupFileError::Kind::notReadable, documentPath, document.errorString());
    CampaignStoredState restored = CampaignStoredState::decoded(bytes);
    // The written document always holds entries, so a document from before they existed gets
    // them here, as loading would build them; written as an empty list they would stay empty.
    if (!restored.suppressionEntries)
        restored.suppressionEntries =
            StoreMigrations::suppressionEntriesFromAddresses(restored.suppressedEmails, m_clock.now());

    if (!AttachmentFolder(m_paths.attachmentsDirectory).ensureExists())
        throw BackupFileError(BackupFileError::Kind::folderNotCreated, m_paths.attachmentsDirectory);

    QStringList copies;
    DataFile::ReadOutcome written;
    try {
        if (attachmentsFolder && !restored.campaigns.isEmpty())
            copyRestoredAttachments(restored, *attachmentsFolder, copies);
        // Encoded before the data file is touched: a state that cannot be written leaves no
        // backup behind for nothing.
        replaceDataFileForRestore(restored.encoded());
        // What counts is what the file now holds, read as the next start would read it.
        written = DataFile::read(m_paths.dataFile);
        if (written.error) {
            preserveUnreadableDataFile();
            // What is on disk now cannot be read: until a save replaces it, nothing the user does
            // is kept, whatever the writes before the restore reported.
            setHealthFlags(m_savesBlockedByLoadFailure, true);
            throw CampaignBackupError(CampaignBackupError::Kind::invalidBackup);
        }
    } catch (...) {
        // Only this restore's own copies: files already in the folder may be the old data's.
        for (const QString &copy : std::as_const(copies))
            QFile::remove(copy);
        throw;
    }

    // Unblocked, and a failed save forgotten, only now that the restored file has proved
    // readable: the file is whole and written. Before the state is applied, so that a save the
    // migrations ask for is written.
    setHealthFlags(false, false);
    applyLoadedState(written.state);
    // Unlike loading, which runs before anyone watches, a restore replaces everything on screen.
    emit contactsChanged();
    emit contactListsChanged();
    setPersistenceIssue(CampaignPersistenceIssue::restored());
    qCInfo(persistenceLogger()) << "Campaign data was restored from a backup";
}

void CampaignStore::copyRestoredAttachments(CampaignStoredState &state, const QString &folder,
                                            QStringList &copies) const
{
    const AttachmentFolder attachments(m_paths.attachmentsDirectory);
    for (Campaign &campaign : state.campaigns) {
        // Per campaign: a file two campaigns share gets a copy of its own in each, so that removing
        // it from one never takes it from the other.
        QHash<QString, QString> newPaths;
        for (const AttachmentRecord &record : allAttachmentRecords(campaign)) {
            const QString name = QFileInfo(record.storedPath).fileName();
            const auto source = BackupSourceFolder::regularFile(folder, name);
            if (!source)
                continue;
            const QString destination = attachments.newDestination(pathExtension(name), false);
            QFile file(*source);
            if (!file.copy(destination))
                throw BackupFileError(BackupFileError::Kind::notCopied, name, file.errorString());
            copies.append(destination);
            newPaths.insert(record.storedPath, destination);
        }
        rewritePaths(campaign.attachments, newPaths);
        if (campaign.deliveryMessages) {
            for (DeliveryMessageSnapshot &snapshot : *campaign.deliveryMessages)
                rewritePaths(snapshot.attachments, newPaths);
        }
    }
}

void CampaignStore::replaceDataFileForRestore(const QByteArray &bytes)
{
    BackupOutcome outcome;
    const Timestamp now = m_clock.now();
    m_worker->runBetweenWrites([&outcome, paths = m_paths, now, &bytes](StateWriter &writer) {
        outcome = protectAndReplaceDataFile(paths, now, bytes, writer);
    });
    // The saves queued before the restore have all ended; their outcome is taken before the
    // restore's own, which is newer.
    takeWriteResults();
    if (outcome.backedUp)
        m_lastAutomaticBackupAt = now;
    if (outcome.error)
        throw BackupFileError(*outcome.error);
}

void CampaignStore::restoreManualBackup(const QString &folder)
{
    const SecurityScopedAccess access(folder);
    const auto document = BackupSourceFolder::regularFile(folder, u"campaigns.json"_s);
    if (!document)
        throw CampaignBackupError(CampaignBackupError::Kind::invalidBackup);
    restoreBackup(*document, BackupSourceFolder::subfolder(folder, u"Attachments"_s));
}

void CampaignStore::restoreNewestAutomaticBackup()
{
    const auto backup = newestReadableAutomaticBackup();
    if (!backup)
        throw CampaignBackupError(CampaignBackupError::Kind::noAutomaticBackup);
    restoreBackup(*backup);
}

void CampaignStore::backUpCurrentData()
{
    BackupOutcome outcome;
    const Timestamp now = m_clock.now();
    m_worker->runBetweenWrites(
        [&outcome, paths = m_paths, now](StateWriter &) { outcome = backUpDataFile(paths, now); });
    if (outcome.error)
        throw BackupFileError(*outcome.error);
    if (!outcome.backedUp)
        return;
    m_lastAutomaticBackupAt = now;
    pruneAutomaticBackups(BackupFolder::filesKept);
}

void CampaignStore::pruneAutomaticBackups(int keeping)
{
    m_worker->runBetweenWrites(
        [folder = m_paths.backupsDirectory, keeping](StateWriter &) { BackupFolder::prune(folder, keeping); });
}

void CampaignStore::exportBackup(const QString &destination)
{
    // A file that failed to load is never exported, not even as it is on disk.
    if (m_savesBlockedByLoadFailure)
        throw CampaignBackupError(CampaignBackupError::Kind::invalidBackup);
    // Replacing the destination would delete the data itself, and a copy of the attachments
    // folder into itself would never end. The attachments folder counts where it really is: it
    // may be a link to a folder elsewhere, whose contents the backup copies.
    if (!m_paths.supportDirectory.isEmpty()
        && (overlapsFolder(destination, m_paths.supportDirectory)
            || overlapsFolder(destination, m_paths.attachmentsDirectory)))
        throw CampaignBackupError(CampaignBackupError::Kind::destinationInsideDataFolder);
    saveNow();
    if (m_persistenceIssue && m_persistenceIssue->kind == CampaignPersistenceIssue::Kind::save)
        throw CampaignBackupError(CampaignBackupError::Kind::saveFailed);
    if (!QFileInfo::exists(m_paths.dataFile))
        throw CampaignBackupError(CampaignBackupError::Kind::noSavedData);

    const SecurityScopedAccess access(destination);
    const QString version = QCoreApplication::applicationVersion();
    const ManualBackupExport backup(m_paths.dataFile, m_paths.attachmentsDirectory,
                                    backupInfoJson(version.isEmpty() ? u"okänd"_s : version, m_clock.now()));
    // saveNow() left the writer idle and nothing queues a write until this returns: the copy is
    // the file just written.
    backup.writeTo(destination);
    qCInfo(persistenceLogger()) << "A manual backup was exported";
}

} // namespace kestrelay
