#pragma once

#include "model/Campaign.h"

#include <QPointer>
#include <QUuid>

namespace kestrelay {

class CampaignStore;

// The campaign workspace's two-way access to one campaign: its screens read the whole campaign
// and write it back with one field changed. Holds the store weakly: once the store is gone, or
// the campaign is, reads give a new campaign (never stored) and writes are dropped.
// GUI thread only, like the store.
class CampaignBinding
{
public:
    // `fallback` is what reads give once the store is gone.
    CampaignBinding(CampaignStore *store, const QUuid &campaignID, Campaign fallback);

    const QUuid &campaignID() const { return m_campaignID; }
    // A copy of the stored campaign, else the fallback.
    Campaign value() const;
    // Stores `newValue` over the campaign with its id (see CampaignStore::writeBoundCampaign).
    // Every field is written: pass a value read in the same turn of the event loop, or a change
    // made meanwhile (a run's recipient statuses, the delivery log) would be written over.
    void setValue(const Campaign &newValue) const;

private:
    QPointer<CampaignStore> m_store;
    QUuid m_campaignID;
    Campaign m_fallback;
};

} // namespace kestrelay
