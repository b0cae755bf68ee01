#pragma once

#include "contacts/ContactTable.h"

#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <limits>

namespace kestrelay {

// ";", "," or TAB: the one that occurs most often outside quotes in the first record (a record
// continues over line ends inside quotes). Ties go to ";", then ",", then TAB, which is also
// the answer when none of them occurs: semicolons are what spreadsheet programs write where the
// comma is the decimal separator, and their files are the ones that hold commas in values. A
// line ends at a LF or a CR.
QChar detectDelimiter(QStringView text);

// Rows of cells as RFC 4180 quotes them, read leniently: a quote anywhere opens a quoted stretch,
// a doubled quote inside one is a literal quote, and a quote that is never closed runs to the
// end. Cells are not trimmed and rows keep their own lengths. CR LF, LF and a lone CR each end a
// line, and inside quotes each is one LF of the cell, as if every line end had been made a LF
// first. The table's cells are stretches of the text, quoted cells rewritten in place.
ContactTable parseDelimitedRows(QString text, QChar delimiter);

// How large a table read from text may become. The parse stops at the first cell past a bound.
struct DelimitedTextLimits
{
    // Cells of the table padded to its widest row: a hostile file of nothing but delimiters or
    // line ends would otherwise become millions of empty strings.
    qsizetype maxCells = std::numeric_limits<qsizetype>::max();
    // Cells of one row, the empty ones at its end included.
    qsizetype maxColumns = std::numeric_limits<qsizetype>::max();
    // UTF-16 units of one cell, as read (a quote that is never closed runs to the end).
    qsizetype maxCellLength = std::numeric_limits<qsizetype>::max();
};

// The same within the limits. Throws ContactImportError: excelSheetTooLarge for a row past the
// column limit, as a worksheet past its last column; unreadableFile past the other two, which are
// bounds of our own.
ContactTable parseDelimitedRows(QString text, QChar delimiter, const DelimitedTextLimits &limits);

} // namespace kestrelay
