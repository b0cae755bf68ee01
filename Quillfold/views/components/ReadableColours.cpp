#include "views/components/ReadableColours.h"

#include <cmath>

namespace kestrelay::ReadableColours {

namespace {

double channelLuminance(double value)
{
    return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

double relativeLuminance(const QColor &colour)
{
    const QColor rgb = colour.toRgb();
    return 0.2126 * channelLuminance(rgb.redF()) + 0.7152 * channelLuminance(rgb.greenF())
        + 0.0722 * channelLuminance(rgb.blueF());
}

// Lightness steps small enough that the colour stops close to the first that reaches the ratio.
constexpr int lightnessSteps = 200;

} // namespace

QColor laidOver(const QColor &colour, const QColor &background)
{
    const QColor top = colour.toRgb();
    const QColor bottom = background.toRgb();
    const float alpha = top.alphaF();
    return QColor::fromRgbF(top.redF() * alpha + bottom.redF() * (1 - alpha),
                            top.greenF() * alpha + bottom.greenF() * (1 - alpha),
                            top.blueF() * alpha + bottom.blueF() * (1 - alpha));
}

double contrastRatio(const QColor &colour, const QColor &background)
{
    const double a = relativeLuminance(laidOver(colour, background));
    const double b = relativeLuminance(background);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

QColor readableOn(const QColor &colour, const QColor &background, double minimum)
{
    if (contrastRatio(colour, background) >= minimum)
        return colour;
    // Towards the end of the scale that is further from the background: black on light, white
    // on dark. Whichever end is chosen reaches at least 4.58:1 against any background, and the
    // darker end 7:1 on all but mid-grey ones.
    const bool darken = contrastRatio(Qt::black, background) >= contrastRatio(Qt::white, background);
    // The result is opaque: a translucent text would change with whatever lies beneath it.
    const QColor hsl = laidOver(colour, background).toHsl();
    const float hue = hsl.hslHueF();
    const float saturation = hsl.hslSaturationF();
    float lightness = hsl.lightnessF();
    const float step = 1.0f / lightnessSteps;
    QColor moved = colour;
    for (int i = 0; i < lightnessSteps; ++i) {
        lightness = darken ? std::max(0.0f, lightness - step) : std::min(1.0f, lightness + step);
        // In whole 8-bit channels, as the colour is drawn, so the ratio holds for the drawn one.
        moved = QColor(QColor::fromHslF(hue, saturation, lightness).rgb());
        if (contrastRatio(moved, background) >= minimum)
            return moved;
    }
    return (darken ? QColor(Qt::black) : QColor(Qt::white));
}

QColor readableText(const QColor &colour, const QPalette &palette, double minimum, QPalette::ColorGroup group)
{
    QColor tint = palette.color(group, QPalette::Highlight);
    tint.setAlphaF(float(chosenRowTint));
    QColor readable = colour;
    // Against each in turn; a later move keeps the earlier ones, as all the backgrounds lie on the
    // same side of the scale.
    for (const QPalette::ColorRole background : {QPalette::Window, QPalette::Base}) {
        readable = readableOn(readable, palette.color(group, background), minimum);
        readable = readableOn(readable, laidOver(tint, palette.color(group, background)), minimum);
    }
    return readable;
}

QPalette readablePalette(QPalette palette, double minimum)
{
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        // Selected text keeps its colour (white on an accent, usually); the accent darkens. First,
        // as a chosen row's tint is made from it.
        palette.setColor(group, QPalette::Highlight,
                         fillUnder(palette.color(group, QPalette::Highlight),
                                   palette.color(group, QPalette::HighlightedText), minimum));
        const auto fit = [&](QPalette::ColorRole text, QPalette::ColorRole background) {
            palette.setColor(group, text,
                             readableOn(palette.color(group, text), palette.color(group, background), minimum));
        };
        // Texts drawn both on the window and in views, plain or on a chosen row.
        for (const QPalette::ColorRole text : {QPalette::PlaceholderText, QPalette::Link, QPalette::LinkVisited})
            palette.setColor(group, text, readableText(palette.color(group, text), palette, minimum, group));
        fit(QPalette::WindowText, QPalette::Window);
        fit(QPalette::Text, QPalette::Base);
        fit(QPalette::ButtonText, QPalette::Button);
        fit(QPalette::ToolTipText, QPalette::ToolTipBase);
    }
    return palette;
}

} // namespace kestrelay::ReadableColours
