#include "foundation/Localization.h"
#include "contacts/ContactImportError.h"
#include "support/InterfaceLanguage.h"

#include <gtest/gtest.h>

using namespace kestrelay;
using namespace Qt::StringLiterals;

namespace {

MapLocalizationBundle sampleBundle()
{
    return MapLocalizationBundle({u"Base"_s, u"sv"_s, u"en"_s, u"pt-BR"_s, u"zh-Hans"_s, u"de"_s},
                                 {
                                     {u"sv"_s, {{u"Hej"_s, u"Hej"_s}}},
                                     {u"en"_s, {{u"Hej"_s, u"Hello"_s}, {u"Vänliga hälsningar"_s, u"Kind regards"_s}}},
                                     {u"pt-BR"_s, {{u"Hej"_s, u"Olá"_s}}},
                                     {u"zh-Hans"_s, {{u"Hej"_s, u"你好"_s}}},
                                     // "de" is listed without a table, as a localisation whose folder is missing.
                                 });
}

} // namespace

TEST(PreferredLocalizationTest, ResolvesLanguageCodes)
{
    const MapLocalizationBundle bundle = sampleBundle();
    struct Case
    {
        QString code;
        QString expected;
    };
    const Case cases[] = {
        {u"pt_BR"_s, u"pt-BR"_s}, {u" sv_SE "_s, u"sv"_s}, {u"sv-SE"_s, u"sv"_s}, {u"zh-Hans-CN"_s, u"zh-Hans"_s},
        {u""_s, u"en"_s},         {u"  "_s, u"en"_s},      {u"xx"_s, u"en"_s},    {u"Base"_s, u"en"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code.toStdString());
        EXPECT_EQ(preferredLocalization(c.code, bundle), c.expected);
    }
}

TEST(PreferredLocalizationTest, NeverBaseEvenWithoutEnglish)
{
    const MapLocalizationBundle bundle({u"Base"_s, u"fr"_s}, {{u"fr"_s, {}}});
    EXPECT_EQ(preferredLocalization(u"sv"_s, bundle), u"en"_s);
    EXPECT_EQ(preferredLocalization(u"fr-CA"_s, bundle), u"fr"_s);
}

TEST(LocalizedStringTest, LooksUpTheChosenTableOnly)
{
    const MapLocalizationBundle bundle = sampleBundle();
    EXPECT_EQ(localizedString(u"Hej"_s, u"pt_BR"_s, bundle), u"Olá"_s);
    EXPECT_EQ(localizedString(u"Hej"_s, u"en-GB"_s, bundle), u"Hello"_s);
    // The chosen table exists but lacks the key: the key, not the English text.
    EXPECT_EQ(localizedString(u"Vänliga hälsningar"_s, u"sv"_s, bundle), u"Vänliga hälsningar"_s);
    // The chosen localisation has no table: English.
    EXPECT_EQ(localizedString(u"Hej"_s, u"de"_s, bundle), u"Hello"_s);
    EXPECT_EQ(localizedString(u"Okänd"_s, u"en"_s, bundle), u"Okänd"_s);
}

TEST(LocalizedStringTest, EmbeddedTablesShipSwedishAndEnglish)
{
    const LocalizationBundle &shippedTables = LocalizationBundle::main();
    const QStringList shipped = shippedTables.localizations();
    EXPECT_TRUE(shipped.contains(u"sv"_s));
    EXPECT_TRUE(shipped.contains(u"en"_s));
    EXPECT_EQ(localizedString(u"Filen innehåller inga kontaktuppgifter."_s, u"en"_s, shippedTables),
              u"The file contains no contact details."_s);
    EXPECT_EQ(localizedString(u"Filen innehåller inga kontaktuppgifter."_s, u"sv-SE"_s, shippedTables),
              u"Filen innehåller inga kontaktuppgifter."_s);
}

TEST(InterfaceTranslatorTest, SwitchesTheInterfaceLanguage)
{
    test::InterfaceLanguage language(u"en"_s);
    EXPECT_EQ(ContactImportError(ContactImportError::Kind::emptyFile).description(),
              u"The file contains no contact details."_s);
    language.switchTo(u"sv"_s);
    EXPECT_EQ(ContactImportError(ContactImportError::Kind::emptyFile).description(),
              u"Filen innehåller inga kontaktuppgifter."_s);
}

// Tests switch the language for a while and then put back what was there, down to no table at
// all, where the interface shows its source texts as written.
TEST(InterfaceTranslatorTest, PutsBackWhatWasInstalledDownToNoTable)
{
    ASSERT_EQ(installedInterfaceLocalization(), QString());
    {
        const test::InterfaceLanguage english(u"en"_s);
        {
            const test::InterfaceLanguage swedish(u"sv"_s);
            EXPECT_EQ(installedInterfaceLocalization(), u"sv"_s);
        }
        EXPECT_EQ(installedInterfaceLocalization(), u"en"_s);
        EXPECT_EQ(ContactImportError(ContactImportError::Kind::emptyFile).description(),
                  u"The file contains no contact details."_s);
    }
    EXPECT_EQ(installedInterfaceLocalization(), QString());
    EXPECT_EQ(uiText("action.done"), u"action.done"_s);
}

// A key that is not Swedish itself ("action.done") has its Swedish text in the Swedish table, for
// the interface and for lookups in a language alike.
TEST(InterfaceTranslatorTest, KeysTakeTheirTextInEitherLanguage)
{
    test::InterfaceLanguage language(u"en"_s);
    EXPECT_EQ(uiText("action.done"), u"Done"_s);
    language.switchTo(u"sv"_s);
    EXPECT_EQ(uiText("action.done"), u"Klar"_s);
    EXPECT_EQ(localizedString(u"action.done"_s, u"sv-SE"_s, LocalizationBundle::main()), u"Klar"_s);
    EXPECT_EQ(localizedString(u"action.done"_s, u"en"_s, LocalizationBundle::main()), u"Done"_s);
}

// A text with a count takes the form of its count in both interface languages: English from its
// table, Swedish from its table of plural forms, without which a count of one would read "1
// markerade".
TEST(InterfaceTranslatorTest, TextsWithACountTakeTheFormOfTheirCount)
{
    struct Case
    {
        const char *language;
        const char *sourceText;
        qint64 count;
        QString expected;
    };
    const Case cases[] = {
        {"sv", "%n markerade", 0, u"0 markerade"_s},
        {"sv", "%n markerade", 1, u"1 markerad"_s},
        {"sv", "%n markerade", 2, u"2 markerade"_s},
        {"sv", "%n mottagare redo", 1, u"1 mottagare redo"_s},
        {"en", "%n mottagare redo", 1, u"1 recipient ready"_s},
        {"en", "%n mottagare redo", 12, u"12 recipients ready"_s},
        {"en", "%n markerade", 1, u"1 selected"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + c.sourceText + " " + std::to_string(c.count));
        const test::InterfaceLanguage language(QString::fromUtf8(c.language));
        EXPECT_EQ(uiPluralText(c.sourceText, c.count), c.expected);
    }
}
