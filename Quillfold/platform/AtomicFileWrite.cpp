#include "platform/AtomicFileWrite.h"

#include "foundation/Localization.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

#include <sys/stat.h>

namespace kestrelay {

std::optional<QString> writeFileAtomically(const QString &path, const QByteArray &bytes)
{
    return writeFileAtomically(path, QList<QByteArray>{bytes});
}

std::optional<QString> writeFileAtomically(const QString &path, const QList<QByteArray> &pieces)
{
    // Renaming over a device, a pipe or a folder would put a plain file where it was (as root even
    // in place of /dev/full). A link is followed, as the write itself follows it.
    struct stat target;
    if (::stat(QFile::encodeName(path).constData(), &target) == 0 && !S_ISREG(target.st_mode))
        return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Det som finns på platsen är ingen vanlig fil."));
    QSaveFile file(path);
    // Unbuffered, so that every failure shows at the write that met it. Qt 6.4's commit() does not
    // look at the result of flushing a write buffer: on a full disk it would rename a short or
    // empty temporary file over the target and report success.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return file.errorString();
    // A write that meets a full disk or the file-size limit first writes what still fits and
    // returns short without an error of its own ("Unknown error"). Writing the rest then fails
    // with the system's reason ("No space left on device", "File too large"), which is the one
    // the user is told.
    for (const QByteArray &bytes : pieces) {
        qint64 written = 0;
        while (written < bytes.size()) {
            const qint64 n = file.write(bytes.constData() + written, bytes.size() - written);
            if (n <= 0 || file.error() != QFileDevice::NoError) {
                const QString error = file.errorString();
                file.cancelWriting();
                return error;
            }
            written += n;
        }
    }
    if (!file.commit())
        return file.errorString();
    return std::nullopt;
}

int removeStaleTemporaryFiles(const QString &path)
{
    const QFileInfo target(path);
    // QSaveFile's temporary file: the target's name, ".", and six letters or digits.
    const QRegularExpression temporaryName(u'^' + QRegularExpression::escape(target.fileName())
                                           + QStringLiteral("\\.[A-Za-z0-9]{6}$"));
    QDir folder = target.dir();
    int removed = 0;
    for (const QFileInfo &entry : folder.entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (entry.isSymLink() || !entry.isFile() || !temporaryName.match(entry.fileName()).hasMatch())
            continue;
        if (QFile::remove(entry.filePath()))
            ++removed;
    }
    return removed;
}

} // namespace kestrelay
