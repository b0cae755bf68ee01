#pragma once

#include "store/CampaignStoredState.h"

#include <optional>

// The states the crash test's child process saves, one per number. Each is large enough that a
// write takes a while, so that kills land inside writes; the number can be read back from the
// state, and the state rebuilt from the number, to compare a loaded file exactly.

namespace kestrelay::test {

CampaignStoredState crashTestState(qint64 number);
std::optional<qint64> crashTestStateNumber(const CampaignStoredState &state);

} // namespace kestrelay::test
