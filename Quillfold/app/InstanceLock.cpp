#include "app/InstanceLock.h"

#include "foundation/LocalizedFormat.h"
#include "foundation/Logging.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>

using namespace Qt::StringLiterals;

namespace kestrelay {

QString DataFolderInUseError::description() const
{
    return uiFormat(QT_TRANSLATE_NOOP("Kestrelay", "Kestrelay är redan igång med datamappen %@."), {m_folder});
}

namespace {

// QLockFile holds "<lock>.rmlock" for the moment it removes a stale lock; a process killed in that
// moment leaves it behind, and a later start that finds no lock never looks at it. With the lock
// ours, QLockFile's own test tells whether its holder is gone; one held by a running process (in
// the middle of that moment itself) stays.
void removeLeftoverRemovalLock(const QString &lockPath)
{
    const QString path = lockPath + u".rmlock"_s;
    if (!QFileInfo::exists(path))
        return;
    QLockFile leftover(path);
    if (leftover.tryLock(0))
        leftover.unlock();
}

} // namespace

InstanceLock::InstanceLock(const QString &dataFolder, int waitMilliseconds)
{
    // Without a folder there is nothing to guard, and a relative lock file would land wherever
    // the process was started.
    if (dataFolder.isEmpty())
        return;
    QDir().mkpath(dataFolder);
    auto file = std::make_unique<QLockFile>(QDir(dataFolder).filePath(QString::fromLatin1(fileName)));
    // The lock is held for hours: only a holder that is no longer running makes it stale, never
    // its age.
    file->setStaleLockTime(0);
    if (file->tryLock(waitMilliseconds)) {
        removeLeftoverRemovalLock(file->fileName());
        m_file = std::move(file);
        return;
    }
    if (file->error() == QLockFile::LockFailedError)
        throw DataFolderInUseError(QDir(dataFolder).absolutePath());
    qCWarning(persistenceLogger()) << "Could not lock the data folder, error" << int(file->error());
}

InstanceLock::~InstanceLock() = default;

bool InstanceLock::isHeld() const
{
    return m_file && m_file->isLocked();
}

} // namespace kestrelay
