#pragma once

#include "contacts/ContactTable.h"

#include <QHashFunctions>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

namespace kestrelay {

// Which column or columns of a contact file hold the recipient's name.
struct NameColumnMapping
{
    enum class Kind {
        none,
        // One column holds the whole name.
        column,
        // A first-name and a last-name column.
        combined,
    };

    Kind kind = Kind::none;
    // The single column, or the first-name column of a combined name.
    int first = -1;
    // The last-name column of a combined name.
    int last = -1;

    static NameColumnMapping none() { return {}; }
    static NameColumnMapping column(int column) { return {Kind::column, column, -1}; }
    static NameColumnMapping combined(int firstName, int lastName) { return {Kind::combined, firstName, lastName}; }

    bool operator==(const NameColumnMapping &) const = default;
};

size_t qHash(const NameColumnMapping &mapping, size_t seed = 0);

// What each column of a previewed contact file becomes. Columns are zero-based positions in the
// preview's headers.
struct ContactColumnMapping
{
    std::optional<int> emailColumn;
    NameColumnMapping nameMapping;
    std::optional<int> companyColumn;
    std::optional<int> customerNumberColumn;
    std::optional<int> senderColumn;
    // The columns whose values become custom fields.
    QSet<int> customColumns;
    // Field names the user typed for custom columns; a suggestion leaves it empty.
    QMap<int, QString> fieldNamesByColumn;

    bool operator==(const ContactColumnMapping &) const = default;

    // The columns given a role: e-mail, company, customer number, sender and the name columns.
    QSet<int> mappedColumns() const;
};

// The mapping offered for a preview: every role goes to the first column whose header names it.
// Without a header row the e-mail column is found by content instead.
ContactColumnMapping suggestedColumnMapping(const QStringList &headers, const ContactTable &rows,
                                            bool firstRowContainsHeaders);

// The one column of the first 200 rows whose non-empty cells are at least 80 % addresses; none
// when no column qualifies or two share the most addresses.
std::optional<int> detectEmailColumn(const ContactTable &rows);

} // namespace kestrelay
