/*
 * Edits the contact register and the membership of contacts in lists. A contact's data lives once
 * in m_state.contacts, while a list holds only contact ids, so removing a contact from a list
 * leaves the register alone, but deleting it must also clear its id from the lists. Deleting and
 * restoring touch both sides before any signal goes out.
 */
#include "store/CampaignStore.h"

#include "platform/Clock.h"

#include <algorithm>

namespace kestrelay {

namespace {

// Both dates come from one clock reading, so a new contact shows as never edited.
SavedContact blankContact(Timestamp now)
{
    SavedContact contact;
    contact.createdAt = now;
    contact.updatedAt = now;
    return contact;
}

QSet<QUuid> contactIdentifiers(const QList<SavedContact> &contacts)
{
    QSet<QUuid> ids;
    ids.reserve(contacts.size());
    for (const SavedContact &contact : contacts)
        ids.insert(contact.id);
    return ids;
}

// Appends the ids that name a contact of the register and are not members yet.
void appendMembers(ContactList &list, const QSet<QUuid> &contactIDs, const QSet<QUuid> &register_)
{
    // The set follows list.contactIDs for quick lookups, while the list keeps the order. New ids
    // arrive in the arbitrary order of a QSet.
    QSet<QUuid> members(list.contactIDs.cbegin(), list.contactIDs.cend());
    for (const QUuid &id : contactIDs) {
        if (register_.contains(id) && !members.contains(id)) {
            members.insert(id);
            list.contactIDs.append(id);
        }
    }
}

} // namespace

std::optional<QUuid> CampaignStore::addBlankContactToList(const QUuid &listID)
{
    const qsizetype index = contactListIndex(listID);
    if (index < 0)
        return std::nullopt;
    SavedContact contact = blankContact(m_clock.now());
    // Gives the contact an empty value for each custom field of the list, so the keys exist before
    // anything is typed.
    for (const QString &name : m_state.contactLists.at(index).customFieldNames)
        contact.fields.insert(name, QString());
    m_state.contacts.append(contact);
    ContactList &list = m_state.contactLists[index];
    list.contactIDs.append(contact.id);
    list.updatedAt = contact.createdAt;
    emit contactsChanged();
    emit contactListsChanged();
    scheduleSave(SaveTiming::immediate);
    return contact.id;
}

QUuid CampaignStore::addBlankContact()
{
    const SavedContact contact = blankContact(m_clock.now());
    m_state.contacts.append(contact);
    emit contactsChanged();
    scheduleSave(SaveTiming::immediate);
    return contact.id;
}

void CampaignStore::updateContact(const SavedContact &contact)
{
    QList<SavedContact> &contacts = m_state.contacts;
    const auto found = std::find_if(contacts.begin(), contacts.end(),
                                    [&](const SavedContact &stored) { return stored.id == contact.id; });
    if (found == contacts.end())
        return;
    // Read before the assignment overwrites it: the caller's contact replaces everything but the
    // creation date, and its own updatedAt gives way to the clock. An unknown id changes nothing.
    const Timestamp createdAt = found->createdAt;
    *found = contact;
    found->createdAt = createdAt;
    found->updatedAt = m_clock.now();
    emit contactsChanged();
    scheduleSave(SaveTiming::immediate);
}

void CampaignStore::removeContactsFromList(const QSet<QUuid> &contactIDs, const QUuid &listID)
{
    const qsizetype index = contactListIndex(listID);
    if (index < 0)
        return;
    changeContactList(index, [&](ContactList &list) {
        list.contactIDs.removeIf([&](const QUuid &id) { return contactIDs.contains(id); });
    });
}

void CampaignStore::addContactsToList(const QSet<QUuid> &contactIDs, const QUuid &listID)
{
    const qsizetype index = contactListIndex(listID);
    if (index < 0)
        return;
    // Ids without a contact in the register are dropped by appendMembers, so a list gains no
    // member that cannot be found.
    const QSet<QUuid> register_ = contactIdentifiers(m_state.contacts);
    changeContactList(index, [&](ContactList &list) { appendMembers(list, contactIDs, register_); });
}

void CampaignStore::deleteContacts(const QSet<QUuid> &contactIDs)
{
    const auto deleted = [&](const QUuid &id) { return contactIDs.contains(id); };
    const qsizetype removed =
        m_state.contacts.removeIf([&](const SavedContact &contact) { return deleted(contact.id); });
    // In the loop, removeIf stands to the left of || on purpose: with the flag first, a change in
    // one list would short-circuit the removal in the next ones.
    bool listsChanged = false;
    for (ContactList &list : m_state.contactLists) {
        // The lists keep their dates: their members went away, the lists were not edited.
        if (std::any_of(list.contactIDs.cbegin(), list.contactIDs.cend(), deleted))
            listsChanged = list.contactIDs.removeIf(deleted) > 0 || listsChanged;
    }
    if (removed > 0)
        emit contactsChanged();
    if (listsChanged)
        emit contactListsChanged();
    scheduleSave(SaveTiming::immediate);
}

void CampaignStore::restoreDeletedContacts(const QList<SavedContact> &contacts,
                                           const QHash<QUuid, QSet<QUuid>> &memberships)
{
    QSet<QUuid> register_ = contactIdentifiers(m_state.contacts);
    bool contactsRestored = false;
    for (const SavedContact &contact : contacts) {
        if (register_.contains(contact.id))
            continue;
        // Noted at once, so that a contact given twice is appended once and appendMembers below
        // accepts the restored ids. Contacts must therefore come back before memberships.
        register_.insert(contact.id);
        m_state.contacts.append(contact);
        contactsRestored = true;
    }
    const Timestamp now = m_clock.now();
    bool listsChanged = false;
    for (ContactList &list : m_state.contactLists) {
        // Walks the lists that exist now, so memberships of a list deleted in the meantime are
        // passed over, and lists without an entry keep their date.
        const auto membership = memberships.constFind(list.id);
        if (membership == memberships.cend())
            continue;
        // Restored members go to the end of the list, not to their former places; those still
        // present are not doubled.
        appendMembers(list, *membership, register_);
        list.updatedAt = now;
        listsChanged = true;
    }
    if (contactsRestored)
        emit contactsChanged();
    if (listsChanged)
        emit contactListsChanged();
    scheduleSave(SaveTiming::immediate);
}

} // namespace kestrelay
