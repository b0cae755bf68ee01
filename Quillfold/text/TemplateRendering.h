#pragma once

#include "richtext/AttributedText.h"
#include "text/MailMergeTokens.h"
#include "text/TokenValues.h"

#include <QString>
#include <QStringList>

#include <optional>

// The steps of rendering one message: tokens replaced by values in a plain or rich text, and a
// closing joined under a body. Pure functions; any thread.

namespace kestrelay {

struct RenderedText
{
    QString text;
    // The keys (trimmed, as written) of the tokens that found no value or an empty one, in
    // reverse order of appearance, repeats kept.
    QStringList unresolvedKeys;
};

struct RenderedAttributedText
{
    AttributedText text;
    QStringList unresolvedKeys; // as in RenderedText
};

// A rich text with its tokens found and their keys folded, ready to be rendered for many
// recipients. Immutable once made.
struct PreparedTemplate
{
    AttributedText text;
    QList<TokenMatch> matches;
    QStringList foldedKeys; // of each match, in the same order

    static PreparedTemplate of(const AttributedText &text);
};

// Every token replaced by the value under its folded key; a token without a value is removed.
RenderedText renderTemplate(const QString &text, const TokenValues &values);

// The same on rich text. A value takes the attributes of its token's first character (the first
// opening brace), so it keeps the font, colour and paragraph of the token it replaces; the rest
// of the text keeps its own attributes.
RenderedAttributedText renderAttributedTemplate(const AttributedText &text, const TokenValues &values);
RenderedAttributedText renderAttributedTemplate(const PreparedTemplate &prepared, const TokenValues &values);

// The closing, trimmed of white space and new lines, under the body after at least one empty
// line: line feeds are added until the body ends in two (a CR LF pair does not count). Added
// line feeds take the attributes of the body's last character, or only `emptyBodyFont` when the
// body is empty. A missing or blank closing leaves the body as it is.
AttributedText appendingClosing(const std::optional<AttributedText> &closing, const AttributedText &body,
                                const TextFont &emptyBodyFont);

// Unresolved keys of several texts put together: each distinct key once, in code-point order of
// the composed form. Canonically equivalent spellings count as one: the composed spelling when
// it is among them, else the one first in code-point order, whatever order the keys came in.
QStringList sortedUniqueKeys(const QStringList &keys);

} // namespace kestrelay
