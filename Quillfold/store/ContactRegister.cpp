/*
 * Edits the stored contacts and the membership of lists, in place, in the state that StoreEditor
 * hands out. A write finds its records, changes them, sets the dates it is meant to set and
 * commits one StoreChange with the ids, asking for an immediate save. Where contacts and lists
 * change together, both go into a single commit, so that listeners never hear of one without the
 * other. Edits of a single existing list mostly go through changeContactList.
 */
#include "store/ContactRegister.h"

#include "store/StoreEditor.h"

#include <algorithm>

namespace kestrelay {

namespace {

// Both dates come from the same reading of the clock, so a new contact starts with equal ones.
SavedContact blankContact(Timestamp now)
{
    SavedContact contact;
    contact.createdAt = now;
    contact.updatedAt = now;
    return contact;
}

// Built once per operation, so that testing many ids does not scan the register for each.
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
    QSet<QUuid> members(list.contactIDs.cbegin(), list.contactIDs.cend());
    // With members [a, b], given ids {b, c, x} and a register of a, b and c, the list becomes [a,
    // b, c]: b is a member already and x names no contact. Several new members are appended in the
    // set's own order, which is unspecified.
    for (const QUuid &id : contactIDs) {
        if (register_.contains(id) && !members.contains(id)) {
            members.insert(id);
            list.contactIDs.append(id);
        }
    }
}

using Records = StoreChange::Records;
using Kind = StoreChange::Kind;

} // namespace

ContactRegister::ContactRegister(StoreEditor &editor, CampaignStore &campaigns, const SuppressionList &suppression)
    : m_editor(editor)
    , m_campaigns(campaigns)
    , m_suppression(suppression)
{}

const QList<SavedContact> &ContactRegister::contacts() const
{
    return m_editor.state().contacts;
}

const QList<ContactList> &ContactRegister::contactLists() const
{
    return m_editor.state().contactLists;
}

// `index` must be valid, so callers test contactListIndex first. The stamp and the commit follow
// even when `change` alters nothing. `change` must not add or remove lists, because it works on a
// reference into them.
void ContactRegister::changeContactList(qsizetype index, const std::function<void(ContactList &)> &change)
{
    ContactList &list = m_editor.state().contactLists[index];
    change(list);
    list.updatedAt = m_editor.now();
    m_editor.commit(StoreChange(Records::contactLists, Kind::edited, {list.id}), StoreEditor::SaveTiming::immediate);
}

std::optional<QUuid> ContactRegister::addBlankContactToList(const QUuid &listID)
{
    const qsizetype index = m_editor.contactListIndex(listID);
    if (index < 0)
        return std::nullopt;
    CampaignStoredState &state = m_editor.state();
    SavedContact contact = blankContact(m_editor.now());
    // The new contact starts with an empty value for each custom field of the list.
    for (const QString &name : state.contactLists.at(index).customFieldNames)
        contact.fields.insert(name, QString());
    state.contacts.append(contact);
    ContactList &list = state.contactLists[index];
    list.contactIDs.append(contact.id);
    list.updatedAt = contact.createdAt;
    // The contact and its membership are committed together, so no listener sees a member id
    // without its contact.
    m_editor.commit(StoreChange(Records::contacts, Kind::inserted, {contact.id})
                        .also(Records::contactLists, Kind::edited, {list.id}),
                    StoreEditor::SaveTiming::immediate);
    return contact.id;
}

QUuid ContactRegister::addBlankContact()
{
    const SavedContact contact = blankContact(m_editor.now());
    m_editor.state().contacts.append(contact);
    m_editor.commit(StoreChange(Records::contacts, Kind::inserted, {contact.id}), StoreEditor::SaveTiming::immediate);
    return contact.id;
}

