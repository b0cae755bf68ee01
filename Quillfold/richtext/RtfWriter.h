#pragma once

#include "richtext/AttributedText.h"

#include <QByteArray>

// Writes rich text as RTF 1 (ANSI, code page 1252) the way every RTF reader, the mail client's
// included, understands it.
//
// The output is a function of the text alone: the font table lists the families in order of
// first use, the colour table the colours in order of first use, and each attribute change is
// written as the control words that differ from the previous run. So equal texts give equal
// bytes, and reading the bytes back and writing again gives the same bytes.
//
// Text can never turn into markup: "\", "{" and "}" are escaped, every character outside
// printable ASCII is written as \uN? (a non-BMP character as its two UTF-16 halves), line feeds
// as \par and tabs as \tab. Only a run's link attribute becomes a HYPERLINK field.
//
// A run without a font is written in Helvetica 12, a run without a colour in the automatic
// colour. Paragraph attributes are taken from each paragraph's first character.

namespace kestrelay {

class RtfWriter
{
public:
    static QByteArray write(const AttributedText &text);
};

} // namespace kestrelay
