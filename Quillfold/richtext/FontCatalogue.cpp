#include "richtext/FontCatalogue.h"

#include "richtext/MailTextStyle.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace kestrelay {

namespace {

// Family names whose PostScript form drops the spaces.
const QHash<QString, QString> &compactFamilyNames()
{
    static const QHash<QString, QString> names = {
        {u"TimesNewRoman"_s, u"Times New Roman"_s}, {u"CourierNew"_s, u"Courier New"_s},
        {u"HelveticaNeue"_s, u"Helvetica Neue"_s},  {u"ComicSansMS"_s, u"Comic Sans MS"_s},
        {u"TrebuchetMS"_s, u"Trebuchet MS"_s},      {u"LucidaGrande"_s, u"Lucida Grande"_s},
    };
    return names;
}

// "TimesNewRomanPS" → "Times New Roman", "ArialMT" → "Arial"; nullopt when the name does not
// look like a PostScript base name.
std::optional<QString> familyFromPostScriptBase(QString base)
{
    for (QStringView suffix : {u"PSMT", u"MT", u"PS"}) {
        if (base.size() > suffix.size() && base.endsWith(suffix)) {
            base.chop(suffix.size());
            break;
        }
    }
    if (base.isEmpty() || base.contains(u' '))
        return std::nullopt;
    return compactFamilyNames().value(base, base);
}

struct StyleSuffix
{
    QStringView name;
    bool bold;
    bool italic;
};

constexpr StyleSuffix styleSuffixes[] = {
    {u"Regular", false, false},  {u"Roman", false, false},     {u"Book", false, false},  {u"Medium", false, false},
    {u"Light", false, false},    {u"Bold", true, false},       {u"Italic", false, true}, {u"Oblique", false, true},
    {u"BoldItalic", true, true}, {u"BoldOblique", true, true},
};

class StandardFontCatalogue final : public FontCatalogue
{
public:
    std::optional<TextFont> font(const QString &family, bool bold, bool italic, double pointSize) const override
    {
        if (!mailTextFontChoice(family))
            return std::nullopt;
        return TextFont{family, pointSize, bold, italic};
    }

    std::optional<TextFont> fontNamed(const QString &name, double pointSize) const override
    {
        const FontFace face = fontFaceFromName(name);
        if (!mailTextFontChoice(face.family))
            return std::nullopt;
        return TextFont{face.family, pointSize, face.bold, face.italic};
    }

    TextFont systemFont(double pointSize) const override
    {
        return TextFont{u".AppleSystemUIFont"_s, pointSize, false, false};
    }
};

} // namespace

FontCatalogue::~FontCatalogue() = default;

const FontCatalogue &standardFontCatalogue()
{
    static const StandardFontCatalogue catalogue;
    return catalogue;
}

namespace {

// The face a PostScript-style name stands for, when it looks like one.
std::optional<FontFace> postScriptFace(const QString &trimmedName)
{
    const qsizetype dash = trimmedName.lastIndexOf(u'-');
    if (dash > 0) {
        QStringView suffix = QStringView(trimmedName).mid(dash + 1);
        if (suffix.endsWith(u"MT"))
            suffix.chop(2);
        for (const StyleSuffix &style : styleSuffixes) {
            if (suffix == style.name) {
                if (const auto family = familyFromPostScriptBase(trimmedName.left(dash)))
                    return FontFace{*family, style.bold, style.italic};
            }
        }
    }
    if (!trimmedName.contains(u' ')) {
        if (const auto family = familyFromPostScriptBase(trimmedName))
            return FontFace{*family, false, false};
    }
    return std::nullopt;
}

} // namespace

FontFace fontFaceFromName(const QString &name)
{
    const QString trimmedName = name.trimmed();
    // PostScript names are at most 127 characters; a longer name is a family name, and the check
    // below then costs nothing.
    if (trimmedName.size() > 127)
        return FontFace{trimmedName, false, false};
    // The family found must name itself: it is what the RTF writer puts in its font table, and
    // reading that again must not change it ("FooMTMT" would lose "MT" on every save, "Foo\n-Bold"
    // its line break). A name whose family would not is taken as a family name as it stands.
    // Each step shortens the name, so the check ends.
    if (const std::optional<FontFace> face = postScriptFace(trimmedName);
        face && face->family != trimmedName && fontFaceFromName(face->family) == FontFace{face->family, false, false})
        return *face;
    return FontFace{trimmedName, false, false};
}

} // namespace kestrelay
