#pragma once

#include "foundation/Error.h"

#include <QString>

#include <memory>

class QLockFile;

// One running Kestrelay per data folder. Two processes over one store would each write their own
// state over the other's, and two send runs could mail the same recipients. The lock is a file in
// the data folder (QLockFile) held for the life of the process; a holder that crashed leaves a
// stale file, which the next start removes once it sees that the process has gone.

namespace kestrelay {

// Another running Kestrelay holds the data folder.
class DataFolderInUseError : public Error
{
public:
    explicit DataFolderInUseError(QString folder)
        : m_folder(std::move(folder))
    {}

    const QString &folder() const { return m_folder; }
    QString description() const override;
    const char *what() const noexcept override { return "another Kestrelay instance holds the data folder"; }

private:
    QString m_folder;
};

class InstanceLock
{
public:
    static constexpr char fileName[] = ".kestrelay.lock";

    // Makes the folder when missing and takes its lock, waiting up to `waitMilliseconds` for a
    // holder that is still quitting (a relaunch right after quitting). Throws DataFolderInUseError
    // when another instance still holds it. When the lock cannot be taken for any other reason
    // (the folder cannot be made or written), the process goes on without it: the store cannot
    // write there either and reports the folder to the user itself.
    InstanceLock(const QString &dataFolder, int waitMilliseconds);
    ~InstanceLock();
    InstanceLock(const InstanceLock &) = delete;
    InstanceLock &operator=(const InstanceLock &) = delete;

    bool isHeld() const;

private:
    std::unique_ptr<QLockFile> m_file;
};

} // namespace kestrelay
