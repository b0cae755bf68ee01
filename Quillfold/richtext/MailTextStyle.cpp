/*
 * Reduces a message's font family, point size and colour to values the mail text supports, and
 * carries them to and from settings, JSON and QColor. normalized() is the hub: defaultStyle() ends
 * in it and textColor() starts from it, while toJson() and fromJson() bypass it, so a decoded
 * style may still hold unlisted values. Equality and hashing both work on NFC forms and have to
 * change together.
 */
#include "richtext/MailTextStyle.h"

#include "foundation/Json.h"
#include "foundation/SettingsStore.h"
#include "foundation/TextRules.h"

#include <QHashFunctions>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace kestrelay {

namespace {

// These fallbacks go into a normalised style unchecked, so they must be normal forms themselves.
// They repeat the member defaults of MailTextStyle in the header; change both together.
const QString builtInFamily = u"Helvetica"_s;
const QString builtInColor = u"#000000"_s;
constexpr double builtInSize = 12;

double normalizedSize(double size)
{
    // NaN has to be caught first: comparisons with it are false, so max and min below would hand
    // it through. Infinities need no such test and end at 36 or 9.
    if (std::isnan(size))
        return 9;
    // std::round rounds halves away from zero.
    return std::min(std::max(std::round(size), 9.0), 36.0);
}

int component255(double unit)
{
    // clamp would pass NaN on, and converting that to int is undefined. Infinities count as 0 here
    // too, not as 255.
    if (!std::isfinite(unit))
        return 0;
    return int(std::clamp(std::round(unit * 255.0), 0.0, 255.0));
}

bool isHexDigit(QChar c)
{
    // Lower-case digits are refused, so the text must be upper-cased before it is tested, as
    // normalizedHexColor() does.
    return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F');
}

} // namespace

const QList<MailTextFontChoice> &allMailTextFontChoices()
{
    static const QList<MailTextFontChoice> all = {MailTextFontChoice::Helvetica, MailTextFontChoice::Arial,
                                                  MailTextFontChoice::Georgia, MailTextFontChoice::TimesNewRoman,
                                                  MailTextFontChoice::Verdana};
    return all;
}

QString mailTextFontChoiceName(MailTextFontChoice choice)
{
    switch (choice) {
    case MailTextFontChoice::Helvetica:
        return u"Helvetica"_s;
    case MailTextFontChoice::Arial:
        return u"Arial"_s;
    case MailTextFontChoice::Georgia:
        return u"Georgia"_s;
    case MailTextFontChoice::TimesNewRoman:
        return u"Times New Roman"_s;
    case MailTextFontChoice::Verdana:
        return u"Verdana"_s;
    }
    // Reached only by a value that is none of the enumerators, which a cast can produce.
    return builtInFamily;
}

std::optional<MailTextFontChoice> mailTextFontChoice(const QString &name)
{
    for (MailTextFontChoice choice : allMailTextFontChoices()) {
        if (mailTextFontChoiceName(choice) == name)
            return choice;
    }
    return std::nullopt;
}

std::optional<QString> normalizedHexColor(QStringView text)
{
    QString hex = trimmed(text).toUpper();
    if (!hex.startsWith(u'#'))
        hex.prepend(u'#');
    // The 7 includes the "#". Short forms are not expanded: "fff" becomes "#FFF", four characters,
    // and gives none.
    if (hex.size() != 7 || !std::all_of(hex.cbegin() + 1, hex.cend(), isHexDigit))
        return std::nullopt;
    return hex;
}

Rgb255 rgb255(const QColor &color)
{
    if (!color.isValid())
        return {};
    // The 16-bit components keep 136/255 exact where the float accessors would not; an
    // extended-range colour is clamped to 0…1 on the way, as component255 would clamp it.
    const QRgba64 rgb = color.toRgb().rgba64();
    // An 8-bit 136 is held as 34952 (136 × 257), and 34952 / 65535 × 255 gives 136 again.
    const double r = rgb.red() / 65535.0;
    const double g = rgb.green() / 65535.0;
    const double b = rgb.blue() / 65535.0;
    return {component255(r), component255(g), component255(b)};
}

QString hexColorString(const QColor &color)
{
    if (!color.isValid())
        return builtInColor;
    const Rgb255 c = rgb255(color);
    // Zero padding keeps each component at two digits; without it a 5 would shorten the text and
    // normalizedHexColor() would refuse it.
    return QString::asprintf("#%02X%02X%02X", c.red, c.green, c.blue);
}

MailTextStyle MailTextStyle::normalized() const
{
    MailTextStyle result;
    // Canonically equivalent spellings of a choice count as that choice.
    const QString family = nfc(fontFamily);
    // The lookup is exact, so "arial" falls back to Helvetica instead of being corrected.
    result.fontFamily = mailTextFontChoice(family) ? family : builtInFamily;
    result.pointSize = normalizedSize(pointSize);
    result.textColorHex = normalizedHexColor(textColorHex).value_or(builtInColor);
    return result;
}

QColor MailTextStyle::textColor() const
{
    bool ok = false;
    const uint rgb = normalized().textColorHex.mid(1).toUInt(&ok, 16);
    if (!ok)
        return QColor(0, 0, 0);
    // "#3366CC" reads as 0x3366CC and splits into 51, 102 and 204.
    return QColor(int((rgb >> 16) & 0xFF), int((rgb >> 8) & 0xFF), int(rgb & 0xFF));
}

MailTextStyle MailTextStyle::defaultStyle(const SettingsStore &defaults)
{
    const QString sizeKey = QString::fromUtf16(MailTextSettingsKeys::pointSize);
    MailTextStyle style;
    // Any stored value counts; one that is no number reads as 0, as the platform's defaults do.
    style.pointSize = defaults.contains(sizeKey) ? defaults.number(sizeKey).value_or(0) : builtInSize;
    style.fontFamily = defaults.string(QString::fromUtf16(MailTextSettingsKeys::fontFamily)).value_or(builtInFamily);
    style.textColorHex = defaults.string(QString::fromUtf16(MailTextSettingsKeys::color)).value_or(builtInColor);
    // A stored size that is no number, 0 up to here, comes out as 9, while an absent key gives 12.
    return style.normalized();
}

QJsonObject MailTextStyle::toJson() const
{
    return json::Writer()
        .set(u"fontFamily"_s, fontFamily)
        .set(u"pointSize"_s, pointSize)
        .set(u"textColorHex"_s, textColorHex);
}

MailTextStyle MailTextStyle::fromJson(const QJsonObject &object)
{
    const json::Reader reader(object);
    MailTextStyle style;
    style.fontFamily = reader.requiredString(u"fontFamily");
    style.pointSize = reader.requiredDouble(u"pointSize");
    style.textColorHex = reader.requiredString(u"textColorHex");
    return style;
}

bool operator==(const MailTextStyle &a, const MailTextStyle &b)
{
    return nfcEqual(a.fontFamily, b.fontFamily) && a.pointSize == b.pointSize
        && nfcEqual(a.textColorHex, b.textColorHex);
}

size_t qHash(const MailTextStyle &style, size_t seed)
{
    // Styles that compare equal must hash alike, so the texts are hashed in NFC: an "é" stored as
    // one character or as "e" plus an accent gives the same value.
    return qHashMulti(seed, nfc(style.fontFamily), style.pointSize, nfc(style.textColorHex));
}

} // namespace kestrelay
