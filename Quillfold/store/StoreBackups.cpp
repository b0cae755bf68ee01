#include "store/StoreBackups.h"

#include "foundation/Json.h"
#include "foundation/Logging.h"
#include "platform/SecurityScopedAccess.h"
#include "store/AttachmentFolder.h"
#include "store/AutomaticBackups.h"
#include "store/BackupFolder.h"
#include "store/BackupSourceFolder.h"
#include "store/CampaignBackupError.h"
#include "store/CampaignStore.h"
#include "store/DataFile.h"
#include "store/ManualBackupExport.h"
#include "store/StateWriter.h"
#include "store/StoreEditor.h"
#include "store/StoreMigrations.h"
#include "store/StorePersistence.h"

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

StoreBackups::StoreBackups(StoreEditor &editor, StorePersistence &persistence, CampaignStore &store)
    : m_editor(editor)
    , m_persistence(persistence)
    , m_store(store)
{}

void StoreBackups::restoreBackup(const QString &documentPath, const std::optional<QString> &attachmentsFolder)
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
            StoreMigrations::suppressionEntriesFromAddresses(restored.suppressedEmails, m_editor.now());

    const StorePaths &paths = m_store.paths();
    if (!AttachmentFolder(paths.attachmentsDirectory).ensureExists())
        throw BackupFileError(BackupFileError::Kind::folderNotCreated, paths.attachmentsDirectory);

    QStringList copies;
    DataFile::ReadOutcome written;
    try {
        if (attachmentsFolder && !restored.campaigns.isEmpty())
            copyRestoredAttachments(restored, *attachmentsFolder, copies);
        // Encoded before the data file is touched: a state that cannot be written leaves no
        // backup behind for nothing.
        replaceDataFileForRestore(restored.encoded());
        // What counts is what the file now holds, read as the next start would read it.
        written = DataFile::read(paths.dataFile);
        if (written.error) {
            m_store.preserveUnreadableDataFile();
            // What is on disk now cannot be read: until a save replaces it, nothing the user does
            // is kept, whatever the writes before the restore reported.
            m_persistence.setHealthFlags(m_persistence.savesBlockedByLoadFailure(), true);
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
    m_persistence.setHealthFlags(false, false);
    // Announced as a reset of everything: a restore replaces all that is on screen.
    m_store.applyLoadedState(written.state);
    m_persistence.setIssue(CampaignPersistenceIssue::restored());
    qCInfo(persistenceLogger()) << "Campaign data was restored from a backup";
}

void StoreBackups::copyRestoredAttachments(CampaignStoredState &state, const QString &folder, QStringList &copies) const
{
    const AttachmentFolder attachments(m_store.paths().attachmentsDirectory);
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

void StoreBackups::replaceDataFileForRestore(const QByteArray &bytes)
{
    BackupOutcome outcome;
    const Timestamp now = m_editor.now();
    m_persistence.runBetweenWrites([&outcome, paths = m_store.paths(), now, &bytes](StateWriter &writer) {
        outcome = protectAndReplaceDataFile(paths, now, bytes, writer);
    });
    // The saves queued before the restore have all ended; their outcome is taken before the
    // restore's own, which is newer.
    m_persistence.takeWriteResults();
    if (outcome.backedUp)
        m_lastAutomaticBackupAt = now;
    if (outcome.error)
        throw BackupFileError(*outcome.error);
}

void StoreBackups::restoreManualBackup(const QString &folder)
{
    const SecurityScopedAccess access(folder);
    const auto document = BackupSourceFolder::regularFile(folder, u"campaigns.json"_s);
    if (!document)
        throw CampaignBackupError(CampaignBackupError::Kind::invalidBackup);
    restoreBackup(*document, BackupSourceFolder::subfolder(folder, u"Attachments"_s));
}

void StoreBackups::restoreNewestAutomaticBackup()
{
    const auto backup = newestReadableAutomaticBackup();
    if (!backup)
        throw CampaignBackupError(CampaignBackupError::Kind::noAutomaticBackup);
    restoreBackup(*backup);
}

QStringList StoreBackups::automaticBackupFiles() const
{
    return BackupFolder::jsonFilesNewestFirst(m_store.paths().backupsDirectory);
}

std::optional<QString> StoreBackups::newestReadableAutomaticBackup() const
{
    return BackupFolder::newestReadableFile(m_store.paths().backupsDirectory);
}

void StoreBackups::backUpCurrentData()
{
    BackupOutcome outcome;
    const Timestamp now = m_editor.now();
    m_persistence.runBetweenWrites(
        [&outcome, paths = m_store.paths(), now](StateWriter &) { outcome = backUpDataFile(paths, now); });
    if (outcome.error)
        throw BackupFileError(*outcome.error);
    if (!outcome.backedUp)
        return;
    m_lastAutomaticBackupAt = now;
    pruneAutomaticBackups(BackupFolder::filesKept);
}

void StoreBackups::pruneAutomaticBackups(int keeping)
{
    m_persistence.runBetweenWrites(
        [folder = m_store.paths().backupsDirectory, keeping](StateWriter &) { BackupFolder::prune(folder, keeping); });
}

QCoro::Task<> StoreBackups::exportBackup(QString destination)
{
    const StorePaths paths = m_store.paths();
    // A file that failed to load is never exported, not even as it is on disk.
    if (m_persistence.savesBlockedByLoadFailure())
        throw CampaignBackupError(CampaignBackupError::Kind::invalidBackup);
    // Replacing the destination would delete the data itself, and a copy of the attachments
    // folder into itself would never end. The attachments folder counts where it really is: it
    // may be a link to a folder elsewhere, whose contents the backup copies.
    if (!paths.supportDirectory.isEmpty()
        && (overlapsFolder(destination, paths.supportDirectory)
            || overlapsFolder(destination, paths.attachmentsDirectory)))
        throw CampaignBackupError(CampaignBackupError::Kind::destinationInsideDataFolder);
    const std::optional<PersistenceError> saveFailure = co_await m_persistence.saveNowAsync();
    // The write's own outcome counts too: the user may have closed its alert meanwhile.
    if (saveFailure
        || (m_persistence.issue() && m_persistence.issue()->kind == CampaignPersistenceIssue::Kind::save))
        throw CampaignBackupError(CampaignBackupError::Kind::saveFailed);

    const QString version = QCoreApplication::applicationVersion();
    QByteArray info = backupInfoJson(version.isEmpty() ? u"okänd"_s : version, m_editor.now());
    // Between two writes: the copy is the file a save wrote, this one or a newer one, never one
    // half replaced.
    // Named before the await: g++ 12 destroys a lambda written inside a co_await expression twice.
    const std::function<void(StateWriter &)> copy = [paths, destination, info = std::move(info)](StateWriter &) {
        if (!QFileInfo::exists(paths.dataFile))
            throw CampaignBackupError(CampaignBackupError::Kind::noSavedData);
        const SecurityScopedAccess access(destination);
        ManualBackupExport(paths.dataFile, paths.attachmentsDirectory, info).writeTo(destination);
    };
    co_await m_persistence.runBetweenWritesAsync(copy);
    qCInfo(persistenceLogger()) << "A manual backup was exported";
}

} // namespace kestrelay
