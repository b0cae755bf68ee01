#pragma once

#include "contacts/ContactTable.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace kestrelay {

// A contact file read into a table of texts, before the user maps its columns. A plain value:
// the reading functions build it in background work and hand it to the main thread. Its two
// tables share the file's decoded text; a cell becomes a string of its own when it is shown or
// imported.
struct ContactFilePreview
{
    // One per column; generic "Kolumn n" texts when the file names no columns.
    QStringList headers;
    // The data rows, cleaned (see cleanedCell), without the header row.
    ContactTable rows;
    // Blank rows left out of the file, the reader's own count of left-out rows included.
    int emptyRowCount = 0;
    // The file's non-blank rows as read, padded to one width, header row included: the preview
    // is rebuilt from them when the user switches the header row on or off.
    ContactTable sourceRows;
    bool firstRowContainsHeaders = false;

    bool operator==(const ContactFilePreview &) const = default;

    // Never fails: with the header flag and a single source row there are simply no data rows.
    static ContactFilePreview fromSourceRows(ContactTable sourceRows, int emptyRowCount, bool firstRowContainsHeaders);

    // A new preview in which `column` is replaced by two columns holding the texts before and
    // after the first comma of each value, named "header (1)" and "header (2)" (made unique).
    // Unchanged when the column lies outside the headers. Defined with the comma split.
    ContactFilePreview applyingCommaSplit(int column) const;
};

// Every U+FEFF removed and white space trimmed from both ends; the same string (shared, not
// copied) when nothing needs to go, which is the common case.
QString cleanedCell(const QString &cell);
bool isBlankCell(QStringView cell);
// The same as a view into the cell where it can be: only a U+FEFF inside the cleaned text needs
// a string of its own, made in `storage`.
QStringView cleanedCell(QStringView cell, QString &storage);

// The preview of a file's rows. Blank rows are dropped and counted together with the reader's
// `droppedEmptyRowCount`; without a header decision the first row is tested. Throws
// ContactImportError::emptyFile when no row has a non-blank cell or only a header row is left.
ContactFilePreview makeContactFilePreview(ContactTable rows, int droppedEmptyRowCount,
                                          std::optional<bool> firstRowContainsHeaders = std::nullopt);

// The n-th repeat of a header (n >= 2) becomes "header (n)"; exact comparison, no re-check of
// the generated names.
QStringList uniqueHeaderNames(const QStringList &headers);

// Whether the first of these padded rows names the columns: never when it holds an address, yes
// when it holds a recognised header, else yes when a column below it is mostly addresses.
bool firstRowLooksLikeHeader(const ContactTable &rows);

// The generic header of the column at 1-based position n, in the interface language.
QString genericColumnHeader(int position);

} // namespace kestrelay
