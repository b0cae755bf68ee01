/*
 * Turns a register of contacts, an optional list, a search text and a sort order into table rows
 * and the lookups that go with them. The scope is worked out first, as positions into the
 * register, so later steps pass indexes and a shared register instead of copied contacts; the
 * search index then filters and sorts that scope. The two lookup classes fill their hashes inside
 * const methods and keep them in mutable members, so an instance shared between threads needs
 * outside synchronization. Where an id or a folded name occurs twice, the first occurrence wins.
 */
#include "views/contacts/ContactViewProjection.h"

#include "contacts/LocalizedSort.h"
#include "foundation/TextRules.h"
#include "model/ContactFieldNames.h"
#include "model/EmailAddress.h"
#include "views/contacts/ContactSearchIndex.h"

#include <algorithm>
#include <numeric>

namespace kestrelay {

namespace {

// Keeps the first value of a key (QHash::insert keeps the last).
template<typename Key, typename Value>
void insertFirst(QHash<Key, Value> &hash, const Key &key, const Value &value)
{
    if (!hash.contains(key))
        hash.insert(key, value);
}

// The first position of each id.
QHash<QUuid, qsizetype> positionsByID(const QList<SavedContact> &contacts)
{
    QHash<QUuid, qsizetype> positions;
    positions.reserve(contacts.size());
    // Going upwards is what makes the first contact win: ids A, B, A give A at 0 and B at 1, and
    // position 2 is dropped.
    for (qsizetype position = 0; position < contacts.size(); ++position)
        insertFirst(positions, contacts.at(position).id, position);
    return positions;
}

} // namespace

// Each position must be a valid index into source; at() relies on it, and the caller answers for
// it.
ContactRows::ContactRows(QList<SavedContact> source, QList<qsizetype> positions)
    : m_source(std::move(source))
    , m_positions(std::move(positions))
{}

ContactRows ContactRows::all(QList<SavedContact> source)
{
    // The size is read here, before source is moved from in the return. An empty register gives no
    // rows.
    QList<qsizetype> positions(source.size());
    std::iota(positions.begin(), positions.end(), qsizetype(0));
    return {std::move(source), std::move(positions)};
}

QList<SavedContact> ContactRows::toList() const
{
    QList<SavedContact> contacts;
    contacts.reserve(size());
    // Follows row order, so a position held twice yields its contact twice.
    for (const SavedContact &contact : *this)
        contacts.append(contact);
    return contacts;
}

ContactLookup::ContactLookup(QList<SavedContact> contacts)
    : m_contacts(std::move(contacts))
{}

const QHash<QUuid, qsizetype> &ContactLookup::index() const
{
    // The optional tells "not built yet" from "built and empty", so an empty register is not
    // indexed again at each call.
    if (!m_index)
        m_index = positionsByID(m_contacts);
    return *m_index;
}

// The pointer leads into m_contacts, so use it only while this lookup lives and is not assigned
// to.
const SavedContact *ContactLookup::find(const QUuid &contactID) const
{
    const auto found = index().constFind(contactID);
    // Both index() calls return the same hash, which is what makes comparing the two iterators
    // valid.
    return found == index().cend() ? nullptr : &m_contacts.at(*found);
}

SavedContact ContactLookup::value(const QUuid &contactID) const
{
    const SavedContact *found = find(contactID);
    // A caller that must tell a missing contact from a blank one needs find() or contains().
    return found ? *found : SavedContact();
}

qsizetype ContactLookup::size() const
{
    // Builds the index if no lookup has run yet. Ids A, B, A give 2, although three contacts are
    // held.
    return index().size();
}

ContactFieldValueTable::ContactFieldValueTable(ContactRows context)
    : m_context(std::move(context))
{}

const QString &ContactFieldValueTable::folded(const QString &name) const
{
    auto found = m_foldedByName.constFind(name);
    if (found == m_foldedByName.cend())
        found = m_foldedByName.insert(name, foldedName(name));
    // The reference points into the hash, and a later insert may move the entries, so compare or
    // copy it before folding another name.
    return *found;
}

// Scans the contact's own fields instead of keeping a table of values. The key must be folded
// already: it is compared as given.
QString ContactFieldValueTable::value(const SavedContact &contact, const QString &normalizedKey) const
{
    for (auto field = contact.fields.cbegin(); field != contact.fields.cend(); ++field) {
        if (folded(field.key()) == normalizedKey)
            return field.value();
    }
    return {};
}

QString ContactFieldValueTable::value(const QUuid &contactID, const QString &normalizedKey) const
{
    // Only lookups by id need this index; the overload that takes a contact works without it.
    if (!m_rowByID) {
        m_rowByID.emplace();
        for (qsizetype row = 0; row < m_context.size(); ++row)
            insertFirst(*m_rowByID, m_context.at(row).id, row);
    }
    const auto row = m_rowByID->constFind(contactID);
    // The hash holds rows of the context, not register positions: when the context is register
    // positions 4, 1, the contact at position 4 is row 0.
    return row == m_rowByID->cend() ? QString() : value(m_context.at(*row), normalizedKey);
}

ContactListProjectionInput ContactListProjectionInput::of(const std::optional<ContactList> &list)
{
    // No list leaves the id unset, so it compares unequal to a selected list that is empty.
    if (!list)
        return {};
    // Member order is part of the comparison, so reordering a list counts as a change of scope.
    return {list->id, list->contactIDs};
}

QList<qsizetype> contactContextPositions(const QList<SavedContact> &contacts, const std::optional<ContactList> &list)
{
    if (!list) {
        QList<qsizetype> positions(contacts.size());
        std::iota(positions.begin(), positions.end(), qsizetype(0));
        return positions;
    }
    const QHash<QUuid, qsizetype> byID = positionsByID(contacts);
    QList<qsizetype> positions;
    positions.reserve(list->contactIDs.size());
    // With register ids A, B, C and members C, X, A the result is 2, 0: X is skipped. An id listed
    // twice gives two rows.
    for (const QUuid &id : list->contactIDs) {
        const auto found = byID.constFind(id);
        if (found != byID.cend())
            positions.append(*found);
    }
    return positions;
}

bool hasContactsOutside(const QList<SavedContact> &contacts, const std::optional<ContactList> &list)
{
    if (!list)
        return false;
    // Members missing from the register do not matter: contacts A, B against members A, X give
    // true because of B, while contact A alone gives false.
    const QSet<QUuid> members(list->contactIDs.cbegin(), list->contactIDs.cend());
    return std::any_of(contacts.cbegin(), contacts.cend(),
                       [&members](const SavedContact &contact) { return !members.contains(contact.id); });
}

QStringList contactFieldNamesOf(const ContactRows &contacts)
{
    // Field names repeat across contacts, and most contacts keep the same few: fold each spelling
    // once, and pass over a contact whose names are the previous one's.
    QHash<QString, QString> foldedByName;
    QHash<QString, QString> firstNameByKey;
    // Points at fields inside the register that the rows hold, so it stays valid through the loop
    // without a copy.
    const ContactFields *previous = nullptr;
    for (const SavedContact &contact : contacts) {
        // The sizes must be compared first, because this form of std::equal reads as many keys
        // from the second range as the first one has. Skipping loses nothing: the same names went
        // in with the earlier contact.
        if (previous && previous->size() == contact.fields.size()
            && std::equal(previous->keyBegin(), previous->keyEnd(), contact.fields.keyBegin()))
            continue;
        previous = &contact.fields;
        for (auto name = contact.fields.keyBegin(); name != contact.fields.keyEnd(); ++name) {
            auto folded = foldedByName.constFind(*name);
            if (folded == foldedByName.cend())
                folded = foldedByName.insert(*name, foldedName(*name));
            // Rows are visited in order, so the spelling kept is the one from the earliest row.
            insertFirst(firstNameByKey, *folded, *name);
        }
    }
    QStringList names = firstNameByKey.values();
    // The hash's order varies; the code-point order first makes equal-comparing names stable.
    sortByCodePoints(names);
    sortStringsLocalizedCaseInsensitively(names);
    return names;
}

ContactViewProjection makeContactViewContext(const QList<SavedContact> &contacts,
                                             const std::optional<ContactList> &list)
{
    ContactViewProjection projection;
    projection.contactsByID = ContactLookup(contacts);
    // Must be set before the field value table and the field names below, which are both made from
    // it.
    projection.contextContacts = ContactRows(contacts, contactContextPositions(contacts, list));
    projection.hasContactsAvailableToAdd = hasContactsOutside(contacts, list);
    projection.normalizedFieldValuesByContactID = ContactFieldValueTable(projection.contextContacts);
    projection.knownFieldNames = contactFieldNamesOf(projection.contextContacts);
    return projection;
}

ContactViewProjection makeContactViewProjection(const QList<SavedContact> &contacts,
                                                const std::optional<ContactList> &list, const QString &searchText,
                                                const ContactSortOrder &sortOrder)
{
    ContactViewProjection projection = makeContactViewContext(contacts, list);
    // The index covers the context only, so a match outside the selected list does not show up.
    projection.displayedContacts =
        ContactSearchIndex(projection.contextContacts).displayedContacts(searchText, sortOrder);
    return projection;
}

QList<SavedContact> displayedContacts(const QList<SavedContact> &contacts, const QString &searchText,
                                      const ContactSortOrder &sortOrder)
{
    // The index lives for this call only; toList() copies the contacts out of its result.
    return ContactSearchIndex(ContactRows::all(contacts)).displayedContacts(searchText, sortOrder).toList();
}

QList<SavedContact> selectedContacts(const QSet<QUuid> &contactIDs, const ContactLookup &contactsByID)
{
    // A QSet's order can differ between runs, so the ids go into a list that can be sorted.
    QList<QUuid> ids(contactIDs.cbegin(), contactIDs.cend());
    std::sort(ids.begin(), ids.end());
    QList<SavedContact> result;
    for (const QUuid &id : std::as_const(ids)) {
        // Ids without a contact are passed over, so the result can be shorter than the selection.
        if (const SavedContact *found = contactsByID.find(id))
            result.append(*found);
    }
    return result;
}

QString normalizedFieldValue(const QUuid &contactID, const QString &normalizedKey,
                             const ContactFieldValueTable &normalizedFieldValuesByContactID)
{
    return normalizedFieldValuesByContactID.value(contactID, normalizedKey);
}

SuppressionCandidates suppressionCandidateEmails(const QList<SavedContact> &contacts, const QSet<QUuid> &selectedIDs,
                                                 const QSet<QString> &suppressedEmails)
{
    SuppressionCandidates candidates;
    QSet<QString> seen;
    for (const SavedContact &contact : contacts) {
        if (!selectedIDs.contains(contact.id))
            continue;
        // The lookup in suppressedEmails uses this normalized form, so that set must hold
        // normalized addresses too.
        const QString address = normalizedEmail(contact.email);
        if (!isValidEmailAddress(address) || seen.contains(address))
            continue;
        // Marked before sorting into either list, so two selected contacts with the same
        // normalized address give one entry in total.
        seen.insert(address);
        (suppressedEmails.contains(address) ? candidates.alreadySuppressed : candidates.toAdd).append(address);
    }
    return candidates;
}

} // namespace kestrelay
