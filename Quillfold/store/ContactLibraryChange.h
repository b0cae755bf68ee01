#pragma once

#include <QFlags>
#include <QList>
#include <QUuid>

// What changed in the contact library, as its screens draw it: a ContactLibraryDocument emits one
// value per store operation that touched the register, its lists or the suppression list. The
// parts say what kind of thing changed, so that each screen model redraws only on what it reads;
// the ids say which contacts and lists, so that a table can insert, update or remove those rows
// instead of building itself again.

namespace kestrelay {

struct ContactList;

enum class ContactLibraryPart {
    // Contacts of the register came, went or were edited (which ones: ContactLibraryChange::contacts).
    contacts = 0x1,
    // A list came or went (which: ContactLibraryChange::lists).
    lists = 0x2,
    // A list's name.
    listNames = 0x4,
    // A list's members or their order.
    listMembers = 0x8,
    // A list's custom fields or the columns it shows.
    listColumns = 0x10,
    // The "Skicka inte" list.
    suppression = 0x20,
};
Q_DECLARE_FLAGS(ContactLibraryParts, ContactLibraryPart)

} // namespace kestrelay

// Outside the namespace, as Qt's own (see CampaignDocumentChange.h).
Q_DECLARE_OPERATORS_FOR_FLAGS(kestrelay::ContactLibraryParts)

namespace kestrelay {

inline constexpr ContactLibraryParts everyContactLibraryPart = ContactLibraryParts(ContactLibraryPart::contacts)
    | ContactLibraryPart::lists | ContactLibraryPart::listNames | ContactLibraryPart::listMembers
    | ContactLibraryPart::listColumns | ContactLibraryPart::suppression;

// Which records of one kind one operation changed, by id, each in the order the operation changed
// them; or every record (a load or a restore replaced them all).
struct ContactRecordChanges
{
    QList<QUuid> inserted{};
    QList<QUuid> edited{};
    QList<QUuid> removed{};
    bool reset = false;

    bool isEmpty() const { return !reset && inserted.isEmpty() && edited.isEmpty() && removed.isEmpty(); }
    // Whether the record with the id came, went or changed, or everything was replaced.
    bool touches(const QUuid &id) const;
    bool operator==(const ContactRecordChanges &) const = default;
};

struct ContactLibraryChange
{
    ContactLibraryParts parts{};
    ContactRecordChanges contacts{};
    // Only lists whose name, members or columns differ count as edited: a new edit stamp alone is
    // no change.
    ContactRecordChanges lists{};

    bool touches(ContactLibraryPart part) const { return parts.testFlag(part); }
    bool touchesAny(ContactLibraryParts any) const { return (parts & any) != ContactLibraryParts(); }
    bool operator==(const ContactLibraryChange &) const = default;
};

// The parts in which `after` differs from `before` (two versions of one list): its name, members,
// columns. Its dates alone are no change.
ContactLibraryParts changedListParts(const ContactList &before, const ContactList &after);

} // namespace kestrelay
