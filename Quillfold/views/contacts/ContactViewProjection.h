#pragma once

#include "contacts/ContactList.h"
#include "contacts/SavedContact.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <optional>

// What the contact library's table shows: the contacts in scope (the selected list's members, or
// the whole register), filtered by the search text and sorted, with the lookups that cells and
// selection actions use instead of scanning the register. Plain values and pure functions; the
// library's ContactProjectionModel publishes them.
//
// Searching compares NFC, case-folded texts, independent of the locale, accents counting ("Ostergren"
// does not find "Östergren"). Sorting uses the user's locale, case ignored, digits by value, and is
// stable. Field names are identified by their folded form (foldedName).

namespace kestrelay {

enum class ContactSortField { name, email };

struct ContactSortComparator
{
    ContactSortField field = ContactSortField::name;
    bool ascending = true;
    bool operator==(const ContactSortComparator &) const = default;
};

// The first comparator decides; a later one only breaks its ties.
using ContactSortOrder = QList<ContactSortComparator>;

// Each context contact's fields keyed by folded field name, values unchanged. When two names of one
// contact fold alike, the value of the first (in the contact's field order) is kept. Kept flat (one
// entry per contact and field, one index by contact) rather than as a map per contact: a rebuild
// of a large register then makes and frees a few blocks instead of one map per contact.
class ContactFieldValueTable
{
public:
    void reserve(qsizetype contacts, qsizetype values);
    // The following insert() calls give this contact's values. A contact met again keeps the
    // values it was first given.
    void beginContact(const QUuid &contactID);
    void insert(const QString &normalizedKey, const QString &value);

    bool contains(const QUuid &contactID) const { return m_spanByContact.contains(contactID); }
    // "" when the contact or the field is absent.
    QString value(const QUuid &contactID, const QString &normalizedKey) const;

private:
    struct Entry
    {
        int key;
        QString value;
    };
    struct Span
    {
        qsizetype first;
        qsizetype count;
    };

    QHash<QString, int> m_keyIndexes;
    QList<Entry> m_entries;
    QList<Span> m_spans;
    QHash<QUuid, qsizetype> m_spanByContact;
    // The span insert() adds to; -1 while a contact met before is given again.
    qsizetype m_current = -1;
};

struct ContactViewProjection
{
    // The list's members found in the register, in list order; or the whole register.
    QList<SavedContact> contextContacts;
    // The context contacts that match the search, in the sort order: the table's rows.
    QList<SavedContact> displayedContacts;
    // The custom field names the context uses, one per folded name, spelled as first met, sorted.
    QStringList knownFieldNames;
    // A list is selected and some register contact is not one of its members.
    bool hasContactsAvailableToAdd = false;
    // The whole register by id. Should two contacts share an id, the first one counts.
    QHash<QUuid, SavedContact> contactsByID;
    // Each context contact's fields by folded field name.
    ContactFieldValueTable normalizedFieldValuesByContactID;
};

// Which scope the projection shows; the library rebuilds the projection when it changes.
struct ContactListProjectionInput
{
    std::optional<QUuid> id;
    QList<QUuid> contactIDs;

    static ContactListProjectionInput of(const std::optional<ContactList> &list);
    bool operator==(const ContactListProjectionInput &) const = default;
};

// The projection without its rows (displayedContacts empty): every field that depends only on
// the register and the list.
ContactViewProjection makeContactViewContext(const QList<SavedContact> &contacts,
                                             const std::optional<ContactList> &list);
ContactViewProjection makeContactViewProjection(const QList<SavedContact> &contacts,
                                                const std::optional<ContactList> &list, const QString &searchText,
                                                const ContactSortOrder &sortOrder);

// The search filter, then the sort. The text is one needle, used as typed (a space searches for
// a space), looked for in the name, address, company, preferred sender and field values (not the
// field names); an empty text passes everyone.
QList<SavedContact> displayedContacts(const QList<SavedContact> &contacts, const QString &searchText,
                                      const ContactSortOrder &sortOrder);

// The contacts of the ids found in `contactsByID`, in the order of their ids (so the result never
// varies from run to run).
QList<SavedContact> selectedContacts(const QSet<QUuid> &contactIDs, const QHash<QUuid, SavedContact> &contactsByID);

// The value of a contact's field by folded field name; "" when the contact or the field is absent.
QString normalizedFieldValue(const QUuid &contactID, const QString &normalizedKey,
                             const ContactFieldValueTable &normalizedFieldValuesByContactID);

struct SuppressionCandidates
{
    QStringList toAdd;
    QStringList alreadySuppressed;
    bool operator==(const SuppressionCandidates &) const = default;
};

// The valid, trimmed, lower-cased addresses of the selected contacts among `contacts`, each once,
// in the order of `contacts`: those not on the suppression list yet, and those already on it.
SuppressionCandidates suppressionCandidateEmails(const QList<SavedContact> &contacts, const QSet<QUuid> &selectedIDs,
                                                 const QSet<QString> &suppressedEmails);

} // namespace kestrelay
