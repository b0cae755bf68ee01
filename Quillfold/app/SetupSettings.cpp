#include "app/SetupSettings.h"

#include "foundation/SettingsStore.h"

namespace kestrelay::SetupSettings {

void requestSetupAgain(SettingsStore &settings)
{
    if (settings.boolean(QString::fromUtf16(completedKey)))
        settings.setValue(QString::fromUtf16(stepKey), 0);
    settings.setValue(QString::fromUtf16(requestedKey), true);
}

} // namespace kestrelay::SetupSettings
