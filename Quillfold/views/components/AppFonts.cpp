/*
 * Derives the fixed text styles from the application's font as it is at the call, replacing only
 * pixel size and weight; subheadlineOf() scales a given font instead.
 */
#include "views/components/AppFonts.h"

#include <QApplication>

namespace kestrelay::AppFonts {

namespace {

QFont sized(int pixels, QFont::Weight weight)
{
    QFont font = QApplication::font();
    font.setPixelSize(pixels);
    font.setWeight(weight);
    return font;
}

} // namespace

QFont body(QFont::Weight weight)
{
    return sized(13, weight);
}

QFont subheadline(QFont::Weight weight)
{
    return sized(11, weight);
}

QFont title2(QFont::Weight weight)
{
    return sized(17, weight);
}

QFont subheadlineOf(const QFont &base)
{
    // pixelSize() is -1 for a font sized in points. A 13 px base gives 11 px (11.05 rounded), a 10
    // pt base 8.5 pt.
    QFont font = base;
    // The app's own fonts are sized in pixels, the desktop's in points.
    if (base.pixelSize() > 0)
        font.setPixelSize(qRound(base.pixelSize() * 0.85));
    else
        font.setPointSizeF(base.pointSizeF() * 0.85);
    return font;
}

QFont title3(QFont::Weight weight)
{
    return sized(15, weight);
}

} // namespace kestrelay::AppFonts
