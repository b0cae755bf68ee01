#pragma once

#include "foundation/Timestamp.h"
#include "platform/FileIdentity.h"
#include "store/CampaignStoredState.h"
#include "store/PersistenceError.h"
#include "store/StorePaths.h"

#include <QByteArray>

#include <optional>

// Reading the data file and keeping a copy of one that cannot be read. Stateless, so that the
// writer thread can run them with nothing of the store but its paths and a time.

namespace kestrelay {

namespace DataFile {

// A stored document as read from disk: its exact bytes and what they decode to, or why the file
// could not be read (and then nothing else). `identity` is the file's as it was read, when nothing
// changed it meanwhile.
struct ReadOutcome
{
    std::optional<PersistenceError> error;
    CampaignStoredState state;
    QByteArray bytes;
    std::optional<FileIdentity> identity;
};

// Reads the file at `path` whole and decodes it strictly. Any record that does not decode makes
// the whole file unreadable.
[[nodiscard]] ReadOutcome read(const QString &path);

// Copies the data file into the backups folder as "campaigns-unreadable-<time>.json", leaving the
// file itself alone. A failure (no folder, a copy of that name exists) is logged.
void preserveUnreadable(const StorePaths &paths, Timestamp time);

} // namespace DataFile

} // namespace kestrelay
