#pragma once

#include "foundation/Error.h"
#include "store/PersistenceError.h"

#include <QString>

#include <optional>

namespace kestrelay {

// Why a backup could not be restored or exported. The settings screens show the description, in
// the interface language.
class CampaignBackupError : public Error
{
public:
    enum class Kind {
        noSavedData,
        invalidBackup,
        noAutomaticBackup,
        saveFailed,
        // An export into the data folder (or over a folder holding it) would copy the data into
        // itself or delete it.
        destinationInsideDataFolder,
    };

    explicit CampaignBackupError(Kind kind)
        : m_kind(kind)
    {}

    Kind kind() const { return m_kind; }
    QString description() const override;
    const char *what() const noexcept override;

private:
    Kind m_kind;
};

// A file operation of a restore or an export failed. Names the file by its last path component and
// adds the file system's own explanation, which the screens show as they get it.
class BackupFileError : public Error
{
public:
    enum class Kind { notReadable, folderNotCreated, notCopied, notWritten, notMoved, dataFile, tooLarge };

    BackupFileError(Kind kind, const QString &path, QString systemMessage = {});
    // The data file or the backup before a restore failed as a save would: described the same way.
    explicit BackupFileError(PersistenceError error);

    Kind kind() const { return m_kind; }
    const std::optional<PersistenceError> &persistenceError() const { return m_persistenceError; }
    QString description() const override;
    // Names neither the file nor the message, which may be private.
    const char *what() const noexcept override;

private:
    Kind m_kind;
    QString m_fileName;
    QString m_systemMessage;
    std::optional<PersistenceError> m_persistenceError;
};

} // namespace kestrelay
