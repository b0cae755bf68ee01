#pragma once

#include "contacts/ContactList.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// Which optional columns (beyond name and address) the contact table shows, and how the columns
// sheet changes them. A selected list keeps its own choice (the store changes it); the view of
// all contacts keeps one in the user defaults, as a JSON array of names under
// "kestrelay.allContactsVisibleColumns". Columns are identified by their folded names. Pure.

namespace kestrelay {

struct ContactColumnRules
{
    static constexpr char allContactsVisibleColumnsKey[] = "kestrelay.allContactsVisibleColumns";

    // The names of a JSON array of texts; none for anything else (an empty text included).
    static std::optional<QStringList> decodeColumnNames(const QString &json);
    static QString encodeColumnNames(const QStringList &names);

    // With a list: its own columns, else the defaults for its custom fields. Without: the stored
    // array when it decodes (an empty array means none), else "Företag", "Kundnummer", "Avsändare".
    static QStringList visibleOptionalColumnNames(const std::optional<ContactList> &list,
                                                  const QString &allContactsColumnsJSON);

    // The standard fields, then the fields the contacts use, each once and only when no visible
    // column has its folded name.
    static QStringList suggestedFieldNames(const QStringList &visible, const QStringList &knownFieldNames);

    // The columns of all contacts with one more: the name trimmed, a standard field's title as
    // its standard name. Throws CustomFieldManagementError, in this order: emptyName,
    // invalidCharacters, reservedName (the name and address columns), duplicateName.
    static QStringList withColumnAdded(const QStringList &visible, const QString &name);
    // Without every column of that folded name.
    static QStringList withColumnRemoved(const QStringList &visible, const QString &name);
    // The columns at `offsets` (positions before the move) moved before position `destination`,
    // keeping their order among themselves; positions out of range are ignored.
    static QStringList withColumnsMoved(const QStringList &visible, const QList<int> &offsets, int destination);
};

} // namespace kestrelay
