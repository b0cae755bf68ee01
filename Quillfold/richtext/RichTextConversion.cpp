/*
 * Turns stored RTF into attributed text and back, builds such text from plain strings and restyles
 * ranges of it. Parsing and writing are left to RtfReader and RtfWriter; the steps here add the
 * uniform paragraph style. Fonts for built and restyled text come from resolvedMailFont(), whereas
 * fonts read from RTF stay as the reader made them.
 */
#include "richtext/RichTextConversion.h"

#include "richtext/RtfReader.h"
#include "richtext/RtfWriter.h"

using namespace Qt::StringLiterals;

namespace kestrelay {

namespace {

bool hasDefaultParagraphStyle(const TextAttributes &attributes)
{
    return attributes.paragraphStyle == defaultMailParagraphStyle();
}

bool hasDefaultParagraphStyleEverywhere(const AttributedText &text)
{
    for (qsizetype i = 0; i < text.runCount(); ++i) {
        if (!hasDefaultParagraphStyle(text.runAttributes(i)))
            return false;
    }
    return true;
}

} // namespace

const ParagraphStyle &defaultMailParagraphStyle()
{
    // Every spacing and line height is set to 0 on purpose, so that no machine's defaults leak
    // into what a recipient sees.
    static const ParagraphStyle style = [] {
        ParagraphStyle s;
        s.lineSpacing = 0;
        s.paragraphSpacing = 0;
        s.paragraphSpacingBefore = 0;
        s.lineHeightMultiple = 0;
        s.minimumLineHeight = 0;
        s.maximumLineHeight = 0;
        return s;
    }();
    return style;
}

const TextFont &defaultMailFont()
{
    // Built once, on first use, from the standard catalogue, whatever catalogue a caller passes
    // elsewhere.
    static const TextFont font = resolvedMailFont(u"Helvetica"_s, false, false, 12);
    return font;
}

TextFont resolvedMailFont(const QString &family, bool bold, bool italic, double pointSize,
                          const FontCatalogue &catalogue)
{
    if (auto font = catalogue.font(family, bold, italic, pointSize))
        return *font;
    // The text may be a face name: the standard catalogue does not know "TimesNewRomanPS-BoldMT"
    // as a family, but finds Times New Roman for it here.
    if (auto font = catalogue.fontNamed(family, pointSize)) {
        // The bold and italic asked for are not applied on this path either, so the result is
        // always regular.
        font->bold = font->italic = false;
        return *font;
    }
    if (auto font = catalogue.fontNamed(u"Helvetica"_s, pointSize))
        return *font;
    return catalogue.systemFont(pointSize);
}

AttributedText attributedStringFromRTF(const QByteArray &data)
{
    if (data.isEmpty())
        return {};
    std::optional<AttributedText> text = RtfReader::read(data);
    // Data that does not start as RTF and RTF without text give the same result, so callers cannot
    // tell them apart.
    if (!text || text->isEmpty())
        return {};
    // One deviating run is enough: a single centred paragraph resets the paragraph style of the
    // whole text, its own alignment included.
    if (!hasDefaultParagraphStyleEverywhere(*text))
        return text->withParagraphStyle(0, text->length(), defaultMailParagraphStyle());
    return *text;
}

QString plainTextFromRTF(const QByteArray &data)
{
    return attributedStringFromRTF(data).text();
}

QByteArray rtfDataFromAttributedString(const AttributedText &text)
{
    return RtfWriter::write(text);
}

AttributedText attributedTextFromPlainText(const QString &text, const MailTextStyle &style,
                                           const FontCatalogue &catalogue)
{
    // After this the family is one of the five, which the standard catalogue finds at once; the
    // later fallbacks of resolvedMailFont() matter for other catalogues.
    const MailTextStyle s = style.normalized();
    TextAttributes attributes;
    attributes.font = resolvedMailFont(s.fontFamily, false, false, s.pointSize, catalogue);
    attributes.color = s.textColor();
    attributes.paragraphStyle = defaultMailParagraphStyle();
    return AttributedText(text, attributes);
}

QByteArray rtfDataFromPlainText(const QString &text, const MailTextStyle &style, const FontCatalogue &catalogue)
{
    return rtfDataFromAttributedString(attributedTextFromPlainText(text, style, catalogue));
}

bool applyMailTextStyle(const MailTextStyle &style, AttributedText &text, qsizetype location, qsizetype length,
                        const FontCatalogue &catalogue)
{
    // A negative location moves to 0 without shortening the length: location -3 with length 5
    // covers the first five characters of a longer text.
    const qsizetype start = std::clamp<qsizetype>(location, 0, text.length());
    // Limited by what is left after start, so location and length are never added and cannot
    // overflow. In a text of 10, location 7 and length 8 give 3.
    const qsizetype count = std::clamp<qsizetype>(length, 0, text.length() - start);
    if (count == 0)
        return false;
    const MailTextStyle s = style.normalized();
    const QList<AttributeRun> runs = text.runs(start, count);

    // A run without a font counts as neither bold nor italic.
    const auto restyledFont = [&](const std::optional<TextFont> &old) {
        // Bold and italic survive a restyle; family and size come from the style.
        return resolvedMailFont(s.fontFamily, old && old->bold, old && old->italic, s.pointSize, catalogue);
    };
    // The test uses the same function as the edit below, so the two cannot disagree about what a
    // run's font should be.
    const bool fontNeeded = std::any_of(runs.cbegin(), runs.cend(), [&](const AttributeRun &run) {
        return run.attributes.font != restyledFont(run.attributes.font);
    });
    // Colours are compared as #RRGGBB text, so differences lost in rounding to 8 bits do not
    // count. This relies on the normalised style being upper case, as hexColorString() writes it.
    const bool colorNeeded = std::any_of(runs.cbegin(), runs.cend(), [&](const AttributeRun &run) {
        return !run.attributes.color || hexColorString(*run.attributes.color) != s.textColorHex;
    });
    const bool paragraphNeeded = std::any_of(
        runs.cbegin(), runs.cend(), [](const AttributeRun &run) { return !hasDefaultParagraphStyle(run.attributes); });
    if (!fontNeeded && !colorNeeded && !paragraphNeeded)
        return false;

    // Colour and paragraph style are replaced wholesale: one deviating run restyles the range.
    const QColor color = s.textColor();
    text = text.withChangedAttributes(start, count, [&](TextAttributes &a) {
        // Worked out run by run, since each keeps its own traits; a run that was already right
        // gets an equal font again.
        a.font = restyledFont(a.font);
        // When only fonts or paragraphs deviate, colours that matched after rounding keep their
        // exact components.
        if (colorNeeded)
            a.color = color;
        if (paragraphNeeded)
            a.paragraphStyle = defaultMailParagraphStyle();
    });
    return true;
}

} // namespace kestrelay
