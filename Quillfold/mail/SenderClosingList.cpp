/*
 * Finds, replaces and orders sender closings in a plain list that the caller owns. Lookup and
 * saving both go through ClosingKey, so different spellings of an address or language code reach
 * the same entry. Saving removes, perhaps appends, then sorts, which keeps one entry per key and
 * the list in order.
 */
#include "mail/SenderClosingList.h"

#include "foundation/TextRules.h"
#include "model/CampaignLanguage.h"
#include "richtext/RichTextConversion.h"

#include <algorithm>

namespace kestrelay {

namespace {

struct ClosingKey
{
    QString address;  // trimmed, lower-cased
    QString language; // normalised

    explicit ClosingKey(const QString &senderAddress, const QString &languageCode)
        : address(nfc(trimmed(senderAddress).toLower()))
        , language(CampaignLanguage::normalizedCode(languageCode))
    {}

    bool matches(const SenderLocalizedClosing &closing) const
    {
        return ClosingKey(closing.senderAddress, closing.languageCode) == *this;
    }
    bool operator==(const ClosingKey &) const = default;
};

} // namespace

std::optional<QByteArray> findClosingRTF(const QList<SenderLocalizedClosing> &closings, const QString &senderAddress,
                                         const QString &languageCode)
{
    const ClosingKey key(senderAddress, languageCode);
    const auto found = std::find_if(closings.cbegin(), closings.cend(),
                                    [&](const SenderLocalizedClosing &closing) { return key.matches(closing); });
    // No entry gives nullopt, while an entry with empty RTF gives an empty array, so callers can
    // tell the two apart. With duplicates in the list, the first one counts.
    if (found == closings.cend())
        return std::nullopt;
    return found->bodyRTF;
}

bool hasReadableClosing(const QList<SenderLocalizedClosing> &closings, const QString &senderAddress,
                        const QString &languageCode)
{
    const std::optional<QByteArray> rtf = findClosingRTF(closings, senderAddress, languageCode);
    // The test of rtf comes first because dereferencing an empty optional is undefined.
    return rtf && !isBlank(plainTextFromRTF(*rtf));
}

void saveClosingInList(QList<SenderLocalizedClosing> &closings, const QByteArray &rtf, const QString &senderAddress,
                       const QString &languageCode)
{
    const ClosingKey key(senderAddress, languageCode);
    // Removes every match, not just the first, so duplicates already in the list disappear on the
    // next save.
    closings.removeIf([&](const SenderLocalizedClosing &closing) { return key.matches(closing); });
    // The address keeps the case the caller typed and is only trimmed, whereas the language is
    // stored in its normalised form. The lower-cased address serves for comparing alone.
    if (!isBlank(plainTextFromRTF(rtf)))
        closings.append(SenderLocalizedClosing{trimmed(senderAddress), key.language, rtf});
    sortClosings(closings);
}

void sortClosings(QList<SenderLocalizedClosing> &closings)
{
    std::stable_sort(closings.begin(), closings.end(),
                     [](const SenderLocalizedClosing &a, const SenderLocalizedClosing &b) {
                         // Address decides first and language only breaks ties, so all closings of
                         // one sender stand together. Both are normalised inside the comparison,
                         // because the entries may hold other spellings.
                         const int byAddress =
                             compareCodePoints(trimmed(a.senderAddress).toLower(), trimmed(b.senderAddress).toLower());
                         if (byAddress != 0)
                             return byAddress < 0;
                         return compareCodePoints(CampaignLanguage::normalizedCode(a.languageCode),
                                                  CampaignLanguage::normalizedCode(b.languageCode))
                             < 0;
                     });
}

} // namespace kestrelay
