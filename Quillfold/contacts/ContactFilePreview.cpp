#include "contacts/ContactFilePreview.h"

#include "contacts/ContactImportError.h"
#include "contacts/HeaderRecognition.h"
#include "foundation/Localization.h"
#include "foundation/TextRules.h"
#include "model/EmailAddress.h"

#include <QHash>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace kestrelay {

namespace {

constexpr char16_t byteOrderMark = 0xFEFF;
// The header-row test looks at no more rows than this, so its cost does not grow with the file.
constexpr qsizetype headerSampleRowCount = 200;

// Visible ASCII, nearly every character of a contact file, answers without a call.
bool isTrimmableUnit(char16_t c)
{
    return !(c > 0x20 && c < 0x80) && isTrimmable(c);
}

bool isMarkOrTrimmable(char16_t c)
{
    return !(c > 0x20 && c < 0x80) && (c == byteOrderMark || isTrimmable(c));
}

// Every trimmable character lies in the BMP, so the UTF-16 units at both ends tell.
bool needsTrimming(QStringView cell)
{
    return !cell.isEmpty() && (isTrimmableUnit(cell.front().unicode()) || isTrimmableUnit(cell.back().unicode()));
}

bool needsCleaning(QStringView cell)
{
    if (cell.isEmpty())
        return false;
    if (needsTrimming(cell))
        return true;
    // Cells are short: a plain loop beats a call into the library's search for each one.
    const char16_t *const units = cell.utf16();
    return std::find(units, units + cell.size(), byteOrderMark) != units + cell.size();
}

// The cleaned rows share the source rows' text: trimming only moves a cell's ends, and most
// tables need no cleaning at all, when they are the source rows themselves.
ContactTable cleanedRows(const ContactTable &rows)
{
    // A decoder drops a file's byte-order mark, so most texts have no mark at all, and only the
    // ends of each cell need a look.
    const auto cellNeedsCleaning = rows.textsContain(QChar(byteOrderMark)) ? needsCleaning : needsTrimming;
    const bool clean = std::all_of(rows.begin(), rows.end(), [cellNeedsCleaning](const ContactTableRow row) {
        return std::none_of(row.begin(), row.end(), cellNeedsCleaning);
    });
    if (clean)
        return rows;
    ContactTableBuilder builder(rows);
    builder.reserve(rows.size() * (rows.isEmpty() ? 0 : rows.front().size()), rows.size());
    QString storage;
    for (const ContactTableRow row : rows) {
        for (const QStringView cell : row)
            builder.appendCell(cleanedCell(cell, storage));
        builder.endRow();
    }
    return builder.take();
}

bool isBlankRow(const ContactTableRow row)
{
    for (const QStringView cell : row) {
        if (!std::all_of(cell.utf16(), cell.utf16() + cell.size(), isMarkOrTrimmable))
            return false;
    }
    return true;
}

// At least two addresses, and at least 80 % of the non-blank values.
bool columnIsMostlyAddresses(const ContactTable &rows, qsizetype sampleEnd, qsizetype column)
{
    qsizetype values = 0;
    qsizetype addresses = 0;
    QString storage;
    for (qsizetype r = 1; r < sampleEnd; ++r) {
        const ContactTableRow row = rows.at(r);
        if (column >= row.size())
            continue;
        const QStringView value = cleanedCell(row.at(column), storage);
        if (value.isEmpty())
            continue;
        ++values;
        if (isValidEmailAddress(value))
            ++addresses;
    }
    return addresses >= 2 && 5 * addresses >= 4 * values;
}

} // namespace

QString cleanedCell(const QString &cell)
{
    if (!needsCleaning(cell))
        return cell;
    QString withoutMarks = cell;
    withoutMarks.remove(QChar(byteOrderMark));
    return trimmed(withoutMarks);
}

QStringView cleanedCell(QStringView cell, QString &storage)
{
    if (!needsCleaning(cell))
        return cell;
    const char16_t *const units = cell.utf16();
    qsizetype begin = 0;
    qsizetype end = cell.size();
    while (begin < end && isMarkOrTrimmable(units[begin]))
        ++begin;
    while (end > begin && isMarkOrTrimmable(units[end - 1]))
        --end;
    // Removing the marks first and trimming then gives the same ends: a mark between blanks at
    // either end goes with them, and what is left begins and ends with other characters.
    const QStringView inner = cell.sliced(begin, end - begin);
    if (std::find(inner.utf16(), inner.utf16() + inner.size(), byteOrderMark) == inner.utf16() + inner.size())
        return inner;
    storage = inner.toString();
    storage.remove(QChar(byteOrderMark));
    return storage;
}

