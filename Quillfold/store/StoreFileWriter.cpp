#include "store/StoreFileWriter.h"

#include "model/Json.h"
#include "store/CampaignStoredState.h"

#include <QDir>
#include <QSaveFile>

namespace kestrelay {

StoreFileWriter::StoreFileWriter(StorePaths paths, const Clock &clock)
    : m_paths(paths)
    , m_backups(std::move(paths), clock)
{}

std::optional<PersistenceError> StoreFileWriter::write(const CampaignStoredState &state)
{
    QByteArray bytes;
    try {
        bytes = state.encoded();
    } catch (const json::EncodeError &error) {
        return PersistenceError{PersistenceError::Kind::encoding, error.reason()};
    }
    if (!QDir().mkpath(m_paths.supportDirectory))
        return PersistenceError{PersistenceError::Kind::folderNotCreated, m_paths.supportDirectory};
    if (auto error = m_backups.createIfNeeded())
        return error;

    return replaceWithDocument(bytes);
}

std::optional<PersistenceError> StoreFileWriter::replaceWithDocument(const QByteArray &bytes)
{
    // QSaveFile writes beside the target, flushes to disk and renames over it on commit; a
    // failure anywhere leaves the old file as it was.
    QSaveFile file(m_paths.dataFile);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return PersistenceError{PersistenceError::Kind::fileNotWritten, file.errorString()};
    return std::nullopt;
}

} // namespace kestrelay
