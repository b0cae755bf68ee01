/*
 * Reduces language identifiers to the short codes a campaign stores, finds display names for them
 * and builds the sorted lists and JSON text made from them. Outside input passes through
 * normalizedCode before it is compared or stored, so "sv_SE" and "sv-SE" both count as "sv". ICU
 * parses the identifiers and supplies the names, while Qt sorts them for the current locale.
 * Chinese is the exception throughout: its script may stay in the code, because the two written
 * forms are separate choices.
 */
#include "model/CampaignLanguage.h"

#include "foundation/TextRules.h"

#include <QCollator>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace kestrelay {

namespace {

// Both string types hold UTF-16, so the buffer can be read as QChar. ICU does not promise a
// terminating null here, hence the explicit length. QString copies the characters, so the result
// may outlive the ICU string.
QString fromIcu(const icu::UnicodeString &text)
{
    return QString(reinterpret_cast<const QChar *>(text.getBuffer()), text.length());
}

// Identifiers come as "sv_SE" as often as "sv-SE"; the BCP 47 reader takes the dashed form.
icu::Locale icuLocale(const QString &identifier)
{
    QString tag = identifier;
    tag.replace(u'_', u'-');
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale locale = icu::Locale::forLanguageTag(tag.toStdString(), status);
    // The root locale has an empty language, which is how normalizedCode notices that the tag
    // could not be read.
    if (U_FAILURE(status))
        return icu::Locale::getRoot();
    return locale;
}

icu::Locale icuLocale(const QLocale &locale)
{
    return icuLocale(locale.bcp47Name());
}

// "C" and "POSIX", with or without a code set or modifier ("C.UTF-8"), are what servers and
// containers run under: the absence of a language, not a language "c".
bool isPosixDefaultLocale(QStringView identifier)
{
    QStringView name = identifier;
    for (qsizetype i = 0; i < name.size(); ++i) {
        if (name.at(i) == u'.' || name.at(i) == u'@') {
            name = name.first(i);
            break;
        }
    }
    return name.compare(u"C", Qt::CaseInsensitive) == 0 || name.compare(u"POSIX", Qt::CaseInsensitive) == 0;
}

// Works on the first code point rather than the first QChar, so a letter stored as a surrogate
// pair is not cut in half. The rest of the text is left as it is.
QString upperFirst(const QString &text)
{
    if (text.isEmpty())
        return text;
    const char32_t first = text.toUcs4().constFirst();
    const qsizetype width = QChar::requiresSurrogates(first) ? 2 : 1;
    return QString::fromUcs4(&first, 1).toUpper() + text.mid(width);
}

// Names are looked up once per language; the full list holds several hundred.
void sortByDisplayName(QList<CampaignLanguage> &languages)
{
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    QList<std::pair<QString, CampaignLanguage>> named;
    named.reserve(languages.size());
    for (const CampaignLanguage &language : std::as_const(languages))
        named.append({CampaignLanguage::displayName(language.code), language});
    // A stable sort keeps languages whose names compare equal in the order they arrived.
    std::stable_sort(named.begin(), named.end(),
                     [&](const auto &a, const auto &b) { return collator.compare(a.first, b.first) < 0; });
    for (qsizetype i = 0; i < named.size(); ++i)
        languages[i] = named.at(i).second;
}

// Duplicates are found after normalising: "sv-SE", "sv" and "en" become "en", "sv".
QStringList normalizedUniqueSorted(const QStringList &codes)
{
    QStringList result;
    QSet<QString> seen;
    for (const QString &code : codes) {
        const QString normalized = CampaignLanguage::normalizedCode(code);
        if (!seen.contains(normalized)) {
            seen.insert(normalized);
            result.append(normalized);
        }
    }
    sortByCodePoints(result);
    return result;
}

} // namespace

// Region and other subtags are dropped: "sv_SE" gives "sv" and "zh-Hant-TW" gives "zh-Hant". Blank
// input and the POSIX default locales give "en", so the result is never empty.
QString CampaignLanguage::normalizedCode(const QString &identifier)
{
    const QString text = trimmed(identifier);
    if (text.isEmpty() || isPosixDefaultLocale(text))
        return u"en"_s;
    const icu::Locale locale = icuLocale(text);
    QString code = QString::fromLatin1(locale.getLanguage());
    // ICU found no language, so the first piece between dashes serves as the code. Text made only
    // of dashes has no piece and becomes "en".
    if (code.isEmpty()) {
        const QStringList pieces = text.split(u'-', Qt::SkipEmptyParts);
        if (pieces.isEmpty())
            return u"en"_s;
        code = pieces.constFirst();
    }
    // Locale-independent lower-casing: QString::toLower uses the Unicode tables, not the locale.
    code = code.toLower();
    if (code != u"zh"_s)
        return code;
    if (text.toLower() == u"zh"_s)
        return code;
    // The script is kept only when the identifier states it; it is not derived from the region, so
    // "zh-CN" gives plain "zh".
    const QString script = QString::fromLatin1(locale.getScript());
    if (script == u"Hans"_s || script == u"Hant"_s)
        return code + u'-' + script;
    return code;
}

