#pragma once

#include "model/DeliveryLog.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

// A campaign's delivery log as a CSV file that opens directly in a spreadsheet program: a UTF-8
// byte-order mark, fields separated by semicolons, rows ending in a line feed. The send step
// builds the document while its save dialog is open and writes it where the user chose; the
// document carries no name of its own.

namespace kestrelay {

// Why the file could not be written. `detail` is the system's explanation (a file error text),
// which may quote the path.
struct DeliveryLogWriteError
{
    QString detail;

    QString description() const;
    bool operator==(const DeliveryLogWriteError &) const = default;
};

struct DeliveryLogDocument
{
    // The only type the document is read or written as; the save dialog filters by it.
    static constexpr char16_t contentType[] = u"text/csv";

    QByteArray data; // the complete file

    // The bytes of the file: a header row in the interface language, then one row per entry in
    // the given order (nothing is sorted). Times are UTC in ISO 8601 without fractions (the
    // seconds are truncated). Every place where a spreadsheet could begin a cell, whether it
    // splits at ";", "," or tab (a field's start, or after one of those or a line break inside
    // it), that begins with "=", "+", "-" or "@" (blanks and quotes before it aside) gets a "'"
    // first, as does a field starting with a tab or a carriage return, so that names, subjects and
    // error texts stay text instead of becoming formulas. Quoting follows RFC 4180 with ";" as
    // the separator; a comma alone does not force quotes.
    static QByteArray csvData(const QList<DeliveryLogEntry> &entries);

    // The name the save dialog proposes: the campaign title with "/" and ":" replaced by "-",
    // followed by " – utskickslogg.csv".
    static QString suggestedFileName(const QString &campaignTitle);

    // Replaces the file at `path` with `data` as a whole; on failure the file that was there
    // stays as it was and no temporary file is left behind.
    [[nodiscard]] std::optional<DeliveryLogWriteError> write(const QString &path) const;
};

} // namespace kestrelay
