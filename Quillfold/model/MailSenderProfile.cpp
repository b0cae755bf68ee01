/*
 * Stores, labels, compares and finds sender addresses. Case is treated in two ways: equality and
 * hashing respect it, while `id` and the lookup in `MailConfiguration` ignore it. Two profiles
 * whose addresses differ only in case therefore share an id without being equal.
 */
#include "model/MailSenderProfile.h"

#include "foundation/Json.h"
#include "foundation/TextRules.h"
#include "model/RecordEquality.h"

using namespace Qt::StringLiterals;

namespace kestrelay {

QString MailSenderProfile::id() const
{
    return address.toLower();
}

QString MailSenderProfile::displayLabel() const
{
    // Only the label uses the trimmed name; the stored one is left as it is. A name of nothing but
    // blanks counts as empty, so the label never starts with a lone dash.
    const QString name = trimmed(displayName);
    if (name.isEmpty())
        return address;
    return name + u" \u2013 "_s + address;
}

QJsonObject MailSenderProfile::toJson() const
{
    return json::Writer()
        .set(u"accountName"_s, accountName)
        .set(u"displayName"_s, displayName)
        .set(u"address"_s, address)
        .set(u"accountIdentifier"_s, accountIdentifier);
}

MailSenderProfile MailSenderProfile::fromJson(const QJsonObject &object)
{
    const json::Reader reader(object);
    // All four members are strings matched by position, so the compiler cannot catch a changed
    // order.
    return MailSenderProfile{
        reader.requiredString(u"accountName"),
        reader.requiredString(u"displayName"),
        reader.requiredString(u"address"),
        reader.requiredString(u"accountIdentifier"),
    };
}

bool MailSenderProfile::operator==(const MailSenderProfile &other) const
{
    return nfcEqual(accountName, other.accountName) && nfcEqual(displayName, other.displayName)
        && nfcEqual(address, other.address) && nfcEqual(accountIdentifier, other.accountIdentifier);
}

size_t qHash(const MailSenderProfile &p, size_t seed)
{
    return qHashMulti(seed, nfc(p.accountName), nfc(p.displayName), nfc(p.address), nfc(p.accountIdentifier));
}

std::optional<MailSenderProfile> MailConfiguration::senderProfile(QStringView address) const
{
    const QString wanted = normalizedEmail(address);
    for (const MailSenderProfile &profile : senderProfiles) {
        // The scan stops at the first match, so list order decides between profiles with the same
        // address. An empty list gives nothing.
        if (nfcEqual(profile.address.toLower(), wanted))
            return profile;
    }
    return std::nullopt;
}

} // namespace kestrelay
