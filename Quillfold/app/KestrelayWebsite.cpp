/*
 * Builds page addresses from the base address, an optional language segment and a path word.
 * pageURL settles the language first and then looks up the word, falling back to the page's raw
 * value where a language has no words of its own. rawValue thus serves both as the stable name
 * that pageFromRawValue reads back and as the path word.
 */
#include "app/KestrelayWebsite.h"

#include "foundation/Localization.h"
#include "model/EnumText.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace kestrelay::KestrelayWebsite {

namespace {

using PathWords = QHash<Page, QString>;

// Languages whose site translates the path words; every other language uses the raw value.
const QHash<QString, PathWords> &localizedPathWords()
{
    static const QHash<QString, PathWords> words{
        {u"sv"_s,
         {{Page::support, u"support"_s},
          {Page::download, u"ladda-ner"_s},
          {Page::terms, u"villkor"_s},
          {Page::privacy, u"integritet"_s}}},
        {u"es"_s,
         {{Page::support, u"ayuda"_s},
          {Page::download, u"descargar"_s},
          {Page::terms, u"condiciones"_s},
          {Page::privacy, u"privacidad"_s}}},
        {u"fr"_s,
         {{Page::support, u"aide"_s},
          {Page::download, u"telecharger"_s},
          {Page::terms, u"conditions"_s},
          {Page::privacy, u"confidentialite"_s}}},
        {u"de"_s,
         {{Page::support, u"hilfe"_s},
          {Page::download, u"herunterladen"_s},
          {Page::terms, u"bedingungen"_s},
          {Page::privacy, u"datenschutz"_s}}},
    };
    return words;
}

} // namespace

QString rawValue(Page page)
{
    switch (page) {
    case Page::support:
        return u"support"_s;
    case Page::download:
        return u"download"_s;
    case Page::terms:
        return u"terms"_s;
    case Page::privacy:
        return u"privacy"_s;
    }
    // Reached only by a value outside the enumeration. With no default case, a compiler can warn
    // when a new page lacks its word.
    return QString();
}

std::optional<Page> pageFromRawValue(QStringView text)
{
    // The candidates come from allPages, so a new page must be added there as well to be
    // recognised.
    return enumFromRawValue(text, allPages);
}

const QSet<QString> &siteLanguages()
{
    static const QSet<QString> languages{u"en"_s, u"sv"_s,    u"es"_s, u"fr"_s, u"de"_s,      u"nl"_s,
                                         u"ja"_s, u"pt-BR"_s, u"it"_s, u"ko"_s, u"zh-Hans"_s, u"zh-Hant"_s};
    return languages;
}

QUrl pageURL(Page page, const QString &languageCode, const LocalizationBundle &bundle)
{
    QString language = preferredLocalization(languageCode, bundle);
    if (!siteLanguages().contains(language))
        language = u"en"_s;
    // Two fallbacks in one line: a language without a table yields an empty hash, and a missing
    // page yields the raw value. Terms in "de" give "/de/bedingungen", while "nl", served but
    // without a table, gives "/nl/terms".
    const QString word = localizedPathWords().value(language).value(page, rawValue(page));
    const QString prefix = language == u"en"_s ? QString() : u'/' + language;
    return QUrl(QStringView(siteBaseAddress) + prefix + u'/' + word);
}

} // namespace kestrelay::KestrelayWebsite
