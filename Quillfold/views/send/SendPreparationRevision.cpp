/*
 * Builds the value by which two states of the store are compared. The hash is filled by campaign
 * id, so for distinct ids the order of `campaigns` does not affect equality, while that of
 * `closings` does.
 */
#include "views/send/SendPreparationRevision.h"

#include "model/Campaign.h"

namespace kestrelay {

SendPreparationRevision SendPreparationRevision::of(const Campaign &campaign,
                                                    const QList<SenderLocalizedClosing> &closings,
                                                    const QList<Campaign> &campaigns)
{
    SendPreparationRevision revision{campaign.id, campaign.updatedAt, closings, {}};
    revision.campaignRevisions.reserve(campaigns.size());
    for (const Campaign &stored : campaigns)
        revision.campaignRevisions.insert(stored.id, stored.updatedAt);
    return revision;
}

} // namespace kestrelay
