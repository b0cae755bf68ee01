#include "app/AppLanguage.h"
#include "foundation/Localization.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

using namespace kestrelay;
using namespace Qt::StringLiterals;

namespace {

// What we ship: the interface in Swedish and English, message texts also in Spanish.
MapLocalizationBundle shippedBundle()
{
    return MapLocalizationBundle({u"sv"_s, u"en"_s, u"es"_s}, {{u"en"_s, {}}, {u"es"_s, {}}});
}

} // namespace

TEST(CurrentAppLanguageCodeTest, TakesTheFirstLanguageWithAnInterface)
{
    const MapLocalizationBundle bundle = shippedBundle();
    struct Case
    {
        const char *name;
        QStringList uiLanguages;
        QString expected;
    };
    const Case cases[] = {
        {"no languages", {}, u"en"_s},
        {"German first, Swedish second", {u"de"_s, u"sv"_s}, u"sv"_s},
        {"regional Swedish", {u"sv-SE"_s, u"sv"_s}, u"sv"_s},
        {"English before Swedish", {u"en-GB"_s, u"sv"_s}, u"en"_s},
        {"Swedish before English", {u"de-AT"_s, u"sv_FI"_s, u"en"_s}, u"sv"_s},
        {"nothing shipped", {u"pt-BR"_s}, u"en"_s},
        // Spanish tables hold message texts only: a Spanish desktop gets the next language.
        {"Spanish has no interface", {u"es-ES"_s, u"sv"_s}, u"sv"_s},
        {"Spanish alone", {u"es"_s}, u"en"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(currentAppLanguageCode(c.uiLanguages, bundle), c.expected);
    }
}

TEST(CurrentAppLanguageCodeTest, ShippedTablesGiveSwedishOrEnglish)
{
    EXPECT_EQ(currentAppLanguageCode({u"de-DE"_s, u"sv-SE"_s}, LocalizationBundle::main()), u"sv"_s);
    EXPECT_EQ(currentAppLanguageCode({u"es-ES"_s}, LocalizationBundle::main()), u"en"_s);
}

// Qt's own dialogs and text-field menus speak the interface's language: its table is what ./dev
// installs with the system's Qt translations, and our supplement gives the texts that table lacks
// (the system's Swedish one knows no file dialog label, standard button or rich text field menu
// of Qt 6).
TEST(InstallQtTranslatorTest, QtsOwnTextsFollowTheInterfaceLanguage)
{
    struct Text
    {
        const char *context;
        const char *source;
        QString swedish;
    };
    const Text texts[] = {
        {"QLineEdit", "&Paste", u"Klistra &in"_s}, {"QWidgetTextControl", "&Paste", u"Klistra &in"_s},
        {"QPlatformTheme", "Cancel", u"Avbryt"_s}, {"QPlatformTheme", "&Yes", u"&Ja"_s},
        {"QFileDialog", "Look in:", u"Leta i:"_s}, {"QFileDialog", "File &name:", u"Fil&namn:"_s},
    };
    for (const QString &language : {u"sv"_s, u"en"_s}) {
        ASSERT_TRUE(installQtTranslator(language));
        for (const Text &text : texts) {
            SCOPED_TRACE(language.toStdString() + " " + text.context + " " + text.source);
            const QString expected = language == u"sv"_s ? text.swedish : QString::fromUtf8(text.source);
            EXPECT_EQ(QCoreApplication::translate(text.context, text.source), expected);
        }
    }
}
