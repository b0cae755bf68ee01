#include "text/TemplateRendering.h"

#include "foundation/TextRules.h"

#include <algorithm>

namespace kestrelay {

namespace {

QString valueFor(const TokenMatch &match, const TokenValues &values)
{
    return values.value(foldedTokenKey(match.key));
}

// Unresolved keys are reported last token first, as a backwards replacement walk meets them.
void appendUnresolvedInReverse(QStringList &unresolved, const QList<TokenMatch> &matches, const QList<bool> &resolved)
{
    for (qsizetype i = matches.size() - 1; i >= 0; --i) {
        if (!resolved.at(i))
            unresolved.append(matches.at(i).key);
    }
}

// Code-point order of the text as written (UTF-16 order differs for characters beyond the BMP).
int compareRawCodePoints(QStringView a, QStringView b)
{
    const QList<uint> x = a.toUcs4();
    const QList<uint> y = b.toUcs4();
    return std::lexicographical_compare(x.cbegin(), x.cend(), y.cbegin(), y.cend()) ? -1
        : std::lexicographical_compare(y.cbegin(), y.cend(), x.cbegin(), x.cend())  ? 1
                                                                                    : 0;
}

qsizetype trailingLineFeeds(const QString &text)
{
    qsizetype count = 0;
    for (qsizetype i = text.size() - 1; i >= 0 && text.at(i) == u'\n'; --i) {
        if (i > 0 && text.at(i - 1) == u'\r')
            break;
        ++count;
    }
    return count;
}

} // namespace

// Both renderers build the result front to back in one pass instead of replacing tokens from the
// last to the first in a copy: the text is the same, and a long body costs one copy instead of
// one per token.
RenderedText renderTemplate(const QString &text, const TokenValues &values)
{
    const QList<TokenMatch> matches = tokenMatches(text);
    if (matches.isEmpty())
        return {text, {}};
    RenderedText result;
    result.text.reserve(text.size());
    QList<bool> resolved(matches.size(), false);
    qsizetype copiedUpTo = 0;
    for (qsizetype i = 0; i < matches.size(); ++i) {
        const TokenMatch &match = matches.at(i);
        result.text.append(QStringView(text).mid(copiedUpTo, match.range.location - copiedUpTo));
        const QString value = valueFor(match, values);
        resolved[i] = !value.isEmpty();
        result.text.append(value);
        copiedUpTo = match.range.end();
    }
    result.text.append(QStringView(text).mid(copiedUpTo));
    appendUnresolvedInReverse(result.unresolvedKeys, matches, resolved);
    return result;
}

PreparedTemplate PreparedTemplate::of(const AttributedText &text)
{
    PreparedTemplate prepared{text, tokenMatches(text.text()), {}};
    prepared.foldedKeys.reserve(prepared.matches.size());
    for (const TokenMatch &match : std::as_const(prepared.matches))
        prepared.foldedKeys.append(foldedTokenKey(match.key));
    return prepared;
}

RenderedAttributedText renderAttributedTemplate(const AttributedText &text, const TokenValues &values)
{
    return renderAttributedTemplate(PreparedTemplate::of(text), values);
}

RenderedAttributedText renderAttributedTemplate(const PreparedTemplate &prepared, const TokenValues &values)
{
    const AttributedText &text = prepared.text;
    const QList<TokenMatch> &matches = prepared.matches;
    if (matches.isEmpty())
        return {text, {}};
    RenderedAttributedText result;
    AttributedTextBuilder builder;
    builder.reserve(text.length());
    QList<bool> resolved(matches.size(), false);
    qsizetype copiedUpTo = 0;
    for (qsizetype i = 0; i < matches.size(); ++i) {
        const TokenMatch &match = matches.at(i);
        builder.append(text, copiedUpTo, match.range.location - copiedUpTo);
        const QString value = values.value(prepared.foldedKeys.at(i));
        resolved[i] = !value.isEmpty();
        if (!value.isEmpty())
            builder.append(value, text.attributesAt(match.range.location));
        copiedUpTo = match.range.end();
    }
    builder.append(text, copiedUpTo, text.length() - copiedUpTo);
    result.text = builder.take();
    appendUnresolvedInReverse(result.unresolvedKeys, matches, resolved);
    return result;
}

AttributedText appendingClosing(const std::optional<AttributedText> &closing, const AttributedText &body,
                                const TextFont &emptyBodyFont)
{
    if (!closing)
        return body;
    const AttributedText trimmedClosing = closing->trimmed();
    if (trimmedClosing.isEmpty())
        return body;

    AttributedTextBuilder builder;
    builder.reserve(body.length() + 2 + trimmedClosing.length());
    builder.append(body);
    const qsizetype missing = 2 - trailingLineFeeds(body.text());
    if (missing > 0) {
        TextAttributes separator;
        if (body.isEmpty())
            separator.font = emptyBodyFont;
        else
            separator = body.attributesAt(body.length() - 1);
        builder.append(QString(missing, u'\n'), separator);
    }
    builder.append(trimmedClosing);
    return builder.take();
}

QStringList sortedUniqueKeys(const QStringList &keys)
{
    if (keys.size() < 2)
        return keys;
    // In code-point order of the composed form, so canonically equivalent spellings end up side
    // by side. Of each such group the composed spelling stays when it is there, else the one first
    // in code-point order as written, whichever came first: rendering meets the keys last token
    // first, the token-list check first token first, and both must report the same.
    QStringList sorted = keys;
    sortByCodePoints(sorted);
    QStringList unique;
    QString uniqueNfc;
    for (const QString &key : std::as_const(sorted)) {
        QString keyNfc = nfc(key);
        if (!unique.isEmpty() && keyNfc == uniqueNfc) {
            QString &kept = unique.last();
            if (kept != uniqueNfc && (key == keyNfc || compareRawCodePoints(key, kept) < 0))
                kept = key;
            continue;
        }
        unique.append(key);
        uniqueNfc = std::move(keyNfc);
    }
    return unique;
}

} // namespace kestrelay
