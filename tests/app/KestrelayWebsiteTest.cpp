/*
 * Checks how a page and a language code become a web address, and how a page is read back from its
 * raw value. Expected addresses start from the program's own base constant, so the tables spell
 * out the paths alone. A bundle with more languages than the shipped one separates what the site
 * serves from what the application has.
 */
#include "app/KestrelayWebsite.h"
#include "foundation/Localization.h"

#include <gtest/gtest.h>

using namespace kestrelay;
using namespace kestrelay::KestrelayWebsite;
using namespace Qt::StringLiterals;

namespace {

// An application with more localisations than we ship today: Dutch and Brazilian Portuguese the
// site serves, Finnish it does not.
MapLocalizationBundle wideBundle()
{
    const QStringList languages{u"sv"_s, u"en"_s, u"es"_s, u"fr"_s, u"de"_s, u"nl"_s, u"pt-BR"_s, u"fi"_s};
    QHash<QString, MapLocalizationBundle::Table> tables;
    for (const QString &language : languages)
        tables.insert(language, {});
    // The tables are empty, so an expected path cannot come from a translated text; the list of
    // languages is what counts.
    return MapLocalizationBundle(languages, tables);
}

QString base()
{
    return QString::fromUtf16(siteBaseAddress);
}

} // namespace

TEST(KestrelayWebsiteTest, PageAddressesFollowTheLanguage)
{
    // English pages carry no language segment, so a code without pages of its own ends at the same
    // address as English. A code is tidied first: " pt_BR " loses its blanks, gets a hyphen and
    // gives /pt-BR/support.
    const MapLocalizationBundle bundle = wideBundle();
    struct Case
    {
        Page page;
        QString code;
        QString path;
    };
    const Case cases[] = {
        {Page::terms, u"sv"_s, u"/sv/villkor"_s},
        {Page::support, u"en"_s, u"/support"_s},
        {Page::download, u"de"_s, u"/de/herunterladen"_s},
        {Page::privacy, u"es"_s, u"/es/privacidad"_s},
        {Page::privacy, u"fr"_s, u"/fr/confidentialite"_s},
        {Page::support, u"fr"_s, u"/fr/aide"_s},
        // The words we chose where the site's own were open.
        {Page::download, u"sv"_s, u"/sv/ladda-ner"_s},
        {Page::privacy, u"sv"_s, u"/sv/integritet"_s},
        {Page::terms, u"es"_s, u"/es/condiciones"_s},
        {Page::download, u"fr"_s, u"/fr/telecharger"_s},
        {Page::terms, u"fr"_s, u"/fr/conditions"_s},
        {Page::privacy, u"de"_s, u"/de/datenschutz"_s},
        // A language segment with the raw value as its word.
        {Page::terms, u"nl"_s, u"/nl/terms"_s},
        {Page::support, u" pt_BR "_s, u"/pt-BR/support"_s},
        // Regional codes reach the language's pages.
        {Page::terms, u"sv_SE"_s, u"/sv/villkor"_s},
        // The application has Finnish but the site does not; the application lacks Japanese.
        {Page::terms, u"fi"_s, u"/terms"_s},
        {Page::privacy, u"ja"_s, u"/privacy"_s},
        {Page::download, QString(), u"/download"_s},
    };
    for (const Case &c : cases) {
        // Names the failing row by page and code, as the rows share the same checks.
        SCOPED_TRACE(QString(rawValue(c.page) + u" "_s + c.code).toStdString());
        const QUrl url = pageURL(c.page, c.code, bundle);
        EXPECT_EQ(url.toString(), base() + c.path);
        EXPECT_TRUE(url.isValid());
        EXPECT_EQ(url.scheme(), u"https"_s);
    }
}

TEST(KestrelayWebsiteTest, ShippedLocalizationsReachTheirPages)
{
    EXPECT_EQ(pageURL(Page::terms, u"sv"_s, LocalizationBundle::main()).toString(), base() + u"/sv/villkor"_s);
    EXPECT_EQ(pageURL(Page::privacy, u"es-MX"_s, LocalizationBundle::main()).toString(), base() + u"/es/privacidad"_s);
    // The site has German pages, as the wider bundle shows, but the application's own bundle leads
    // German to the page without a language segment.
    EXPECT_EQ(pageURL(Page::support, u"de"_s, LocalizationBundle::main()).toString(), base() + u"/support"_s);
}

// Unlike language codes, raw values are not tidied: a capital letter or a blank at either end
// gives no page.
TEST(KestrelayWebsiteTest, PageFromRawValueIsExact)
{
    struct Case
    {
        QString text;
        std::optional<Page> expected;
    };
    const Case cases[] = {
        {u"support"_s, Page::support}, {u"download"_s, Page::download}, {u"terms"_s, Page::terms},
        {u"privacy"_s, Page::privacy}, {u"Terms"_s, std::nullopt},      {u" terms"_s, std::nullopt},
        {u"terms "_s, std::nullopt},   {QString(), std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(pageFromRawValue(c.text), c.expected);
    }
}

TEST(KestrelayWebsiteTest, BaseAddressIsHttpsWithoutTrailingSlash)
{
    const QUrl url(base());
    EXPECT_TRUE(url.isValid());
    EXPECT_EQ(url.scheme(), u"https"_s);
    // The paths begin with a slash, so one at the end here would double it.
    EXPECT_FALSE(base().endsWith(u'/'));
}
