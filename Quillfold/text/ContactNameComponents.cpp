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

bool isWrittenInEastAsianScript(QStringView name)
{
    // A pattern that cannot be compiled tests nothing, and every name is split.
    const QRegularExpression &pattern = eastAsianScriptPattern();
    return pattern.isValid() && pattern.match(name).hasMatch();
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

} // namespace

ContactNameComponents ContactNameComponents::fromFullName(QStringView fullName)
{
    if (fullName.isEmpty() || isWrittenInEastAsianScript(fullName))
        return {};
    QStringList parts = words(fullName);
    if (parts.isEmpty())
        return {};
    QString first = parts.takeFirst();
    return {std::move(first), parts.join(u' ')};
}

} // namespace kestrelay
