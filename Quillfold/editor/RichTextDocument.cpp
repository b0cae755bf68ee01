/*
 * Converts between a text document and attributed text, and rewrites formats in place. Reading
 * walks blocks and fragments, puts a newline for the break before a block and turns character
 * formats into attributes; inserting walks attribute runs and does the reverse. Object and frame
 * characters are dropped both ways, except in a positional reading, which needs them to keep its
 * indexes in step with the document. Each writing operation is one edit block, so it is undone as
 * a whole.
 */
#include "editor/RichTextDocument.h"

#include "richtext/RichTextConversion.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

namespace kestrelay {

namespace {

constexpr char16_t objectReplacement = 0xFFFC;
constexpr char16_t frameStart = 0xFDD0; // QTextBeginningOfFrame
constexpr char16_t frameEnd = 0xFDD1;   // QTextEndOfFrame

bool isLeftOut(QChar c)
{
    const char16_t u = c.unicode();
    return u == objectReplacement || u == frameStart || u == frameEnd;
}

// The line separator U+2028 is not among these, so it is inserted as an ordinary character and
// stays inside its block.
bool isLineBreak(QChar c)
{
    const char16_t u = c.unicode();
    return u == u'\n' || u == u'\r' || u == QChar::ParagraphSeparator;
}

int textLength(const QTextDocument &document)
{
    // The document counts the separator after its last block, which is not text.
    return std::max(0, document.characterCount() - 1);
}

// Any one of these makes a format count as naming a font. fontFormat copies just these, which
// leaves colour, underline and link behind.
constexpr int fontProperties[] = {QTextFormat::FontFamilies, QTextFormat::FontPointSize, QTextFormat::FontWeight,
                                  QTextFormat::FontItalic};

bool hasFontProperty(const QTextCharFormat &format)
{
    for (int property : fontProperties) {
        if (format.hasProperty(property))
            return true;
    }
    return false;
}

// A format that names only some of a font (a bold run from pasted HTML) reads with the font every
// run without one is written in, so the missing parts are Helvetica 12.
TextFont fontOf(const QTextCharFormat &format)
{
    TextFont font = defaultMailFont();
    const QString family = format.fontFamilies().toStringList().value(0);
    if (!family.isEmpty())
        font.family = family;
    if (format.hasProperty(QTextFormat::FontPointSize))
        font.pointSize = format.fontPointSize();
    // Only two weights survive a round trip: 600 and above reads as bold and is written back as
    // 700, while 500 reads as normal.
    font.bold = format.fontWeight() >= QFont::DemiBold;
    font.italic = format.fontItalic();
    return font;
}

// An explicit underline style wins over the boolean property, so a format with the style
// NoUnderline reads as plain even when the boolean is set.
bool isUnderlined(const QTextCharFormat &format)
{
    if (format.hasProperty(QTextFormat::TextUnderlineStyle))
        return format.underlineStyle() != QTextCharFormat::NoUnderline;
    return format.boolProperty(QTextFormat::FontUnderline);
}

// Stored drops object and frame characters. Positional keeps them, so that index i of the result
// is the document position i after the clamped start.
enum class Reading { Stored, Positional };

AttributedText read(const QTextDocument &document, int start, int length, Reading reading)
{
    const int n = textLength(document);
    const int from = std::clamp(start, 0, n);
    // The length is clamped to what is left after the start; adding start and length first could
    // overflow for a huge length.
    const int to = from + std::clamp(length, 0, n - from);
    AttributedTextBuilder builder;
    builder.reserve(to - from);
    // The break before a block sits one position ahead of its first character, hence the position
    // minus 1. For blocks "ab" and "cd", the range 0 to 3 gives "ab" and a newline but nothing of
    // "cd"; a range starting at 3 gives "cd" without the newline.
    for (QTextBlock block = document.findBlock(from); block.isValid() && block.position() - 1 < to;
         block = block.next()) {
        // The newline takes the format of the block it opens, which is where insert stores the
        // attributes of a break.
        if (block.position() > 0 && block.position() - 1 >= from)
            builder.append(QChar(u'\n'), RichTextDocument::attributes(block.charFormat()));
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const int first = std::max(fragment.position(), from);
            const int last = std::min(fragment.position() + fragment.length(), to);
            if (first >= last)
                continue;
            const QString fragmentText = fragment.text();
            const QStringView part = QStringView(fragmentText).mid(first - fragment.position(), last - first);
            const TextAttributes attributes = RichTextDocument::attributes(fragment.charFormat());
            if (reading == Reading::Positional) {
                builder.append(part, attributes);
                continue;
            }
            for (QChar c : part) {
                if (!isLeftOut(c))
                    builder.append(c, attributes);
            }
        }
    }
    return builder.take();
}

} // namespace

AttributedText RichTextDocument::text(const QTextDocument &document)
{
    return read(document, 0, textLength(document), Reading::Stored);
}

AttributedText RichTextDocument::text(const QTextDocument &document, int start, int length)
{
    return read(document, start, length, Reading::Stored);
}

AttributedText RichTextDocument::positionalText(const QTextDocument &document, int start, int length)
{
    return read(document, start, length, Reading::Positional);
}

