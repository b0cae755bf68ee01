/*
 * Compares and checks addresses in one normalised form, however they were typed or stored; canAdd
 * and validationMessage both build on isAlreadyListed, so the button and the message agree on
 * duplicates.
 */
#include "views/settings/SuppressionListRules.h"

#include "foundation/Localization.h"
#include "foundation/TextRules.h"
#include "model/EmailAddress.h"

#include <algorithm>

namespace kestrelay::SuppressionListRules {

QString normalizedInput(const QString &typed)
{
    return trimmed(typed).toLower();
}

bool isAlreadyListed(const QString &typed, const QList<SuppressionEntry> &entries)
{
    const QString address = normalizedInput(typed);
    return std::any_of(entries.cbegin(), entries.cend(),
                       [&address](const SuppressionEntry &entry) { return normalizedInput(entry.email) == address; });
}

bool canAdd(const QString &typed, const QList<SuppressionEntry> &entries)
{
    return isValidEmailAddress(normalizedInput(typed)) && !isAlreadyListed(typed, entries);
}

std::optional<QString> validationMessage(const QString &typed, const QList<SuppressionEntry> &entries)
{
    const QString address = normalizedInput(typed);
    // Tested before validity, so that a field left empty is not reported as an error.
    if (address.isEmpty())
        return std::nullopt;
    if (!isValidEmailAddress(address))
        return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Skriv en giltig e-postadress."));
    if (isAlreadyListed(typed, entries))
        return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Adressen finns redan i Skicka inte."));
    return std::nullopt;
}

QList<SuppressionEntry> sortedEntries(QList<SuppressionEntry> entries)
{
    // The list was taken by value, so the caller's order is untouched. Times 5, 9, 5 become 9, 5,
    // 5, with the two fives in their given order.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const SuppressionEntry &a, const SuppressionEntry &b) { return a.createdAt > b.createdAt; });
    return entries;
}

} // namespace kestrelay::SuppressionListRules
