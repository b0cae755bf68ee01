#pragma once

#include "contacts/ContactFileLimits.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

namespace kestrelay {

// What a worksheet cell says of itself; the formula, when there is one, is left out because
// the value is its last result.
struct XlsxCell
{
    enum class Type { boolean, date, number, error, sharedString, string, inlineString };

    std::optional<Type> type;
    std::optional<int> styleIndex;
    // The text of an inline string: its plain text, else its rich-text runs joined.
    std::optional<QString> inlineText;
    std::optional<QString> value;
};

// The two lists of the styles part that decide zero padding.
struct XlsxStyles
{
    // The first format code given for each custom number format identifier.
    QHash<int, QString> customNumberFormatCodes;
    // The number format identifier of each cell format, in index order.
    QList<int> cellFormatNumberFormatIds;
};

// One worksheet the workbook relates to: its name when the workbook gives one, and its part.
struct XlsxWorksheetEntry
{
    std::optional<QString> name;
    QString path;

    bool operator==(const XlsxWorksheetEntry &) const = default;
};

// The number of a cell reference's column: A = 1, Z = 26, AA = 27, IV = 256. Characters other
// than letters are skipped, so a whole reference such as "B12" may be given. Values past 256
// come back as 257 whatever their size, since every such column fails the same limit.
int xlsxColumnNumber(QStringView letters);
inline constexpr int xlsxMaxColumnNumber = contactFileLimits::maxColumns;

// The worksheet to read: the one named like the workbook's first sheet, else the first listed.
std::optional<QString> firstWorksheetPath(const QList<XlsxWorksheetEntry> &worksheets,
                                          const QList<std::optional<QString>> &workbookSheetNames);

// The text a cell shows in the preview: the shared string it points at, else its inline string,
// else its stored value, zero-padded when its style is a custom format of zeros only. Numbers,
// dates and booleans keep their stored digits.
QString xlsxCellText(const XlsxCell &cell, const QStringList *sharedStrings, const XlsxStyles *styles);
// The same for a reader that has already read the value of a shared-string cell as an index
// (parseDecimalInteger of the value); `cell.value` is then only needed when that index is no
// item of `sharedStrings`.
QString xlsxCellText(const XlsxCell &cell, std::optional<qint64> sharedStringIndex, const QStringList *sharedStrings,
                     const XlsxStyles *styles);

// The whole number of `text` padded with leading zeros to the length of the cell's custom format
// when that format is made of zeros only ("000000" turns 4711 into 004711); nothing otherwise.
std::optional<QString> zeroPaddedIntegerText(const XlsxCell &cell, const QString &text, const XlsxStyles &styles);

// An optional sign and ASCII digits only, within 64 bits.
std::optional<qint64> parseDecimalInteger(QStringView text);

} // namespace kestrelay
