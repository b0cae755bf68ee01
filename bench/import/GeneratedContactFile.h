#pragma once

#include "contacts/ContactTable.h"

#include <QStringList>

// Contact files made up for the import benchmarks: a header row of familiar columns (an address,
// a name, a company, a customer number, then places and phone numbers and further fields) and
// rows of plausible, distinct values.

namespace kestrelay::bench {

inline QStringList generatedContactHeaders(int columns)
{
    static const QStringList known{QStringLiteral("Namn"),       QStringLiteral("E-post"), QStringLiteral("Företag"),
                                   QStringLiteral("Kundnummer"), QStringLiteral("Ort"),    QStringLiteral("Telefon")};
    QStringList headers = known.mid(0, columns);
    for (int column = int(headers.size()); column < columns; ++column)
        headers.append(QStringLiteral("Fält %1").arg(column + 1));
    return headers;
}

inline QStringList generatedContactRow(int row, int columns)
{
    QStringList values{
        QStringLiteral("Person %1 Efternamn").arg(row), QStringLiteral("person%1@kund%2.se").arg(row).arg(row % 40),
        QStringLiteral("Företag %1").arg(row % 900),    QString::number(200000 + row),
        QStringLiteral("Ort %1").arg(row % 60),         QStringLiteral("08-%1").arg(5000000 + row)};
    values = values.mid(0, columns);
    for (int column = int(values.size()); column < columns; ++column)
        values.append(QStringLiteral("Värde %1-%2").arg(row).arg(column));
    return values;
}

// The header row and `rows` data rows.
inline ContactTable generatedContactTable(int rows, int columns)
{
    QList<QStringList> table{generatedContactHeaders(columns)};
    table.reserve(rows + 1);
    for (int row = 1; row <= rows; ++row)
        table.append(generatedContactRow(row, columns));
    return ContactTable(table);
}

} // namespace kestrelay::bench
