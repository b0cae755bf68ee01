#pragma once

#include "richtext/AttributedText.h"

#include <QTextCharFormat>

class QTextCursor;
class QTextDocument;

// The one adapter between rich text in memory (AttributedText) and the QTextDocument that the
// editor and the preview show. Everything that enters or leaves an editor's document goes through
// it, so a body read back from an editor gives the same RTF as the body that was loaded.
//
// Fonts stay logical: a family is written to and read from the format's family list as it stands,
// never resolved against the fonts this machine has, so "Georgia" stays "Georgia" where it is not
// installed. A character without a font or colour of its own carries no font or foreground
// property. A link is an anchor with its href. Any underline style reads as underlined; an
// underline is written as a single line. Paragraph layout is not carried: every character reads
// with the default mail paragraph style, the only one message text has.
//
// A line break of the text ("\n", "\r", "\r\n" or U+2029) is a block break of the document. The
// attributes of a break are those of the block it opens (QTextBlock::charFormat()), which is
// where QTextDocument keeps the format of the separator before a block. U+2028 stays a character
// inside its block.
//
// Pure functions of their arguments; a document is used on its own thread (the GUI thread).

namespace kestrelay {

class RichTextDocument
{
public:
    // The whole document, or a range of it (clamped to the text), as stored text: object
    // replacement characters (images) and frame markers (tables) are not text and are left out,
    // and each block break reads as "\n". Characters are read fragment by fragment, so U+00A0
    // stays what it is.
    static AttributedText text(const QTextDocument &document);
    static AttributedText text(const QTextDocument &document, int start, int length);
    // A range of the document with one character per document position (every block break a
    // "\n", object characters kept), so that offsets into the result are offsets from `start` in
    // the document. For editing formats in place.
    static AttributedText positionalText(const QTextDocument &document, int start, int length);

    // Replaces the cursor's selection with the text; the cursor ends after it. Object replacement
    // characters and frame markers in the text are left out. One undo step.
    static void insert(QTextCursor &cursor, const AttributedText &text);
    // Replaces the whole document with the text. One undo step; clearing the undo history is the
    // caller's decision.
    static void setText(QTextDocument &document, const AttributedText &text);

    // Gives the range [start, start + after.length()) the attributes of `after` wherever they
    // differ from `before`, the same range as read by positionalText(). Characters whose
    // attributes did not change keep their format untouched. One undo step.
    static void writeChangedAttributes(QTextDocument &document, int start, const AttributedText &before,
                                       const AttributedText &after);

    static QTextCharFormat charFormat(const TextAttributes &attributes);
    static TextAttributes attributes(const QTextCharFormat &format);
    // Whether the format names any part of a font (family, size, weight, slant); one that names
    // none is drawn in the widget's default font.
    static bool hasFont(const QTextCharFormat &format);
    // Only the font properties of `format`.
    static QTextCharFormat fontFormat(const QTextCharFormat &format);
};

} // namespace kestrelay
