/*
 * Derives the texts, choices and rows of the general settings from the stored values, and writes
 * the text style and language changes back. The functions cache no settings: each call reads the
 * store or mail service it is given, so a caller must ask again after a change. The added
 * languages live in one string holding an encoded list, which is decoded, altered and written back
 * whole.
 */
#include "views/settings/GeneralSettingsRules.h"

#include "foundation/Localization.h"
#include "foundation/LocalizedFormat.h"
#include "foundation/OutsideText.h"
#include "foundation/SettingsStore.h"
#include "mail/MailService.h"
#include "richtext/MailTextStyle.h"

using namespace Qt::StringLiterals;

namespace kestrelay::GeneralSettingsRules {

namespace {

const QString setupCompletedKey = u"kestrelay.setup.completed"_s;

QString generalKey(const char16_t *key)
{
    return QString::fromUtf16(key);
}

} // namespace

QString setupStatusText(const SettingsStore &settings)
{
    return settings.boolean(setupCompletedKey) ? uiText(QT_TRANSLATE_NOOP("Kestrelay", "Klar"))
                                               : uiText(QT_TRANSLATE_NOOP("Kestrelay", "Inte slutförd"));
}

// Both conditions must hold: a connected mail service without accessibility trust still points to
// the assistant.
QString permissionsText(const MailService &mail)
{
    const bool connected = mail.connectionState().kind == MailService::ConnectionState::Kind::connected;
    return connected && mail.isAccessibilityTrusted()
        ? uiText(QT_TRANSLATE_NOOP("Kestrelay", "Klara"))
        : uiText(QT_TRANSLATE_NOOP("Kestrelay", "Kontrolleras i assistenten"));
}

// A missing value and an empty one both read as not chosen.
QString storedAddressText(const SettingsStore &settings, const QString &key)
{
    const QString value = settings.string(key).value_or(QString());
    return value.isEmpty() ? uiText(QT_TRANSLATE_NOOP("Kestrelay", "Inte vald")) : outsideText(value);
}

QString resumeSetupTitle(const SettingsStore &settings)
{
    return settings.boolean(setupCompletedKey)
        ? uiText(QT_TRANSLATE_NOOP("Kestrelay", "Öppna inställningsassistenten igen"))
        : uiText(QT_TRANSLATE_NOOP("Kestrelay", "Fortsätt inställningen"));
}

const QList<int> &pointSizes()
{
    static const QList<int> sizes{9, 10, 11, 12, 13, 14, 16, 18, 20, 24};
    return sizes;
}

QString pointSizeText(int size)
{
    // The cast gives the argument the 64-bit width that %lld names.
    return uiFormat(QT_TRANSLATE_NOOP("Kestrelay", "%lld pt"), {qint64(size)});
}

std::optional<int> offeredPointSize(const SettingsStore &settings)
{
    const double stored = settings.number(generalKey(MailTextSettingsKeys::pointSize)).value_or(12);
    for (int size : pointSizes()) {
        if (stored == size)
            return size;
    }
    return std::nullopt;
}

// Writes the defaults out instead of removing the keys; 12.0 is the size offeredPointSize also
// assumes when none is stored.
void resetTextStyle(SettingsStore &settings)
{
    settings.setValue(generalKey(MailTextSettingsKeys::fontFamily), u"Helvetica"_s);
    settings.setValue(generalKey(MailTextSettingsKeys::pointSize), 12.0);
    settings.setValue(generalKey(MailTextSettingsKeys::color), u"#000000"_s);
}

QStringList storedLanguageCodes(const SettingsStore &settings)
{
    // A missing value is read as an empty list.
    return CampaignLanguage::decodeCodes(settings.string(generalKey(additionalLanguagesKey)).value_or(u"[]"_s));
}

QList<LanguageRow> languageRows(const SettingsStore &settings, const QString &systemCode)
{
    QList<LanguageRow> rows;
    const QString system = CampaignLanguage::normalizedCode(systemCode);
    for (const CampaignLanguage &language : CampaignLanguage::choices(system, storedLanguageCodes(settings))) {
        // The system check comes first, so with English as the system language its row gets the
        // system role, not the built-in one.
        LanguageRole role = LanguageRole::added;
        if (language.code == system)
            role = LanguageRole::system;
        else if (language.code == u"en"_s)
            role = LanguageRole::builtIn;
        rows.append({language, role});
    }
    return rows;
}

void addLanguage(SettingsStore &settings, const QString &code)
{
    QStringList codes = storedLanguageCodes(settings);
    codes.append(code);
    settings.setValue(generalKey(additionalLanguagesKey), CampaignLanguage::encodeCodesJSON(codes));
}

// Compares normalized codes on both sides, so all stored spellings of the language go, duplicates
// included. Removing a code that is not stored writes the remaining list back.
void removeLanguage(SettingsStore &settings, const QString &code)
{
    const QString removed = CampaignLanguage::normalizedCode(code);
    QStringList kept;
    for (const QString &stored : storedLanguageCodes(settings)) {
        if (CampaignLanguage::normalizedCode(stored) != removed)
            kept.append(stored);
    }
    settings.setValue(generalKey(additionalLanguagesKey), CampaignLanguage::encodeCodesJSON(kept));
}

// Keeps the order of allCodes. Exclusion is an exact match, so the excluded codes must be spelled
// as allCodes spells them. The search is trimmed and matches any part of the display name or code
// in either case: " SV " finds the code "sv", and a blank search keeps all that is not excluded.
QList<CampaignLanguage> filteredLanguages(const QSet<QString> &excludedCodes, const QString &searchText)
{
    const QString search = searchText.trimmed();
    QList<CampaignLanguage> languages;
    for (const CampaignLanguage &language : CampaignLanguage::allCodes()) {
        if (excludedCodes.contains(language.code))
            continue;
        if (!search.isEmpty() && !CampaignLanguage::displayName(language.code).contains(search, Qt::CaseInsensitive)
            && !language.code.contains(search, Qt::CaseInsensitive))
            continue;
        languages.append(language);
    }
    return languages;
}

} // namespace kestrelay::GeneralSettingsRules
