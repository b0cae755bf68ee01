#include "contacts/ContactLibraryMerge.h"

#include "contacts/ContactColumnNames.h"
#include "foundation/TextRules.h"
#include "model/ContactFieldNames.h"
#include "model/Recipient.h"

#include <QHash>
#include <QSet>
#include <QVarLengthArray>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace kestrelay {

namespace {

// Addresses match trimmed and lower-cased, and in NFC so that an address typed here matches the
// same address read from a file written in decomposed form. Nearly every address is plain ASCII,
// already lower case and without blanks at its ends: those are their own key, which saves three
// copies per contact on a register of tens of thousands.
QString matchKey(const QString &email)
{
    bool ascii = true;
    bool lowerCase = true;
    for (const QChar c : email) {
        const char16_t unit = c.unicode();
        if (unit >= 0x80) {
            ascii = false;
            break;
        }
        if (unit >= u'A' && unit <= u'Z')
            lowerCase = false;
    }
    if (!ascii)
        return nfc(normalizedEmail(email));
    const bool blankEnds = !email.isEmpty() && (email.front().unicode() <= u' ' || email.back().unicode() <= u' ');
    if (blankEnds)
        return trimmed(email).toLower();
    return lowerCase ? email : email.toLower();
}

bool isSkipped(RecipientStatus status)
{
    return status == RecipientStatus::sample || status == RecipientStatus::invalid
        || status == RecipientStatus::duplicate;
}

// The store creates new lists in this state; the first merge chooses their visible columns.
bool isFresh(const ContactList &list)
{
    return list.contactIDs.isEmpty() && list.customFieldNames.isEmpty() && list.visibleOptionalColumnNames
        && list.visibleOptionalColumnNames->isEmpty();
}

void overwrite(SavedContact &contact, const Recipient &recipient, Timestamp now)
{
    if (!isBlank(recipient.name))
        contact.name = recipient.name;
    if (!isBlank(recipient.email))
        contact.email = recipient.email;
    if (!isBlank(recipient.company))
        contact.company = recipient.company;
    if (recipient.preferredSenderAddress) {
        const QString sender = trimmed(*recipient.preferredSenderAddress);
        if (!sender.isEmpty())
            contact.preferredSenderAddress = sender;
    }
    // Field by field, so a later field of the recipient sees the keys an earlier one added. When
    // two of the recipient's names land on one key ("Förnamn" and "First name"), the first name in
    // code-point order keeps it, so the outcome never depends on the map's own order.
    QVarLengthArray<std::pair<QString, QString>, 8> writerOfKey;
    for (auto it = recipient.fields.cbegin(); it != recipient.fields.cend(); ++it) {
        if (isBlank(it.value()))
            continue;
        const QString key = matchingFieldName(it.key(), contact.fields, true).value_or(it.key());
        const auto writer =
            std::find_if(writerOfKey.begin(), writerOfKey.end(), [&](const auto &entry) { return entry.first == key; });
        if (writer == writerOfKey.end())
            writerOfKey.append({key, it.key()});
        else if (codePointLess(writer->second, it.key()))
            continue;
        else
            writer->second = it.key();
        contact.fields.insert(key, it.value());
    }
    contact.updatedAt = now;
}

SavedContact newContact(const Recipient &recipient, Timestamp now)
{
    SavedContact contact;
    contact.name = recipient.name;
    contact.email = recipient.email;
    contact.company = recipient.company;
    contact.fields = recipient.fields;
    contact.preferredSenderAddress = recipient.normalizedPreferredSenderAddress();
    contact.createdAt = now;
    contact.updatedAt = now;
    return contact;
}

bool anyHasField(const QList<Recipient> &recipients, const QString &fieldName)
{
    return std::any_of(recipients.cbegin(), recipients.cend(), [&](const Recipient &recipient) {
        const auto key = matchingFieldName(fieldName, recipient.fields, true);
        return key && !recipient.fields.value(*key).isEmpty();
    });
}

// The columns a fresh list shows first: what the given recipients (skipped ones included) carry.
QStringList visibleColumnCandidates(const QList<Recipient> &recipients, const QStringList &customFieldNames)
{
    QStringList candidates;
    for (const QString &standard : {u"Förnamn"_s, u"Efternamn"_s}) {
        if (anyHasField(recipients, standard))
            candidates.append(standard);
    }
    candidates.append(customFieldNames);
    if (std::any_of(recipients.cbegin(), recipients.cend(),
                    [](const Recipient &recipient) { return !isBlank(recipient.company); }))
        candidates.append(u"Företag"_s);
    if (std::any_of(recipients.cbegin(), recipients.cend(), [](const Recipient &recipient) {
            return recipient.normalizedPreferredSenderAddress().has_value();
        }))
        candidates.append(u"Avsändare"_s);
    return candidates;
}

} // namespace

ContactLibraryMergeResult mergeImportedRecipients(const QList<Recipient> &recipients,
                                                  const QStringList &customFieldNames, QList<SavedContact> contacts,
                                                  ContactList list, bool updateExisting, Timestamp now)
{
    const bool fresh = isFresh(list);

    // Only the first contact with an address is indexed: later ones with the same address are
    // never matched.
    QHash<QString, qsizetype> positionByAddress;
    positionByAddress.reserve(contacts.size() + recipients.size());
    for (qsizetype i = 0; i < contacts.size(); ++i) {
        const QString key = matchKey(contacts.at(i).email);
        if (!key.isEmpty() && !positionByAddress.contains(key))
            positionByAddress.insert(key, i);
    }

    QSet<QUuid> members;
    members.reserve(list.contactIDs.size() + recipients.size());
    for (const QUuid &id : std::as_const(list.contactIDs))
        members.insert(id);

    ContactLibraryMergeResult result;
    contacts.reserve(contacts.size() + recipients.size());
    for (const Recipient &recipient : recipients) {
        if (isSkipped(recipient.status))
            continue;
        const QString key = matchKey(recipient.email);
        const auto found = key.isEmpty() ? positionByAddress.constEnd() : positionByAddress.constFind(key);
        qsizetype position;
        if (found != positionByAddress.constEnd()) {
            position = *found;
            if (updateExisting) {
                overwrite(contacts[position], recipient, now);
                ++result.updatedCount;
            }
        } else {
            position = contacts.size();
            contacts.append(newContact(recipient, now));
            ++result.insertedCount;
            if (!key.isEmpty())
                positionByAddress.insert(key, position);
        }
        const QUuid &contactID = contacts.at(position).id;
        if (!members.contains(contactID)) {
            members.insert(contactID);
            list.contactIDs.append(contactID);
        }
    }

    appendDistinctFieldNames(list.customFieldNames, customFieldNames);
    if (fresh)
        appendDistinctFieldNames(*list.visibleOptionalColumnNames,
                                 visibleColumnCandidates(recipients, customFieldNames));
    list.updatedAt = now;

    result.contacts = std::move(contacts);
    result.list = std::move(list);
    return result;
}

} // namespace kestrelay
