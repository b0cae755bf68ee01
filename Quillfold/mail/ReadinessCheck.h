#pragma once

#include "platform/AccessibilityApi.h"

#include <QString>

// The two looks at the mail client that tell whether the next message can be handed over after a
// failure: its windows (no sheet, no dialog, nothing modal) and its visible outgoing messages.

namespace kestrelay {

// Counts the visible outgoing messages; "0" when no compose window is left. Limited to 5 seconds.
QString readinessScript();

// True when none of the application's windows shows a sheet, reports itself modal or is a
// dialog. Any read that fails (or times out after 2 seconds) counts as blocking. Blocks the
// calling thread while the application answers: run it off the GUI thread.
bool mailWindowsAllowHandoff(AccessibilityApi &accessibility, qint64 processIdentifier);

} // namespace kestrelay
