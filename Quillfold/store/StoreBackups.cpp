#include "store/StoreBackups.h"

#include "foundation/Json.h"
#include "foundation/Logging.h"
#include "platform/RegularFileBytes.h"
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
#include "store/UnnamedAttachmentFiles.h"

#include <QCoreApplication>
#include <QDir>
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

// The stored document, refused unread past the size any store of ours reaches; only a regular
// file is read.
QByteArray readDocument(const QString &path)
{
    const RegularFileBytes document = RegularFileBytes::read(path, StoreBackups::maxDocumentBytes);
    if (document.failure == RegularFileBytes::Failure::tooLarge)
        throw BackupFileError(BackupFileError::Kind::tooLarge, path);
    if (document.failure)
        throw BackupFileError(BackupFileError::Kind::notReadable, path, document.errorString);
    return document.bytes;
}

// Whether `path` names an entry directly inside the attachments folder, by its text or through the
// folder's resolved path: the only places a record may lead.
bool liesInAttachmentsFolder(const QString &path, const QString &folder)
{
    if (path.isEmpty())
        return false;
    const QString parent = QFileInfo(QDir::cleanPath(path)).path();
    return parent == QDir::cleanPath(folder) || parent == QFileInfo(folder).canonicalFilePath();
}

// A restore of a manual backup on the writer thread. Everything it copies goes into `copies` as
// soon as it exists, also when a later step fails.
class RestoreWork
{
public:
    RestoreWork(StorePaths paths, Timestamp now, QStringList &copies)
        : m_paths(std::move(paths))
        , m_now(now)
        , m_attachments(m_paths.attachmentsDirectory)
        , m_copies(copies)
    {}

    CampaignStoredState read(const QString &documentPath) const
    {
        CampaignStoredState restored = CampaignStoredState::decoded(readDocument(documentPath));
        // The written document always holds entries, so a document from before they existed gets
        // them here, as loading would build them; written as an empty list they would stay empty.
        if (!restored.suppressionEntries)
            restored.suppressionEntries =
                StoreMigrations::suppressionEntriesFromAddresses(restored.suppressedEmails, m_now);
        if (!m_attachments.ensureExists())
            throw BackupFileError(BackupFileError::Kind::folderNotCreated, m_paths.attachmentsDirectory);
        return restored;
    }

    // Copies the files the state's records name from `folder` (when given), then gives every record
    // left pointing outside the attachments folder a missing file inside it, campaign by campaign.
    void placeAttachments(CampaignStoredState &state, const std::optional<QString> &folder) const
    {
        for (Campaign &campaign : state.campaigns) {
            // Per campaign: a file two campaigns share gets a copy of its own in each, so that
            // removing it from one never takes it from the other.
            QHash<QString, QString> newPaths;
            for (const AttachmentRecord &record : allAttachmentRecords(campaign)) {
                if (const auto copy = folder ? copied(record, *folder) : std::nullopt)
                    newPaths.insert(record.storedPath, *copy);
                else if (!liesInAttachmentsFolder(record.storedPath, m_paths.attachmentsDirectory))
                    newPaths.insert(record.storedPath,
                                    m_attachments.newDestination(pathExtension(record.storedPath), false));
            }
            rewritePaths(campaign.attachments, newPaths);
            if (campaign.deliveryMessages) {
                for (DeliveryMessageSnapshot &snapshot : *campaign.deliveryMessages)
                    rewritePaths(snapshot.attachments, newPaths);
            }
        }
    }

private:
    // The new path of the record's file copied in from `folder`; none when the folder lacks it.
    std::optional<QString> copied(const AttachmentRecord &record, const QString &folder) const
    {
        const QString name = QFileInfo(record.storedPath).fileName();
        const auto source = BackupSourceFolder::regularFile(folder, name);
        if (!source)
            return std::nullopt;
        const QString destination = m_attachments.newDestination(pathExtension(name), false);
        QFile file(*source);
        if (!file.copy(destination))
            throw BackupFileError(BackupFileError::Kind::notCopied, name, file.errorString());
        m_copies.append(destination);
        return destination;
    }

    StorePaths m_paths;
    Timestamp m_now;
    AttachmentFolder m_attachments;
    QStringList &m_copies;
};

// What a restore's work on the writer thread hands back to the GUI thread.
struct RestoreOutcome
{
    std::exception_ptr failure;
    bool backedUp = false;
    // The file written did not read back.
    bool writtenUnreadable = false;
    CampaignStoredState written;
};

