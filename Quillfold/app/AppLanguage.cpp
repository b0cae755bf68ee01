#include "app/AppLanguage.h"

#include "foundation/Localization.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

namespace kestrelay {

namespace {

// Any English code ("en", "en-GB", "en_US"), matched as preferredLocalization() matches a base
// language.
bool isEnglish(const QString &languageCode)
{
    const QString base = languageCode.trimmed().replace(u'_', u'-').section(u'-', 0, 0);
    return base.compare(u"en"_s, Qt::CaseInsensitive) == 0;
}

} // namespace

const QStringList &interfaceLanguages()
{
    static const QStringList languages{u"sv"_s, u"en"_s};
    return languages;
}

QString currentAppLanguageCode(const QStringList &uiLanguages, const LocalizationBundle &bundle)
{
    QStringList shipped;
    for (const QString &localization : bundle.localizations()) {
        if (localization != u"en"_s && interfaceLanguages().contains(localization))
            shipped.append(localization);
    }
    const MapLocalizationBundle interfaceBundle(shipped, {});
    for (const QString &language : uiLanguages) {
        if (isEnglish(language))
            return u"en"_s;
        // Without English in the list, an answer of "en" means that nothing matched.
        const QString localization = preferredLocalization(language, interfaceBundle);
        if (localization != u"en"_s)
            return localization;
    }
    return u"en"_s;
}

bool installQtTranslator(const QString &languageCode)
{
    static std::vector<std::unique_ptr<QTranslator>> installed;
    for (const std::unique_ptr<QTranslator> &translator : installed)
        QCoreApplication::removeTranslator(translator.get());
    installed.clear();
    // English is Qt's source language: there is nothing to load.
    if (isEnglish(languageCode))
        return true;
    const QLocale locale(languageCode);
    // Installed first, so consulted last: the system's own table answers whatever it holds.
    auto supplement = std::make_unique<QTranslator>();
    if (supplement->load(locale, u"qt_supplement"_s, u"_"_s, u":/i18n"_s))
        installed.push_back(std::move(supplement));
    // "qt_sv" is the table that gathers Qt's own modules for the language.
    auto system = std::make_unique<QTranslator>();
    if (system->load(locale, u"qt"_s, u"_"_s, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installed.push_back(std::move(system));
    for (const std::unique_ptr<QTranslator> &translator : installed)
        QCoreApplication::installTranslator(translator.get());
    return !installed.empty();
}

} // namespace kestrelay
