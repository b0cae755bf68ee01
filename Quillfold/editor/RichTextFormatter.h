#pragma once

#include "editor/MailTextRequests.h"
#include "richtext/FontCatalogue.h"
#include "richtext/MailTextStyle.h"

#include <QTextCharFormat>

#include <functional>
#include <optional>

class QTextCursor;

// The formatting operations of a rich-text editor, on its document alone: inserting a token, the
// "• " bullet list, bold and italic, underline, and a text style. The editor hands in its
// selection (a cursor on its document) and its typing format (what the next typed characters
// get); an operation changes the document in one edit block, so one undo takes it back, and may
// move the selection and change the typing format. What the editor must do with its text
// afterwards comes back as an EditCommit.
//
// Everything is measured in UTF-16 positions of the document, block breaks counting one, as
// the text is stored. Fonts are logical: a trait is added or removed by setting the flag of the
// font, whose family and size stay as they are, and text or typing without a font of its own
// counts as having the base style's font.
//
// What stays with the editor: it gives itself the focus before a trait toggle, after a token
// arriving by request, and again once the handler of a style request has returned (the popup that
// sent it had the focus); and it does not schedule a commit for a list toggle while a paste is
// under way. GUI thread, like the document.

namespace kestrelay {

// What the editor does with its text after an operation.
enum class EditCommit {
    None,     // only the typing format may have changed
    Schedule, // write the text after the editor's usual pause
    Now,      // write the text at once, also when it equals what was last written
};

enum class FontTrait { Bold, Italic };

class RichTextFormatter
{
public:
    explicit RichTextFormatter(const MailTextStyle &baseStyle,
                               const FontCatalogue &catalogue = standardFontCatalogue());

    // Normalised.
    const MailTextStyle &baseStyle() const { return m_baseStyle; }
    void setBaseStyle(const MailTextStyle &style);
    // The base style's font, without traits.
    TextFont baseFont() const;

    // The typing format for a style: exactly its font (with the bold and italic of
    // `keepingTraitsOf`, none without it), its colour and the default paragraph style. Anything
    // else, an underline for one, is not part of it.
    QTextCharFormat typingFormat(const MailTextStyle &style, const std::optional<TextFont> &keepingTraitsOf) const;

    // Replaces the selection with the text in the typing format; the caret ends after it.
    EditCommit insertToken(QTextCursor &selection, const QTextCharFormat &typingFormat, const QString &text) const;

    // Adds "• " at the start of every non-empty line of the selected paragraphs, or removes it
    // when every such line starts with one. Only a block break ends a line; U+2028 does not.
    // With no non-empty line the bullet goes at the caret, so an empty document gets one. A
    // bullet takes the format of the character it is put before, or the typing format at the end
    // of the text. Afterwards the paragraphs are selected.
    EditCommit toggleBulletList(QTextCursor &selection, const QTextCharFormat &typingFormat) const;

    // With only a caret, toggles the trait of the typing format. Otherwise gives the whole
    // selection the trait, or takes it away when all of it has it, and the typing format follows.
    EditCommit toggleFontTrait(QTextCursor &selection, QTextCharFormat &typingFormat, FontTrait trait) const;
    // The same for underline: any underline style counts as underlined; a single line is written.
    EditCommit toggleUnderline(QTextCursor &selection, QTextCharFormat &typingFormat) const;
    // Bold and italic as font traits, underline as underline.
    EditCommit toggleTrait(QTextCursor &selection, QTextCharFormat &typingFormat, MailTextTrait trait) const;

    // With only a caret, the typing format becomes typingFormat(style) keeping the bold and
    // italic of the typing font. Otherwise the selection takes the style's family and size (each
    // run keeps its bold and italic), its colour and the default paragraph style; underlines and
    // links stay.
    EditCommit applyFormat(QTextCursor &selection, QTextCharFormat &typingFormat, const MailTextStyle &style) const;

private:
    EditCommit toggleAttribute(QTextCursor &selection, QTextCharFormat &typingFormat,
                               const std::function<bool(const TextAttributes &)> &isOn,
                               const std::function<void(TextAttributes &, bool)> &set) const;

    MailTextStyle m_baseStyle;
    const FontCatalogue &m_catalogue;
};

} // namespace kestrelay
