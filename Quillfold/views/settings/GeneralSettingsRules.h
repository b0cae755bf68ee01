#pragma once

#include "model/CampaignLanguage.h"

#include <QList>
#include <QSet>
#include <QString>

#include <optional>

// What the general settings pane shows and writes, without its widgets: the setup rows, the
// offered text sizes, the campaign languages (the system's, English, then the stored extra ones)
// and the additional-language picker's search. Everything is read from the settings store each
// time, so a value written by another window shows at once. GUI thread only.

namespace kestrelay {

class MailService;
class SettingsStore;

namespace GeneralSettingsRules {

inline constexpr char16_t additionalLanguagesKey[] = u"campaign.additionalLanguageCodes";

// "Klar" / "Inte slutförd".
QString setupStatusText(const SettingsStore &settings);
// "Klara" only while the mail client is connected and accessibility is allowed (the override, when
// the service has one, else the process's trust); else "Kontrolleras i assistenten".
QString permissionsText(const MailService &mail);
// The stored text as it stands; "Inte vald" only when it is empty.
QString storedAddressText(const SettingsStore &settings, const QString &key);
// "Fortsätt inställningen", or "Öppna inställningsassistenten igen" once the setup was completed.
QString resumeSetupTitle(const SettingsStore &settings);

// 9, 10, 11, 12, 13, 14, 16, 18, 20, 24.
const QList<int> &pointSizes();
// "12 pt".
QString pointSizeText(int size);
// The offered size equal to the stored one; none for any other value.
std::optional<int> offeredPointSize(const SettingsStore &settings);
// Helvetica, 12 and black.
void resetTextStyle(SettingsStore &settings);

enum class LanguageRole { system, builtIn, added };
struct LanguageRow
{
    CampaignLanguage language;
    LanguageRole role;
};
// The system language, English unless it is the system's, then the stored ones by display name.
QList<LanguageRow> languageRows(const SettingsStore &settings, const QString &systemCode);
QStringList storedLanguageCodes(const SettingsStore &settings);
void addLanguage(SettingsStore &settings, const QString &code);
void removeLanguage(SettingsStore &settings, const QString &code);

// Every language but the excluded, kept when the trimmed search is in its display name or its
// code (case ignored, accents not), in display-name order.
QList<CampaignLanguage> filteredLanguages(const QSet<QString> &excludedCodes, const QString &searchText);

} // namespace GeneralSettingsRules
} // namespace kestrelay
