/*
 * Reads the default sender address from the settings, trimmed; a missing value gives an empty
 * string.
 */
#include "views/settings/DefaultSenderSetting.h"

#include "model/TextRules.h"
#include "platform/SettingsStore.h"

namespace kestrelay {

QString storedDefaultSenderAddress(const SettingsStore &defaults)
{
    return trimmed(defaults.string(QString::fromUtf16(DefaultSenderSetting::key)).value_or(QString()));
}

} // namespace kestrelay
