#pragma once

#include "contacts/ContactTable.h"

#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

namespace kestrelay {

// Every CR LF and every lone CR turned into LF, so the tokeniser knows one line end only.
QString normalizedLineEnds(QString text);

// ";", "," or TAB: the one that occurs most often outside quotes in the first record (a record
// continues over line ends inside quotes). Ties go to ";", then ",", then TAB, which is also
// the answer when none of them occurs: semicolons are what spreadsheet programs write where the
// comma is the decimal separator, and their files are the ones that hold commas in values.
QChar detectDelimiter(QStringView text);

// Rows of cells as RFC 4180 quotes them, read leniently: a quote anywhere opens a quoted stretch,
// a doubled quote inside one is a literal quote, and a quote that is never closed runs to the
// end. Cells are not trimmed and rows keep their own lengths. The text has LF line ends only; the
// table's cells are stretches of it, quoted cells rewritten in place.
ContactTable parseDelimitedRows(QString text, QChar delimiter);

// The same, but nothing as soon as the table, padded to its widest row, would hold more than
// `maxCells` cells: a hostile file of nothing but delimiters or line ends would otherwise
// become millions of empty strings.
std::optional<ContactTable> parseDelimitedRows(QString text, QChar delimiter, qsizetype maxCells);

} // namespace kestrelay
