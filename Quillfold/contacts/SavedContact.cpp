/*
 * Supplies a contact's display texts, field lookup, JSON form and equality. Both writers, the
 * reader and operator== cover the same eight members, so a new member has to be added to all four,
 * or it is lost in storage or ignored in comparisons.
 */
#include "contacts/SavedContact.h"

#include "foundation/Json.h"
#include "foundation/JsonBytes.h"
#include "foundation/Localization.h"
#include "foundation/TextRules.h"
#include "model/RecordEquality.h"

using namespace Qt::StringLiterals;

namespace kestrelay {

QString SavedContact::displayName() const
{
    // Tested after trimming, so a name of only spaces falls through to the address.
    const QString trimmedName = trimmed(name);
    if (!trimmedName.isEmpty())
        return trimmedName;
    if (!email.isEmpty())
        return email;
    return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Namnlös kontakt"));
}

std::optional<QString> SavedContact::normalizedPreferredSenderAddress() const
{
    return normalizedOptionalEmail(preferredSenderAddress);
}

QString SavedContact::fieldValue(const QString &fieldName) const
{
    // The match gives the key as this contact spells it, which can differ from fieldName, so the
    // value is read by that key.
    if (const auto key = matchingFieldName(fieldName, fields, true))
        return fields.value(*key);
    return QString();
}

QJsonObject SavedContact::toJson() const
{
    return json::Writer()
        .set(u"id"_s, id)
        .set(u"name"_s, name)
        .set(u"email"_s, email)
        .set(u"company"_s, company)
        .set(u"fields"_s, json::objectFromStringMap(fields))
        .setOptional(u"preferredSenderAddress"_s, preferredSenderAddress)
        .set(u"createdAt"_s, createdAt)
        .set(u"updatedAt"_s, updatedAt);
}

void SavedContact::appendJson(QByteArray &out) const
{
    // Nothing sorts the keys here, so they are written in the ascending order that QJsonObject
    // keeps; another order would make the bytes differ from those of toJson().
    json::bytes::ObjectWriter object(out);
    object.set("company", company);
    object.set("createdAt", createdAt);
    object.set("email", email);
    json::bytes::appendStringMap(object.key("fields"), fields);
    object.set("id", id);
    object.set("name", name);
    object.setOptional("preferredSenderAddress", preferredSenderAddress);
    object.set("updatedAt", updatedAt);
}

SavedContact SavedContact::fromJson(const QJsonObject &object)
{
    const json::Reader reader(object);
    // Starts with a fresh random id, which the stored one replaces; a missing id throws instead of
    // leaving the random one.
    SavedContact contact;
    contact.id = reader.requiredUuid(u"id");
    contact.name = reader.requiredString(u"name");
    contact.email = reader.requiredString(u"email");
    contact.company = reader.requiredString(u"company");
    contact.fields = reader.requiredRecord<ContactFields>(u"fields", json::stringMapFromObject);
    contact.preferredSenderAddress = reader.optionalString(u"preferredSenderAddress");
    contact.createdAt = reader.requiredTime(u"createdAt");
    contact.updatedAt = reader.requiredTime(u"updatedAt");
    return contact;
}

bool SavedContact::operator==(const SavedContact &other) const
{
    return id == other.id && nfcEqual(name, other.name) && nfcEqual(email, other.email)
        && nfcEqual(company, other.company) && nfcEqual(fields, other.fields)
        && nfcEqual(preferredSenderAddress, other.preferredSenderAddress) && createdAt == other.createdAt
        && updatedAt == other.updatedAt;
}

size_t qHash(const SavedContact &contact, size_t seed)
{
    // Hashes the id alone: equal contacts may hold the same text in different Unicode forms, and
    // hashing those texts as stored could part them.
    return qHash(contact.id, seed);
}

} // namespace kestrelay
