#pragma once

#include <QtGlobal>

// How much of a contact file we are willing to read. A contact file comes from anywhere; these
// bounds make sure no file can crash the import, keep it busy for minutes or exhaust memory.
// Every limit maps to an existing import error, so the user sees one of the usual texts: the
// .xlsx file size and the worksheet's rows and columns have texts of their own; every other
// bound here is ours alone, and a file past it is one we cannot read (unreadableFile).

namespace kestrelay::contactFileLimits {

// .xlsx files larger than this are refused before they are opened (excelFileTooLarge).
inline constexpr qint64 maxXlsxFileBytes = 25 * 1024 * 1024;
// Row elements and row numbers of the worksheet (excelSheetTooLarge).
inline constexpr qint64 maxWorksheetRows = 100'000;
// Columns of a worksheet (IV) and of a text file, which is refused the same way
// (excelSheetTooLarge): a table this wide is already more than a person maps by hand, and each
// column is a row of widgets in the column mapping sheet.
inline constexpr int maxColumns = 256;
// Rows times the widest row, for spreadsheets and text files alike: the table and the preview's
// two copies of it stay within a few hundred megabytes.
inline constexpr qint64 maxTableCells = 4'000'000;

// Text files are read whole and decoded at once; past this size they are refused.
inline constexpr qint64 maxTextFileBytes = 64 * 1024 * 1024;

// Inflated bytes allowed per part of an .xlsx archive, on top of the part's own declared size,
// which no part may exceed either. Styles past their budget are left out like any unreadable
// styles part.
inline constexpr qint64 maxWorksheetPartBytes = 256 * 1024 * 1024;
inline constexpr qint64 maxSharedStringsPartBytes = 128 * 1024 * 1024;
inline constexpr qint64 maxStylesPartBytes = 16 * 1024 * 1024;
inline constexpr qint64 maxPackagePartBytes = 8 * 1024 * 1024;

// Shared-string items and the length of one cell text (UTF-16 units), in spreadsheets and text
// files alike. Excel itself stops at 32,767 characters a cell; the margin is for other programs.
inline constexpr qint64 maxSharedStrings = maxTableCells;
inline constexpr qint64 maxCellTextLength = 1024 * 1024;

// The markup of every XML part, checked on its bytes before the XML reader sees them (unreadable
// files when broken). Programs write tags of a few hundred bytes with a dozen attributes, nest
// elements about ten deep, and never put more between two tags than one cell's text, which takes
// at most a few bytes a character even written as references.
inline constexpr qint64 maxXmlTagBytes = 64 * 1024;
inline constexpr int maxXmlAttributesPerTag = 256;
inline constexpr qint64 maxXmlTextRunBytes = 8 * maxCellTextLength;
inline constexpr int maxXmlDepth = 256;

} // namespace kestrelay::contactFileLimits