void restoreOnWriter(const StorePaths &paths, Timestamp now, const QDateTime &began, const QString &documentPath,
                     const std::optional<QString> &attachmentsFolder, StateWriter &writer, RestoreOutcome &outcome)
{
    QStringList copies;
    try {
        RestoreWork work(paths, now, copies);
        CampaignStoredState restored = work.read(documentPath);
        work.placeAttachments(restored, attachmentsFolder);
        // Encoded before the data file is touched: a state that cannot be written leaves no
        // backup behind for nothing.
        const BackupOutcome replaced = protectAndReplaceDataFile(paths, now, restored.encoded(), writer);
        outcome.backedUp = replaced.backedUp;
        if (replaced.error)
            throw BackupFileError(*replaced.error);
        // What counts is what the file now holds, read as the next start would read it.
        DataFile::ReadOutcome written = DataFile::read(paths.dataFile);
        if (written.error) {
            DataFile::preserveUnreadable(paths, now);
            outcome.writtenUnreadable = true;
            throw CampaignBackupError(CampaignBackupError::Kind::invalidBackup);
        }
        outcome.written = std::move(written.state);
    } catch (...) {
        // Only this restore's own copies: files already in the folder may be the old data's.
        for (const QString &copy : std::as_const(copies))
            QFile::remove(copy);
        outcome.failure = std::current_exception();
        return;
    }
    // The data it replaced may have named files that nothing names now. Files made since the
    // restore began (real time, as the files' own) are not this restore's to judge.
    UnnamedAttachmentFiles::remove(paths, outcome.written, began);
}

} // namespace

StoreBackups::StoreBackups(StoreEditor &editor, StorePersistence &persistence, CampaignStore &store)
    : m_editor(editor)
    , m_persistence(persistence)
    , m_store(store)
{}

QCoro::Task<> StoreBackups::restoreBackup(QString documentPath, std::optional<QString> attachmentsFolder)
{
    // The data being replaced must be in place first, or the end of its loading would replace
    // the restored state.
    co_await m_store.untilLoaded();
    const Timestamp now = m_editor.now();
    const QDateTime began = QDateTime::currentDateTimeUtc();
    auto outcome = std::make_shared<RestoreOutcome>();
    // Named before the await: g++ 12 destroys a lambda written inside a co_await expression twice.
    const std::function<void(StateWriter &)> restore = [outcome, paths = m_store.paths(), now, began, documentPath,
                                                        attachmentsFolder](StateWriter &writer) {
        restoreOnWriter(paths, now, began, documentPath, attachmentsFolder, writer, *outcome);
    };
    const quint64 queuedBefore = m_persistence.queuedJobCount();
    co_await m_persistence.runBetweenWritesAsync(restore);
    if (outcome->backedUp)
        m_lastAutomaticBackupAt = now;
    if (outcome->writtenUnreadable) {
        // What is on disk now cannot be read: until a save replaces it, nothing the user does
        // is kept, whatever the writes before the restore reported.
        m_persistence.setHealthFlags(m_persistence.savesBlockedByLoadFailure(), true);
    }
    if (outcome->failure)
        std::rethrow_exception(outcome->failure);

    // Unblocked, and a failed save forgotten, only now that the restored file has proved
    // readable: the file is whole and written. Before the state is applied, so that a save the
    // migrations ask for is written.
    m_persistence.setHealthFlags(false, false);
    // A save handed over while the restore ran wrote the state it replaced over the restored
    // file; the restored state goes there again.
    const bool savedMeanwhile = m_persistence.queuedJobCount() > queuedBefore + 1;
    // Announced as a reset of everything: a restore replaces all that is on screen.
    m_store.applyLoadedState(outcome->written);
    if (savedMeanwhile)
        m_persistence.saveAtOnce();
    m_persistence.setIssue(CampaignPersistenceIssue::restored());
    qCInfo(persistenceLogger()) << "Campaign data was restored from a backup";
}

QCoro::Task<> StoreBackups::restoreManualBackup(QString folder)
{
    const SecurityScopedAccess access(folder);
    const auto document = BackupSourceFolder::regularFile(folder, u"campaigns.json"_s);
    if (!document)
        throw CampaignBackupError(CampaignBackupError::Kind::invalidBackup);
    co_await restoreBackup(*document, BackupSourceFolder::subfolder(folder, u"Attachments"_s));
}

QCoro::Task<> StoreBackups::restoreNewestAutomaticBackup()
{
    // Each candidate is read and decoded: on the writer thread too.
    auto backup = std::make_shared<std::optional<QString>>();
    const std::function<void(StateWriter &)> find = [backup, folder = m_store.paths().backupsDirectory](StateWriter &) {
        *backup = BackupFolder::newestReadableFile(folder);
    };
    co_await m_persistence.runBetweenWritesAsync(find);
    if (!*backup)
        throw CampaignBackupError(CampaignBackupError::Kind::noAutomaticBackup);
    co_await restoreBackup(**backup);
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
    co_await m_store.untilLoaded();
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
    if (saveFailure || (m_persistence.issue() && m_persistence.issue()->kind == CampaignPersistenceIssue::Kind::save))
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
