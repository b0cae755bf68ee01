/*
 * Builds the list of addresses the user can send from. accountScript() makes the mail client
 * return its enabled accounts as separated text, senderProfilesFromAccountRows() parses that into
 * one profile per address, and mergedSenderProfiles() adds the aliases whose account was found.
 * senderAccounts() reduces profiles to one per account. Duplicates are dropped before sorting
 * throughout, so input order decides which one survives.
 */
#include "mail/SenderDiscovery.h"

#include "foundation/TextRules.h"
#include "mail/AddressLists.h"

#include <QCollator>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace kestrelay {

namespace {

// These must stay equal to the ASCII characters 30 (between rows) and 31 (between fields) that
// accountScript() writes; 0x1E is 30 and 0x1F is 31.
constexpr QChar recordSeparator(0x1E);
constexpr QChar unitSeparator(0x1F);

// The key under which addresses and account names are compared "ignoring case".
QString caseKey(const QString &text)
{
    return nfc(text.toLower());
}

void sortByLocale(QList<MailSenderProfile> &profiles, QString MailSenderProfile::*field)
{
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // Compares by the rules of the default locale, ignoring case. The sort is stable, so entries
    // the collator finds equal keep the order they came in.
    std::stable_sort(profiles.begin(), profiles.end(), [&](const MailSenderProfile &a, const MailSenderProfile &b) {
        return collator.compare(a.*field, b.*field) < 0;
    });
}

// The items whose key was not seen before, in order: the first of each key wins.
template<typename T, typename KeyOf>
QList<T> firstOfEachKey(const QList<T> &items, KeyOf keyOf)
{
    QList<T> kept;
    QSet<QString> seen;
    for (const T &item : items) {
        const QString key = keyOf(item);
        if (seen.contains(key))
            continue;
        seen.insert(key);
        kept.append(item);
    }
    return kept;
}

QString addressKey(const MailSenderProfile &profile)
{
    return caseKey(profile.address);
}

bool sameAccount(const MailSenderProfile &alias, const MailSenderProfile &discovered)
{
    // Identifiers decide when both are known; names only stand in when one is missing.
    if (!alias.accountIdentifier.isEmpty() && !discovered.accountIdentifier.isEmpty())
        return alias.accountIdentifier == discovered.accountIdentifier;
    // Reached as soon as either identifier is empty. An alias with identifier "A1" and name "Work"
    // thus matches a discovered "work" without identifier, but not a "Work" whose identifier is
    // "B2".
    return caseKey(alias.accountName) == caseKey(discovered.accountName);
}

} // namespace

QString accountScript()
{
    // Each row holds account name, full name, address and account identifier, in the order the
    // parser reads by position. Each property is read in its own try block, so one that fails
    // leaves its default and the account still counts; the identifier then falls back to the
    // account name. Disabled accounts give no rows. joinValues puts the previous delimiters back,
    // since they are global to the script.
    return uR"(use AppleScript version "2.7"
use scripting additions

on joinValues(theValues)
    set previousDelimiters to AppleScript's text item delimiters
    set AppleScript's text item delimiters to ASCII character 30
    set joinedValue to theValues as text
    set AppleScript's text item delimiters to previousDelimiters
    return joinedValue
end joinValues

set senderRows to {}

with timeout of 60 seconds
    tell application id "com.apple.mail"
        repeat with mailAccount in every account
            set accountEnabled to true
            set accountName to "Apple Mail"
            set senderName to ""
            set configuredAddresses to {}
            try
                set accountEnabled to enabled of mailAccount
            end try
            try
                set accountName to name of mailAccount as text
            end try
            try
                set senderName to full name of mailAccount as text
            end try
            set accountIdentifier to accountName
            try
                set accountIdentifier to id of mailAccount as text
            end try
            try
                set configuredAddresses to email addresses of mailAccount
            end try
            if accountEnabled then
                repeat with senderAddress in configuredAddresses
                    set cleanAddress to senderAddress as text
                    if cleanAddress is not "" then
                        set end of senderRows to accountName & (ASCII character 31) & senderName & (ASCII character 31) & cleanAddress & (ASCII character 31) & accountIdentifier
                    end if
                end repeat
            end if
        end repeat
    end tell
end timeout

return my joinValues(senderRows))"_s;
}

