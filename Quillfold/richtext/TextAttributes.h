#pragma once

#include <QColor>
#include <QHashFunctions>
#include <QString>

#include <optional>

// The attributes one character of rich text can carry. All of them are plain values, so a run of
// attributes can be copied into background work with the text it belongs to.

namespace kestrelay {

// A logical font: the family the user chose and the traits, never the face this machine happens
// to have installed. Showing it on screen is the view's business.
struct TextFont
{
    QString family;
    double pointSize = 12;
    bool bold = false;
    bool italic = false;

    // The cheap fields first: runs are compared often and mostly differ in traits or size.
    friend bool operator==(const TextFont &a, const TextFont &b)
    {
        return a.pointSize == b.pointSize && a.bold == b.bold && a.italic == b.italic && a.family == b.family;
    }
};

enum class TextAlignment { Natural, Left, Center, Right, Justified };

// Paragraph layout. All lengths are in points; 0 means "as the layout engine would do it".
// A default-constructed style is the default paragraph style of every message body.
struct ParagraphStyle
{
    TextAlignment alignment = TextAlignment::Natural;
    double firstLineHeadIndent = 0;
    double headIndent = 0;
    double tailIndent = 0;
    double lineSpacing = 0;
    double paragraphSpacing = 0;
    double paragraphSpacingBefore = 0;
    double lineHeightMultiple = 0;
    double minimumLineHeight = 0;
    double maximumLineHeight = 0;

    friend bool operator==(const ParagraphStyle &, const ParagraphStyle &) = default;
};

struct TextAttributes
{
    // Absent when the text carries no font of its own (it then shows in the default font).
    std::optional<TextFont> font;
    // Absent when the text has no colour of its own (it then shows in the view's text colour).
    std::optional<QColor> color;
    bool underline = false;
    bool strikethrough = false;
    // The link target; empty when the text is no link.
    QString link;
    std::optional<ParagraphStyle> paragraphStyle;

    friend bool operator==(const TextAttributes &a, const TextAttributes &b)
    {
        return a.underline == b.underline && a.strikethrough == b.strikethrough && a.color == b.color
            && a.font == b.font && a.paragraphStyle == b.paragraphStyle && a.link == b.link;
    }
};

// Equal attributes hash alike (a colour by its 8-bit components, which equal colours share), so
// a table of many distinct attributes can be searched by hash.
inline size_t qHash(const TextAttributes &a, size_t seed = 0)
{
    size_t h = qHashMulti(seed, a.underline, a.strikethrough, a.link, a.font.has_value(), a.color.has_value(),
                          a.paragraphStyle.has_value());
    if (a.font)
        h = qHashMulti(h, a.font->family, a.font->pointSize, a.font->bold, a.font->italic);
    if (a.color)
        h = qHashMulti(h, a.color->rgba());
    if (a.paragraphStyle) {
        const ParagraphStyle &p = *a.paragraphStyle;
        h = qHashMulti(h, int(p.alignment), p.firstLineHeadIndent, p.headIndent, p.tailIndent, p.lineSpacing,
                       p.paragraphSpacing, p.paragraphSpacingBefore, p.lineHeightMultiple, p.minimumLineHeight,
                       p.maximumLineHeight);
    }
    return h;
}

} // namespace kestrelay

// Runs of attributes are kept in QLists; moving them by memcpy lets a growing list reallocate in
// place instead of copying each element.
Q_DECLARE_TYPEINFO(kestrelay::TextFont, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(kestrelay::ParagraphStyle, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(kestrelay::TextAttributes, Q_RELOCATABLE_TYPE);
