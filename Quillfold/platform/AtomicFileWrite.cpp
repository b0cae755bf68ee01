#include "platform/AtomicFileWrite.h"

#include <QSaveFile>

namespace kestrelay {

std::optional<QString> writeFileAtomically(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    // Up to 16 KiB stay in QSaveFile's write buffer until commit() flushes them, and Qt 6.4's
    // commit() does not look at the result of that flush: on a full disk it renames a short or
    // empty temporary file over the target and reports success. Flushing here first lets the
    // failure be seen while the target is still untouched.
    if (file.write(bytes) != bytes.size() || !file.flush() || file.error() != QFileDevice::NoError) {
        const QString error = file.errorString();
        file.cancelWriting();
        return error;
    }
    if (!file.commit())
        return file.errorString();
    return std::nullopt;
}

} // namespace kestrelay
