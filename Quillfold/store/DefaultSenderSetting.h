#pragma once

#include <QString>

// The user's default sender address, as the sender settings keep it. The store reads it to give
// the campaigns it makes itself a sender. Widget-free, so that the core can read it.

namespace kestrelay {

class SettingsStore;

namespace DefaultSenderSetting {

inline constexpr char16_t key[] = u"kestrelay.defaultSenderAddress";

} // namespace DefaultSenderSetting

// The stored address trimmed of white space and line breaks; empty when the key is missing or
// holds no text. Never fails.
QString storedDefaultSenderAddress(const SettingsStore &defaults);

} // namespace kestrelay
