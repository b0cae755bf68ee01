/*
 * Decides once, at construction, which contacts can be offered, then narrows them for each search.
 * Contacts and their folded texts lie in parallel lists, where index i means the same contact in
 * both. Each filter starts from the whole offer, so shortening a search brings contacts back.
 */
#include "views/contacts/ContactPickerModel.h"

#include "contacts/LocalizedSort.h"
#include "views/contacts/ContactSearchIndex.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace kestrelay {

ContactPickerModel::ContactPickerModel(const QList<SavedContact> &contacts, const QSet<QUuid> &excludedIDs,
                                       const QLocale &locale)
{
    QList<SavedContact> offered;
    for (const SavedContact &contact : contacts) {
        if (!excludedIDs.contains(contact.id))
            offered.append(contact);
    }
    // Sorted before the parallel lists are built; sorting one of them later would break the
    // pairing. Filtering keeps this order.
    sortSavedContactsByDisplayName(offered, locale);

    m_available.reserve(offered.size());
    m_searchTexts.reserve(offered.size());
    for (const SavedContact &contact : std::as_const(offered)) {
        m_available.append(contact);
        m_searchTexts.append({ContactSearchIndex::searchFolded(contact.name),
                              ContactSearchIndex::searchFolded(contact.email),
                              ContactSearchIndex::searchFolded(contact.company)});
    }
    m_displayed = m_available;
}

void ContactPickerModel::filter(const QString &searchText)
{
    if (searchText.isEmpty()) {
        m_displayed = m_available;
        return;
    }
    const QString needle = ContactSearchIndex::searchFolded(searchText);
    m_displayed.clear();
    for (qsizetype i = 0; i < m_available.size(); ++i) {
        const QStringList &texts = m_searchTexts.at(i);
        // The text must lie within one field: with name "Anna Berg" and company "Nord", "berg"
        // matches but "berg nord" does not.
        if (std::any_of(texts.cbegin(), texts.cend(), [&needle](const QString &text) { return text.contains(needle); }))
            m_displayed.append(m_available.at(i));
    }
}

// A contact with neither gives an empty string.
QString ContactPickerModel::detailLine(const SavedContact &contact)
{
    QStringList parts;
    if (!contact.company.isEmpty())
        parts.append(contact.company);
    if (!contact.email.isEmpty())
        parts.append(contact.email);
    return parts.join(u" · "_s);
}

} // namespace kestrelay
