/*
 * Turns delivery-log entries into JSON and back, and gives them equality and hashing that agree
 * with each other. A status travels as its raw text: `toJson` writes it with `rawValue`, and
 * `fromJson` reads it back through `parseDeliveryLogStatus`, which searches the case table with
 * that same `rawValue`. The translated titles are separate and play no part in storage.
 */
#include "model/DeliveryLog.h"

#include "foundation/Json.h"
#include "foundation/Localization.h"
#include "foundation/TextRules.h"
#include "model/EnumText.h"
#include "model/RecordEquality.h"

using namespace Qt::StringLiterals;

namespace kestrelay {

// These texts are the stored form. Changing one makes entries already saved with the old text
// unreadable, because parsing accepts only an exact match.
QString rawValue(DeliveryLogStatus status)
{
    switch (status) {
    case DeliveryLogStatus::sent:
        return u"sent"_s;
    case DeliveryLogStatus::failed:
        return u"failed"_s;
    case DeliveryLogStatus::uncertain:
        return u"uncertain"_s;
    case DeliveryLogStatus::test:
        return u"test"_s;
    case DeliveryLogStatus::manualSent:
        return u"manualSent"_s;
    case DeliveryLogStatus::resendPrepared:
        return u"resendPrepared"_s;
    }
    // Reached only by a value outside the listed cases, such as one made by a cast. Without a
    // default label, compilers can warn when a new case is left out.
    return QString();
}

std::optional<DeliveryLogStatus> parseDeliveryLogStatus(QStringView text)
{
    return enumFromRawValue(text, allDeliveryLogStatuses);
}

QString title(DeliveryLogStatus status)
{
    switch (status) {
    case DeliveryLogStatus::sent:
        return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Överlämnat till Mail"));
    case DeliveryLogStatus::failed:
        return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Misslyckat"));
    case DeliveryLogStatus::uncertain:
        return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Osäker status"));
    case DeliveryLogStatus::test:
        return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Testmejl"));
    case DeliveryLogStatus::manualSent:
        return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Bekräftat skickat manuellt"));
    case DeliveryLogStatus::resendPrepared:
        return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Omskick förberett"));
    }
    return QString();
}

QJsonObject DeliveryLogEntry::toJson() const
{
    return json::Writer()
        .set(u"id"_s, id)
        .set(u"date"_s, date)
        .set(u"recipientName"_s, recipientName)
        .set(u"recipientEmail"_s, recipientEmail)
        .set(u"senderAddress"_s, senderAddress)
        .set(u"subject"_s, subject)
        .set(u"variantName"_s, variantName)
        .set(u"status"_s, rawValue(status))
        .setOptional(u"message"_s, message)
        .setOptional(u"recipientID"_s, recipientID);
}

DeliveryLogEntry DeliveryLogEntry::fromJson(const QJsonObject &object)
{
    const json::Reader reader(object);
    // The initialisers are matched to members by position, so they must follow the declaration
    // order in the struct. Swapping two of the neighbouring strings would still compile and would
    // silently exchange their values.
    return DeliveryLogEntry{
        reader.requiredUuid(u"id"),
        reader.requiredTime(u"date"),
        reader.requiredString(u"recipientName"),
        reader.requiredString(u"recipientEmail"),
        reader.requiredString(u"senderAddress"),
        reader.requiredString(u"subject"),
        reader.requiredString(u"variantName"),
        reader.requiredEnum(u"status", parseDeliveryLogStatus),
        reader.optionalString(u"message"),
        reader.optionalUuid(u"recipientID"),
    };
}

bool DeliveryLogEntry::operator==(const DeliveryLogEntry &other) const
{
    // Texts count as equal when their NFC forms are, so "é" stored as one character or as "e" plus
    // an accent gives the same entry. Case still matters.
    return id == other.id && date == other.date && nfcEqual(recipientName, other.recipientName)
        && nfcEqual(recipientEmail, other.recipientEmail) && nfcEqual(senderAddress, other.senderAddress)
        && nfcEqual(subject, other.subject) && nfcEqual(variantName, other.variantName) && status == other.status
        && nfcEqual(message, other.message) && recipientID == other.recipientID;
}

size_t qHash(const DeliveryLogEntry &e, size_t seed)
{
    // Each text is normalised before hashing because equality ignores encoding differences;
    // hashing the raw text could give equal entries different hashes and break lookups in a `QSet`
    // or `QHash`. A member added to `operator==` may be left out here, but one hashed here must
    // also be compared there.
    seed = qHashMulti(seed, e.id, e.date, nfc(e.recipientName), nfc(e.recipientEmail), nfc(e.senderAddress),
                      nfc(e.subject), nfc(e.variantName), rawValue(e.status));
    seed = nfcHash(e.message, seed);
    return optionalHash(e.recipientID, seed);
}

} // namespace kestrelay
