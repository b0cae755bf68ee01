#include "views/components/StatusTone.h"

#include "views/components/ReadableColours.h"

#include <QPalette>

namespace kestrelay {

namespace {

QColor toneHue(StatusTone tone, const QPalette &palette)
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

} // namespace

QColor statusToneColor(StatusTone tone, const QPalette &palette)
{
    // The hues are bright (a green on white reads at 2:1): each is moved just far enough to be
    // read as text wherever secondary text is, on the window, the cards and views drawn on it and
    // a chosen row.
    return ReadableColours::readableText(toneHue(tone, palette), palette);
}

} // namespace kestrelay
