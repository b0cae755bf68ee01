/*
 * Gives the screens one place to read and write the contact register, its lists and the
 * suppression list, forwarding each call to the store while that exists. The writes announce
 * nothing themselves: the store's change signal comes back to storeChanged, which turns it into
 * one ContactLibraryChange. For edited lists it compares the current lists with m_seenLists, the
 * copy kept from the change before, and then replaces that copy.
 */
#include "store/ContactLibraryDocument.h"

#include "store/CampaignStore.h"

#include <algorithm>

namespace kestrelay {

namespace {

// Searches from the front and returns a copy, so the result stays valid when the list it came from
// changes later.
template<typename Record>
std::optional<Record> firstWithID(const QList<Record> &records, const QUuid &id)
{
    const auto found =
        std::find_if(records.cbegin(), records.cend(), [&id](const Record &record) { return record.id == id; });
    return found == records.cend() ? std::nullopt : std::optional<Record>(*found);
}

// Appends instead of assigning, because one store change can hold several entries of the same
// kind. A reset ignores its ids, since it stands for every record.
void takeIDs(ContactRecordChanges &changes, StoreChange::Kind kind, const QList<QUuid> &ids)
{
    switch (kind) {
    case StoreChange::Kind::inserted:
        changes.inserted.append(ids);
        break;
    case StoreChange::Kind::edited:
        changes.edited.append(ids);
        break;
    case StoreChange::Kind::removed:
        changes.removed.append(ids);
        break;
    case StoreChange::Kind::reset:
        changes.reset = true;
        break;
    }
}

} // namespace

// The lists present now become the baseline, so that the first edit after construction already has
// a version to compare with.
ContactLibraryDocument::ContactLibraryDocument(CampaignStore &store, QObject *parent)
    : QObject(parent)
    , m_store(&store)
    , m_seenLists(store.contactRegister().contactLists())
{
    connect(&store, &CampaignStore::changed, this, &ContactLibraryDocument::storeChanged);
}

ContactLibraryDocument::~ContactLibraryDocument() = default;

// --- Reads

QList<SavedContact> ContactLibraryDocument::contacts() const
{
    return m_store ? m_store->contactRegister().contacts() : QList<SavedContact>();
}

std::optional<SavedContact> ContactLibraryDocument::contact(const QUuid &contactID) const
{
    return m_store ? firstWithID(m_store->contactRegister().contacts(), contactID) : std::nullopt;
}

QList<ContactList> ContactLibraryDocument::lists() const
{
    return m_store ? m_store->contactRegister().contactLists() : QList<ContactList>();
}

std::optional<ContactList> ContactLibraryDocument::list(const QUuid &listID) const
{
    return m_store ? firstWithID(m_store->contactRegister().contactLists(), listID) : std::nullopt;
}

QList<SuppressionEntry> ContactLibraryDocument::suppressionEntries() const
{
    return m_store ? m_store->suppression().entries() : QList<SuppressionEntry>();
}

QSet<QString> ContactLibraryDocument::suppressedAddresses() const
{
    return m_store ? m_store->suppression().addressSet() : QSet<QString>();
}

qsizetype ContactLibraryDocument::suppressedAddressCount() const
{
    return m_store ? m_store->suppression().addresses().size() : 0;
}

// --- Lists

QUuid ContactLibraryDocument::createList(const std::optional<QString> &name)
{
    // A null id tells the caller that the store is gone and no list was made.
    return m_store ? m_store->contactRegister().createContactList(name) : QUuid();
}

void ContactLibraryDocument::renameList(const QUuid &listID, const QString &name)
{
    if (m_store)
        m_store->contactRegister().renameContactList(listID, name);
}

void ContactLibraryDocument::addToList(const QSet<QUuid> &contactIDs, const QUuid &listID)
{
    if (m_store)
        m_store->contactRegister().addContactsToList(contactIDs, listID);
}

QSet<QUuid> ContactLibraryDocument::removeFromList(const QSet<QUuid> &contactIDs, const QUuid &listID)
{
    // The stored list, not a caller's copy: members may have changed since it was read.
    const std::optional<ContactList> stored = list(listID);
    // This return also covers a store that is gone, since list() finds nothing then. The use of
    // m_store below depends on it.
    if (!stored)
        return {};
    const QSet<QUuid> removed = contactsRemovedFromList(contactIDs, *stored);
    // The register stamps and commits a list even when no member matches, so an empty removal has
    // to stop here to leave the list's date alone.
    if (!removed.isEmpty())
        m_store->contactRegister().removeContactsFromList(removed, listID);
    return removed;
}

void ContactLibraryDocument::addListField(const QString &name, const QUuid &listID)
{
    if (m_store)
        m_store->contactRegister().addListField(name, listID);
}

void ContactLibraryDocument::removeListField(const QString &name, const QUuid &listID)
{
    if (m_store)
        m_store->contactRegister().removeListField(name, listID);
}

void ContactLibraryDocument::setListColumns(const QStringList &names, const QUuid &listID)
{
    if (m_store)
        m_store->contactRegister().setListVisibleColumns(names, listID);
}

// --- Contacts

QUuid ContactLibraryDocument::addBlankContact()
{
    return m_store ? m_store->contactRegister().addBlankContact() : QUuid();
}

std::optional<QUuid> ContactLibraryDocument::addBlankContactToList(const QUuid &listID)
{
    return m_store ? m_store->contactRegister().addBlankContactToList(listID) : std::nullopt;
}

void ContactLibraryDocument::updateContact(const SavedContact &contact)
{
    if (m_store)
        m_store->contactRegister().updateContact(contact);
}

ContactRegisterDeletion ContactLibraryDocument::deleteContacts(const QSet<QUuid> &contactIDs)
{
    if (!m_store || contactIDs.isEmpty())
        return {};
    ContactRegister &contacts = m_store->contactRegister();
    // The snapshot has to come before the deletion: afterwards neither the contacts nor their
    // places in the lists could be read from the register.
    ContactRegisterDeletion snapshot =
        contactDeletionSnapshot(contactIDs, contacts.contacts(), contacts.contactLists());
    contacts.deleteContacts(contactIDs);
    return snapshot;
}

void ContactLibraryDocument::restoreDeletedContacts(const ContactRegisterDeletion &deletion)
{
    if (m_store)
        m_store->contactRegister().restoreDeletedContacts(deletion.contacts, deletion.memberships);
}

ContactLibraryImportOutcome ContactLibraryDocument::mergeImport(const QList<Recipient> &recipients,
                                                                const QStringList &customFieldNames,
                                                                const std::optional<QUuid> &listID)
{
    if (!m_store)
        return {};
    return m_store->contactRegister().importContactsIntoLibrary(recipients, customFieldNames, listID);
}

// --- "Skicka inte"

qint64 ContactLibraryDocument::suppress(const QStringList &addresses)
{
    return m_store ? m_store->suppression().add(addresses, SuppressionReason::manual) : 0;
}

qint64 ContactLibraryDocument::allow(const QStringList &addresses)
{
    return m_store ? m_store->suppression().remove(addresses) : 0;
}

void ContactLibraryDocument::saveNow()
{
    if (m_store)
        m_store->saveNow();
}

// --- Changes

void ContactLibraryDocument::storeChanged(const StoreChange &change)
{
    // Contact ids go straight into the announced change, but list ids are gathered apart first,
    // because an edited list is announced only if something visible differs.
    ContactLibraryChange announced;
    ContactRecordChanges listsTouched;
    // One operation can bring several entries. Deleting a contact that is in two lists gives a
    // contacts entry and a contactLists entry, and both end up in the same signal.
    for (const StoreChange::Entry &entry : change.entries()) {
        switch (entry.records) {
        case StoreChange::Records::contacts:
            takeIDs(announced.contacts, entry.kind, entry.ids);
            announced.parts |= ContactLibraryPart::contacts;
            break;
        case StoreChange::Records::contactLists:
            takeIDs(listsTouched, entry.kind, entry.ids);
            break;
        case StoreChange::Records::suppressionList:
            announced.parts |= ContactLibraryPart::suppression;
            break;
        // These have no part in the library. A change made up of them alone leaves `parts` empty,
        // and nothing is emitted.
        case StoreChange::Records::campaigns:
        case StoreChange::Records::selection:
            break;
        }
    }
    if (!listsTouched.isEmpty()) {
        const QList<ContactList> now = lists();
        // After a reset every list may differ in every way, so all parts are set without
        // comparing. Suppression is left out because it has its own entry kind, which sets its
        // flag above.
        if (listsTouched.reset) {
            announced.lists.reset = true;
            announced.parts |= everyContactLibraryPart & ~ContactLibraryParts(ContactLibraryPart::suppression);
        }
        announced.lists.inserted = listsTouched.inserted;
        announced.lists.removed = listsTouched.removed;
        if (!listsTouched.inserted.isEmpty() || !listsTouched.removed.isEmpty())
            announced.parts |= ContactLibraryPart::lists;
        // Each edited list is compared with its previous version. If its members went from [a, b]
        // to [a, b, c] under the same name and columns, the result is listMembers alone; if only
        // its date moved, the result is empty and the id is skipped.
        for (const QUuid &id : std::as_const(listsTouched.edited)) {
            const std::optional<ContactList> before = firstWithID(m_seenLists, id);
            const std::optional<ContactList> after = firstWithID(now, id);
            // With a version missing on either side there is nothing to compare, so the list is
            // reported as having come or gone.
            const ContactLibraryParts parts =
                before && after ? changedListParts(*before, *after) : ContactLibraryParts(ContactLibraryPart::lists);
            // An id named twice is announced once. Skipping the repeat loses nothing, as both
            // rounds would compare the same two versions.
            if (!parts || announced.lists.edited.contains(id))
                continue;
            announced.lists.edited.append(id);
            announced.parts |= parts;
        }
        // Replaced only after the loop, which still needs the old versions, and before the signal,
        // so that a slot that writes to the library again is compared with the lists as they are
        // now. It is replaced even when no edit was worth announcing.
        m_seenLists = now;
    }
    // Keeps the signal's promise of never being empty.
    if (announced.parts)
        emit changed(announced);
}

} // namespace kestrelay
