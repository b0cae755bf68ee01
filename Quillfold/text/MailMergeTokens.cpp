#include "text/MailMergeTokens.h"

#include "foundation/TextRules.h"

#include <QRegularExpression>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace kestrelay {

namespace {

// Both patterns match the same tokens; the rendering one captures the key. Unicode properties
// make \s match every white space character (U+00A0, U+2003 …), not just ASCII ones. The
// expressions are built and optimised once, under the guard of a function-local static, and
// are only read afterwards, which QRegularExpression allows from several threads at once.
const QRegularExpression &compiled(const QString &pattern)
{
    auto *expression = new QRegularExpression(pattern, QRegularExpression::UseUnicodePropertiesOption);
    expression->optimize();
    return *expression;
}

const QRegularExpression &listingPattern()
{
    static const QRegularExpression &expression = compiled(u"\\{\\{\\s*[^{}]+?\\s*\\}\\}"_s);
    return expression;
}

const QRegularExpression &renderingPattern()
{
    static const QRegularExpression &expression = compiled(u"\\{\\{\\s*([^{}]+?)\\s*\\}\\}"_s);
    return expression;
}

// A pattern that failed to compile finds no tokens, so text stays as written. The pattern engine
// refuses text with an unpaired surrogate as a whole, so such text is matched in a repaired copy
// (the iterator keeps it alive); positions are the same in both.
QRegularExpressionMatchIterator matchesOf(const QRegularExpression &expression, QStringView text)
{
    if (!expression.isValid())
        return {};
    if (unpairedSurrogateAt(text) >= 0)
        return expression.globalMatch(withUnpairedSurrogatesReplaced(text.toString()));
    return expression.globalMatch(text);
}

} // namespace

QStringList tokenStrings(QStringView text)
{
    QStringList result;
    auto it = matchesOf(listingPattern(), text);
    while (it.hasNext())
        result.append(it.next().captured(0));
    return result;
}

QList<TokenRange> tokenRanges(QStringView text, TokenRange range)
{
    QList<TokenRange> result;
    auto it = matchesOf(listingPattern(), text);
    while (it.hasNext()) {
        const auto match = it.next();
        const TokenRange token{match.capturedStart(0), match.capturedLength(0)};
        const qsizetype overlapStart = std::max(token.location, range.location);
        const qsizetype overlapEnd = std::min(token.end(), range.end());
        if (overlapEnd - overlapStart >= 1)
            result.append(token);
    }
    return result;
}

QList<TokenMatch> tokenMatches(QStringView text)
{
    QList<TokenMatch> result;
    auto it = matchesOf(renderingPattern(), text);
    while (it.hasNext()) {
        const auto match = it.next();
        if (!match.hasCaptured(1))
            continue;
        result.append({{match.capturedStart(0), match.capturedLength(0)}, trimmed(match.capturedView(1))});
    }
    return result;
}

QString foldedTokenKey(QStringView key)
{
    return fold(key);
}

} // namespace kestrelay
