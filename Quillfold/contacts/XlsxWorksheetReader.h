#pragma once

#include "contacts/ContactTable.h"
#include "contacts/XlsxCellText.h"
#include "contacts/XlsxXmlScanner.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace kestrelay {

class XlsxArchive;

// A worksheet as a rectangular table: one row per row element in document order (not sorted,
// repeats kept), as wide as the rightmost cell, with the rows the sheet skips counted. A shared
// string's text lies in the table once, however many cells show it.
struct XlsxWorksheetTable
{
    ContactTable rows;
    int missingRowCount = 0;
};

// Streams the worksheet part and builds its table. The row, column and cell limits are checked
// while streaming, so an oversized sheet fails before any table exists: past the row or column
// limit with ContactImportError::excelSheetTooLarge, past our own cell bound like a damaged part
// with ContactImportError::unreadableFile. A row or cell without a reference takes the position
// after the previous one.
XlsxWorksheetTable readXlsxWorksheet(const XlsxArchive &archive, const QString &path, const QStringList *sharedStrings,
                                     const XlsxStyles *styles, XlsxPartReader reader = XlsxPartReader::scannerFirst);

} // namespace kestrelay
