#pragma once

#include "richtext/AttributedText.h"

#include <QByteArray>

#include <optional>

// Reads RTF as other programs write it: what RtfWriter writes, what a Mac's text system puts on
// the clipboard and into stored files (\cocoartf, PostScript font names, \expandedcolortbl with
// \cssrgb), and what word processors write (\'hh in code page 1252, \uN with \ucN, fields,
// destinations to skip).
//
// Every character gets a font (Helvetica 12 unless the document says otherwise) and a paragraph
// style; characters in the automatic colour get none. A field's result text is part of the
// text, also when written as an ignorable destination (\*\fldrslt), and a HYPERLINK field's
// result gets the field's target as its link. Pictures, headers, document information, style
// sheets and every unknown \* destination are skipped.
//
// Any input is safe: reading is one pass over the bytes with bounded work per byte and a bounded
// group depth, unbalanced braces end the document where they stop making sense, and a truncated
// document gives the text read so far. Data that does not start as RTF gives nothing. Half a
// surrogate pair written as \u becomes U+FFFD.

namespace kestrelay {

class RtfReader
{
public:
    // Field instructions are read up to this many UTF-16 code units; no real one comes near it,
    // and nothing should cost in proportion to a hostile length. A HYPERLINK field whose
    // instruction passes it gives no link (a cut target would be another address), and RtfWriter
    // writes no link it could not read back, so that a document read and written again keeps
    // its bytes.
    static constexpr qsizetype maxFieldInstructionLength = 64 * 1024;

    static std::optional<AttributedText> read(const QByteArray &data);
};

} // namespace kestrelay
