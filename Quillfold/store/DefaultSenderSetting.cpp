/*
 * Reads the default sender address from the settings, turning a missing value into an empty
 * string.
 */
#include "store/DefaultSenderSetting.h"

#include "foundation/SettingsStore.h"
#include "foundation/TextRules.h"

namespace kestrelay {

QString storedDefaultSenderAddress(const SettingsStore &defaults)
{
    return trimmed(defaults.string(QString::fromUtf16(DefaultSenderSetting::key)).value_or(QString()));
}

} // namespace kestrelay
