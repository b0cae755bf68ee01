#pragma once

#include <QColor>

class QPalette;

// The few colours that carry meaning in the sidebar: a campaign's status dot and the state of the
// mail connection. "Secondary" follows the palette (its placeholder text colour), so it suits light
// and dark themes; the named colours are fixed hues, darkened or lightened as far as text needs to
// reach 4.5:1 wherever secondary text is read (ReadableColours::readableText).

namespace kestrelay {

enum class StatusTone { secondary, purple, blue, orange, green, red };

QColor statusToneColor(StatusTone tone, const QPalette &palette);

} // namespace kestrelay
