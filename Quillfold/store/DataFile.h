#pragma once

#include "model/Timestamp.h"
#include "store/PersistenceError.h"
#include "store/StorePaths.h"

#include <QByteArray>

#include <optional>

// Reading the data file and keeping a copy of one that cannot be read. Stateless, so that the
// writer thread can run them with nothing of the store but its paths and a time.

namespace kestrelay {

struct CampaignStoredState;

namespace DataFile {

// Reads the file at `path` whole and decodes it strictly into `state`; the bytes read go to
// `bytes` when given. Any record that does not decode makes the whole file unreadable.
std::optional<PersistenceError> read(const QString &path, CampaignStoredState &state, QByteArray *bytes = nullptr);

// Copies the data file into the backups folder as "campaigns-unreadable-<time>.json", leaving the
// file itself alone. A failure (no folder, a copy of that name exists) is logged.
void preserveUnreadable(const StorePaths &paths, Timestamp time);

} // namespace DataFile

} // namespace kestrelay
