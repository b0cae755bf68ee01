#pragma once

#include "store/AutomaticBackups.h"
#include "store/StateWriter.h"
#include "store/StorePaths.h"

#include <QByteArray>

// Writes the stored document to "campaigns.json": encode, make sure the support folder exists,
// take the automatic backup when one is due, then replace the file atomically (a temporary file
// renamed over it), so that the file on disk is always a whole old or a whole new document.

namespace kestrelay {

class StoreFileWriter : public StateWriter
{
public:
    StoreFileWriter(StorePaths paths, const Clock &clock);
    [[nodiscard]] std::optional<PersistenceError> write(const CampaignStoredState &state) override;
    // The support folder must exist.
    [[nodiscard]] std::optional<PersistenceError> replaceWithDocument(const QByteArray &bytes) override;

private:
    StorePaths m_paths;
    AutomaticBackups m_backups;
};

} // namespace kestrelay
