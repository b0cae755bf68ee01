#pragma once

#include <QString>

// Why one write of the store's data, or one reading of a stored document, failed. The
// description is what the user sees inside a persistence issue; `detail` is the system's own
// explanation (a file error text or the decoder's key path), which may quote user data and so is
// logged only as a private value.

namespace kestrelay {

struct PersistenceError
{
    enum class Kind {
        encoding,         // the state holds a value the format cannot hold
        folderNotCreated, // the support or backups folder
        fileNotReadable,  // the current data file, before a backup
        fileNotDecodable, // the current data file does not read as a stored document
        backupNotWritten,
        fileNotWritten,
    };

    Kind kind;
    QString detail;

    QString description() const;
    bool operator==(const PersistenceError &) const = default;
};

// The kind's case name, for logs, which never show the detail in clear.
const char *toString(PersistenceError::Kind kind);

} // namespace kestrelay
