#pragma once

#include "richtext/TextAttributes.h"

#include <QString>

#include <optional>

// Which fonts exist, for resolving a style's family into a font. Fonts are logical: a catalogue
// says which families and faces the product knows, not what this machine has installed, so a
// stored family is never replaced by a local one. Tests inject catalogues that lack a family.

namespace kestrelay {

class FontCatalogue
{
public:
    virtual ~FontCatalogue();
    // The face of the family with those traits, when the catalogue knows the family.
    virtual std::optional<TextFont> font(const QString &family, bool bold, bool italic, double pointSize) const = 0;
    // The font a name designates, a family name ("Times New Roman") or a face name
    // ("TimesNewRomanPS-BoldMT", traits included), when the catalogue knows it.
    virtual std::optional<TextFont> fontNamed(const QString &name, double pointSize) const = 0;
    // The font of last resort; always there.
    virtual TextFont systemFont(double pointSize) const = 0;
};

// Knows the five families a message may use, each with its regular, bold, italic and bold italic
// faces.
const FontCatalogue &standardFontCatalogue();

// The family name and traits a font name stands for. Font tables written on a Mac name faces by
// their PostScript names ("Helvetica-Bold", "ArialMT", "TimesNewRomanPS-ItalicMT"); other
// programs write family names. An unknown name is taken as a family name as it stands.
struct FontFace
{
    QString family;
    bool bold = false;
    bool italic = false;

    friend bool operator==(const FontFace &, const FontFace &) = default;
};
FontFace fontFaceFromName(const QString &name);

} // namespace kestrelay
