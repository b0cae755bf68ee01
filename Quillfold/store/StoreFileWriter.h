#pragma once

#include "store/AutomaticBackups.h"
#include "store/StateWriter.h"
#include "store/StorePaths.h"
#include "store/StoredDocumentEncoder.h"

#include <QByteArray>

// Writes the stored document to "campaigns.json": encode, make sure the support folder exists,
// take the automatic backup when one is due, then replace the file atomically (a temporary file
// renamed over it), so that the file on disk is always a whole old or a whole new document. The
// encoder keeps each record's bytes from one write to the next, so a write after a few changes
// encodes only those. The file it wrote last decodes by its making, so the next automatic backup
// copies its bytes as they are (see AutomaticBackups).
//
// A send run's outcomes go into the outcome journal beside the data file (see OutcomeJournal);
// every write of the data file, a restore's included, holds what the journal held and removes it.

namespace kestrelay {

class StoreFileWriter : public StateWriter
{
public:
    StoreFileWriter(StorePaths paths, const Clock &clock);
    [[nodiscard]] std::optional<PersistenceError> write(const CampaignStoredState &state) override;
    // The support folder must exist.
    [[nodiscard]] std::optional<PersistenceError> replaceWithDocument(const QByteArray &bytes) override;
    void prepare(const CampaignStoredState &state) override;
    void noteDataFileRead(const FileIdentity &identity) override;
    bool keepsOutcomeJournal() const override { return true; }
    [[nodiscard]] std::optional<PersistenceError> appendOutcomes(const QList<OutcomeJournalEntry> &entries) override;
    // What the last encoding encoded and took from the kept bytes.
    StoredDocumentEncoder::Counts lastEncodingCounts() const { return m_encoder.lastCounts(); }

private:
    StorePaths m_paths;
    AutomaticBackups m_backups;
    StoredDocumentEncoder m_encoder;
};

} // namespace kestrelay