void ContactRegister::updateContact(const SavedContact &contact)
{
    QList<SavedContact> &contacts = m_editor.state().contacts;
    const auto found = std::find_if(contacts.begin(), contacts.end(),
                                    [&](const SavedContact &stored) { return stored.id == contact.id; });
    if (found == contacts.end())
        return;
    // Read before the assignment overwrites it: the caller's copy may carry another creation date,
    // and the stored one counts.
    const Timestamp createdAt = found->createdAt;
    *found = contact;
    found->createdAt = createdAt;
    found->updatedAt = m_editor.now();
    m_editor.commit(StoreChange(Records::contacts, Kind::edited, {contact.id}), StoreEditor::SaveTiming::immediate);
}

void ContactRegister::removeContactsFromList(const QSet<QUuid> &contactIDs, const QUuid &listID)
{
    const qsizetype index = m_editor.contactListIndex(listID);
    if (index < 0)
        return;
    changeContactList(index, [&](ContactList &list) {
        list.contactIDs.removeIf([&](const QUuid &id) { return contactIDs.contains(id); });
    });
}

void ContactRegister::addContactsToList(const QSet<QUuid> &contactIDs, const QUuid &listID)
{
    const qsizetype index = m_editor.contactListIndex(listID);
    if (index < 0)
        return;
    const QSet<QUuid> register_ = contactIdentifiers(contacts());
    changeContactList(index, [&](ContactList &list) { appendMembers(list, contactIDs, register_); });
}

void ContactRegister::deleteContacts(const QSet<QUuid> &contactIDs)
{
    CampaignStoredState &state = m_editor.state();
    const auto deleted = [&](const QUuid &id) { return contactIDs.contains(id); };
    // Collected before the removal, while the register can still tell which of the given ids
    // exist. Ids that name no contact are not reported.
    QList<QUuid> removed;
    for (const SavedContact &contact : std::as_const(state.contacts)) {
        if (deleted(contact.id))
            removed.append(contact.id);
    }
    state.contacts.removeIf([&](const SavedContact &contact) { return deleted(contact.id); });
    QList<QUuid> listsChanged;
    // Only lists that lose a member are reported. Deleting a from X [a, b] and Y [c] leaves X as
    // [b] and names X alone.
    for (ContactList &list : state.contactLists) {
        // The lists keep their dates: their members went away, the lists were not edited.
        if (std::any_of(list.contactIDs.cbegin(), list.contactIDs.cend(), deleted) && list.contactIDs.removeIf(deleted))
            listsChanged.append(list.id);
    }
    m_editor.commit(
        StoreChange(Records::contacts, Kind::removed, removed).also(Records::contactLists, Kind::edited, listsChanged),
        StoreEditor::SaveTiming::immediate);
}

void ContactRegister::restoreDeletedContacts(const QList<SavedContact> &contacts,
                                             const QHash<QUuid, QSet<QUuid>> &memberships)
{
    CampaignStoredState &state = m_editor.state();
    // Grows as contacts are put back, so a contact given twice is restored once, and appendMembers
    // below accepts the restored ids.
    QSet<QUuid> register_ = contactIdentifiers(state.contacts);
    QList<QUuid> restored;
    for (const SavedContact &contact : contacts) {
        // A contact that is already present keeps its stored data but can still regain its
        // memberships, since its id is in the set.
        if (register_.contains(contact.id))
            continue;
        register_.insert(contact.id);
        state.contacts.append(contact);
        restored.append(contact.id);
    }
    const Timestamp now = m_editor.now();
    QList<QUuid> listsChanged;
    // Walks the lists that exist, so a membership of a list deleted meanwhile is never used. A
    // list named in `memberships` is stamped and reported even if appendMembers finds nothing to
    // add.
    for (ContactList &list : state.contactLists) {
        const auto membership = memberships.constFind(list.id);
        if (membership == memberships.cend())
            continue;
        appendMembers(list, *membership, register_);
        list.updatedAt = now;
        listsChanged.append(list.id);
    }
    m_editor.commit(StoreChange(Records::contacts, Kind::inserted, restored)
                        .also(Records::contactLists, Kind::edited, listsChanged),
                    StoreEditor::SaveTiming::immediate);
}

} // namespace kestrelay
