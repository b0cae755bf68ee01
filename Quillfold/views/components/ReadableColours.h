#pragma once

#include <QColor>
#include <QPalette>

// Contrast between a text and its background as WCAG 2 defines it, and colours moved just far
// enough to reach it. Every text of the screens is drawn from the palette or from a status tone;
// the application's palette is made readable once at start, and tones are read against the
// palette they are drawn on, so each pair reaches the ratio on light and dark desktops alike.

namespace kestrelay {

namespace ReadableColours {

// The ratio normal text needs (WCAG AA), and what increased contrast asks for (AAA).
inline constexpr double normalMinimum = 4.5;
inline constexpr double increasedMinimum = 7.0;

// How strongly the accent colour marks a chosen row of a list (laid over the list's background):
// light enough that the row's texts, secondary ones too, read on it as on the window.
inline constexpr double chosenRowTint = 0.18;

// From 1 (the same) to 21 (black on white); a translucent `colour` counts as laid over the
// (opaque) `background`.
double contrastRatio(const QColor &colour, const QColor &background);
// `colour` with its lightness moved away from `background` until the pair reaches `minimum`
// (towards black on a light background, towards white on a dark one), hue and saturation kept;
// `colour` itself when it already does.
QColor readableOn(const QColor &colour, const QColor &background, double minimum = normalMinimum);
// What shows of a translucent `colour` laid over the opaque `background`.
QColor laidOver(const QColor &colour, const QColor &background);
// A fill for text in `text`: `fill` moved away from the text until the pair reaches `minimum`.
inline QColor fillUnder(const QColor &fill, const QColor &text, double minimum = normalMinimum)
{
    return readableOn(fill, text, minimum);
}

// A coloured text (a status tone, the accent) moved as far as it needs to read wherever the
// palette's secondary text does: on the window, in views, and on a chosen row's tint of the accent
// over either. The palette's own groups are not changed.
QColor readableText(const QColor &colour, const QPalette &palette, double minimum = normalMinimum,
                    QPalette::ColorGroup group = QPalette::Active);

// The palette with each text role readable on the backgrounds it is drawn on (window and
// view text, secondary text, links, button text, selected text on its highlight, tool tips) in
// the active and inactive groups. Secondary text (the placeholder colour) and links are read on a
// chosen row's tint of the accent too. The disabled group is left as the style made it: a disabled
// control must look disabled, and is exempt from the ratio.
QPalette readablePalette(QPalette palette, double minimum = normalMinimum);

} // namespace ReadableColours

} // namespace kestrelay
