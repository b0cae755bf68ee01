#include "app/ApplicationIcon.h"

#include "app/ApplicationIdentity.h"

#include <QDir>

using namespace Qt::StringLiterals;

namespace kestrelay {

QIcon applicationIcon()
{
    // The embedded folders are laid out as the icon theme's are, one per size.
    const QDir theme(u":/icons/hicolor"_s);
    const QString fileName = QString::fromLatin1(applicationId) + u".png"_s;
    QIcon icon;
    for (const QString &size : theme.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        icon.addFile(theme.filePath(size + u"/apps/"_s + fileName));
    return icon;
}

} // namespace kestrelay