bool isBlankCell(QStringView cell)
{
    return std::all_of(cell.utf16(), cell.utf16() + cell.size(), isMarkOrTrimmable);
}

QString genericColumnHeader(int position)
{
    return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Kolumn %1")).arg(position);
}

QStringList uniqueHeaderNames(const QStringList &headers)
{
    QHash<QString, int> seen;
    QStringList unique;
    unique.reserve(headers.size());
    for (const QString &header : headers) {
        const int occurrence = ++seen[header];
        unique.append(occurrence == 1 ? header : header + u" ("_s + QString::number(occurrence) + u')');
    }
    return unique;
}

bool firstRowLooksLikeHeader(const ContactTable &rows)
{
    if (rows.isEmpty())
        return false;
    QStringList first;
    for (const QStringView cell : rows.front())
        first.append(cleanedCell(cell.toString()));
    if (std::any_of(first.cbegin(), first.cend(), [](const QString &c) { return isValidEmailAddress(c); }))
        return false;
    if (std::any_of(first.cbegin(), first.cend(), [](const QString &c) { return standardColumnKind(c).has_value(); }))
        return true;
    if (rows.size() < 3)
        return false;
    const qsizetype sampleEnd = std::min(rows.size(), 1 + headerSampleRowCount);
    for (qsizetype column = 0; column < first.size(); ++column) {
        if (columnIsMostlyAddresses(rows, sampleEnd, column))
            return true;
    }
    return false;
}

ContactFilePreview ContactFilePreview::fromSourceRows(ContactTable sourceRows, int emptyRowCount,
                                                      bool firstRowContainsHeaders)
{
    ContactFilePreview preview;
    ContactTable cleaned = cleanedRows(sourceRows);
    if (!cleaned.isEmpty()) {
        const ContactTableRow first = cleaned.front();
        if (firstRowContainsHeaders) {
            QStringList headers;
            headers.reserve(first.size());
            for (qsizetype i = 0; i < first.size(); ++i)
                headers.append(first.at(i).isEmpty() ? genericColumnHeader(int(i) + 1) : first.text(i));
            preview.headers = uniqueHeaderNames(headers);
            cleaned = cleaned.mid(1);
        } else {
            for (qsizetype i = 0; i < first.size(); ++i)
                preview.headers.append(genericColumnHeader(int(i) + 1));
        }
        preview.rows = std::move(cleaned);
    }
    preview.emptyRowCount = emptyRowCount;
    preview.sourceRows = std::move(sourceRows);
    preview.firstRowContainsHeaders = firstRowContainsHeaders;
    return preview;
}

ContactFilePreview makeContactFilePreview(ContactTable rows, int droppedEmptyRowCount,
                                          std::optional<bool> firstRowContainsHeaders)
{
    qsizetype width = 0;
    qsizetype blankRows = 0;
    bool ragged = false;
    QList<bool> blank(rows.size());
    for (qsizetype r = 0; r < rows.size(); ++r) {
        const ContactTableRow row = rows.at(r);
        blank[r] = isBlankRow(row);
        if (blank[r]) {
            ++blankRows;
            continue;
        }
        if (width != 0 && row.size() != width)
            ragged = true;
        width = std::max(width, row.size());
    }
    if (blankRows == rows.size())
        throw ContactImportError(ContactImportError::Kind::emptyFile);
    // Nearly every file has no blank row and rows of one width: its table is kept as it is.
    if (blankRows > 0 || ragged) {
        ContactTableBuilder builder(rows);
        builder.reserve(width * (rows.size() - blankRows), rows.size() - blankRows);
        for (qsizetype r = 0; r < rows.size(); ++r) {
            if (blank[r])
                continue;
            const ContactTableRow row = rows.at(r);
            for (const QStringView cell : row)
                builder.appendCell(cell);
            builder.appendEmptyCells(width - row.size());
            builder.endRow();
        }
        rows = builder.take();
    }
    const bool headerRow = firstRowContainsHeaders ? *firstRowContainsHeaders : firstRowLooksLikeHeader(rows);
    const int emptyRowCount = int(blankRows) + std::max(droppedEmptyRowCount, 0);
    ContactFilePreview preview = ContactFilePreview::fromSourceRows(std::move(rows), emptyRowCount, headerRow);
    if (preview.rows.isEmpty())
        throw ContactImportError(ContactImportError::Kind::emptyFile);
    return preview;
}

} // namespace kestrelay
