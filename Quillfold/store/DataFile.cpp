#include "store/DataFile.h"

#include "app/Logging.h"
#include "model/Json.h"
#include "store/BackupFolder.h"
#include "store/CampaignStoredState.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace kestrelay::DataFile {

std::optional<PersistenceError> read(const QString &path, CampaignStoredState &state, QByteArray *bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return PersistenceError{PersistenceError::Kind::fileNotReadable, file.errorString()};
    const QByteArray content = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return PersistenceError{PersistenceError::Kind::fileNotReadable, file.errorString()};
    // Strict: half a file taken in would be written back by the next save and the rest lost.
    try {
        state = CampaignStoredState::decoded(content);
    } catch (const json::DecodeError &error) {
        return PersistenceError{PersistenceError::Kind::fileNotDecodable, error.message()};
    }
    if (bytes)
        *bytes = content;
    return std::nullopt;
}

void preserveUnreadable(const StorePaths &paths, Timestamp time)
{
    if (!QFileInfo::exists(paths.dataFile))
        return;
    QString failure;
    if (!QDir().mkpath(paths.backupsDirectory)) {
        failure = PersistenceError{PersistenceError::Kind::folderNotCreated, paths.backupsDirectory}.description();
    } else {
        // QFile::copy never replaces a file: a second start within the same second keeps the
        // first copy and only logs.
        QFile file(paths.dataFile);
        const QString copy = QDir(paths.backupsDirectory).filePath(BackupFolder::unreadableCopyName(time));
        if (!file.copy(copy))
            failure = PersistenceError{PersistenceError::Kind::backupNotWritten, file.errorString()}.description();
    }
    if (!failure.isEmpty()) {
        qCCritical(persistenceLogger()).noquote().nospace()
            << "Unreadable data file could not be preserved: " << privateValue(failure);
    }
}

} // namespace kestrelay::DataFile
