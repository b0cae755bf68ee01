/*
 * Supplies the picker's two text lines and its search filter. A search runs in two stages: a
 * case-insensitive search over the composed text finds candidates, then a grapheme check at both
 * ends accepts or rejects them. Recipient fields are tried one by one until one matches.
 */
#include "views/review/ReviewRecipientSearch.h"

#include "foundation/TextRules.h"

#include <QStringList>
#include <QTextBoundaryFinder>

using namespace Qt::StringLiterals;

namespace kestrelay {

QString ReviewRecipientSearch::displayName(const Recipient &recipient)
{
    const QString name = trimmed(recipient.name);
    return name.isEmpty() ? recipient.email : name;
}

QString ReviewRecipientSearch::detailLine(const Recipient &recipient)
{
    QStringList parts;
    for (const QString &part : {recipient.company, recipient.email}) {
        if (!part.isEmpty())
            parts.append(part);
    }
    return parts.join(u" · "_s);
}

bool ReviewRecipientSearch::matches(const Recipient &recipient, const QString &searchText)
{
    if (searchText.isEmpty())
        return true;
    return containsIgnoringCase(recipient.name, searchText) || containsIgnoringCase(recipient.email, searchText)
        || containsIgnoringCase(recipient.company, searchText);
}

bool ReviewRecipientSearch::containsIgnoringCase(const QString &text, const QString &part)
{
    const QString composedText = nfc(text);
    const QString composedPart = nfc(part);
    qsizetype at = composedText.indexOf(composedPart, 0, Qt::CaseInsensitive);
    if (at < 0)
        return false;
    // Only a candidate pays for the boundary analysis.
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, composedText);
    const auto isBoundary = [&graphemes](qsizetype position) {
        graphemes.setPosition(position);
        return graphemes.isAtBoundary();
    };
    // Steps on by one position after a rejected hit, so a later or overlapping one is still tried.
    // In "q", U+0307, "q" a search for "q" hits at 0, but position 1 lies inside the first
    // grapheme; the hit at 2 counts.
    for (; at >= 0; at = composedText.indexOf(composedPart, at + 1, Qt::CaseInsensitive)) {
        if (isBoundary(at) && isBoundary(at + composedPart.size()))
            return true;
    }
    return false;
}

} // namespace kestrelay
