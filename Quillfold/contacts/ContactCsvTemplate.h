#pragma once

#include <QByteArray>
#include <QString>

// The CSV contact template a user fills in (in a spreadsheet, say) and imports later: a header the
// import recognises and one example row, UTF-8 with a byte-order mark, fields separated by ";",
// nothing quoted, each of the two lines ended by CR LF. The example row is not translated: its
// address is at a domain kept for documentation, so an import marks the row as a sample and
// imports no contact from it until the user replaces it.

namespace kestrelay {

inline constexpr char16_t contactCsvTemplateExampleRow[] = u"Anna Exempel;anna.exempel@example.com";

// The template's bytes with `headerLine` (the interface language's "Namn;Epost") as its first line.
QByteArray contactCsvTemplateBytes(const QString &headerLine);

} // namespace kestrelay
