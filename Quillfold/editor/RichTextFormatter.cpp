/*
 * Carries out formatting commands (tokens, bullets, bold, italic, underline, a whole style) on a
 * cursor and a typing format that the caller hands in. The attribute toggles and applyFormat()
 * read the selected range as AttributedText, change a copy and let RichTextDocument write back
 * only the differences. With a bare caret they leave the document alone and change just the typing
 * format. The selection and typing format are updated in place, so the caller has to put them back
 * into its widget, as RichTextEditor::format() does. The returned EditCommit tells it whether to
 * write the text now, after the pause or not at all.
 */
#include "editor/RichTextFormatter.h"

#include "editor/RichTextDocument.h"
#include "richtext/RichTextConversion.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace kestrelay {

namespace {

// Two characters, the sign and a space. startsWithBullet() compares exactly these two, so a bullet
// of another length needs a change there too.
const QString bullet = u"\u2022 "_s;

// characterCount() includes the separator that ends the last paragraph, which is no text: an empty
// document counts 1 and gives 0 here.
int formatterTextLength(const QTextDocument &document)
{
    return std::max(0, document.characterCount() - 1);
}

// Document positions, the unit that positionalText() and writeChangedAttributes() also use.
struct Range
{
    int location = 0;
    int length = 0;
};

// The selection clamped to the text, as every operation that walks it takes it.
Range clampedSelection(const QTextCursor &selection)
{
    const int n = formatterTextLength(*selection.document());
    const int location = std::min(selection.selectionStart(), n);
    const int length = std::min(std::max(0, n - location), selection.selectionEnd() - selection.selectionStart());
    return {location, length};
}

// Puts the anchor at the start and the caret at the end, so a selection dragged backwards comes
// back as a forward one. Both ends are clamped to the text.
void select(QTextCursor &selection, int location, int length)
{
    const int n = formatterTextLength(*selection.document());
    const int start = std::clamp(location, 0, n);
    selection.setPosition(start);
    selection.setPosition(std::clamp(start + length, start, n), QTextCursor::KeepAnchor);
}

bool hasTrait(const TextFont &font, FontTrait trait)
{
    return trait == FontTrait::Bold ? font.bold : font.italic;
}

TextFont withTrait(TextFont font, FontTrait trait, bool on)
{
    (trait == FontTrait::Bold ? font.bold : font.italic) = on;
    return font;
}

// The starts of the lines that a bullet toggle acts on: those of the non-empty blocks from the
// selection's first to its last paragraph, or the caret when there is none.
QList<int> bulletLineStarts(const QTextDocument &document, Range selection)
{
    const int n = formatterTextLength(document);
    const QTextBlock first = document.findBlock(selection.location);
    // Looks up the last selected character, not the position after it. In "ab\ncd" a selection
    // from 0 to 3 ends with the break at 2, so the second line, though the caret stands at its
    // start, is not touched.
    const QTextBlock last =
        document.findBlock(selection.length > 0 ? selection.location + selection.length - 1 : selection.location);
    QList<int> starts;
    for (QTextBlock block = first; block.isValid() && block.position() <= last.position(); block = block.next()) {
        // An empty block has only its separator; the one after the text is no line of it.
        if (block.position() < n && block.length() > 1)
            starts.append(block.position());
    }
    // Only empty paragraphs were found; the caller still needs one place to put a bullet.
    if (starts.isEmpty())
        starts.append(selection.location);
    return starts;
}

bool startsWithBullet(const QTextDocument &document, int position)
{
    // The length is checked first, so that neither character is read from beyond the text.
    return position + bullet.size() <= formatterTextLength(document) && document.characterAt(position) == bullet[0]
        && document.characterAt(position + 1) == bullet[1];
}

} // namespace

RichTextFormatter::RichTextFormatter(const MailTextStyle &baseStyle, const FontCatalogue &catalogue)
    : m_baseStyle(baseStyle.normalized())
    , m_catalogue(catalogue)
{}

