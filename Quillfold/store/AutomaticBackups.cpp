#include "store/AutomaticBackups.h"

#include "platform/AtomicFileWrite.h"
#include "platform/Clock.h"
#include "store/BackupFolder.h"
#include "store/CampaignStoredState.h"
#include "store/DataFile.h"

#include <QDir>
#include <QFile>

namespace kestrelay {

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
    if (auto error = copyDataFile(m_paths, m_clock.now()))
        return error;
    m_lastBackupMs = m_clock.monotonicMilliseconds();
    BackupFolder::prune(m_paths.backupsDirectory);
    return std::nullopt;
}

std::optional<PersistenceError> AutomaticBackups::copyDataFile(const StorePaths &paths, Timestamp time)
{
    const DataFile::ReadOutcome current = DataFile::read(paths.dataFile);
    if (current.error)
        return current.error;
    const QByteArray &bytes = current.bytes;

    if (!QDir().mkpath(paths.backupsDirectory))
        return PersistenceError{PersistenceError::Kind::folderNotCreated, paths.backupsDirectory};
    // The exact bytes, not a re-encoding: the backup is what was on disk. Under a name of its own:
    // a backup made earlier in the same second holds other data.
    const QString backup =
        QDir(paths.backupsDirectory).filePath(BackupFolder::freeAutomaticBackupName(paths.backupsDirectory, time));
    if (auto error = writeFileAtomically(backup, bytes))
        return PersistenceError{PersistenceError::Kind::backupNotWritten, *error};
    return std::nullopt;
}

} // namespace kestrelay
