/*
 * Resolves a saved list against the register, turns it to and from JSON, and compares, hashes and
 * sorts lists. A list holds only contact identifiers, so names and addresses are looked up anew
 * each time recipients are made. Comparison ignores how accented letters are composed, and the
 * hash is kept coarse enough to agree with it.
 */
#include "contacts/ContactList.h"

#include "contacts/SavedContact.h"
#include "foundation/Json.h"
#include "model/Recipient.h"
#include "model/RecordEquality.h"

#include <QCollator>
#include <QHash>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace kestrelay {

namespace {

// An absent list differs from a present, empty one, because the two choose different columns. Two
// absent lists are equal.
bool nfcEqual(const std::optional<QStringList> &a, const std::optional<QStringList> &b)
{
    if (a.has_value() != b.has_value())
        return false;
    return !a || kestrelay::nfcEqual(*a, *b);
}

} // namespace

QList<Recipient> ContactList::recipients(const QList<SavedContact> &contacts) const
{
    // Holds positions rather than contacts, so building the index copies no contact.
    QHash<QUuid, qsizetype> positionByID;
    positionByID.reserve(contacts.size());
    for (qsizetype i = 0; i < contacts.size(); ++i) {
        // A register that breaks identifier uniqueness (an edited file) resolves to the first.
        if (!positionByID.contains(contacts.at(i).id))
            positionByID.insert(contacts.at(i).id, i);
    }

    QList<Recipient> result;
    result.reserve(contactIDs.size());
    for (const QUuid &contactID : contactIDs) {
        const auto found = positionByID.constFind(contactID);
        // An identifier without a contact is dropped silently, so the result can be shorter than
        // the list.
        if (found == positionByID.constEnd())
            continue;
        const SavedContact &contact = contacts.at(*found);
        Recipient recipient;
        recipient.name = contact.name;
        recipient.email = contact.email;
        recipient.company = contact.company;
        recipient.fields = contact.fields;
        recipient.preferredSenderAddress = contact.preferredSenderAddress;
        result.append(std::move(recipient));
    }
    return result;
}

QJsonObject ContactList::toJson() const
{
    return json::Writer()
        .set(u"id"_s, id)
        .set(u"name"_s, name)
        .setList(u"contactIDs"_s, contactIDs, json::uuidValue)
        .setList(u"customFieldNames"_s, customFieldNames, json::stringValue)
        .setOptionalList(u"visibleOptionalColumnNames"_s, visibleOptionalColumnNames, json::stringValue)
        .set(u"createdAt"_s, createdAt)
        .set(u"updatedAt"_s, updatedAt);
}

// The keys must stay the same as those toJson() writes. The identifier made by default is replaced
// by the stored one.
ContactList ContactList::fromJson(const QJsonObject &object)
{
    const json::Reader reader(object);
    ContactList list;
    list.id = reader.requiredUuid(u"id");
    list.name = reader.requiredString(u"name");
    list.contactIDs = reader.requiredList<QUuid>(u"contactIDs", json::uuidElement);
    list.customFieldNames = reader.requiredList<QString>(u"customFieldNames", json::stringElement);
    list.visibleOptionalColumnNames = reader.optionalList<QString>(u"visibleOptionalColumnNames", json::stringElement);
    list.createdAt = reader.requiredTime(u"createdAt");
    list.updatedAt = reader.requiredTime(u"updatedAt");
    return list;
}

// Member order counts: the same contacts in another order make a different list.
bool ContactList::operator==(const ContactList &other) const
{
    return id == other.id && kestrelay::nfcEqual(name, other.name) && contactIDs == other.contactIDs
        && nfcEqual(customFieldNames, other.customFieldNames)
        && nfcEqual(visibleOptionalColumnNames, other.visibleOptionalColumnNames) && createdAt == other.createdAt
        && updatedAt == other.updatedAt;
}

// Only the identifier is hashed. Names that differ in composition can be equal, so hashing their
// raw text would give equal lists different hashes.
size_t qHash(const ContactList &list, size_t seed)
{
    return qHash(list.id, seed);
}

void sortContactListsByName(QList<ContactList> &lists, const QLocale &locale)
{
    QCollator collator(locale);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // "Kunder" and "kunder" compare equal here, and the stable sort leaves them in the order they
    // came.
    std::stable_sort(lists.begin(), lists.end(), [&collator](const ContactList &a, const ContactList &b) {
        return collator.compare(a.name, b.name) < 0;
    });
}

} // namespace kestrelay
