#pragma once

#include "contacts/SavedContact.h"

#include <QCollator>
#include <QList>
#include <QLocale>
#include <QStringList>

// The order in which people expect names in a list: the user's locale, letter case ignored,
// runs of digits compared by their value ("Kund 2" before "Kund 10"). Texts that compare equal
// keep their order, so a sort never shuffles them from one run to the next.

namespace kestrelay {

// A collator for that order in `locale`.
QCollator localizedCaseInsensitiveCollator(const QLocale &locale = QLocale());

// Sorts the texts in place, ascending in that order; a stable sort.
void sortStringsLocalizedCaseInsensitively(QStringList &texts, const QLocale &locale = QLocale());

// Sorts the contacts in place by their display names (name, else address, else "Namnlös
// kontakt") in that order; a stable sort. The order in which existing contacts are offered.
void sortSavedContactsByDisplayName(QList<SavedContact> &contacts, const QLocale &locale = QLocale());

} // namespace kestrelay
