#pragma once

#include "store/CampaignStoredState.h"

#include <optional>

// The states the crash test's child process saves, one per number. Each is large enough that a
// write takes a while, so that kills land inside writes; the number can be read back from the
// state, and the state rebuilt from the number, to compare a loaded file exactly.

namespace kestrelay::test {

CampaignStoredState crashTestState(qint64 number);
std::optional<qint64> crashTestStateNumber(const CampaignStoredState &state);

// The run of the crash test's outcome journal: one campaign of crashTestRunRecipients pending
// recipients, each known by its number.
constexpr int crashTestRunRecipients = 400;
CampaignStoredState crashTestRunState();
QUuid crashTestRunCampaignID();
QUuid crashTestRecipientID(int number);

} // namespace kestrelay::test
