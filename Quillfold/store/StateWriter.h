#pragma once

#include "store/PersistenceError.h"

#include <optional>

// Writes one snapshot of the store durably. Called on the store's writer thread only, one
// snapshot at a time, in the order the snapshots were taken. The store's own writer is
// StoreFileWriter; tests put their own in front of it.

namespace kestrelay {

struct CampaignStoredState;

class StateWriter
{
public:
    virtual ~StateWriter() = default;
    virtual std::optional<PersistenceError> write(const CampaignStoredState &state) = 0;
};

} // namespace kestrelay
