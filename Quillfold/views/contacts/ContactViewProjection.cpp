#include "views/contacts/ContactViewProjection.h"

#include "contacts/LocalizedSort.h"
#include "foundation/TextRules.h"
#include "model/ContactFieldNames.h"
#include "model/EmailAddress.h"
#include "views/contacts/ContactSearchIndex.h"

#include <algorithm>

namespace kestrelay {

namespace {

// Keeps the first value of a key (QHash::insert keeps the last).
template<typename Key, typename Value>
void insertFirst(QHash<Key, Value> &hash, const Key &key, const Value &value)
{
    if (!hash.contains(key))
        hash.insert(key, value);
}

} // namespace

void ContactFieldValueTable::reserve(qsizetype contacts, qsizetype values)
{
    m_spans.reserve(contacts);
    m_spanByContact.reserve(contacts);
    m_entries.reserve(values);
}

void ContactFieldValueTable::beginContact(const QUuid &contactID)
{
    m_current = -1;
    if (m_spanByContact.contains(contactID))
        return;
    m_current = m_spans.size();
    m_spans.append({m_entries.size(), 0});
    m_spanByContact.insert(contactID, m_current);
}

void ContactFieldValueTable::insert(const QString &normalizedKey, const QString &value)
{
    if (m_current < 0)
        return;
    Span &span = m_spans[m_current];
    auto index = m_keyIndexes.constFind(normalizedKey);
    if (index == m_keyIndexes.cend())
        index = m_keyIndexes.insert(normalizedKey, int(m_keyIndexes.size()));
    const auto first = m_entries.cbegin() + span.first;
    if (std::any_of(first, m_entries.cend(), [key = *index](const Entry &entry) { return entry.key == key; }))
        return;
    m_entries.append({*index, value});
    ++span.count;
}

QString ContactFieldValueTable::value(const QUuid &contactID, const QString &normalizedKey) const
{
    const auto key = m_keyIndexes.constFind(normalizedKey);
    const auto spanIndex = m_spanByContact.constFind(contactID);
    if (key == m_keyIndexes.cend() || spanIndex == m_spanByContact.cend())
        return {};
    const Span &span = m_spans.at(*spanIndex);
    const auto first = m_entries.cbegin() + span.first;
    const auto last = first + span.count;
    const auto found = std::find_if(first, last, [&key](const Entry &entry) { return entry.key == *key; });
    return found == last ? QString() : found->value;
}

ContactListProjectionInput ContactListProjectionInput::of(const std::optional<ContactList> &list)
{
    if (!list)
        return {};
    return {list->id, list->contactIDs};
}

ContactViewProjection makeContactViewContext(const QList<SavedContact> &contacts,
                                             const std::optional<ContactList> &list)
{
    ContactViewProjection projection;
    projection.contactsByID.reserve(contacts.size());
    for (const SavedContact &contact : contacts)
        insertFirst(projection.contactsByID, contact.id, contact);

    if (list) {
        const QSet<QUuid> members(list->contactIDs.cbegin(), list->contactIDs.cend());
        for (const QUuid &id : list->contactIDs) {
            const auto found = projection.contactsByID.constFind(id);
            if (found != projection.contactsByID.cend())
                projection.contextContacts.append(*found);
        }
        projection.hasContactsAvailableToAdd =
            std::any_of(contacts.cbegin(), contacts.cend(),
                        [&members](const SavedContact &contact) { return !members.contains(contact.id); });
    } else {
        projection.contextContacts = contacts;
    }

    // Field names repeat across contacts: fold each spelling once.
    QHash<QString, QString> foldedByName;
    QHash<QString, QString> firstNameByKey;
    ContactFieldValueTable &values = projection.normalizedFieldValuesByContactID;
    const qsizetype contextSize = projection.contextContacts.size();
    values.reserve(contextSize, contextSize * (contextSize ? projection.contextContacts.first().fields.size() : 0));
    for (const SavedContact &contact : std::as_const(projection.contextContacts)) {
        values.beginContact(contact.id);
        for (auto field = contact.fields.cbegin(); field != contact.fields.cend(); ++field) {
            auto folded = foldedByName.constFind(field.key());
            if (folded == foldedByName.cend())
                folded = foldedByName.insert(field.key(), foldedName(field.key()));
            values.insert(*folded, field.value());
            insertFirst(firstNameByKey, *folded, field.key());
        }
    }
    projection.knownFieldNames = firstNameByKey.values();
    // The hash's order varies; the code-point order first makes equal-comparing names stable.
    sortByCodePoints(projection.knownFieldNames);
    sortStringsLocalizedCaseInsensitively(projection.knownFieldNames);
    return projection;
}

ContactViewProjection makeContactViewProjection(const QList<SavedContact> &contacts,
                                                const std::optional<ContactList> &list, const QString &searchText,
                                                const ContactSortOrder &sortOrder)
{
    ContactViewProjection projection = makeContactViewContext(contacts, list);
    projection.displayedContacts = displayedContacts(projection.contextContacts, searchText, sortOrder);
    return projection;
}

QList<SavedContact> displayedContacts(const QList<SavedContact> &contacts, const QString &searchText,
                                      const ContactSortOrder &sortOrder)
{
    return ContactSearchIndex(contacts).displayedContacts(searchText, sortOrder);
}

QList<SavedContact> selectedContacts(const QSet<QUuid> &contactIDs, const QHash<QUuid, SavedContact> &contactsByID)
{
    QList<QUuid> ids(contactIDs.cbegin(), contactIDs.cend());
    std::sort(ids.begin(), ids.end());
    QList<SavedContact> result;
    for (const QUuid &id : std::as_const(ids)) {
        const auto found = contactsByID.constFind(id);
        if (found != contactsByID.cend())
            result.append(*found);
    }
    return result;
}

QString normalizedFieldValue(const QUuid &contactID, const QString &normalizedKey,
                             const ContactFieldValueTable &normalizedFieldValuesByContactID)
{
    return normalizedFieldValuesByContactID.value(contactID, normalizedKey);
}

SuppressionCandidates suppressionCandidateEmails(const QList<SavedContact> &contacts, const QSet<QUuid> &selectedIDs,
                                                 const QSet<QString> &suppressedEmails)
{
    SuppressionCandidates candidates;
    QSet<QString> seen;
    for (const SavedContact &contact : contacts) {
        if (!selectedIDs.contains(contact.id))
            continue;
        const QString address = normalizedEmail(contact.email);
        if (!isValidEmailAddress(address) || seen.contains(address))
            continue;
        seen.insert(address);
        (suppressedEmails.contains(address) ? candidates.alreadySuppressed : candidates.toAdd).append(address);
    }
    return candidates;
}

} // namespace kestrelay
