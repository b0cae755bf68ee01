#pragma once

#include "contacts/ContactList.h"
#include "contacts/SavedContact.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QUuid>

// What deleting contacts from the register takes away, kept so that the deletion can be undone:
// the contacts as they were, and which of them each list had. Plain values and pure functions.

namespace kestrelay {

// These contacts, as they were, were deleted from the register; for each list that had any of
// them, which of them were its members.
struct ContactRegisterDeletion
{
    QList<SavedContact> contacts;
    QHash<QUuid, QSet<QUuid>> memberships;
    bool operator==(const ContactRegisterDeletion &) const = default;
};

// The given contacts that are members of the list.
QSet<QUuid> contactsRemovedFromList(const QSet<QUuid> &contactIDs, const ContactList &list);

// The register contacts of the set, in register order and as stored, and for every list the
// members it loses (lists that lose none are left out).
ContactRegisterDeletion contactDeletionSnapshot(const QSet<QUuid> &contactIDs, const QList<SavedContact> &contacts,
                                                const QList<ContactList> &lists);

} // namespace kestrelay
