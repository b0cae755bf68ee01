/*
 * Works out what a deletion from the register would take away, without changing the register or
 * any list. The snapshot runs the membership check on every list, so both functions agree on what
 * a list loses.
 */
#include "contacts/ContactRegisterDeletion.h"

namespace kestrelay {

QSet<QUuid> contactsRemovedFromList(const QSet<QUuid> &contactIDs, const ContactList &list)
{
    QSet<QUuid> removed;
    for (const QUuid &member : list.contactIDs) {
        if (contactIDs.contains(member))
            removed.insert(member);
    }
    return removed;
}

ContactRegisterDeletion contactDeletionSnapshot(const QSet<QUuid> &contactIDs, const QList<SavedContact> &contacts,
                                                const QList<ContactList> &lists)
{
    // Identifiers unknown to the register add no contact, but a list that still names them records
    // them as members.
    ContactRegisterDeletion snapshot;
    for (const SavedContact &contact : contacts) {
        if (contactIDs.contains(contact.id))
            snapshot.contacts.append(contact);
    }
    for (const ContactList &list : lists) {
        const QSet<QUuid> members = contactsRemovedFromList(contactIDs, list);
        if (!members.isEmpty())
            snapshot.memberships.insert(list.id, members);
    }
    return snapshot;
}

} // namespace kestrelay
