/*
 * Launches a detached copy of the running executable with the same arguments, minus argument 0.
 */
#include "app/Relauncher.h"

#include <QCoreApplication>
#include <QProcess>

namespace kestrelay::Relauncher {

bool startNewInstance()
{
    return QProcess::startDetached(QCoreApplication::applicationFilePath(), QCoreApplication::arguments().mid(1));
}

} // namespace kestrelay::Relauncher
