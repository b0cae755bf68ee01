#pragma once

#include "richtext/AttributedText.h"
#include "richtext/FontCatalogue.h"
#include "richtext/MailTextStyle.h"

#include <QByteArray>

// The conversions between stored RTF and rich text in memory, and the one restyling operation.
// Every body the program reads, builds or restyles goes through these, so all of them end up with
// the same paragraph style and with fonts from the same resolution rules. All functions are pure
// and may be called from any thread.

namespace kestrelay {

// All spacing and line heights explicitly 0, natural alignment.
const ParagraphStyle &defaultMailParagraphStyle();
// Helvetica 12, regular.
const TextFont &defaultMailFont();

// The font for a family, traits and size: the catalogue's face of that family with those traits;
// else the font the family text names (its traits dropped); else Helvetica; else the system font.
TextFont resolvedMailFont(const QString &family, bool bold, bool italic, double pointSize,
                          const FontCatalogue &catalogue = standardFontCatalogue());

// Stored RTF as rich text. Empty or unreadable data gives empty text, never an error. When any
// character lacks the default paragraph style, the whole text gets it; fonts, colours and links
// stay as read.
AttributedText attributedStringFromRTF(const QByteArray &data);
// The plain text of stored RTF (what the checks for an empty body or closing look at).
QString plainTextFromRTF(const QByteArray &data);

// The whole text as RTF.
QByteArray rtfDataFromAttributedString(const AttributedText &text);
// Plain text written in a style: the style's family and size, its colour and the default
// paragraph style over all of it.
QByteArray rtfDataFromPlainText(const QString &text, const MailTextStyle &style,
                                const FontCatalogue &catalogue = standardFontCatalogue());
// The plain text in a style as rich text (what rtfDataFromPlainText writes).
AttributedText attributedTextFromPlainText(const QString &text, const MailTextStyle &style,
                                           const FontCatalogue &catalogue = standardFontCatalogue());

// Restyles a range of the text (clamped to it): every font gets the style's family and size and
// keeps its bold and italic; if any character's colour differs from the style's, the whole range
// takes the style's colour; if any lacks the default paragraph style, the whole range takes it.
// Returns whether anything changed; the text is left alone when nothing would.
bool applyMailTextStyle(const MailTextStyle &style, AttributedText &text, qsizetype location, qsizetype length,
                        const FontCatalogue &catalogue = standardFontCatalogue());

} // namespace kestrelay
