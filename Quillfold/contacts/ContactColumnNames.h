#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace kestrelay {

struct SavedContact;

// Which field columns the contact views show. Field names compare by their folded names
// (foldedName in ContactFieldNames.h).

// Appends each of `more`, unchanged and in order, whose folded name is not yet among `names`
// (including those appended before it).
void appendDistinctFieldNames(QStringList &names, const QStringList &more);

// The names in order, without those that name the customer number ("Kundnummer" in any of its
// titles and spellings).
QStringList customFieldNamesExcludingCustomerNumber(const QStringList &names);

// The optional columns a contact table shows by default: "Företag", "Kundnummer", "Avsändare",
// then the custom field names (customer-number titles left out) whose folded name is not taken
// yet, unchanged. A list without stored visible columns shows these for its custom field names.
QStringList optionalContactFieldNames(const QStringList &customFieldNames);

// Whether a name is a label for an untitled column, such as "Kolumn 3", "Column -2", "列5" or
// "第 12 列": a known prefix followed by a decimal integer that fits in 64 bits.
bool isGenericColumnName(const QString &name);

// The field columns to show for some contacts, at most one per field, in the order of `names`.
// A title of a standard field shows as the standard name unless some contact keeps a field under
// that very spelling. An untitled-column label shows only when some contact has a non-blank value
// for it. Linear in the number of contacts.
QStringList displayedContactFieldNames(const QStringList &names, const QList<SavedContact> &contacts);
// The same over contacts that `forEachContact` hands to its visitor one by one, as long as the
// visitor returns true: a caller that holds its contacts by position copies none.
using SavedContactVisitor = std::function<bool(const SavedContact &)>;
QStringList displayedContactFieldNames(const QStringList &names,
                                       const std::function<void(const SavedContactVisitor &)> &forEachContact);

} // namespace kestrelay