QStringList emailAddressesIn(const QString &text)
{
    // Letters and digits of every script count, as in internationalised addresses (RFC 6531) and
    // domain names: with ASCII alone, "sälj@firma.se" would be found as "lj@firma.se", another
    // address, and the account's own address would be missing from its senders.
    static const QRegularExpression pattern(
        uR"([\p{L}\p{M}\p{Nd}.!#$%&'*+/=?^_`{|}~-]+@[\p{L}\p{Nd}](?:[\p{L}\p{M}\p{Nd}-]{0,61}[\p{L}\p{M}\p{Nd}])?(?:\.[\p{L}\p{Nd}](?:[\p{L}\p{M}\p{Nd}-]{0,61}[\p{L}\p{M}\p{Nd}])?)+)"_s,
        QRegularExpression::CaseInsensitiveOption);
    QStringList addresses;
    if (!pattern.isValid())
        return addresses;
    for (const QRegularExpressionMatch &match : pattern.globalMatch(text))
        addresses.append(match.captured());
    return firstOfEachKey(addresses, caseKey);
}

QList<MailSenderProfile> senderProfilesFromAccountRows(const QString &rows)
{
    QList<MailSenderProfile> profiles;
    for (const QString &row : rows.split(recordSeparator, Qt::SkipEmptyParts)) {
        // Empty fields are kept here, unlike empty rows above: an account without a full name has
        // two separators in a row, and skipping the gap would shift the address out of position 2.
        const QStringList fields = row.split(unitSeparator);
        if (fields.size() < 3)
            continue;
        const QString &accountName = fields.at(0);
        const QString &addressText = fields.at(2);
        // A row of only three fields has no identifier, so the account name stands in, just as in
        // the script.
        const QString &identifier = fields.size() > 3 ? fields.at(3) : accountName;
        const QHash<QString, QString> names = displayNamesByAddress(addressText);
        // One row can yield several profiles, or none when its text holds no address. The lookup
        // uses the lower-cased address and gives an empty name when there is no entry.
        for (const QString &address : emailAddressesIn(addressText))
            profiles.append(MailSenderProfile{accountName, names.value(address.toLower()), address, identifier});
    }
    // Runs before the sort, so an address configured in two accounts stays with the account whose
    // row came first.
    profiles = firstOfEachKey(profiles, addressKey);
    sortByAddress(profiles);
    return profiles;
}

QList<MailSenderProfile> mergedSenderProfiles(const QList<MailSenderProfile> &discovered,
                                              const QList<MailSenderProfile> &aliases)
{
    // Discovered profiles go in first, so an alias with the same address as one of them loses to
    // it in firstOfEachKey() below.
    QList<MailSenderProfile> candidates = discovered;
    for (const MailSenderProfile &alias : aliases) {
        const bool accountFound = std::any_of(discovered.cbegin(), discovered.cend(),
                                              [&](const MailSenderProfile &p) { return sameAccount(alias, p); });
        // An alias whose account is not among the discovered ones is left out of the result; the
        // aliases passed in are not changed.
        if (accountFound)
            candidates.append(alias);
    }
    QList<MailSenderProfile> merged = firstOfEachKey(candidates, addressKey);
    sortByAddress(merged);
    return merged;
}

// Each account is represented by its first profile in the given order, address included. Grouping
// goes by identifier, so two accounts that share a name stay apart; the name is the key only when
// the identifier is empty.
QList<MailSenderProfile> senderAccounts(const QList<MailSenderProfile> &discovered)
{
    QList<MailSenderProfile> accounts = firstOfEachKey(discovered, [](const MailSenderProfile &profile) {
        return caseKey(profile.accountIdentifier.isEmpty() ? profile.accountName : profile.accountIdentifier);
    });
    sortByLocale(accounts, &MailSenderProfile::accountName);
    return accounts;
}

// Also used by both functions above that build address lists, so their results follow the same
// order as a list sorted by calling this directly.
void sortByAddress(QList<MailSenderProfile> &profiles)
{
    sortByLocale(profiles, &MailSenderProfile::address);
}

} // namespace kestrelay
