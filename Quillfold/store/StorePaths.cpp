#include "store/StorePaths.h"

#include <QDir>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace kestrelay {

StorePaths StorePaths::inFolder(const QString &supportDirectory)
{
    // Without a folder every path stays empty, which no file operation accepts: QDir would
    // otherwise take the working directory and the data would land wherever the app was started.
    if (supportDirectory.isEmpty())
        return {};
    const QDir dir(supportDirectory);
    return {
        dir.absolutePath(),
        dir.absoluteFilePath(u"campaigns.json"_s),
        dir.absoluteFilePath(u"Attachments"_s),
        dir.absoluteFilePath(u"Backups"_s),
    };
}

QString StorePaths::defaultSupportDirectory()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

} // namespace kestrelay
