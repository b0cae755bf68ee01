#include "store/DataFile.h"

#include "foundation/Json.h"
#include "foundation/Logging.h"
#include "store/BackupFolder.h"
#include "store/CampaignStoredState.h"
#include "store/StoredDocumentReader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/mman.h>

namespace kestrelay::DataFile {

namespace {

// A large store is tens of megabytes: filling a fresh buffer page by page costs a fault for every
// 4 KiB, which on some machines is most of reading the file. Large pages where the system gives
// them on request; a hint only.
void backWithLargePages(QByteArray &buffer)
{
    constexpr quintptr pageSize = 4096;
    if (buffer.capacity() < qsizetype(8 * 1024 * 1024))
        return;
    const auto begin = (reinterpret_cast<quintptr>(buffer.data()) + pageSize - 1) & ~(pageSize - 1);
    const auto end = (reinterpret_cast<quintptr>(buffer.data()) + quintptr(buffer.capacity())) & ~(pageSize - 1);
    if (end > begin)
        madvise(reinterpret_cast<void *>(begin), end - begin, MADV_HUGEPAGE);
}

// The whole file in one buffer, read once, with room after it for the parser to read in place.
QByteArray readPadded(QFile &file)
{
    QByteArray content;
    // Room for a read past the file's size too, so that the read finding its end does not first
    // double the buffer.
    content.reserve(file.size() + StoredDocumentReader::readablePadding + 4096);
    backWithLargePages(content);
    for (;;) {
        if (content.capacity() - content.size() < StoredDocumentReader::readablePadding + 4096)
            content.reserve(content.capacity() * 2);
        const qsizetype filled = content.size();
        const qsizetype room = content.capacity() - filled - StoredDocumentReader::readablePadding;
        content.resize(filled + room);
        const qint64 read = file.read(content.data() + filled, room);
        content.resize(filled + std::max<qint64>(read, 0));
        if (read <= 0)
            return content;
    }
}

} // namespace

ReadOutcome read(const QString &path)
{
    const auto failed = [](PersistenceError::Kind kind, const QString &detail) {
        return ReadOutcome{PersistenceError{kind, detail}, {}, {}, std::nullopt};
    };
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return failed(PersistenceError::Kind::fileNotReadable, file.errorString());
    const std::optional<FileIdentity> before = FileIdentity::ofOpenFile(file.handle());
    const QByteArray content = readPadded(file);
    if (file.error() != QFileDevice::NoError)
        return failed(PersistenceError::Kind::fileNotReadable, file.errorString());
    // A file written to while it was read is not the one whose bytes were decoded.
    std::optional<FileIdentity> identity = FileIdentity::ofOpenFile(file.handle());
    if (identity != before)
        identity.reset();
    // Strict: half a file taken in would be written back by the next save and the rest lost.
    try {
        return ReadOutcome{std::nullopt, CampaignStoredState::decoded(content), content, identity};
    } catch (const json::DecodeError &error) {
        return failed(PersistenceError::Kind::fileNotDecodable, error.description());
    }
}

void preserveUnreadable(const StorePaths &paths, Timestamp time)
{
    if (!QFileInfo::exists(paths.dataFile))
        return;
    std::optional<PersistenceError> failure;
    if (!QDir().mkpath(paths.backupsDirectory)) {
        failure = PersistenceError{PersistenceError::Kind::folderNotCreated, paths.backupsDirectory};
    } else {
        // A second damaged file within the same second gets a numbered name of its own, so that
        // neither copy is lost; QFile::copy never replaces a file either.
        QFile file(paths.dataFile);
        const QString copy =
            QDir(paths.backupsDirectory).filePath(BackupFolder::freeUnreadableCopyName(paths.backupsDirectory, time));
        if (!file.copy(copy))
            failure = PersistenceError{PersistenceError::Kind::backupNotWritten, file.errorString()};
    }
    if (failure) {
        qCCritical(persistenceLogger()).noquote().nospace()
            << "Unreadable data file could not be preserved (" << toString(failure->kind)
            << "): " << privateValue(failure->detail);
    }
}

} // namespace kestrelay::DataFile
