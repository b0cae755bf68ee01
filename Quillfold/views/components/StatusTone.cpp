#include "views/components/StatusTone.h"

#include <QPalette>

namespace kestrelay {

QColor statusToneColor(StatusTone tone, const QPalette &palette)
{
    switch (tone) {
    case StatusTone::secondary:
        return palette.color(QPalette::PlaceholderText);
    case StatusTone::purple:
        return QColor(0xAF, 0x52, 0xDE);
    case StatusTone::blue:
        return QColor(0x00, 0x7A, 0xFF);
    case StatusTone::orange:
        return QColor(0xFF, 0x95, 0x00);
    case StatusTone::green:
        return QColor(0x28, 0xCD, 0x41);
    case StatusTone::red:
        return QColor(0xFF, 0x3B, 0x30);
    }
    return palette.color(QPalette::PlaceholderText);
}

} // namespace kestrelay
