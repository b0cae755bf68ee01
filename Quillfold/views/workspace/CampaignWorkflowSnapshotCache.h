#pragma once

#include "model/Campaign.h"
#include "views/workspace/CampaignWorkflowInput.h"

#include <optional>

// The workspace's last computed workflow snapshot. Computing one converts every variant's RTF
// body to text, so it is done only when the workspace is shown, when the campaign's workflow
// input changes, and at the start of each guarded step move; never on a redraw. Nothing clears
// it while the workspace lives. GUI thread only, like the campaign it reads.

namespace kestrelay {

class CampaignWorkflowSnapshotCache
{
public:
    // Absent until the first computation.
    const std::optional<CampaignWorkflowSnapshot> &snapshot() const { return m_snapshot; }
    // The cached snapshot, else one computed now and not kept.
    CampaignWorkflowSnapshot snapshotOr(const Campaign &campaign) const;

    // Computes and keeps the snapshot whatever it held (the workspace shown, a guarded move).
    const CampaignWorkflowSnapshot &rebuild(const Campaign &campaign);
    // Computes and keeps the snapshot only when the campaign's workflow input differs from the one
    // last seen (or none was seen yet). Returns whether it computed.
    bool update(const Campaign &campaign);

private:
    void store(const Campaign &campaign, CampaignWorkflowInput input);

    std::optional<CampaignWorkflowInput> m_input;
    std::optional<CampaignWorkflowSnapshot> m_snapshot;
};

} // namespace kestrelay