// Only the first preference counts; an empty list falls back to the name of the default locale.
// Plain "zh" is made specific because allCodes offers Chinese only by script: "zh-CN" becomes "zh"
// and then "zh-Hans".
QString CampaignLanguage::defaultCode(const QStringList &preferredLanguages)
{
    const QString first = preferredLanguages.isEmpty() ? QLocale().name() : preferredLanguages.constFirst();
    const QString code = normalizedCode(first);
    return code == u"zh"_s ? u"zh-Hans"_s : code;
}

QStringList CampaignLanguage::preferredLanguages()
{
    return QLocale().uiLanguages();
}

QString CampaignLanguage::localizedName(const QString &code, const QLocale &locale)
{
    const icu::Locale in = icuLocale(locale);
    icu::UnicodeString name;
    // The language name alone would be the same for both scripts, so these two codes ask for the
    // full display name, which includes the script.
    if (code == u"zh-Hans"_s || code == u"zh-Hant"_s) {
        icuLocale(code).getDisplayName(in, name);
        const QString text = fromIcu(name);
        return text.isEmpty() || text == code ? code : text;
    }
    // ICU echoes a code it cannot name; the caller then shows the code itself, upper-cased.
    icu::Locale(code.toStdString().c_str()).getDisplayLanguage(in, name);
    const QString text = fromIcu(name);
    if (text.isEmpty() || text.compare(code, Qt::CaseInsensitive) == 0)
        return code.toUpper();
    return text;
}

// Many languages, Swedish among them, write language names in lower case, so the first letter is
// raised for use in a list.
QString CampaignLanguage::displayName(const QString &code)
{
    return upperFirst(localizedName(code, QLocale()));
}

// The current language comes first and English second, unless English is the current one; the
// others follow by display name. With "sv" current and "de", "en" and "fi" as additions, the list
// starts with sv and en, and de and fi are sorted after them.
QList<CampaignLanguage> CampaignLanguage::choices(const QString &current, const QStringList &additional)
{
    QList<CampaignLanguage> head{{normalizedCode(current)}};
    if (head.constFirst().code != u"en"_s)
        head.append({u"en"_s});
    QList<CampaignLanguage> rest;
    for (const QString &code : additional) {
        const CampaignLanguage language{normalizedCode(code)};
        if (!head.contains(language) && !rest.contains(language))
            rest.append(language);
    }
    sortByDisplayName(rest);
    return head + rest;
}

QList<CampaignLanguage> CampaignLanguage::allCodes()
{
    QList<CampaignLanguage> languages;
    // Starting with "zh" already seen makes the loop skip plain Chinese; the two script forms are
    // added after it instead.
    QSet<QString> seen{u"zh"_s};
    // ICU ends this array with a null pointer, which stops the loop.
    for (const char *const *iso = icu::Locale::getISOLanguages(); *iso; ++iso) {
        const QString code = normalizedCode(QString::fromLatin1(*iso));
        if (!seen.contains(code)) {
            seen.insert(code);
            languages.append({code});
        }
    }
    languages.append({u"zh-Hans"_s});
    languages.append({u"zh-Hant"_s});
    sortByDisplayName(languages);
    return languages;
}

// All or nothing: one element that is not a string, as in ["sv", 3], discards the whole list.
// Malformed text, a non-array and an empty array give the same empty result, so a caller cannot
// tell them apart.
QStringList CampaignLanguage::decodeCodes(const QString &jsonText)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(jsonText.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !document.isArray())
        return {};
    QStringList codes;
    for (const QJsonValue &value : document.array()) {
        if (!value.isString())
            return {};
        codes.append(value.toString());
    }
    return normalizedUniqueSorted(codes);
}

// Normalising and sorting first makes the text depend only on the set of languages: "sv", "en" and
// "en", "sv-SE" both encode as ["en","sv"].
QString CampaignLanguage::encodeCodesJSON(const QStringList &codes)
{
    return QString::fromUtf8(
        QJsonDocument(QJsonArray::fromStringList(normalizedUniqueSorted(codes))).toJson(QJsonDocument::Compact));
}

size_t qHash(const CampaignLanguage &language, size_t seed)
{
    return qHash(language.code, seed);
}

} // namespace kestrelay
