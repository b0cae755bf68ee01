#include "app/ApplicationIdentity.h"

#include <QCoreApplication>
#include <QGuiApplication>

using namespace Qt::StringLiterals;

namespace kestrelay {

void applyApplicationIdentity()
{
    // No organisation name: the data folder is then <data home>/Kestrelay, not nested deeper.
    QCoreApplication::setOrganizationName(QString());
    QCoreApplication::setOrganizationDomain(u"quarrytale.com"_s);
    QCoreApplication::setApplicationName(u"Kestrelay"_s);
    QCoreApplication::setApplicationVersion(QString::fromLatin1(applicationVersion));
    QGuiApplication::setDesktopFileName(QString::fromLatin1(applicationId));
}

} // namespace kestrelay
