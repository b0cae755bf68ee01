/*
 * Implements the shared rules for trimming, comparing, sorting, folding and counting text. Code
 * that classifies or orders characters walks the UTF-16 text by code point through codePointAt and
 * codePointBefore, so a surrogate pair is judged as one character. Comparison normalises to NFC
 * first and then orders by code point; fold adds the removal of marks and of case. The functions
 * keep no state between calls and, apart from sortByCodePoints, leave the caller's text as it is.
 */
#include "foundation/TextRules.h"

#include <QStringDecoder>
#include <QTextBoundaryFinder>

#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <algorithm>

namespace kestrelay {

bool isTrimmable(char32_t c)
{
    // ASCII answers without the character tables: the only spacing character there is the space.
    if (c < 0x80)
        return (c >= 0x09 && c <= 0x0D) || c == 0x20;
    // U+0085 has the category of a control character, so the switch below would miss it.
    if (c == 0x85)
        return true;
    switch (QChar::category(c)) {
    case QChar::Separator_Space:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return true;
    default:
        return false;
    }
}

bool isLineBreak(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 0x0A && u <= 0x0D) || u == 0x85 || u == 0x2028 || u == 0x2029;
}

bool isAscii(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
}

std::optional<QString> decodeUtf8(QByteArrayView bytes)
{
    // Stateless makes a sequence cut off at the end of the bytes an error; a stateful decoder
    // would hold it back and wait for more.
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString text = decoder.decode(bytes);
    // decode() converts only when its result becomes a QString, so the error flag means something
    // only after the line above.
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

namespace {

// Code point starting at i (a lone surrogate stands for itself) and its length in UTF-16 units.
std::pair<char32_t, qsizetype> codePointAt(QStringView text, qsizetype i)
{
    const QChar c = text[i];
    if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
        return {QChar::surrogateToUcs4(c, text[i + 1]), 2};
    return {c.unicode(), 1};
}

// Code point that ends just before `end`, with its length. `end` must be at least 1.
std::pair<char32_t, qsizetype> codePointBefore(QStringView text, qsizetype end)
{
    const QChar c = text[end - 1];
    if (c.isLowSurrogate() && end >= 2 && text[end - 2].isHighSurrogate())
        return {QChar::surrogateToUcs4(text[end - 2], c), 2};
    return {c.unicode(), 1};
}

} // namespace

QString trimmed(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end) {
        const auto [cp, len] = codePointAt(text, begin);
        if (!isTrimmable(cp))
            break;
        begin += len;
    }
    // For text that is all white space the first loop has already moved begin to end, so this one
    // does not run and the result is empty.
    while (end > begin) {
        const auto [cp, len] = codePointBefore(text, end);
        if (!isTrimmable(cp))
            break;
        end -= len;
    }
    return text.mid(begin, end - begin).toString();
}

bool isBlank(QStringView text)
{
    for (qsizetype i = 0; i < text.size();) {
        const auto [cp, len] = codePointAt(text, i);
        if (!isTrimmable(cp))
            return false;
        i += len;
    }
    return true;
}

// A negative `from` counts as 0. It must not point into the middle of a pair, or the low half is
// reported as unpaired.
qsizetype unpairedSurrogateAt(QStringView text, qsizetype from)
{
    for (qsizetype i = std::max<qsizetype>(from, 0); i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (!c.isSurrogate())
            continue;
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            // Steps over the low half too, which would otherwise be reported next: for D83D DE00
            // D83D the answer is 2.
            ++i;
            continue;
        }
        return i;
    }
    return -1;
}

QString withUnpairedSurrogatesReplaced(QString text)
{
    // One unit replaces one unit, so the search can go on at i + 1 and each position is visited
    // once.
    for (qsizetype i = unpairedSurrogateAt(text); i >= 0; i = unpairedSurrogateAt(text, i + 1))
        text[i] = QChar::ReplacementCharacter;
    return text;
}

QString nfc(QStringView text)
{
    return text.toString().normalized(QString::NormalizationForm_C);
}

bool nfcEqual(QStringView a, QStringView b)
{
    if (a == b)
        return true;
    return nfc(a) == nfc(b);
}

