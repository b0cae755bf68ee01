#include "store/AutomaticBackups.h"

#include "platform/AtomicFileCopy.h"
#include "platform/AtomicFileWrite.h"
#include "platform/Clock.h"
#include "store/BackupFolder.h"
#include "store/CampaignStoredState.h"
#include "store/DataFile.h"

#include <QDir>
#include <QFile>

namespace kestrelay {

namespace {

// The backup file's path, once the folder exists: under a name of its own, since a backup made
// earlier in the same second holds other data.
std::optional<PersistenceError> prepareBackupPath(const StorePaths &paths, Timestamp time, QString &backup)
{
    if (!QDir().mkpath(paths.backupsDirectory))
        return PersistenceError{PersistenceError::Kind::folderNotCreated, paths.backupsDirectory};
    backup = QDir(paths.backupsDirectory).filePath(BackupFolder::freeAutomaticBackupName(paths.backupsDirectory, time));
    return std::nullopt;
}

} // namespace

AutomaticBackups::AutomaticBackups(StorePaths paths, const Clock &clock)
    : m_paths(std::move(paths))
    , m_clock(clock)
{}

bool AutomaticBackups::isDue() const
{
    return !m_lastBackupMs || m_clock.monotonicMilliseconds() - *m_lastBackupMs >= minimumSpacingMilliseconds;
}

std::optional<PersistenceError> AutomaticBackups::createIfNeeded()
{
    if (!QFile::exists(m_paths.dataFile) || !isDue())
        return std::nullopt;
    // Looked at on the open file, so that the file copied is the one compared.
    QFile dataFile(m_paths.dataFile);
    const bool known = m_verifiedDataFile && dataFile.open(QIODevice::ReadOnly)
        && FileIdentity::ofOpenFile(dataFile.handle()) == m_verifiedDataFile;
    // Anything else (changed or replaced since, by whatever) is read as a document first.
    if (auto error = known ? copyVerified(dataFile, m_clock.now()) : copyDataFile(m_paths, m_clock.now()))
        return error;
    m_lastBackupMs = m_clock.monotonicMilliseconds();
    BackupFolder::prune(m_paths.backupsDirectory);
    return std::nullopt;
}

std::optional<PersistenceError> AutomaticBackups::copyVerified(QFile &dataFile, Timestamp time) const
{
    QString backup;
    if (auto error = prepareBackupPath(m_paths, time, backup))
        return error;
    if (auto error = copyFileAtomically(dataFile.handle(), backup))
        return PersistenceError{PersistenceError::Kind::backupNotWritten, *error};
    return std::nullopt;
}

std::optional<PersistenceError> AutomaticBackups::copyDataFile(const StorePaths &paths, Timestamp time)
{
    const DataFile::ReadOutcome current = DataFile::read(paths.dataFile);
    if (current.error)
        return current.error;
    QString backup;
    if (auto error = prepareBackupPath(paths, time, backup))
        return error;
    // The exact bytes, not a re-encoding: the backup is what was on disk.
    if (auto error = writeFileAtomically(backup, current.bytes))
        return PersistenceError{PersistenceError::Kind::backupNotWritten, *error};
    return std::nullopt;
}

} // namespace kestrelay
