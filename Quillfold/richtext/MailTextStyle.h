#pragma once

#include <QColor>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

// The base text style of a message: one font family, one point size, one text colour. Campaigns
// store it as they read it; every user of a style puts it through normalized() first, so a style
// from a file or from the settings can never give an unlisted family, an absurd size or a
// malformed colour.

namespace kestrelay {

class SettingsStore;

// The five families the user may choose, in the order pickers list them. A choice's name is its
// stored form and the text shown for it.
enum class MailTextFontChoice { Helvetica, Arial, Georgia, TimesNewRoman, Verdana };

const QList<MailTextFontChoice> &allMailTextFontChoices();
QString mailTextFontChoiceName(MailTextFontChoice choice);
// Exactly one of the five names (case-sensitive, not trimmed); any other text gives none.
std::optional<MailTextFontChoice> mailTextFontChoice(const QString &name);

// The settings keys of the default style.
namespace MailTextSettingsKeys {
inline constexpr char16_t fontFamily[] = u"mailText.defaultFontFamily";
inline constexpr char16_t pointSize[] = u"mailText.defaultPointSize";
inline constexpr char16_t color[] = u"mailText.defaultColor";
} // namespace MailTextSettingsKeys

struct MailTextStyle
{
    QString fontFamily = QStringLiteral("Helvetica");
    double pointSize = 12;
    // #RRGGBB once normalised.
    QString textColorHex = QStringLiteral("#000000");

    // One of the five families, a whole size from 9 to 36 and a valid colour. Never fails.
    MailTextStyle normalized() const;
    // The normalised style's colour as sRGB, alpha 1.
    QColor textColor() const;

    // The default style from the three settings keys, normalised. Reads only.
    static MailTextStyle defaultStyle(const SettingsStore &defaults);

    // The stored form keeps the values as they stand; decoding does not normalise. Decoding
    // throws json::DecodeError when a key is missing or of the wrong type; encoding throws
    // json::EncodeError for a size that is not finite, which JSON cannot hold.
    QJsonObject toJson() const;
    static MailTextStyle fromJson(const QJsonObject &object);

    // Text fields compare by canonical equivalence (NFC), the size as a double.
    friend bool operator==(const MailTextStyle &a, const MailTextStyle &b);
};

size_t qHash(const MailTextStyle &style, size_t seed = 0);

// A colour text as #RRGGBB: trimmed, upper-cased, "#" put in front when missing; none unless
// exactly six hexadecimal digits follow the "#".
std::optional<QString> normalizedHexColor(QStringView text);

// A colour's sRGB components on the 0…255 scale, rounded half away from zero and clamped; an
// invalid colour is black.
struct Rgb255
{
    int red = 0;
    int green = 0;
    int blue = 0;
};
Rgb255 rgb255(const QColor &color);

// A colour as #RRGGBB in sRGB, each component rounded half away from zero. An invalid colour
// gives "#000000"; components outside 0…1 (extended range) are clamped, non-finite ones count
// as 0, so the result is always a valid colour text.
QString hexColorString(const QColor &color);

} // namespace kestrelay
