/*
 * Checks a mail text style made of a font family, a point size and a colour written as hex. Values
 * given directly or read from JSON are kept as they are, even when they are out of range.
 * normalized() and defaultStyle() instead replace what they cannot use: an unlisted family becomes
 * Helvetica, sizes are rounded and held within 9 to 36, and a malformed colour becomes black. The
 * remaining tests cover the font list, the conversion to and from QColor, and equality with
 * hashing.
 */
#include "richtext/MailTextStyle.h"

#include "foundation/Json.h"
#include "foundation/SettingsStore.h"

#include <QJsonDocument>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <limits>

using namespace kestrelay;
using namespace Qt::StringLiterals;

namespace {

// Corrects nothing, so a test can build values that normalized() would change.
MailTextStyle style(const QString &family, double size, const QString &color)
{
    return MailTextStyle{family, size, color};
}

} // namespace

TEST(MailTextStyleTest, NormalisesFamilySizeAndColour)
{
    // Comparisons with NaN are false, so a plain range check would let it through; the table wants
    // the smallest size for it, and the largest for infinity.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case
    {
        const char *name;
        MailTextStyle input;
        MailTextStyle expected;
    };
    // Rounding comes before the limits: 8.4 becomes 8 and is then raised to 9, and 36.5 becomes 37
    // and is then lowered to 36. Families must match exactly, blanks and case included. Colours
    // are treated more loosely: outer blanks, a missing "#" and lower case are put right, but
    // there must be exactly six hex digits.
    const Case cases[] = {
        {"lower-case family is unlisted", style(u"helvetica"_s, 12, u"#000000"_s),
         style(u"Helvetica"_s, 12, u"#000000"_s)},
        {"unlisted family", style(u"Comic Sans MS"_s, 12, u"#000000"_s), style(u"Helvetica"_s, 12, u"#000000"_s)},
        {"listed family with spaces stays", style(u"Times New Roman"_s, 12, u"#000000"_s),
         style(u"Times New Roman"_s, 12, u"#000000"_s)},
        {"family is not trimmed", style(u" Georgia"_s, 12, u"#000000"_s), style(u"Helvetica"_s, 12, u"#000000"_s)},
        {"8.4 rounds to 8, raised to 9", style(u"Arial"_s, 8.4, u"#000000"_s), style(u"Arial"_s, 9, u"#000000"_s)},
        {"8.5 rounds half up to 9", style(u"Arial"_s, 8.5, u"#000000"_s), style(u"Arial"_s, 9, u"#000000"_s)},
        {"11.5 rounds to 12", style(u"Arial"_s, 11.5, u"#000000"_s), style(u"Arial"_s, 12, u"#000000"_s)},
        {"12.49 rounds to 12", style(u"Arial"_s, 12.49, u"#000000"_s), style(u"Arial"_s, 12, u"#000000"_s)},
        {"12.5 rounds to 13", style(u"Arial"_s, 12.5, u"#000000"_s), style(u"Arial"_s, 13, u"#000000"_s)},
        {"36.4 stays 36", style(u"Arial"_s, 36.4, u"#000000"_s), style(u"Arial"_s, 36, u"#000000"_s)},
        {"36.5 rounds to 37, lowered to 36", style(u"Arial"_s, 36.5, u"#000000"_s),
         style(u"Arial"_s, 36, u"#000000"_s)},
        {"200 is lowered", style(u"Arial"_s, 200, u"#000000"_s), style(u"Arial"_s, 36, u"#000000"_s)},
        {"negative is raised", style(u"Arial"_s, -3, u"#000000"_s), style(u"Arial"_s, 9, u"#000000"_s)},
        {"not a number", style(u"Arial"_s, nan, u"#000000"_s), style(u"Arial"_s, 9, u"#000000"_s)},
        {"infinity", style(u"Arial"_s, inf, u"#000000"_s), style(u"Arial"_s, 36, u"#000000"_s)},
        {"lower-case colour", style(u"Arial"_s, 12, u"#ff8800"_s), style(u"Arial"_s, 12, u"#FF8800"_s)},
        {"colour without number sign", style(u"Arial"_s, 12, u"ff8800"_s), style(u"Arial"_s, 12, u"#FF8800"_s)},
        {"colour with blanks and line break", style(u"Arial"_s, 12, u"  #00aa11\n"_s),
         style(u"Arial"_s, 12, u"#00AA11"_s)},
        {"short colour", style(u"Arial"_s, 12, u"#F80"_s), style(u"Arial"_s, 12, u"#000000"_s)},
        {"non-hex colour", style(u"Arial"_s, 12, u"#GG0000"_s), style(u"Arial"_s, 12, u"#000000"_s)},
        {"long colour", style(u"Arial"_s, 12, u"#FF88001"_s), style(u"Arial"_s, 12, u"#000000"_s)},
        {"empty colour", style(u"Arial"_s, 12, QString()), style(u"Arial"_s, 12, u"#000000"_s)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const MailTextStyle n = c.input.normalized();
        // Compared field by field, so that a failure shows which one is wrong. The strings are
        // also matched exactly here, while == on styles treats canonically equivalent ones as
        // equal.
        EXPECT_EQ(n.fontFamily, c.expected.fontFamily);
        EXPECT_EQ(n.pointSize, c.expected.pointSize);
        EXPECT_EQ(n.textColorHex, c.expected.textColorHex);
    }
}

TEST(MailTextStyleTest, FontChoicesAreExactlyTheFiveNames)
{
    QStringList names;
    for (MailTextFontChoice choice : allMailTextFontChoices())
        names.append(mailTextFontChoiceName(choice));
    // The order counts as well as the names, since the lists are compared element by element.
    EXPECT_EQ(names, (QStringList{u"Helvetica"_s, u"Arial"_s, u"Georgia"_s, u"Times New Roman"_s, u"Verdana"_s}));
    EXPECT_EQ(mailTextFontChoice(u"Times New Roman"_s), MailTextFontChoice::TimesNewRoman);
    // The lookup takes the exact name only: "TimesNewRoman" is how the enumerator is spelled, not
    // the font's name. Anything else gives no value rather than a fallback to Helvetica.
    for (const QString &name : {u"verdana"_s, u"Verdana "_s, u"TimesNewRoman"_s, QString()})
        EXPECT_FALSE(mailTextFontChoice(name).has_value()) << name.toStdString();
}

TEST(MailTextStyleTest, ConvertsColoursBetweenHexAndSrgb)
{
    const QColor orange = style(u"Arial"_s, 12, u"#FF8800"_s).textColor();
    // An 8-bit sRGB colour, not an extended-range one.
    EXPECT_EQ(orange, QColor(0xFF, 0x88, 0x00));
    EXPECT_DOUBLE_EQ(orange.rgba64().red() / 65535.0, 1.0);
    // 0x88 is 136. Widened to 16 bits it becomes 136 * 257 = 34952, and 34952 / 65535 is exactly
    // 136 / 255.
    EXPECT_DOUBLE_EQ(orange.rgba64().green() / 65535.0, 136.0 / 255.0);
    EXPECT_DOUBLE_EQ(orange.rgba64().blue() / 65535.0, 0.0);
    EXPECT_EQ(orange.alpha(), 255);
    // "bad" consists of hex digits but has three instead of six, so the colour falls back to
    // black.
    EXPECT_EQ(style(u"Arial"_s, 12, u"bad"_s).textColor(), QColor(0, 0, 0));

    struct Case
    {
        const char *name;
        QColor color;
        QString hex;
    };
    // Channels are scaled to 255 and rounded: 0.5 gives 127.5 and so 128, hex 80; 0.25 gives 63.75
    // and so 64, hex 40. Values outside 0 to 1 are cut first, so 1.5 ends as FF and -0.2 as 00. A
    // default-made QColor is invalid and comes out as black.
    const Case cases[] = {
        {"half rounds away from zero", QColor::fromRgbF(1, 0.5f, 0), u"#FF8000"_s},
        {"hex round trip", orange, u"#FF8800"_s},
        {"other colour models convert to sRGB", QColor::fromHsv(120, 255, 255), u"#00FF00"_s},
        {"no sRGB form", QColor(), u"#000000"_s},
        {"extended range is clamped", QColor::fromRgbF(1.5f, -0.2f, 0.25f), u"#FF0040"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(hexColorString(c.color), c.hex);
    }
}

TEST(MailTextStyleTest, DefaultStyleReadsTheThreeSettingsKeys)
{
    struct Case
    {
        const char *name;
        QVariantMap values;
        MailTextStyle expected;
    };
    // Each key falls back by itself, so a case lists only the keys it is about. A missing size and
    // an unreadable one differ: the first gives 12, while the second counts as 0 and is raised to
    // 9.
    const Case cases[] = {
        {"empty store gives the built-in style", {}, style(u"Helvetica"_s, 12, u"#000000"_s)},
        {"stored values",
         {{u"mailText.defaultFontFamily"_s, u"Georgia"_s},
          {u"mailText.defaultPointSize"_s, 14.0},
          {u"mailText.defaultColor"_s, u"#336699"_s}},
         style(u"Georgia"_s, 14, u"#336699"_s)},
        {"size above the range", {{u"mailText.defaultPointSize"_s, 40}}, style(u"Helvetica"_s, 36, u"#000000"_s)},
        {"size stored as text", {{u"mailText.defaultPointSize"_s, u"15"_s}}, style(u"Helvetica"_s, 15, u"#000000"_s)},
        {"size that is no number reads as 0",
         {{u"mailText.defaultPointSize"_s, u"big"_s}},
         style(u"Helvetica"_s, 9, u"#000000"_s)},
        {"unlisted family", {{u"mailText.defaultFontFamily"_s, u"Courier"_s}}, style(u"Helvetica"_s, 12, u"#000000"_s)},
        {"malformed colour", {{u"mailText.defaultColor"_s, u"red"_s}}, style(u"Helvetica"_s, 12, u"#000000"_s)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new store for each case, so no key is left over from the one before.
        auto store = SettingsStore::inMemory();
        for (auto it = c.values.cbegin(); it != c.values.cend(); ++it)
            store->setValue(it.key(), it.value());
        EXPECT_EQ(MailTextStyle::defaultStyle(*store), c.expected);
    }

    // The file form keeps numbers as text; they read back as numbers.
    QTemporaryDir dir;
    const QString path = dir.filePath(u"settings.ini"_s);
    {
        // The inner block ends this store before the file is opened again, so the values below
        // must come from the file and not from memory.
        auto store = SettingsStore::atPath(path);
        store->setValue(u"mailText.defaultPointSize"_s, 16.4);
        store->setValue(u"mailText.defaultFontFamily"_s, u"Verdana"_s);
        store->sync();
    }
    // 16.4 is rounded to 16 on reading, and the colour, which was not stored, takes its default.
    EXPECT_EQ(MailTextStyle::defaultStyle(*SettingsStore::atPath(path)), style(u"Verdana"_s, 16, u"#000000"_s));
}

TEST(MailTextStyleTest, StoredFormKeepsValuesAsTheyStand)
{
    const QByteArray stored = R"({"fontFamily":"Comic Sans MS","pointSize":100,"textColorHex":"fff"})";
    const MailTextStyle decoded = MailTextStyle::fromJson(QJsonDocument::fromJson(stored).object());
    // Decoding leaves the unlisted family, the size of 100 and the short colour alone; only the
    // normalized() call below corrects them.
    EXPECT_EQ(decoded, style(u"Comic Sans MS"_s, 100, u"fff"_s));
    EXPECT_EQ(decoded.normalized(), style(u"Helvetica"_s, 36, u"#000000"_s));
    // QJsonObject writes its keys in sorted order, so this byte comparison works only while the
    // text above lists them alphabetically.
    EXPECT_EQ(QJsonDocument(decoded.toJson()).toJson(QJsonDocument::Compact), stored);

    // One text lacks the colour, the other has the size as a string. JSON is strict here, whereas
    // the settings above accept a size stored as text.
    for (const char *broken : {R"({"fontFamily":"Arial","pointSize":12})",
                               R"({"fontFamily":"Arial","pointSize":"12","textColorHex":"#000000"})"}) {
        SCOPED_TRACE(broken);
        EXPECT_THROW(MailTextStyle::fromJson(QJsonDocument::fromJson(broken).object()), json::DecodeError);
    }
}

TEST(MailTextStyleTest, EqualityAndHashingUseCanonicalEquivalence)
{
    // The same visible word in two spellings: é as one code point, and e followed by the combining
    // accent U+0301.
    const MailTextStyle composed = style(u"Caf\u00e9"_s, 12, u"#000000"_s);
    const MailTextStyle decomposed = style(u"Cafe\u0301"_s, 12, u"#000000"_s);
    EXPECT_EQ(composed, decomposed);
    // Values that compare equal must hash equally, or a QHash would fail to find one spelling
    // under the other.
    EXPECT_EQ(qHash(composed), qHash(decomposed));
    // The leniency is for the spelling of text alone: half a point or the last colour digit still
    // makes two styles different.
    EXPECT_NE(composed, style(u"Caf\u00e9"_s, 12.5, u"#000000"_s));
    EXPECT_NE(composed, style(u"Caf\u00e9"_s, 12, u"#000001"_s));
}
