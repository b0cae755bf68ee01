/*
 * Checks that text stays readable against its background, measured as a contrast ratio. Palettes
 * with weak colours go through readablePalette, and the pairs of text and background are then
 * measured with contrastRatio. Translucent colours are first laid over what is behind them, as the
 * eye would see them. The same measure is applied to the status tones and to a prominent button,
 * whose disabled look must stay apart from its enabled one.
 */
#include "views/components/ReadableColours.h"
#include "views/components/ButtonStyles.h"
#include "views/components/StatusTone.h"

#include <QPushButton>
#include <QStyle>
#include <QStyleFactory>

#include <gtest/gtest.h>

#include <memory>

using namespace kestrelay;
using namespace kestrelay::ReadableColours;
using namespace Qt::StringLiterals;

namespace {

// QStyleFactory::create hands over ownership, so the style is deleted here; the palette is
// returned by value and outlives it.
QPalette fusionLight()
{
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(u"Fusion"_s));
    return fusion->standardPalette();
}

// A dark desktop, its secondary text a translucent grey as many themes make it.
QPalette darkDesktop()
{
    QPalette palette = fusionLight();
    // The disabled group keeps Fusion's colours, as the loop leaves it out.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Window, QColor(0x2b, 0x2b, 0x2b));
        palette.setColor(group, QPalette::Base, QColor(0x1e, 0x1e, 0x1e));
        palette.setColor(group, QPalette::WindowText, QColor(0xee, 0xee, 0xee));
        palette.setColor(group, QPalette::Text, QColor(0xee, 0xee, 0xee));
        palette.setColor(group, QPalette::Button, QColor(0x35, 0x35, 0x35));
        palette.setColor(group, QPalette::ButtonText, QColor(0xee, 0xee, 0xee));
        palette.setColor(group, QPalette::PlaceholderText, QColor(0xee, 0xee, 0xee, 0x60));
        // This dark blue reaches only about 1.8 to 1 on the window colour above, so the link has
        // to be changed to pass.
        palette.setColor(group, QPalette::Link, QColor(0x1a, 0x4f, 0x9c));
        palette.setColor(group, QPalette::Highlight, QColor(0x3d, 0xae, 0xe9));
        palette.setColor(group, QPalette::HighlightedText, Qt::white);
    }
    return palette;
}

// White on a light blue accent: the pair a primary button had.
QPalette lightBlueAccent()
{
    QPalette palette = fusionLight();
    // Without a group, setColor changes the active, inactive and disabled colours alike. White on
    // this blue reaches about 2.1 to 1.
    palette.setColor(QPalette::Highlight, QColor(0x7a, 0xb8, 0xf5));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    return palette;
}

struct Pair
{
    QPalette::ColorRole text;
    QPalette::ColorRole background;
};

// Placeholder and link colours appear twice because one colour has to be readable on both the
// window and the base.
constexpr Pair textPairs[] = {
    {QPalette::WindowText, QPalette::Window},
    {QPalette::Text, QPalette::Base},
    {QPalette::PlaceholderText, QPalette::Window},
    {QPalette::PlaceholderText, QPalette::Base},
    {QPalette::Link, QPalette::Window},
    {QPalette::Link, QPalette::Base},
    {QPalette::ButtonText, QPalette::Button},
    {QPalette::HighlightedText, QPalette::Highlight},
    {QPalette::ToolTipText, QPalette::ToolTipBase},
};

} // namespace

TEST(ReadableColoursTest, ContrastRatiosAreThoseOfWcag)
{
    // The ratio is (lighter + 0.05) / (darker + 0.05) in relative luminance: 1.05 / 0.05 gives 21,
    // and equal colours give 1. The grey 0x76 has a luminance of about 0.181, so 1.05 / 0.231
    // gives 4.54.
    EXPECT_NEAR(contrastRatio(Qt::black, Qt::white), 21.0, 1e-9);
    EXPECT_NEAR(contrastRatio(Qt::white, Qt::white), 1.0, 1e-9);
    EXPECT_NEAR(contrastRatio(QColor(0x76, 0x76, 0x76), Qt::white), 4.54, 0.01);
    // With an alpha of 0 the black counts for nothing: white is compared with white.
    EXPECT_NEAR(contrastRatio(QColor(0, 0, 0, 0), Qt::white), 1.0, 1e-9) << "a clear text is the background";
}

