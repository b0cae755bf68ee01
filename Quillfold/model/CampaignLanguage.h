#pragma once

#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>

// Language codes of campaigns, closings and text lookups. Every comparison of language codes
// goes through normalizedCode(): a lower-case language code without region or script, except
// "zh-Hans" and "zh-Hant" for Chinese with a known script ("zh" without one), and "en" for a
// blank input. All functions are pure and safe on any thread.

namespace kestrelay {

struct CampaignLanguage
{
    QString code; // normalised

    bool operator==(const CampaignLanguage &) const = default;

    // "sv_SE" → "sv", "en-US" → "en", "sr-Latn" → "sr", "zh-Hant-TW" → "zh-Hant", " ZH " → "zh",
    // "" → "en". The POSIX locales "C" and "POSIX" ("C.UTF-8" …) name no language: "en".
    static QString normalizedCode(const QString &identifier);
    // The normalised first preferred language (the current locale's when the list is empty);
    // bare Chinese becomes "zh-Hans".
    static QString defaultCode(const QStringList &preferredLanguages);
    // The user's preferred languages, most preferred first.
    static QStringList preferredLanguages();

    // The language's name in `locale`; the script variant's name for the two Chinese forms. A
    // code the locale data cannot name comes back upper-cased (the Chinese forms unchanged).
    static QString localizedName(const QString &code, const QLocale &locale);
    // The name in the current locale with a capital first letter.
    static QString displayName(const QString &code);

    // What a language picker offers: the current language, English (unless current), then the
    // extra languages without repeats, sorted by displayed name.
    static QList<CampaignLanguage> choices(const QString &current, const QStringList &additional);
    // Every language the locale data knows, Chinese only in its two script forms, sorted by
    // displayed name.
    static QList<CampaignLanguage> allCodes();

    // The settings' list of extra languages: a compact JSON array of codes, normalised, unique and
    // in code-point order. Text that is not a JSON array of strings reads as an empty list.
    static QStringList decodeCodes(const QString &jsonText);
    static QString encodeCodesJSON(const QStringList &codes);
};

size_t qHash(const CampaignLanguage &language, size_t seed = 0);

} // namespace kestrelay