// Walks both texts by code point, each with its own index because a character may take one unit or
// two. U+1F600 sorts after U+FFFD here, although its first unit, D83D, is the smaller one. When
// one text is the start of the other, the shorter comes first.
int compareNfcCodePoints(QStringView a, QStringView b)
{
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < a.size() && j < b.size()) {
        const auto [ca, la] = codePointAt(a, i);
        const auto [cb, lb] = codePointAt(b, j);
        if (ca != cb)
            return ca < cb ? -1 : 1;
        i += la;
        j += lb;
    }
    if (i < a.size())
        return 1;
    if (j < b.size())
        return -1;
    return 0;
}

int compareCodePoints(QStringView a, QStringView b)
{
    return compareNfcCodePoints(nfc(a), nfc(b));
}

bool codePointLess(QStringView a, QStringView b)
{
    return compareCodePoints(a, b) < 0;
}

void sortByCodePoints(QStringList &list)
{
    // Normalise once per element, not once per comparison.
    QList<std::pair<QString, QString>> keyed;
    keyed.reserve(list.size());
    for (const QString &s : std::as_const(list))
        keyed.append({nfc(s), s});
    // Stable, so entries with the same NFC form but different spelling, such as "é" as one code
    // point or as two, keep their order from the input.
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto &x, const auto &y) { return compareNfcCodePoints(x.first, y.first) < 0; });
    for (qsizetype i = 0; i < keyed.size(); ++i)
        list[i] = keyed[i].second;
}

QString fold(QStringView text)
{
    // Folding runs for every token and field name of every recipient. For ASCII it reduces to
    // trimming and lower-casing (nothing to decompose, no marks, case folding equals lower case),
    // which skips three normalisation passes.
    if (isAscii(text))
        return trimmed(text).toLower();
    // Example: "É" becomes "E" and U+0301, the mark is dropped below, and case folding gives "e".
    const QString decomposed = text.toString().normalized(QString::NormalizationForm_D);
    QString withoutMarks;
    withoutMarks.reserve(decomposed.size());
    for (qsizetype i = 0; i < decomposed.size();) {
        const auto [cp, len] = codePointAt(decomposed, i);
        // Spacing and enclosing marks stay, since dropping them is not part of the rule.
        if (QChar::category(cp) != QChar::Mark_NonSpacing)
            withoutMarks.append(decomposed.mid(i, len));
        i += len;
    }
    // Puts together again what NFD split without a mark being dropped, such as Hangul syllables.
    const QString composed = withoutMarks.normalized(QString::NormalizationForm_C);
    // Full case folding ("ß" → "ss"); QString::toCaseFolded() folds one unit to one unit only.
    icu::UnicodeString unicode(reinterpret_cast<const UChar *>(composed.utf16()),
                               static_cast<int32_t>(composed.size()));
    unicode.foldCase(U_FOLD_CASE_DEFAULT);
    // The length is passed because ICU's buffer need not end in a null, and because folding may
    // change it: "Straße" has 6 units, "strasse" 7.
    const QString folded =
        QString::fromUtf16(reinterpret_cast<const char16_t *>(unicode.getBuffer()), unicode.length());
    // Trimming comes last because a dropped mark can leave a bare space at the edge.
    return trimmed(folded).toLower();
}

qsizetype graphemeCount(QStringView text)
{
    if (text.isEmpty())
        return 0;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text.toString());
    qsizetype count = 0;
    // The finder starts at position 0, so each call closes one cluster: "e", U+0301, "x" has
    // boundaries at 2 and 3 and counts 2.
    while (finder.toNextBoundary() != -1)
        ++count;
    return count;
}

QString graphemePrefix(QStringView text, qsizetype count)
{
    if (count <= 0)
        return QString();
    const QString owned = text.toString();
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, owned);
    qsizetype seen = 0;
    qsizetype position = 0;
    while (seen < count) {
        const qsizetype next = finder.toNextBoundary();
        // The text has fewer than `count` clusters, so all of it is the prefix.
        if (next == -1)
            return owned;
        position = next;
        ++seen;
    }
    return owned.left(position);
}

QString normalizedEmail(QStringView address)
{
    return trimmed(address).toLower();
}

std::optional<QString> normalizedOptionalEmail(const std::optional<QString> &address)
{
    if (!address)
        return std::nullopt;
    QString normalized = normalizedEmail(QStringView(*address));
    // An address of nothing but white space counts as absent, so callers never receive an empty
    // string.
    if (normalized.isEmpty())
        return std::nullopt;
    return normalized;
}

} // namespace kestrelay
