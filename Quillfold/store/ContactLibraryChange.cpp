/*
 * Works out which parts of a contact list differ between two versions, and whether an id is
 * covered by a change. Names compare by their NFC forms and members by id and position, so moving
 * a member counts as a change.
 */
#include "store/ContactLibraryChange.h"

#include "contacts/ContactList.h"
#include "foundation/TextRules.h"

#include <algorithm>

namespace kestrelay {

namespace {

// Texts compare as ContactList compares them: by their NFC forms.
bool sameNames(const QStringList &a, const QStringList &b)
{
    // The size test comes first because std::equal is given no end for `b` and would read past a
    // shorter list.
    return a.size() == b.size() && std::equal(a.cbegin(), a.cend(), b.cbegin(), [](const QString &x, const QString &y) {
               return nfcEqual(x, y);
           });
}

bool sameNames(const std::optional<QStringList> &a, const std::optional<QStringList> &b)
{
    // Two absent lists are equal, while an absent and an empty one differ.
    return a.has_value() == b.has_value() && (!a || sameNames(*a, *b));
}

} // namespace

bool ContactRecordChanges::touches(const QUuid &id) const
{
    return reset || inserted.contains(id) || edited.contains(id) || removed.contains(id);
}

ContactLibraryParts changedListParts(const ContactList &before, const ContactList &after)
{
    ContactLibraryParts parts;
    if (!nfcEqual(before.name, after.name))
        parts |= ContactLibraryPart::listNames;
    if (before.contactIDs != after.contactIDs)
        parts |= ContactLibraryPart::listMembers;
    if (!sameNames(before.customFieldNames, after.customFieldNames)
        || !sameNames(before.visibleOptionalColumnNames, after.visibleOptionalColumnNames))
        parts |= ContactLibraryPart::listColumns;
    return parts;
}

} // namespace kestrelay
