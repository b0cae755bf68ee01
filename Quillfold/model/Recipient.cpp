/*
 * Holds the behaviour of one recipient: reading and writing its extra columns, its status texts,
 * and its JSON, equality and hash. Column access goes through `matchingFieldName`, so a column is
 * found under any spelling or standard title, and the stored key is kept when a value is replaced.
 * The own-field column is special, as its value may sit under several keys that the custom-value
 * methods read in order and write together. A new member has to be added to both JSON writers, the
 * reader, equality and, where wanted, the hash.
 */
#include "model/Recipient.h"

#include "foundation/Json.h"
#include "foundation/JsonBytes.h"
#include "foundation/Localization.h"
#include "foundation/TextRules.h"
#include "model/EnumText.h"
#include "model/RecordEquality.h"

using namespace Qt::StringLiterals;

namespace kestrelay {

namespace {

// These are exact map keys, not folded names: the custom-value methods find them only in this
// spelling.
const QString customKey = u"Custom"_s;
const QString ownFieldKey = u"Eget fält"_s;
const QString customerNumberKey = u"Kundnummer"_s;
const QString customerIdKey = u"Customer ID"_s;

// Expects a key already passed through `foldedFieldKey`; an unfolded column title would not match.
bool isOwnFieldColumn(const QString &foldedKey)
{
    static const QString ownField = foldedName(ownFieldKey);
    return foldedKey == ownField;
}

} // namespace

// Stored with each recipient and read back by exact match, so an existing text must not change.
QString rawValue(RecipientStatus status)
{
    switch (status) {
    case RecipientStatus::sample:
        return u"sample"_s;
    case RecipientStatus::pending:
        return u"pending"_s;
    case RecipientStatus::preparing:
        return u"preparing"_s;
    case RecipientStatus::sentViaMail:
        return u"sentViaMail"_s;
    case RecipientStatus::failed:
        return u"failed"_s;
    case RecipientStatus::uncertain:
        return u"uncertain"_s;
    case RecipientStatus::invalid:
        return u"invalid"_s;
    case RecipientStatus::duplicate:
        return u"duplicate"_s;
    case RecipientStatus::suppressed:
        return u"suppressed"_s;
    }
    return QString();
}

std::optional<RecipientStatus> parseRecipientStatus(QStringView text)
{
    return enumFromRawValue(text, allRecipientStatuses);
}

QString title(RecipientStatus status)
{
    switch (status) {
    case RecipientStatus::sample:
        return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Exempel"));
    case RecipientStatus::pending:
        return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Väntar"));
    case RecipientStatus::preparing:
        return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Förbereds"));
    case RecipientStatus::sentViaMail:
        return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Överlämnat till Mail"));
    case RecipientStatus::failed:
        return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Misslyckat"));
    case RecipientStatus::uncertain:
        return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Osäker status"));
    case RecipientStatus::invalid:
        return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Ogiltig adress"));
    case RecipientStatus::duplicate:
        return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Dubblett"));
    case RecipientStatus::suppressed:
        return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Skicka inte"));
    }
    return QString();
}

bool hasDeliveryOutcome(RecipientStatus status)
{
    // `preparing` counts along with the three results. The other statuses give false, and so does
    // any new one until it is listed here.
    return status == RecipientStatus::preparing || status == RecipientStatus::sentViaMail
        || status == RecipientStatus::failed || status == RecipientStatus::uncertain;
}

QString Recipient::fieldValue(const QString &column) const
{
    // A matching key ends the search even when its value is empty; the fallback below is for a
    // missing key only.
    if (const auto key = matchingFieldName(column, fields, true))
        return fields.value(*key);
    // With "Custom" holding "7" and no key like "Eget fält", a request for "EGET FÄLT" finds no
    // key, folds to the own-field name and returns "7".
    if (isOwnFieldColumn(foldedFieldKey(column)))
        return customValue();
    return QString();
}

void Recipient::setFieldValue(const QString &value, const QString &column)
{
    const QString key = foldedFieldKey(column);
    // An existing key keeps its spelling and only its value changes, which avoids a second key for
    // the same field. Without a match, a standard field is stored under its source name: "Company"
    // becomes "Företag". Any other column is stored as given.
    if (const auto match = matchingFieldName(column, fields, true))
        fields.insert(*match, value);
    else
        fields.insert(standardFieldName(column).value_or(column), value);
    // This runs after the insert above and comes on top of it: if the matched key was "EGET FÄLT",
    // that key, "Eget fält" and "Custom" all end up with the new value. Leaving it out would let
    // `customValue` return an old "Custom" entry.
    if (isOwnFieldColumn(key))
        setCustomValue(value);
}

QString Recipient::customValue() const
{
    // The order is the priority: "Custom" wins over the others whenever the key exists, even with
    // an empty value.
    for (const QString *key : {&customKey, &ownFieldKey, &customerNumberKey, &customerIdKey}) {
        const auto found = fields.constFind(*key);
        if (found != fields.constEnd())
            return *found;
    }
    return QString();
}

void Recipient::setCustomValue(const QString &value)
{
    fields.insert(customKey, value);
    fields.insert(ownFieldKey, value);
    // The two customer keys are updated only where they already exist, so setting an own field
    // never gives a recipient a customer number it did not have.
    if (fields.contains(customerNumberKey))
        fields.insert(customerNumberKey, value);
    if (fields.contains(customerIdKey))
        fields.insert(customerIdKey, value);
}

std::optional<QString> Recipient::normalizedPreferredSenderAddress() const
{
    return normalizedOptionalEmail(preferredSenderAddress);
}

QJsonObject Recipient::toJson() const
{
    return json::Writer()
        .set(u"id"_s, id)
        .set(u"name"_s, name)
        .set(u"email"_s, email)
        .set(u"company"_s, company)
        .set(u"fields"_s, json::objectFromStringMap(fields))
        .setOptional(u"preferredSenderAddress"_s, preferredSenderAddress)
        .set(u"status"_s, rawValue(status))
        .setOptional(u"statusMessage"_s, statusMessage)
        .setOptional(u"attemptedAt"_s, attemptedAt)
        .setOptional(u"handedToMailAt"_s, handedToMailAt);
}

// Writes the same ten members as `toJson`, straight into a byte buffer without building a
// `QJsonObject`. The keys are written in ascending order, which is also how a `QJsonObject` keeps
// them, so a new key must go in at its sorted place. `out` is appended to, not cleared.
void Recipient::appendJson(QByteArray &out) const
{
    json::bytes::ObjectWriter object(out);
    object.setOptional("attemptedAt", attemptedAt);
    object.set("company", company);
    object.set("email", email);
    json::bytes::appendStringMap(object.key("fields"), fields);
    object.setOptional("handedToMailAt", handedToMailAt);
    object.set("id", id);
    object.set("name", name);
    object.setOptional("preferredSenderAddress", preferredSenderAddress);
    object.set("status", rawValue(status));
    object.setOptional("statusMessage", statusMessage);
}

Recipient Recipient::fromJson(const QJsonObject &object)
{
    const json::Reader reader(object);
    // Matched by position to the members of the struct, so both orders must change together.
    // Several neighbours share a type, and swapping them would compile.
    return Recipient{
        reader.requiredUuid(u"id"),
        reader.requiredString(u"name"),
        reader.requiredString(u"email"),
        reader.requiredString(u"company"),
        reader.requiredRecord<ContactFields>(u"fields", json::stringMapFromObject),
        reader.optionalString(u"preferredSenderAddress"),
        reader.requiredEnum(u"status", parseRecipientStatus),
        reader.optionalString(u"statusMessage"),
        reader.optionalTime(u"attemptedAt"),
        reader.optionalTime(u"handedToMailAt"),
    };
}

bool Recipient::operator==(const Recipient &other) const
{
    // Every member takes part, including the two times and the status message, so a recipient
    // whose status alone has changed is no longer equal to its earlier copy.
    return id == other.id && nfcEqual(name, other.name) && nfcEqual(email, other.email)
        && nfcEqual(company, other.company) && nfcEqual(fields, other.fields)
        && nfcEqual(preferredSenderAddress, other.preferredSenderAddress) && status == other.status
        && nfcEqual(statusMessage, other.statusMessage) && attemptedAt == other.attemptedAt
        && handedToMailAt == other.handedToMailAt;
}

size_t qHash(const Recipient &r, size_t seed)
{
    // Each step feeds its result on as the next seed. Texts and the field map are hashed in NFC
    // form to agree with `operator==`; the status is hashed through its raw text.
    seed = qHashMulti(seed, r.id, nfc(r.name), nfc(r.email), nfc(r.company));
    seed = nfcHash(r.fields, seed);
    seed = nfcHash(r.preferredSenderAddress, seed);
    seed = qHash(rawValue(r.status), seed);
    seed = nfcHash(r.statusMessage, seed);
    seed = optionalHash(r.attemptedAt, seed);
    return optionalHash(r.handedToMailAt, seed);
}

} // namespace kestrelay
