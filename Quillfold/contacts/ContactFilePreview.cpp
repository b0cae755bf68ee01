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

bool needsCleaning(const QString &cell)
{
    if (cell.isEmpty())
        return false;
    // Every trimmable character lies in the BMP, so the UTF-16 units at both ends tell.
    if (isTrimmable(cell.front().unicode()) || isTrimmable(cell.back().unicode()))
        return true;
    // Cells are short: a plain loop beats a call into the library's search for each one.
    const char16_t *const units = reinterpret_cast<const char16_t *>(cell.constData());
    return std::find(units, units + cell.size(), byteOrderMark) != units + cell.size();
}

QList<QStringList> cleanedRows(const QList<QStringList> &rows)
{
    QList<QStringList> cleaned;
    cleaned.reserve(rows.size());
    for (const QStringList &row : rows) {
        // Most rows need no cleaning at all; they share the source row instead of a copy of it.
        if (std::none_of(row.cbegin(), row.cend(), needsCleaning)) {
            cleaned.append(row);
            continue;
        }
        QStringList cells;
        cells.reserve(row.size());
        for (const QString &cell : row)
            cells.append(cleanedCell(cell));
        cleaned.append(std::move(cells));
    }
    return cleaned;
}

bool isBlankRow(const QStringList &row)
{
    return std::all_of(row.cbegin(), row.cend(), [](const QString &cell) { return isBlankCell(cell); });
}

// At least two addresses, and at least 80 % of the non-blank values.
bool columnIsMostlyAddresses(const QList<QStringList> &sample, qsizetype column)
{
    qsizetype values = 0;
    qsizetype addresses = 0;
    for (const QStringList &row : sample) {
        if (column >= row.size())
            continue;
        const QString value = cleanedCell(row.at(column));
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

bool isBlankCell(QStringView cell)
{
    for (const QChar c : cell) {
        if (c.unicode() != byteOrderMark && !isTrimmable(c.unicode()))
            return false;
    }
    return true;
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

bool firstRowLooksLikeHeader(const QList<QStringList> &rows)
{
    if (rows.isEmpty())
        return false;
    QStringList first;
    for (const QString &cell : rows.front())
        first.append(cleanedCell(cell));
    if (std::any_of(first.cbegin(), first.cend(), [](const QString &c) { return isValidEmailAddress(c); }))
        return false;
    if (std::any_of(first.cbegin(), first.cend(), [](const QString &c) { return standardColumnKind(c).has_value(); }))
        return true;
    if (rows.size() < 3)
        return false;
    const QList<QStringList> sample = rows.mid(1, headerSampleRowCount);
    for (qsizetype column = 0; column < first.size(); ++column) {
        if (columnIsMostlyAddresses(sample, column))
            return true;
    }
    return false;
}

ContactFilePreview ContactFilePreview::fromSourceRows(QList<QStringList> sourceRows, int emptyRowCount,
                                                      bool firstRowContainsHeaders)
{
    ContactFilePreview preview;
    QList<QStringList> cleaned = cleanedRows(sourceRows);
    if (!cleaned.isEmpty()) {
        const QStringList &first = cleaned.front();
        if (firstRowContainsHeaders) {
            QStringList headers;
            headers.reserve(first.size());
            for (qsizetype i = 0; i < first.size(); ++i)
                headers.append(first.at(i).isEmpty() ? genericColumnHeader(int(i) + 1) : first.at(i));
            preview.headers = uniqueHeaderNames(headers);
            cleaned.removeFirst();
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

ContactFilePreview makeContactFilePreview(QList<QStringList> rows, int droppedEmptyRowCount,
                                          std::optional<bool> firstRowContainsHeaders)
{
    QList<QStringList> kept;
    kept.reserve(rows.size());
    qsizetype width = 0;
    for (QStringList &row : rows) {
        if (isBlankRow(row))
            continue;
        width = std::max(width, row.size());
        kept.append(std::move(row));
    }
    if (kept.isEmpty())
        throw ContactImportError(ContactImportError::Kind::emptyFile);
    const int blankRows = int(rows.size() - kept.size());
    rows.clear();
    for (QStringList &row : kept) {
        if (row.size() < width)
            row.resize(width);
    }
    const bool headerRow = firstRowContainsHeaders ? *firstRowContainsHeaders : firstRowLooksLikeHeader(kept);
    const int emptyRowCount = blankRows + std::max(droppedEmptyRowCount, 0);
    ContactFilePreview preview = ContactFilePreview::fromSourceRows(std::move(kept), emptyRowCount, headerRow);
    if (preview.rows.isEmpty())
        throw ContactImportError(ContactImportError::Kind::emptyFile);
    return preview;
}

} // namespace kestrelay
