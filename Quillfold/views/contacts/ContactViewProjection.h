#pragma once

#include "contacts/ContactList.h"
#include "contacts/SavedContact.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <iterator>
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

// Contacts of one register by position, in some order: the register itself (a shared copy, so
// nothing of it is copied) and the positions. Holding the register keeps it as it was when these
// rows were made, whatever the store does to its own since.
class ContactRows
{
public:
    ContactRows() = default;
    ContactRows(QList<SavedContact> source, QList<qsizetype> positions);
    // Every contact of the register, in register order.
    static ContactRows all(QList<SavedContact> source);

    qsizetype size() const { return m_positions.size(); }
    bool isEmpty() const { return m_positions.isEmpty(); }
    const SavedContact &at(qsizetype row) const { return m_source.at(m_positions.at(row)); }
    const SavedContact &first() const { return at(0); }
    // The register position of the row's contact.
    qsizetype positionAt(qsizetype row) const { return m_positions.at(row); }
    const QList<qsizetype> &positions() const { return m_positions; }
    const QList<SavedContact> &source() const { return m_source; }
    // Copies of the contacts; for tests and small lists.
    QList<SavedContact> toList() const;

    class const_iterator
    {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = SavedContact;
        using difference_type = qsizetype;
        using pointer = const SavedContact *;
        using reference = const SavedContact &;

        const_iterator() = default;
        const_iterator(const ContactRows *rows, qsizetype row)
            : m_rows(rows)
            , m_row(row)
        {}
        reference operator*() const { return m_rows->at(m_row); }
        pointer operator->() const { return &m_rows->at(m_row); }
        const_iterator &operator++()
        {
            ++m_row;
            return *this;
        }
        const_iterator operator++(int)
        {
            const_iterator before = *this;
            ++m_row;
            return before;
        }
        bool operator==(const const_iterator &other) const { return m_row == other.m_row; }

    private:
        const ContactRows *m_rows = nullptr;
        qsizetype m_row = 0;
    };
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }

private:
    QList<SavedContact> m_source;
    QList<qsizetype> m_positions;
};

// The whole register by id; should two contacts share an id, the first one counts. The index is
// made at the first lookup, so a projection nobody looks up in costs nothing for it.
class ContactLookup
{
public:
    ContactLookup() = default;
    explicit ContactLookup(QList<SavedContact> contacts);

    // None when no contact has the id.
    const SavedContact *find(const QUuid &contactID) const;
    // A default contact when none has the id.
    SavedContact value(const QUuid &contactID) const;
    bool contains(const QUuid &contactID) const { return find(contactID) != nullptr; }
    // How many distinct ids.
    qsizetype size() const;

private:
    const QHash<QUuid, qsizetype> &index() const;

    QList<SavedContact> m_contacts;
    mutable std::optional<QHash<QUuid, qsizetype>> m_index;
};

// The context contacts' field values by folded field name, values unchanged. When two names of
// one contact fold alike, the value of the first (in the contact's field order) counts. Read from
// the contacts themselves; only the folded form of each field name met is kept, and field names
// repeat across a register.
class ContactFieldValueTable
{
public:
    ContactFieldValueTable() = default;
    explicit ContactFieldValueTable(ContactRows context);

    // "" when the field is absent.
    QString value(const SavedContact &contact, const QString &normalizedKey) const;
    // The first context contact with the id; "" when no context contact has it or the field is
    // absent.
    QString value(const QUuid &contactID, const QString &normalizedKey) const;

private:
    const QString &folded(const QString &name) const;

    ContactRows m_context;
    mutable QHash<QString, QString> m_foldedByName;
    mutable std::optional<QHash<QUuid, qsizetype>> m_rowByID;
};

struct ContactViewProjection
{
    // The list's members found in the register, in list order; or the whole register.
    ContactRows contextContacts;
    // The context contacts that match the search, in the sort order: the table's rows.
    ContactRows displayedContacts;
    // The custom field names the context uses, one per folded name, spelled as first met, sorted.
    QStringList knownFieldNames;
    // A list is selected and some register contact is not one of its members.
    bool hasContactsAvailableToAdd = false;
    // The whole register by id.
    ContactLookup contactsByID;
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
// The positions in `contacts` of the list's members found there, in list order (the first contact
// of an id), or every position without a list.
QList<qsizetype> contactContextPositions(const QList<SavedContact> &contacts, const std::optional<ContactList> &list);
// Whether a list is given and some contact is not one of its members.
bool hasContactsOutside(const QList<SavedContact> &contacts, const std::optional<ContactList> &list);
// The custom field names the contacts use: one per folded name, spelled as first met, sorted.
QStringList contactFieldNamesOf(const ContactRows &contacts);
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
QList<SavedContact> selectedContacts(const QSet<QUuid> &contactIDs, const ContactLookup &contactsByID);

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
