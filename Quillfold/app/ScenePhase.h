#pragma once

// Where a window stands: in front and taking input, shown but not in front, or out of sight
// (minimised or hidden).
namespace kestrelay {

enum class ScenePhase { active, inactive, background };

} // namespace kestrelay
