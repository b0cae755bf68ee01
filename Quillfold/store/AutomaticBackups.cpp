#include "store/AutomaticBackups.h"

#include "model/Json.h"
#include "platform/Clock.h"
#include "store/BackupFolder.h"
#include "store/CampaignStoredState.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace kestrelay {

AutomaticBackups::AutomaticBackups(StorePaths paths, const Clock &clock)
    : m_paths(std::move(paths))
    , m_clock(clock)
{
}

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
    QFile current(paths.dataFile);
    if (!current.open(QIODevice::ReadOnly))
        return PersistenceError{PersistenceError::Kind::fileNotReadable, current.errorString()};
    const QByteArray bytes = current.readAll();
    if (current.error() != QFileDevice::NoError)
        return PersistenceError{PersistenceError::Kind::fileNotReadable, current.errorString()};
    try {
        CampaignStoredState::decoded(bytes);
    } catch (const json::DecodeError &error) {
        return PersistenceError{PersistenceError::Kind::fileNotDecodable, error.message()};
    }

    if (!QDir().mkpath(paths.backupsDirectory))
        return PersistenceError{PersistenceError::Kind::folderNotCreated, paths.backupsDirectory};
    // The exact bytes, not a re-encoding: the backup is what was on disk.
    QSaveFile backup(QDir(paths.backupsDirectory).filePath(BackupFolder::automaticBackupName(time)));
    if (!backup.open(QIODevice::WriteOnly) || backup.write(bytes) != bytes.size() || !backup.commit())
        return PersistenceError{PersistenceError::Kind::backupNotWritten, backup.errorString()};
    return std::nullopt;
}

} // namespace kestrelay