void RichTextDocument::insert(QTextCursor &cursor, const AttributedText &text)
{
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    const QString &s = text.text();
    // Characters gather here until a break or the end of the run, so that each stretch goes in
    // with one insertion and one format.
    QString pending;
    const auto flush = [&](const QTextCharFormat &format) {
        if (!pending.isEmpty())
            cursor.insertText(pending, format);
        pending.clear();
    };
    for (qsizetype run = 0; run < text.runCount(); ++run) {
        const QTextCharFormat format = charFormat(text.runAttributes(run));
        const qsizetype end = text.runStart(run) + text.runLength(run);
        for (qsizetype i = text.runStart(run); i < end; ++i) {
            const QChar c = s[i];
            // A CR LF pair is one break, with the attributes of the CR.
            if (c == u'\n' && i > 0 && s[i - 1] == u'\r')
                continue;
            if (isLineBreak(c)) {
                flush(format);
                // The new block copies the current block's format and keeps the break's attributes
                // as its own character format.
                cursor.insertBlock(cursor.blockFormat(), format);
            } else if (!isLeftOut(c)) {
                pending.append(c);
            }
        }
        flush(format);
    }
    cursor.endEditBlock();
}

void RichTextDocument::setText(QTextDocument &document, const AttributedText &text)
{
    QTextCursor cursor(&document);
    // The edit block inside insert nests in this one, so clearing and refilling the document are
    // undone together.
    cursor.beginEditBlock();
    cursor.select(QTextCursor::Document);
    cursor.removeSelectedText();
    // What the first block held before would otherwise be the format of typing into an empty
    // document.
    cursor.setBlockCharFormat(text.isEmpty() ? QTextCharFormat() : charFormat(text.attributesAt(0)));
    insert(cursor, text);
    cursor.endEditBlock();
}

// Walks both texts in step and touches only stretches whose attributes differ, so unchanged text
// keeps its format, including properties that TextAttributes does not hold. Index i is written at
// start + i, so both texts must match the document position for position, object characters
// included.
void RichTextDocument::writeChangedAttributes(QTextDocument &document, int start, const AttributedText &before,
                                              const AttributedText &after)
{
    Q_ASSERT(before.length() == after.length());
    const auto runEnd = [](const AttributedText &t, qsizetype run) { return t.runStart(run) + t.runLength(run); };
    // The assertion is absent from release builds; there the shorter length keeps the walk inside
    // both texts.
    const qsizetype length = std::min(before.length(), after.length());
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    qsizetype i = 0;
    while (i < length) {
        const qsizetype afterRun = after.runIndexAt(i);
        // If the new text is one run 0 to 10 and the old one had runs 0 to 4, 4 to 7 and 7 to 10,
        // of which only the middle one already matches, 0 to 4 and 7 to 10 are written separately.
        // If none matches, 0 to 10 is written at once.
        qsizetype end = std::min(runEnd(after, afterRun), runEnd(before, before.runIndexAt(i)));
        if (after.runAttributes(afterRun) == before.runAttributes(before.runIndexAt(i))) {
            i = end;
            continue;
        }
        // Neighbouring pieces of the same new run that changed as well go in one format change.
        while (end < runEnd(after, afterRun) && after.runAttributes(afterRun) != before.attributesAt(end))
            end = std::min(runEnd(after, afterRun), runEnd(before, before.runIndexAt(end)));
        cursor.setPosition(start + int(i));
        cursor.setPosition(start + int(end), QTextCursor::KeepAnchor);
        // Sets the format outright instead of merging it, because a merge would leave behind an
        // attribute the new run lacks, such as a link.
        cursor.setCharFormat(charFormat(after.runAttributes(afterRun)));
        i = end;
    }
    cursor.endEditBlock();
}

// An absent attribute leaves its property unset rather than set to a default, so that attributes()
// reads it back as absent.
QTextCharFormat RichTextDocument::charFormat(const TextAttributes &attributes)
{
    QTextCharFormat format;
    if (const auto &font = attributes.font) {
        format.setFontFamilies(QStringList{font->family});
        format.setFontPointSize(font->pointSize);
        format.setFontWeight(font->bold ? QFont::Bold : QFont::Normal);
        format.setFontItalic(font->italic);
    }
    if (attributes.color)
        format.setForeground(*attributes.color);
    if (attributes.underline)
        format.setFontUnderline(true);
    if (attributes.strikethrough)
        format.setFontStrikeOut(true);
    if (!attributes.link.isEmpty()) {
        format.setAnchor(true);
        format.setAnchorHref(attributes.link);
    }
    return format;
}

bool RichTextDocument::hasFont(const QTextCharFormat &format)
{
    return hasFontProperty(format);
}

QTextCharFormat RichTextDocument::fontFormat(const QTextCharFormat &format)
{
    QTextCharFormat font;
    for (int property : fontProperties) {
        if (format.hasProperty(property))
            font.setProperty(property, format.property(property));
    }
    return font;
}

TextAttributes RichTextDocument::attributes(const QTextCharFormat &format)
{
    TextAttributes attributes;
    if (hasFontProperty(format))
        attributes.font = fontOf(format);
    // A foreground set to an empty brush names no colour and reads as absent; taking the brush's
    // colour would turn it into an explicit one.
    if (format.hasProperty(QTextFormat::ForegroundBrush) && format.foreground().style() != Qt::NoBrush)
        attributes.color = format.foreground().color();
    attributes.underline = isUnderlined(format);
    attributes.strikethrough = format.fontStrikeOut();
    // An anchor without a target gives an empty link, which charFormat treats as no link.
    if (format.isAnchor())
        attributes.link = format.anchorHref();
    // Character formats carry no paragraph style here, so every reading gives the default one,
    // whatever style the inserted text had.
    attributes.paragraphStyle = defaultMailParagraphStyle();
    return attributes;
}

} // namespace kestrelay