TEST(ReadableColoursTest, EveryTextOfThePaletteReachesItsRatio)
{
    struct Case
    {
        const char *name;
        QPalette palette;
        double minimum;
    };
    const Case cases[] = {
        {"light", fusionLight(), normalMinimum},
        {"dark", darkDesktop(), normalMinimum},
        {"light blue accent", lightBlueAccent(), normalMinimum},
        {"light, increased contrast", fusionLight(), increasedMinimum},
        {"dark, increased contrast", darkDesktop(), increasedMinimum},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QPalette readable = readablePalette(c.palette, c.minimum);
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
            for (const Pair &pair : textPairs) {
                SCOPED_TRACE(int(pair.text));
                EXPECT_GE(contrastRatio(readable.color(group, pair.text), readable.color(group, pair.background)),
                          c.minimum);
            }
            // A chosen row of a list: the accent's light tint under its title and secondary line.
            QColor tint = readable.color(group, QPalette::Highlight);
            // The tint is translucent, so the row's real background is found by laying it over the
            // window or base colour. A text readable on the plain background can still fall short
            // on the mixed one.
            tint.setAlphaF(float(chosenRowTint));
            for (const QPalette::ColorRole background : {QPalette::Window, QPalette::Base}) {
                const QColor row = laidOver(tint, readable.color(group, background));
                EXPECT_GE(contrastRatio(readable.color(group, QPalette::PlaceholderText), row), c.minimum);
                EXPECT_GE(contrastRatio(readable.color(group, QPalette::WindowText), row), c.minimum);
            }
        }
        EXPECT_EQ(readable.color(QPalette::Disabled, QPalette::ButtonText),
                  c.palette.color(QPalette::Disabled, QPalette::ButtonText))
            << "disabled controls keep their greyed look";
        // A second pass must change nothing, so applying the function to its own result cannot
        // make the colours drift.
        EXPECT_EQ(readablePalette(readable, c.minimum), readable) << "a readable palette stays as it is";
    }
}

TEST(ReadableColoursTest, StatusTonesReadAsTextOnLightAndDarkWindowsAndOnAChosenRow)
{
    // No minimum is passed here, so this also checks that the default is enough for normalMinimum.
    for (const QPalette &palette : {readablePalette(fusionLight()), readablePalette(darkDesktop())}) {
        QColor tint = palette.color(QPalette::Highlight);
        tint.setAlphaF(float(chosenRowTint));
        for (const StatusTone tone : {StatusTone::secondary, StatusTone::purple, StatusTone::blue, StatusTone::orange,
                                      StatusTone::green, StatusTone::red}) {
            SCOPED_TRACE(int(tone));
            const QColor text = statusToneColor(tone, palette);
            EXPECT_GE(contrastRatio(text, palette.color(QPalette::Window)), normalMinimum);
            EXPECT_GE(contrastRatio(text, palette.color(QPalette::Base)), normalMinimum);
            // The tint moves the background towards the accent, which can bring it closer to a
            // tone that was clear of the plain window.
            EXPECT_GE(contrastRatio(text, laidOver(tint, palette.color(QPalette::Window))), normalMinimum);
        }
    }
}

TEST(ReadableColoursTest, AProminentButtonIsReadableEnabledAndLooksDisabledWhenDisabled)
{
    QPushButton button(u"Skapa utkast"_s);
    // The palette is set first because makeProminent works from the colours the button already
    // has.
    button.setPalette(lightBlueAccent());
    ButtonStyles::makeProminent(button);
    const QPalette palette = button.palette();
    EXPECT_GE(contrastRatio(palette.color(QPalette::Active, QPalette::ButtonText),
                            palette.color(QPalette::Active, QPalette::Button)),
              normalMinimum);
    // The disabled colours are compared with a fresh copy of the starting palette, which shows
    // that makeProminent left that group alone.
    EXPECT_EQ(palette.color(QPalette::Disabled, QPalette::Button),
              lightBlueAccent().color(QPalette::Disabled, QPalette::Button));
    EXPECT_EQ(palette.color(QPalette::Disabled, QPalette::ButtonText),
              lightBlueAccent().color(QPalette::Disabled, QPalette::ButtonText));
    // Matching the starting palette is not enough: the two states must also differ, or a disabled
    // button would look ready to press.
    EXPECT_NE(palette.color(QPalette::Disabled, QPalette::Button), palette.color(QPalette::Active, QPalette::Button));
}
