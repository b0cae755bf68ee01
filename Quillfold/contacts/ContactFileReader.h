#pragma once

#include "contacts/ContactFilePreview.h"

#include <QString>

// Reading a contact file the user picked into a preview. These are plain functions without
// state, meant to run in background work; each throws ContactImportError.

namespace kestrelay {

// By extension, ignoring case: "xlsx" as a spreadsheet, "csv", "tsv" and "txt" as text; "xls"
// and "xlsm" are refused as the older Excel formats, anything else as unsupported.
ContactFilePreview readContactFile(const QString &path);

// A .csv, .tsv or .txt file: decoded, line ends made LF, split at TAB for .tsv and at the
// detected delimiter otherwise.
ContactFilePreview readTextContactFile(const QString &path);

// The first worksheet of an .xlsx file.
ContactFilePreview readXlsxContactFile(const QString &path);

// Throws excelFileTooLarge for a file past the .xlsx size limit; a size that cannot be read
// passes (the read itself then decides).
void checkContactFileSize(const QString &path);

} // namespace kestrelay
