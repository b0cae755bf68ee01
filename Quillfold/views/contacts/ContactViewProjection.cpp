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

ContactListProjectionInput ContactListProjectionInput::of(const std::optional<ContactList> &list)
{
    if (!list)
        return {};
    return {list->id, list->contactIDs};
}

ContactViewProjection makeContactViewContext(const QList<SavedContact> &contacts, const std::optional<ContactList> &list)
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
        projection.hasContactsAvailableToAdd = std::any_of(
            contacts.cbegin(), contacts.cend(), [&members](const SavedContact &contact) { return !members.contains(contact.id); });
    } else {
        projection.contextContacts = contacts;
    }

    // Field names repeat across contacts: fold each spelling once.
    QHash<QString, QString> foldedByName;
    QHash<QString, QString> firstNameByKey;
    projection.normalizedFieldValuesByContactID.reserve(projection.contextContacts.size());
    for (const SavedContact &contact : std::as_const(projection.contextContacts)) {
        QHash<QString, QString> values;
        values.reserve(contact.fields.size());
        for (auto field = contact.fields.cbegin(); field != contact.fields.cend(); ++field) {
            auto folded = foldedByName.constFind(field.key());
            if (folded == foldedByName.cend())
                folded = foldedByName.insert(field.key(), foldedName(field.key()));
            insertFirst(values, *folded, field.value());
            insertFirst(firstNameByKey, *folded, field.key());
        }
        projection.normalizedFieldValuesByContactID.insert(contact.id, values);
    }
    projection.knownFieldNames = firstNameByKey.values();
    // The hash's order varies; the code-point order first makes equal-comparing names stable.
    sortByCodePoints(projection.knownFieldNames);
    sortStringsLocalizedCaseInsensitively(projection.knownFieldNames);
    return projection;
}

ContactViewProjection makeContactViewProjection(const QList<SavedContact> &contacts, const std::optional<ContactList> &list,
                                                const QString &searchText, const ContactSortOrder &sortOrder)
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
                             const QHash<QUuid, QHash<QString, QString>> &normalizedFieldValuesByContactID)
{
    const auto contact = normalizedFieldValuesByContactID.constFind(contactID);
    if (contact == normalizedFieldValuesByContactID.cend())
        return {};
    return contact->value(normalizedKey);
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
