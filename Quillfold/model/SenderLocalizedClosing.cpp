/*
 * Stores sender closings as JSON, derives their identity and composes the text a new one starts
 * from. The identity uses normalised address and language, while JSON and hashing keep the fields
 * as stored, so two closings can share an id and still be unequal.
 */
#include "model/SenderLocalizedClosing.h"

#include "foundation/Json.h"
#include "foundation/Localization.h"
#include "foundation/TextRules.h"
#include "model/CampaignLanguage.h"

using namespace Qt::StringLiterals;

namespace kestrelay {

QString SenderLocalizedClosing::id() const
{
    return normalizedEmail(senderAddress) + u'|' + CampaignLanguage::normalizedCode(languageCode);
}

QJsonObject SenderLocalizedClosing::toJson() const
{
    return json::Writer()
        .set(u"senderAddress"_s, senderAddress)
        .set(u"languageCode"_s, languageCode)
        .set(u"bodyRTF"_s, bodyRTF);
}

SenderLocalizedClosing SenderLocalizedClosing::fromJson(const QJsonObject &object)
{
    const json::Reader reader(object);
    // The values are positional and must follow the order in which the struct declares its fields.
    return SenderLocalizedClosing{
        reader.requiredString(u"senderAddress"),
        reader.requiredString(u"languageCode"),
        reader.requiredData(u"bodyRTF"),
    };
}

QString SenderLocalizedClosing::defaultText(const QString &senderName, const QString &fallbackName,
                                            const QString &languageCode, const LocalizationBundle &bundle)
{
    const QString trimmedName = trimmed(senderName);
    const QString name = trimmedName.isEmpty() ? fallbackName : trimmedName;
    const QString wanted = CampaignLanguage::normalizedCode(languageCode);
    // The loop only finds out whether the bundle covers the wanted language. "Base" names no
    // language, so it never counts as a match.
    for (const QString &localization : bundle.localizations()) {
        if (localization == u"Base"_s || CampaignLanguage::normalizedCode(localization) != wanted)
            continue;
        // The lookup gets the code as the caller wrote it and resolves it to its nearest table.
        const QString key = QString::fromUtf8(KESTRELAY_MESSAGE_TEXT("Kestrelay", "Vänliga hälsningar,\n%1"));
        // The name goes in after the lookup, because the key must still contain its %1 to be
        // found.
        return localizedString(key, languageCode, bundle).arg(name);
    }
    return name + u'\n' + fallbackName;
}

size_t qHash(const SenderLocalizedClosing &closing, size_t seed)
{
    // Hashes the raw fields because the defaulted equality compares them raw; normalising only one
    // of the two would break their agreement.
    return qHashMulti(seed, closing.senderAddress, closing.languageCode, closing.bodyRTF);
}

} // namespace kestrelay
