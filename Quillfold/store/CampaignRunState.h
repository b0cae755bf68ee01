#pragma once

#include "model/CampaignStatus.h"

class QString;

namespace kestrelay {

struct Campaign;
struct CampaignSchedule;

// The status after a change that concerns test mails (one recorded, a schedule cancelled): a
// draft while test mails are required (an absent setting counts as required) and some active
// sender has none, else ready.
CampaignStatus statusByTestRule(const Campaign &campaign);

// Mutations for CampaignStore::updateCampaign.

// Holds the start: the schedule as given, status scheduled, step send.
void applySchedule(Campaign &campaign, const CampaignSchedule &schedule);
// Puts back a schedule that was taken for a start that then failed: the same schedule (id, time,
// fingerprint and locked closings unchanged) flagged with `message`, status scheduled, step send.
void applyScheduleNeedsAttention(Campaign &campaign, const CampaignSchedule &schedule, const QString &message);

} // namespace kestrelay
