#pragma once

// The stored settings that decide what the main window shows first: the accepted terms of use and
// how far the setup assistant got. The root view reads them; the settings window and the
// assistant write them. Widget-free.

namespace kestrelay {

class SettingsStore;

namespace SetupSettings {

// Text: the version of the terms the user accepted; empty until then.
inline constexpr char16_t termsAcceptedVersionKey[] = u"kestrelay.terms.acceptedVersion";
// Double: when the terms were accepted, in seconds since 1970; written, never read.
inline constexpr char16_t termsAcceptedAtKey[] = u"kestrelay.terms.acceptedAt";
// The terms count as accepted only while the stored version is this one.
inline constexpr char16_t currentTermsVersion[] = u"1.4";

// Bools, false by default: the assistant was finished, postponed, or asked for again.
inline constexpr char16_t completedKey[] = u"kestrelay.setup.completed";
inline constexpr char16_t deferredKey[] = u"kestrelay.setup.deferred";
inline constexpr char16_t requestedKey[] = u"kestrelay.setup.requested";
// Int, 0 by default: the assistant's current step.
inline constexpr char16_t stepKey[] = u"kestrelay.setup.step";

// The stored version equals the current one; any other text, older or newer, does not count.
bool termsAccepted(const SettingsStore &settings);

// "Fortsätt inställningen": a completed setup starts again from its first step; an unfinished one
// goes on where it was. Either way the main window is asked to show the assistant.
void requestSetupAgain(SettingsStore &settings);

} // namespace SetupSettings
} // namespace kestrelay
