#pragma once

#include "foundation/Timestamp.h"
#include "model/SenderLocalizedClosing.h"

#include <QHash>
#include <QList>
#include <QUuid>

// What the send step's figures were worked out from: the campaign as last saved, every closing of
// every sender in every language, and the last save of every campaign in the store (the figures
// of the last 24 hours read them all). Figures are current while the revision they were made for
// equals the present one; any closing or any campaign saved since makes them stale.

namespace kestrelay {

struct Campaign;

struct SendPreparationRevision
{
    QUuid campaignID;
    Timestamp updatedAt;
    // In stored order, compared element by element.
    QList<SenderLocalizedClosing> closings;
    QHash<QUuid, Timestamp> campaignRevisions;

    static SendPreparationRevision of(const Campaign &campaign, const QList<SenderLocalizedClosing> &closings,
                                      const QList<Campaign> &campaigns);

    bool operator==(const SendPreparationRevision &) const = default;
};

} // namespace kestrelay