void RichTextFormatter::setBaseStyle(const MailTextStyle &style)
{
    m_baseStyle = style.normalized();
}

// The font assumed for characters that carry none of their own: base family and size, neither bold
// nor italic.
TextFont RichTextFormatter::baseFont() const
{
    return resolvedMailFont(m_baseStyle.fontFamily, false, false, m_baseStyle.pointSize, m_catalogue);
}

QTextCharFormat RichTextFormatter::typingFormat(const MailTextStyle &style,
                                                const std::optional<TextFont> &keepingTraitsOf) const
{
    const MailTextStyle s = style.normalized();
    TextAttributes attributes;
    // Without a font to keep traits of, the result is neither bold nor italic.
    attributes.font = resolvedMailFont(s.fontFamily, keepingTraitsOf && keepingTraitsOf->bold,
                                       keepingTraitsOf && keepingTraitsOf->italic, s.pointSize, m_catalogue);
    attributes.color = s.textColor();
    attributes.paragraphStyle = defaultMailParagraphStyle();
    return RichTextDocument::charFormat(attributes);
}

EditCommit RichTextFormatter::insertToken(QTextCursor &selection, const QTextCharFormat &typingFormat,
                                          const QString &text) const
{
    if (!selection.document())
        return EditCommit::None;
    RichTextDocument::insert(selection, AttributedText(text, RichTextDocument::attributes(typingFormat)));
    return EditCommit::Schedule;
}

EditCommit RichTextFormatter::toggleBulletList(QTextCursor &selection, const QTextCharFormat &typingFormat) const
{
    QTextDocument *document = selection.document();
    if (!document)
        return EditCommit::None;
    const int n = formatterTextLength(*document);
    const Range range = clampedSelection(selection);
    const int paragraphStart = document->findBlock(range.location).position();
    const QTextBlock lastParagraph =
        document->findBlock(range.length > 0 ? range.location + range.length - 1 : range.location);
    // Measured before the edit. A block's length includes its separator, which for the last block
    // lies beyond the text, hence the limit: with the caret in "cd" of "ab\ncd", min(3 + 3, 5) - 3
    // gives 2.
    const int paragraphLength = std::min(lastParagraph.position() + lastParagraph.length(), n) - paragraphStart;

    const QList<int> starts = bulletLineStarts(*document, range);
    // Bullets are removed only if every line has one; a single line without one makes the toggle
    // insert.
    const bool bulleted =
        std::all_of(starts.cbegin(), starts.cend(), [&](int start) { return startsWithBullet(*document, start); });

    QTextCursor cursor(document);
    cursor.beginEditBlock();
    // From the last line to the first, so that the earlier starts stay where they are.
    for (auto it = starts.crbegin(); it != starts.crend(); ++it) {
        cursor.setPosition(*it);
        if (bulleted) {
            cursor.setPosition(*it + int(bullet.size()), QTextCursor::KeepAnchor);
            cursor.removeSelectedText();
        } else {
            // A bullet looks like the first character of its line. At the end of the text, as in
            // an empty document, there is no character to read, so the typing format is used.
            const QTextCharFormat format = *it < n
                ? RichTextDocument::charFormat(RichTextDocument::positionalText(*document, *it, 1).attributesAt(0))
                : typingFormat;
            cursor.insertText(bullet, format);
        }
    }
    cursor.endEditBlock();

    // Selects the whole paragraphs, grown or shrunk by the bullets. For "ab\ncd" fully selected, 5
    // characters plus two bullets of 2 make 9, the length of both lines with their bullets.
    const int change = int(starts.size() * bullet.size());
    select(selection, paragraphStart, std::max(0, paragraphLength + (bulleted ? -change : change)));
    return EditCommit::Schedule;
}

