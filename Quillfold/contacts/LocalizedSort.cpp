#include "contacts/LocalizedSort.h"

#include <QCollatorSortKey>

#include <algorithm>
#include <numeric>
#include <vector>

namespace kestrelay {

QCollator localizedCaseInsensitiveCollator(const QLocale &locale)
{
    // Qt compares code points for the C locale, whatever the case setting; a desktop without a
    // language still gets letters in alphabetical order, case ignored.
    QCollator collator(locale.language() == QLocale::C ? QLocale(QLocale::English) : locale);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    collator.setNumericMode(true);
    return collator;
}

void sortStringsLocalizedCaseInsensitively(QStringList &texts, const QLocale &locale)
{
    const QCollator collator = localizedCaseInsensitiveCollator(locale);
    std::stable_sort(texts.begin(), texts.end(),
                     [&collator](const QString &a, const QString &b) { return collator.compare(a, b) < 0; });
}

void sortSavedContactsByDisplayName(QList<SavedContact> &contacts, const QLocale &locale)
{
    // One sort key per contact, made once: comparing keys is far cheaper than collating names.
    const QCollator collator = localizedCaseInsensitiveCollator(locale);
    std::vector<QCollatorSortKey> keys;
    keys.reserve(size_t(contacts.size()));
    for (const SavedContact &contact : std::as_const(contacts))
        keys.push_back(collator.sortKey(contact.displayName()));
    std::vector<qsizetype> order(keys.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&keys](qsizetype a, qsizetype b) { return keys[size_t(a)].compare(keys[size_t(b)]) < 0; });
    QList<SavedContact> sorted;
    sorted.reserve(contacts.size());
    for (const qsizetype index : order)
        sorted.append(std::move(contacts[index]));
    contacts = std::move(sorted);
}

} // namespace kestrelay
