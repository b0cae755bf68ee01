/*
 * Reads and writes the setup keys in the store passed in, keeping no state here.
 */
#include "app/SetupSettings.h"

#include "foundation/SettingsStore.h"

namespace kestrelay::SetupSettings {

// A version never stored reads as empty text, which differs from "1.4", so the terms count as not
// accepted.
bool termsAccepted(const SettingsStore &settings)
{
    return settings.string(QString::fromUtf16(termsAcceptedVersionKey)).value_or(QString())
        == QString::fromUtf16(currentTermsVersion);
}

void requestSetupAgain(SettingsStore &settings)
{
    if (settings.boolean(QString::fromUtf16(completedKey)))
        settings.setValue(QString::fromUtf16(stepKey), 0);
    settings.setValue(QString::fromUtf16(requestedKey), true);
}

} // namespace kestrelay::SetupSettings
