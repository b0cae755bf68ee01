/*
 * Finds table columns whose values hold two parts around a comma and splits one such column in
 * two. commaSplitAnalysis counts the splittable values per column and picks one to offer;
 * applyingCommaSplit then builds a new preview from the source rows and leaves the current one as
 * it is. Both judge a value with splitAtFirstComma, so counting and splitting follow the same
 * rule. The new headers are kept apart by commaSplitHeaderKey rather than by their spelling.
 */
#include "contacts/ContactCommaSplit.h"

#include "contacts/ContactColumnMapping.h"
#include "contacts/HeaderRecognition.h"
#include "foundation/TextRules.h"

#include <QSet>

using namespace Qt::StringLiterals;

namespace kestrelay {

namespace {

// "Namn (1)", else "Namn (1) (2)", "Namn (1) (3)" … until its key is free; the key is then taken.
QString uniqueSplitName(const QString &header, int part, QSet<QString> &takenKeys)
{
    const QString first = header + u" ("_s + QString::number(part) + u')';
    QString candidate = first;
    for (int m = 2; takenKeys.contains(commaSplitHeaderKey(candidate)); ++m)
        candidate = first + u" ("_s + QString::number(m) + u')';
    takenKeys.insert(commaSplitHeaderKey(candidate));
    return candidate;
}

} // namespace

QString commaSplitHeaderKey(QStringView header)
{
    return headerSynonymKey(header);
}

std::optional<std::pair<QString, QString>> splitAtFirstComma(QStringView text)
{
    const qsizetype comma = text.indexOf(u',');
    if (comma < 0)
        return std::nullopt;
    QString before = trimmed(text.first(comma));
    QString after = trimmed(text.sliced(comma + 1));
    if (before.isEmpty() || after.isEmpty())
        return std::nullopt;
    return std::make_pair(std::move(before), std::move(after));
}

ContactCommaSplitAnalysis commaSplitAnalysis(const QStringList &headers, const ContactTable &rows,
                                             bool firstRowContainsHeaders)
{
    const std::optional<int> emailColumn = suggestedColumnMapping(headers, rows, firstRowContainsHeaders).emailColumn;
    QList<int> counts(headers.size(), 0);
    for (const ContactTableRow row : rows) {
        // There is one counter per header, so cells past the last header are ignored and a short
        // row just ends early.
        const qsizetype width = std::min(row.size(), headers.size());
        for (qsizetype column = 0; column < width; ++column) {
            // An empty emailColumn is unequal to every column, so without an e-mail column all of
            // them are counted.
            if (column != emailColumn && splitAtFirstComma(row.at(column)))
                ++counts[column];
        }
    }
    ContactCommaSplitAnalysis analysis;
    int bestCount = 0;
    for (qsizetype column = 0; column < counts.size(); ++column) {
        if (counts.at(column) == 0)
            continue;
        analysis.splittableColumns.append(int(column));
        // The strict comparison keeps the leftmost column on a tie: counts 3, 5, 5 under headers
        // with commas suggest the second column.
        if (headers.at(column).contains(u',') && counts.at(column) > bestCount) {
            analysis.suggestedColumn = int(column);
            bestCount = counts.at(column);
        }
    }
    return analysis;
}

ContactFilePreview ContactFilePreview::applyingCommaSplit(int column) const
{
    if (column < 0 || column >= headers.size())
        return *this;
    QSet<QString> takenKeys;
    for (const QString &header : headers)
        takenKeys.insert(commaSplitHeaderKey(header));
    // The first call adds its key to takenKeys, so the second name is checked against it as well
    // as against the present headers.
    const QString firstName = uniqueSplitName(headers.at(column), 1, takenKeys);
    const QString secondName = uniqueSplitName(headers.at(column), 2, takenKeys);

    // The other columns stay stretches of the file's text; only the split values are new.
    ContactTableBuilder splitRows(sourceRows);
    splitRows.reserve(sourceRows.size() * (headers.size() + 1), sourceRows.size());
    for (qsizetype r = 0; r < sourceRows.size(); ++r) {
        const ContactTableRow row = sourceRows.at(r);
        for (qsizetype c = 0; c < row.size(); ++c) {
            if (c != column) {
                splitRows.appendCell(row.at(c));
            } else if (r == 0 && firstRowContainsHeaders) {
                // The header row takes the new names even when its own text would split, as "Last,
                // First" does.
                splitRows.appendCell(firstName);
                splitRows.appendCell(secondName);
            } else if (const auto parts = splitAtFirstComma(row.at(c))) {
                splitRows.appendCell(parts->first);
                splitRows.appendCell(parts->second);
            } else {
                // A value that does not split stays whole in the first column beside an empty
                // second one, so later cells stay aligned with the rows that did split.
                splitRows.appendCell(row.at(c));
                splitRows.appendEmptyCells(1);
            }
        }
        splitRows.endRow();
    }
    ContactFilePreview split = fromSourceRows(splitRows.take(), emptyRowCount, firstRowContainsHeaders);
    // Also without a header row the two columns carry their new names.
    if (column + 1 < split.headers.size()) {
        split.headers[column] = firstName;
        split.headers[column + 1] = secondName;
    }
    return split;
}

} // namespace kestrelay
