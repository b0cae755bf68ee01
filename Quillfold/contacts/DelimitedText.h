#pragma once

#include "contacts/ContactTable.h"

#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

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

// The same, but nothing as soon as the table, padded to its widest row, would hold more than
// `maxCells` cells: a hostile file of nothing but delimiters or line ends would otherwise
// become millions of empty strings.
std::optional<ContactTable> parseDelimitedRows(QString text, QChar delimiter, qsizetype maxCells);

} // namespace kestrelay