EditCommit RichTextFormatter::toggleFontTrait(QTextCursor &selection, QTextCharFormat &typingFormat,
                                              FontTrait trait) const
{
    // A character without a font is judged as if in the base font, and toggling gives it that font
    // explicitly, since a trait cannot be stored without one.
    const TextFont base = baseFont();
    return toggleAttribute(
        selection, typingFormat, [&](const TextAttributes &a) { return hasTrait(a.font.value_or(base), trait); },
        [&](TextAttributes &a, bool on) { a.font = withTrait(a.font.value_or(base), trait, on); });
}

EditCommit RichTextFormatter::toggleUnderline(QTextCursor &selection, QTextCharFormat &typingFormat) const
{
    return toggleAttribute(
        selection, typingFormat, [](const TextAttributes &a) { return a.underline; },
        [](TextAttributes &a, bool on) { a.underline = on; });
}

EditCommit RichTextFormatter::toggleTrait(QTextCursor &selection, QTextCharFormat &typingFormat,
                                          MailTextTrait trait) const
{
    switch (trait) {
    case MailTextTrait::Bold:
        return toggleFontTrait(selection, typingFormat, FontTrait::Bold);
    case MailTextTrait::Italic:
        return toggleFontTrait(selection, typingFormat, FontTrait::Italic);
    case MailTextTrait::Underline:
        return toggleUnderline(selection, typingFormat);
    }
    return EditCommit::None;
}

// Shared by all trait toggles: `isOn` tests one set of attributes and `set` changes it. The
// attribute is switched off only when every run in the range has it; a mix of bold and plain
// becomes all bold first, and a second toggle clears it.
EditCommit RichTextFormatter::toggleAttribute(QTextCursor &selection, QTextCharFormat &typingFormat,
                                              const std::function<bool(const TextAttributes &)> &isOn,
                                              const std::function<void(TextAttributes &, bool)> &set) const
{
    QTextDocument *document = selection.document();
    if (!document)
        return EditCommit::None;
    const Range range = clampedSelection(selection);
    TextAttributes typing = RichTextDocument::attributes(typingFormat);
    // Nothing in the document changes, so there is nothing to write; the next typed text shows the
    // new state.
    if (range.length == 0) {
        set(typing, !isOn(typing));
        typingFormat = RichTextDocument::charFormat(typing);
        return EditCommit::None;
    }

    const AttributedText before = RichTextDocument::positionalText(*document, range.location, range.length);
    bool allOn = true;
    for (qsizetype run = 0; run < before.runCount() && allOn; ++run)
        allOn = isOn(before.runAttributes(run));
    const AttributedText after =
        before.withChangedAttributes(0, before.length(), [&](TextAttributes &a) { set(a, !allOn); });
    RichTextDocument::writeChangedAttributes(*document, range.location, before, after);
    select(selection, range.location, range.length);

    set(typing, !allOn);
    typingFormat = RichTextDocument::charFormat(typing);
    return EditCommit::Now;
}

EditCommit RichTextFormatter::applyFormat(QTextCursor &selection, QTextCharFormat &typingFormat,
                                          const MailTextStyle &style) const
{
    QTextDocument *document = selection.document();
    if (!document)
        return EditCommit::None;
    const MailTextStyle normalized = style.normalized();
    if (!selection.hasSelection()) {
        // Only bold and italic carry over from the old typing format. `this->` is needed because
        // the parameter hides the method of the same name.
        typingFormat = this->typingFormat(normalized, RichTextDocument::attributes(typingFormat).font);
        return EditCommit::None;
    }
    const Range range = clampedSelection(selection);
    const AttributedText before = RichTextDocument::positionalText(*document, range.location, range.length);
    AttributedText after = before;
    // Skips the document when the style changes nothing; the commit is still requested.
    if (applyMailTextStyle(normalized, after, 0, after.length(), m_catalogue))
        RichTextDocument::writeChangedAttributes(*document, range.location, before, after);
    return EditCommit::Now;
}

} // namespace kestrelay
