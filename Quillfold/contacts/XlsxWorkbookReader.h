#pragma once

#include "contacts/XlsxCellText.h"
#include "contacts/XlsxXmlScanner.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace kestrelay {

class XlsxArchive;

// What the import needs of one workbook: its sheets in workbook order, the worksheets its
// relationships point at, and where its shared strings and styles are.
struct XlsxWorkbook
{
    QList<std::optional<QString>> sheetNames;
    QList<XlsxWorksheetEntry> worksheets;
    std::optional<QString> sharedStringsPath;
    std::optional<QString> stylesPath;
};

// These read the package parts of an .xlsx archive. Damaged parts, and parts past our own byte
// and item bounds, throw ContactImportError::unreadableFile.

// The workbook parts the package names as its main document, in relationship order.
QStringList readXlsxWorkbookPaths(const XlsxArchive &archive);
XlsxWorkbook readXlsxWorkbook(const XlsxArchive &archive, const QString &workbookPath);
// The text of every shared-string item, in order.
QStringList readXlsxSharedStrings(const XlsxArchive &archive, const QString &path,
                                  XlsxPartReader reader = XlsxPartReader::scannerFirst);
// Nothing when the styles part is missing or cannot be read: cells are then simply not padded.
std::optional<XlsxStyles> readXlsxStyles(const XlsxArchive &archive, const QString &path);

// A relationship target resolved against the folder of the part that names it ("/" starts from
// the package root); nothing when it climbs above the root.
std::optional<QString> resolveXlsxPartPath(const QString &sourcePart, QStringView target);

} // namespace kestrelay
