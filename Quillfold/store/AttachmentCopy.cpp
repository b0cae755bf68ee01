/*
 * Copies a batch of user files into the attachments folder so that either every file gets a stored
 * copy and a record, or the copies made so far are removed again. copyIntoAttachments checks all
 * sources first, then streams them one by one through copyAttachmentFile, whose callback advances
 * the progress count and carries the cancel flag back into the copy loop. A copy failure comes
 * back as a value and is thrown only after the clean-up.
 */
#include "store/AttachmentCopy.h"

#include "store/AttachmentFileError.h"
#include "store/AttachmentFolder.h"

#include <QFile>
#include <QFileInfo>

namespace kestrelay {

namespace {

// Large enough that the copy runs at the disk's speed, small enough that progress moves smoothly
// and a cancel is seen at once.
constexpr qint64 attachmentPieceBytes = 1024 * 1024;

// isFile() and size() follow a symbolic link, so a link to a regular file passes and is measured
// by its target.
QFileInfo checkedAttachmentSource(const QString &path)
{
    const QFileInfo source(path);
    // Only regular files: a folder, pipe or device fails like a file that cannot be read.
    if (!source.isFile() || !source.isReadable())
        throw AttachmentFileError(AttachmentFileError::Kind::unreadable, source.fileName());
    // The bound itself is allowed: 26,214,400 bytes pass, one more is refused.
    if (source.size() > maxAttachmentBytes)
        throw AttachmentFileError(AttachmentFileError::Kind::tooLarge, source.fileName());
    return source;
}

// Copies `from` to the new file `to` piece by piece. The reason of a failure, or none.
std::optional<AttachmentFileError> copyAttachmentFile(const QFileInfo &from, const QString &to,
                                                      const std::function<bool(qint64)> &pieceCopied)
{
    const QString name = from.fileName();
    QFile source(from.canonicalFilePath());
    if (!source.open(QIODevice::ReadOnly))
        return AttachmentFileError(AttachmentFileError::Kind::unreadable, name, source.errorString());
    QFile target(to);
    // NewOnly makes the open fail when the name is already taken, so an existing stored file is
    // never overwritten.
    if (!target.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered))
        return AttachmentFileError(AttachmentFileError::Kind::copyFailed, name, target.errorString());
    QByteArray piece(attachmentPieceBytes, Qt::Uninitialized);
    qint64 total = 0;
    for (;;) {
        const qint64 read = source.read(piece.data(), attachmentPieceBytes);
        if (read < 0)
            return AttachmentFileError(AttachmentFileError::Kind::copyFailed, name, source.errorString());
        if (read == 0)
            break;
        // A file that grew after it was checked is held to the same bound.
        total += read;
        // Checked before the write, so the piece that crosses the limit never reaches the target:
        // 25 full pieces fit exactly, and a 26th read of even one byte fails.
        if (total > maxAttachmentBytes)
            return AttachmentFileError(AttachmentFileError::Kind::tooLarge, name);
        // write() may take fewer bytes than offered, so the rest is offered again from where it
        // stopped. A result of 0 counts as a failure, since the loop would otherwise never end.
        for (qint64 written = 0; written < read;) {
            const qint64 n = target.write(piece.constData() + written, read - written);
            if (n <= 0)
                return AttachmentFileError(AttachmentFileError::Kind::copyFailed, name, target.errorString());
            written += n;
        }
        // A cancelled copy returns none, just as a complete one does; the caller tells them apart
        // by asking the flag again.
        if (!pieceCopied(read))
            return std::nullopt;
    }
    if (!target.flush())
        return AttachmentFileError(AttachmentFileError::Kind::copyFailed, name, target.errorString());
    // Closing can fail too, so the error state is read after it.
    target.close();
    if (target.error() != QFileDevice::NoError)
        return AttachmentFileError(AttachmentFileError::Kind::copyFailed, name, target.errorString());
    return std::nullopt;
}

} // namespace

void checkAttachmentSources(const QStringList &filePaths)
{
    for (const QString &path : filePaths)
        checkedAttachmentSource(path);
}

QList<AttachmentRecord> copyIntoAttachments(const QString &attachmentsDirectory, const QStringList &filePaths,
                                            const AttachmentCopyProgress &progress, const std::atomic<bool> *cancelled)
{
    const AttachmentFolder folder(attachmentsDirectory);
    QList<AttachmentRecord> added;
    QList<QFileInfo> sources;
    qint64 total = 0;
    // Every source is checked before the first byte is copied, so a bad last file leaves nothing
    // to undo, and the total is final before progress is first reported.
    for (const QString &path : filePaths) {
        sources.append(checkedAttachmentSource(path));
        total += sources.last().size();
    }
    const auto isCancelled = [cancelled] { return cancelled && cancelled->load(); };
    qint64 copied = 0;
    for (const QFileInfo &source : std::as_const(sources)) {
        const QString destination = folder.newDestination(pathExtension(source.filePath()), false);
        std::optional<AttachmentFileError> failure;
        if (!folder.ensureExists()) {
            failure = AttachmentFileError(AttachmentFileError::Kind::copyFailed, source.fileName());
        } else {
            // The count runs on across files: with files of 3 MB and 2 MB, the first piece of the
            // second reports 4 of 5 MB. An empty file makes no call.
            failure = copyAttachmentFile(source, destination, [&](qint64 bytes) {
                copied += bytes;
                if (progress)
                    progress(copied, total);
                return !isCancelled();
            });
        }
        AttachmentRecord record;
        record.displayName = source.fileName();
        record.storedPath = destination;
        record.byteCount = source.size();
        // The flag is asked here as well because an empty file never reaches the callback, and
        // because a cancel may come after the last piece.
        if (failure || isCancelled()) {
            // The failed copy may be half written: it goes with the others.
            if (QFileInfo::exists(destination))
                added.append(record);
            removeAttachmentCopies(added);
            // A failure wins over a cancel that came at the same time.
            if (failure)
                throw *failure;
            return {};
        }
        added.append(record);
    }
    return added;
}

// Deletes through storedPath as written, without the resolving that AttachmentFolder does, so pass
// only records that copyIntoAttachments made. A file that cannot be removed does not stop the
// rest.
void removeAttachmentCopies(const QList<AttachmentRecord> &copies)
{
    for (const AttachmentRecord &copy : copies)
        QFile::remove(copy.storedPath);
}

} // namespace kestrelay
