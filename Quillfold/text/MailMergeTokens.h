#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

// The {{Token}} syntax of subjects, bodies, variants and closings: two opening braces, a key of
// one or more characters none of which is a brace, two closing braces; white space just inside
// the braces is not part of the key. Matching runs once from the start of the text, left to
// right, without overlaps. Positions are UTF-16 units, the units of QString and AttributedText.
// An unpaired surrogate counts as one character that is no brace, so text holding one still has
// its tokens.
//
// Every function here is pure and may run on any thread: the patterns are compiled once per
// process and only read afterwards.

namespace kestrelay {

// A location and length in UTF-16 units.
struct TokenRange
{
    qsizetype location = 0;
    qsizetype length = 0;

    qsizetype end() const { return location + length; }
    friend bool operator==(const TokenRange &, const TokenRange &) = default;
};

struct TokenMatch
{
    // The whole token, braces included.
    TokenRange range;
    // Trimmed of white space and new lines at both ends, otherwise as written (case, accents
    // and inner white space kept).
    QString key;

    friend bool operator==(const TokenMatch &, const TokenMatch &) = default;
};

// The whole text of every token (braces and inner spaces as written), in order, repeats kept.
QStringList tokenStrings(QStringView text);

// The ranges of the tokens that overlap `range` by at least one unit. A token that only touches
// the range, and any token for an empty range, is left out.
QList<TokenRange> tokenRanges(QStringView text, TokenRange range);

// Every token with its key, in order of appearance.
QList<TokenMatch> tokenMatches(QStringView text);

// The comparison key of a token key or field name: case and diacritics folded, trimmed,
// lower-cased. {{ förnamn }}, {{FÖRNAMN}} and {{Fornamn}} all name "fornamn".
QString foldedTokenKey(QStringView key);

} // namespace kestrelay
