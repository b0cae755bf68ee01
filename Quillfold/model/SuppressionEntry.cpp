/*
 * Converts suppression entries to and from JSON and compares them. The text from rawValue() is
 * both what toJson() stores and what the hash mixes in, so changing a spelling affects reading
 * stored entries.
 */
#include "model/SuppressionEntry.h"

#include "foundation/Json.h"
#include "foundation/TextRules.h"
#include "model/EnumText.h"
#include "model/RecordEquality.h"

using namespace Qt::StringLiterals;

namespace kestrelay {

QString rawValue(SuppressionReason reason)
{
    switch (reason) {
    case SuppressionReason::unsubscribed:
        return u"unsubscribed"_s;
    case SuppressionReason::bounced:
        return u"bounced"_s;
    case SuppressionReason::manual:
        return u"manual"_s;
    }
    // Reached only by a value cast from outside the enumeration.
    return QString();
}

std::optional<SuppressionReason> parseSuppressionReason(QStringView text)
{
    return enumFromRawValue(text, allSuppressionReasons);
}

QString SuppressionEntry::identity() const
{
    return normalizedEmail(email);
}

QJsonObject SuppressionEntry::toJson() const
{
    return json::Writer().set(u"email"_s, email).set(u"reason"_s, rawValue(reason)).set(u"createdAt"_s, createdAt);
}

SuppressionEntry SuppressionEntry::fromJson(const QJsonObject &object)
{
    const json::Reader reader(object);
    return SuppressionEntry{
        reader.requiredString(u"email"),
        reader.requiredEnum(u"reason", parseSuppressionReason),
        reader.requiredTime(u"createdAt"),
    };
}

bool SuppressionEntry::operator==(const SuppressionEntry &other) const
{
    return nfcEqual(email, other.email) && reason == other.reason && createdAt == other.createdAt;
}

size_t qHash(const SuppressionEntry &entry, size_t seed)
{
    // Equal entries must hash alike, so the address goes in as NFC: "é" as one code point or as
    // "e" plus a combining accent gives one hash.
    return qHashMulti(seed, nfc(entry.email), rawValue(entry.reason), entry.createdAt);
}

} // namespace kestrelay
