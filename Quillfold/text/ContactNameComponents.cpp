#include "text/ContactNameComponents.h"

#include "foundation/TextRules.h"

#include <QRegularExpression>
#include <QStringList>
#include <QTextBoundaryFinder>

using namespace Qt::StringLiterals;

namespace kestrelay {

namespace {

// Built once per process under the static's guard, then only read.
const QRegularExpression &eastAsianScriptPattern()
{
    static const QRegularExpression expression = [] {
        QRegularExpression compiled(u"[\\p{Han}\\p{Hiragana}\\p{Katakana}\\p{Hangul}]"_s,
                                    QRegularExpression::UseUnicodePropertiesOption);
        compiled.optimize();
        return compiled;
    }();
    return expression;
}

char32_t firstCodePoint(QStringView cluster)
{
    if (cluster.size() >= 2 && cluster[0].isHighSurrogate() && cluster[1].isLowSurrogate())
        return QChar::surrogateToUcs4(cluster[0], cluster[1]);
    return cluster[0].unicode();
}

// Words are runs of characters (grapheme clusters, so a CR LF pair is one separator) whose
// first code point is not white space.
QStringList words(QStringView name)
{
    QStringList result;
    const QString owned = name.toString();
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, owned);
    QString word;
    qsizetype start = 0;
    for (qsizetype end = finder.toNextBoundary(); end != -1; end = finder.toNextBoundary()) {
        const QStringView cluster = QStringView(owned).mid(start, end - start);
        start = end;
        if (isTrimmable(firstCodePoint(cluster))) {
            if (!word.isEmpty())
                result.append(std::exchange(word, QString()));
        } else {
            word.append(cluster);
        }
    }
    if (!word.isEmpty())
        result.append(word);
    return result;
}

// Below U+0300 no character extends another into one cluster (the first combining marks are
// there) and no script is East Asian, so each UTF-16 unit is a character of its own: a CR LF
// pair, the one cluster of two, is white space either way. Most names are written so.
bool isSplitUnitByUnit(QStringView name)
{
    for (const QChar c : name) {
        if (c.unicode() >= 0x300)
            return false;
    }
    return true;
}

// The words of such a name as parts of it.
template<typename Visit>
void forEachWord(QStringView name, Visit visit)
{
    qsizetype i = 0;
    const qsizetype size = name.size();
    while (i < size) {
        while (i < size && isTrimmable(name[i].unicode()))
            ++i;
        const qsizetype start = i;
        while (i < size && !isTrimmable(name[i].unicode()))
            ++i;
        if (i > start)
            visit(name.sliced(start, i - start));
    }
}

} // namespace

bool containsCjkNameCharacter(QStringView name)
{
    // A pattern that cannot be compiled tests nothing, and every name is split.
    const QRegularExpression &pattern = eastAsianScriptPattern();
    return pattern.isValid() && pattern.match(name).hasMatch();
}

std::optional<ContactNameComponents::Views> ContactNameComponents::viewsOfFullName(QStringView fullName)
{
    if (!isSplitUnitByUnit(fullName))
        return std::nullopt;
    Views views;
    bool joinable = true;
    qsizetype words = 0;
    const char16_t *lastEnd = nullptr;
    forEachWord(fullName, [&](QStringView word) {
        if (words == 0) {
            views.firstName = word;
        } else if (words == 1) {
            views.lastName = word;
        } else {
            // Joined by one space: the same text as the name between the two words.
            joinable = joinable && word.utf16() - lastEnd == 1 && *lastEnd == u' ';
            views.lastName = QStringView(views.lastName.utf16(), word.utf16() + word.size());
        }
        lastEnd = word.utf16() + word.size();
        ++words;
    });
    if (!joinable)
        return std::nullopt;
    return views;
}

ContactNameComponents ContactNameComponents::fromFullName(QStringView fullName)
{
    if (isSplitUnitByUnit(fullName)) {
        QStringList parts;
        forEachWord(fullName, [&](QStringView word) { parts.append(word.toString()); });
        if (parts.isEmpty())
            return {};
        QString first = parts.takeFirst();
        return {std::move(first), parts.join(u' ')};
    }
    if (containsCjkNameCharacter(fullName))
        return {};
    QStringList parts = words(fullName);
    if (parts.isEmpty())
        return {};
    QString first = parts.takeFirst();
    return {std::move(first), parts.join(u' ')};
}

} // namespace kestrelay
