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

// What the eye sees of a translucent text: the text laid over its background.
QColor flattened(const QColor &colour, const QColor &background)
{
    const QColor top = colour.toRgb();
    const QColor bottom = background.toRgb();
    const float alpha = top.alphaF();
    return QColor::fromRgbF(top.redF() * alpha + bottom.redF() * (1 - alpha),
                            top.greenF() * alpha + bottom.greenF() * (1 - alpha),
                            top.blueF() * alpha + bottom.blueF() * (1 - alpha));
}

// Lightness steps small enough that the colour stops close to the first that reaches the ratio.
constexpr int lightnessSteps = 200;

} // namespace

double contrastRatio(const QColor &colour, const QColor &background)
{
    const double a = relativeLuminance(flattened(colour, background));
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
    const QColor hsl = flattened(colour, background).toHsl();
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

QPalette readablePalette(QPalette palette, double minimum)
{
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        const auto fit = [&](QPalette::ColorRole text, QPalette::ColorRole background) {
            palette.setColor(group, text,
                             readableOn(palette.color(group, text), palette.color(group, background), minimum));
        };
        // Texts drawn both on the window and in views: read against each in turn; the second
        // move keeps the first, as both backgrounds lie on the same side of the scale.
        for (const QPalette::ColorRole text : {QPalette::PlaceholderText, QPalette::Link, QPalette::LinkVisited}) {
            fit(text, QPalette::Window);
            fit(text, QPalette::Base);
        }
        fit(QPalette::WindowText, QPalette::Window);
        fit(QPalette::Text, QPalette::Base);
        fit(QPalette::ButtonText, QPalette::Button);
        fit(QPalette::ToolTipText, QPalette::ToolTipBase);
        // Selected text keeps its colour (white on an accent, usually); the accent darkens.
        palette.setColor(group, QPalette::Highlight,
                         fillUnder(palette.color(group, QPalette::Highlight),
                                   palette.color(group, QPalette::HighlightedText), minimum));
    }
    return palette;
}

} // namespace kestrelay::ReadableColours
