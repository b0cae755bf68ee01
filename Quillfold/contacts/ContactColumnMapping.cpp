/*
 * Suggests which column of a contact table plays which role, from the header names and, for the
 * e-mail column, from cell content when the first row is data. suggestedColumnMapping() classifies
 * each header once, fills the roles from that list and then uses mappedColumns() to find the
 * columns left over for custom fields. Rows may be shorter than the header, so cells are read only
 * after a check of the row's size.
 */
#include "contacts/ContactColumnMapping.h"

#include "contacts/HeaderRecognition.h"
#include "foundation/TextRules.h"
#include "model/EmailAddress.h"

namespace kestrelay {

namespace {

constexpr qsizetype emailSampleRowCount = 200;

using Kind = ContactImportStandardColumnKind;

// Takes the leftmost match: with e-mail headers in columns 1 and 3 the result is 1, and column 3
// gets no role.
std::optional<int> firstColumnOfKind(const QList<std::optional<Kind>> &kinds, Kind kind)
{
    const qsizetype index = kinds.indexOf(kind);
    if (index < 0)
        return std::nullopt;
    return int(index);
}

void insertIfSet(QSet<int> &set, std::optional<int> column)
{
    if (column)
        set.insert(*column);
}

} // namespace

// Covers the same three fields as the defaulted operator==. A field that is hashed but not
// compared would let equal mappings hash differently.
size_t qHash(const NameColumnMapping &mapping, size_t seed)
{
    return qHashMulti(seed, int(mapping.kind), mapping.first, mapping.last);
}

QSet<int> ContactColumnMapping::mappedColumns() const
{
    QSet<int> columns;
    insertIfSet(columns, emailColumn);
    insertIfSet(columns, companyColumn);
    insertIfSet(columns, customerNumberColumn);
    insertIfSet(columns, senderColumn);
    // first and last are read only for the kinds that set them, which keeps their default of -1
    // out of the set.
    switch (nameMapping.kind) {
    case NameColumnMapping::Kind::none:
        break;
    case NameColumnMapping::Kind::column:
        columns.insert(nameMapping.first);
        break;
    case NameColumnMapping::Kind::combined:
        columns.insert(nameMapping.first);
        columns.insert(nameMapping.last);
        break;
    }
    return columns;
}

std::optional<int> detectEmailColumn(const ContactTable &rows)
{
    if (rows.isEmpty() || rows.front().isEmpty())
        return std::nullopt;
    const qsizetype sampleSize = std::min(rows.size(), emailSampleRowCount);
    std::optional<int> best;
    qsizetype bestHits = 0;
    bool tied = false;
    // The first row sets how many columns are examined; extra cells in longer rows below are
    // ignored.
    for (qsizetype column = 0; column < rows.front().size(); ++column) {
        qsizetype values = 0;
        qsizetype hits = 0;
        for (qsizetype r = 0; r < sampleSize; ++r) {
            const ContactTableRow row = rows.at(r);
            // Missing and empty cells count neither for nor against a column.
            if (column >= row.size() || row.at(column).isEmpty())
                continue;
            ++values;
            if (isValidEmailAddress(row.at(column)))
                ++hits;
        }
        // The 80 % limit in whole numbers: 4 hits in 5 values pass (20 < 20 is false), 3 in 4 fail
        // (15 < 16). The test for at least one hit rejects an empty column, which would otherwise
        // pass with 0 < 0.
        if (hits < 1 || 5 * hits < 4 * values)
            continue;
        // A higher count clears an earlier tie: hits of 5, 5 and 7 choose the third column, while
        // 5, 7 and 7 give none.
        if (hits > bestHits) {
            best = int(column);
            bestHits = hits;
            tied = false;
        } else if (hits == bestHits) {
            tied = true;
        }
    }
    return tied ? std::nullopt : best;
}

ContactColumnMapping suggestedColumnMapping(const QStringList &headers, const ContactTable &rows,
                                            bool firstRowContainsHeaders)
{
    QList<std::optional<Kind>> kinds;
    kinds.reserve(headers.size());
    for (const QString &header : headers)
        kinds.append(standardColumnKind(header));

    ContactColumnMapping mapping;
    mapping.emailColumn = firstColumnOfKind(kinds, Kind::email);
    if (!mapping.emailColumn && !firstRowContainsHeaders)
        mapping.emailColumn = detectEmailColumn(rows);

    const auto fullName = firstColumnOfKind(kinds, Kind::fullName);
    const auto firstName = firstColumnOfKind(kinds, Kind::firstName);
    const auto lastName = firstColumnOfKind(kinds, Kind::lastName);
    // A full-name column wins over separate ones, and a lone first or last name serves as the
    // whole name. With a full name in column 0 and its parts in 2 and 3, those two stay unmapped
    // and may become custom fields.
    if (fullName)
        mapping.nameMapping = NameColumnMapping::column(*fullName);
    else if (firstName && lastName)
        mapping.nameMapping = NameColumnMapping::combined(*firstName, *lastName);
    else if (firstName)
        mapping.nameMapping = NameColumnMapping::column(*firstName);
    else if (lastName)
        mapping.nameMapping = NameColumnMapping::column(*lastName);

    mapping.companyColumn = firstColumnOfKind(kinds, Kind::company);
    mapping.customerNumberColumn = firstColumnOfKind(kinds, Kind::customerNumber);
    mapping.senderColumn = firstColumnOfKind(kinds, Kind::sender);

    if (firstRowContainsHeaders) {
        // Must follow every role assignment above; a role given later would leave its column among
        // the custom ones too.
        const QSet<int> mapped = mapping.mappedColumns();
        for (int column = 0; column < int(headers.size()); ++column) {
            if (mapped.contains(column))
                continue;
            // One non-blank cell in any row is enough, and short rows count as blank here. Unlike
            // the e-mail detection, this is not limited to a sample.
            const bool hasValue = std::any_of(rows.cbegin(), rows.cend(), [column](const ContactTableRow row) {
                return column < row.size() && !isBlank(row.at(column));
            });
            if (hasValue)
                mapping.customColumns.insert(column);
        }
    }
    return mapping;
}

} // namespace kestrelay
