#pragma once

#include <QColor>

class QPalette;

// The few colours that carry meaning in the sidebar: a campaign's status dot and the state of the
// mail connection. "Secondary" follows the palette (its placeholder text colour), so it suits light
// and dark themes; the named colours are fixed hues that read on either.

namespace kestrelay {

enum class StatusTone { secondary, purple, blue, orange, green, red };

QColor statusToneColor(StatusTone tone, const QPalette &palette);

} // namespace kestrelay
