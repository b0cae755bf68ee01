#pragma once

#include "platform/FileIdentity.h"
#include "store/PersistenceError.h"

#include <QByteArray>
#include <QList>

#include <optional>

// Writes one snapshot of the store durably. Called on the store's writer thread only, one
// snapshot at a time, in the order the snapshots were taken. Every write of the data file goes
// through it, a restore's included. The store's own writer is StoreFileWriter; tests put their own
// in front of it.

namespace kestrelay {

struct CampaignStoredState;
struct OutcomeJournalEntry;

class StateWriter
{
public:
    virtual ~StateWriter() = default;
    [[nodiscard]] virtual std::optional<PersistenceError> write(const CampaignStoredState &state) = 0;
    // Replaces the data file atomically with a document already encoded (a restore's), without
    // the automatic backup write() may take: the caller has protected the file it replaces.
    [[nodiscard]] virtual std::optional<PersistenceError> replaceWithDocument(const QByteArray &bytes) = 0;
    // Gets ready to write `state` and states close to it quickly (the store's own writer encodes
    // it and keeps the bytes), writing nothing. For the moment after loading.
    virtual void prepare(const CampaignStoredState &) {}
    // The data file with this identity was read and decoded at start-up: as long as it stays as it
    // is, the store's own writer backs it up without reading it as a document again.
    virtual void noteDataFileRead(const FileIdentity &) {}

    // Whether this writer keeps the recipients' outcomes of a send run in a journal beside the
    // data file (see OutcomeJournal), through appendOutcomes(); without one the store writes the
    // whole state for them, as for any save. Asked once, before the writer thread starts.
    virtual bool keepsOutcomeJournal() const { return false; }
    // Appends the outcomes to the journal and makes them durable. Only called when
    // keepsOutcomeJournal() says so; a write() afterwards holds them and ends the journal.
    [[nodiscard]] virtual std::optional<PersistenceError> appendOutcomes(const QList<OutcomeJournalEntry> &)
    {
        return std::nullopt;
    }
};

} // namespace kestrelay
