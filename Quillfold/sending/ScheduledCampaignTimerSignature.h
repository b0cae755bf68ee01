#pragma once

#include "foundation/Timestamp.h"

#include <QUuid>

namespace kestrelay {

// What the schedule timer is armed for: one campaign's pending schedule at its time. A new
// schedule of the same campaign has a new id, so rescheduling to the same time still differs.
struct ScheduledCampaignTimerSignature
{
    QUuid campaignID;
    QUuid scheduleID;
    Timestamp scheduledAt;

    bool operator==(const ScheduledCampaignTimerSignature &) const = default;
};

} // namespace kestrelay
