#include "store/StoreFileWriter.h"

#include "foundation/Json.h"
#include "platform/AtomicFileWrite.h"
#include "store/CampaignStoredState.h"

#include <QDir>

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
    if (auto error = writeFileAtomically(m_paths.dataFile, bytes))
        return PersistenceError{PersistenceError::Kind::fileNotWritten, *error};
    return std::nullopt;
}

} // namespace kestrelay
