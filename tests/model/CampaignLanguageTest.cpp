/*
 * Pins down how free-form language identifiers become short codes and how closings are keyed by
 * address and language. The default code, the list of choices and the stored JSON all rely on the
 * normalisation tested first. The closing tests then use such codes in an identity string, in the
 * choice of greeting text and in a strict JSON form. One test swaps the process-wide default
 * QLocale and puts it back, so checks that need the C locale must stay between those two calls.
 */
#include "model/CampaignLanguage.h"
#include "foundation/Json.h"
#include "foundation/Localization.h"
#include "model/SenderLocalizedClosing.h"

#include <QSet>

#include <gtest/gtest.h>

using namespace kestrelay;
using namespace Qt::StringLiterals;

// Input is trimmed, cut to its language part and lower-cased, so "  SV " gives sv and en_US gives
// en. Chinese is the exception: the script Hans or Hant survives while the region goes, so
// zh_Hant_HK gives zh-Hant, but zh-Latn gives plain zh. Input that names no language falls back to
// en.
TEST(CampaignLanguageTest, NormalisesEveryIdentifierForm)
{
    struct Case
    {
        const char *name;
        QString input;
        QString code;
    };
    const Case cases[] = {
        {"empty", QString(), u"en"_s},
        {"blank", u" \n\t"_s, u"en"_s},
        {"dashes only", u"---"_s, u"en"_s},
        {"region", u"sv-SE"_s, u"sv"_s},
        {"underscore region", u"en_US"_s, u"en"_s},
        {"upper case with blanks", u"  SV "_s, u"sv"_s},
        {"script of another language", u"sr-Latn"_s, u"sr"_s},
        {"bare Chinese in capitals", u" ZH "_s, u"zh"_s},
        {"simplified Chinese", u"zh-Hans"_s, u"zh-Hans"_s},
        {"traditional Chinese with region", u"zh-Hant-TW"_s, u"zh-Hant"_s},
        {"traditional Chinese with underscores", u"zh_Hant_HK"_s, u"zh-Hant"_s},
        {"Chinese in another script", u"zh-Latn"_s, u"zh"_s},
        {"already normalised", u"zh-Hant"_s, u"zh-Hant"_s},
        // The POSIX locales of servers and containers name no language.
        {"C locale", u"C"_s, u"en"_s},
        {"C locale with a code set", u"C.UTF-8"_s, u"en"_s},
        {"POSIX locale in lower case", u" posix "_s, u"en"_s},
        {"a code stored under the C locale", u"c"_s, u"en"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CampaignLanguage::normalizedCode(c.input), c.code);
    }
}

TEST(CampaignLanguageTest, DefaultCodeTakesTheFirstPreferredLanguage)
{
    EXPECT_EQ(CampaignLanguage::defaultCode({u"sv-SE"_s, u"en"_s}), u"sv"_s);
    // A bare zh is settled as simplified here, whereas normalizedCode leaves it as zh.
    EXPECT_EQ(CampaignLanguage::defaultCode({u"zh"_s}), u"zh-Hans"_s);
    EXPECT_EQ(CampaignLanguage::defaultCode({}), CampaignLanguage::normalizedCode(QLocale().name()));
    // What QLocale reports under LANG=C.UTF-8.
    EXPECT_EQ(CampaignLanguage::defaultCode({u"C"_s}), u"en"_s);
    // A default-constructed QLocale copies the current default, so it has to be taken before the
    // switch to the C locale, or there would be nothing to restore.
    const QLocale previous;
    QLocale::setDefault(QLocale::c());
    EXPECT_EQ(CampaignLanguage::defaultCode(CampaignLanguage::preferredLanguages()), u"en"_s);
    EXPECT_EQ(CampaignLanguage::defaultCode({}), u"en"_s);
    QLocale::setDefault(previous);
}

TEST(CampaignLanguageTest, NamesLanguagesInAGivenLocale)
{
    const QLocale swedish(QLocale::Swedish, QLocale::Sweden);
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    EXPECT_EQ(CampaignLanguage::localizedName(u"de"_s, swedish), u"tyska"_s);
    EXPECT_EQ(CampaignLanguage::localizedName(u"de"_s, english), u"German"_s);
    EXPECT_NE(CampaignLanguage::localizedName(u"zh-Hant"_s, english),
              CampaignLanguage::localizedName(u"zh-Hans"_s, english));
    EXPECT_EQ(CampaignLanguage::localizedName(u"qq"_s, english), u"QQ"_s);
}

TEST(CampaignLanguageTest, ChoicesStartWithTheCurrentLanguageAndEnglish)
{
    const auto codes = [](const QList<CampaignLanguage> &languages) {
        QStringList list;
        for (const CampaignLanguage &language : languages)
            list.append(language.code);
        return list;
    };
    EXPECT_EQ(codes(CampaignLanguage::choices(u"en-GB"_s, {})), QStringList{u"en"_s});
    const QStringList choices =
        codes(CampaignLanguage::choices(u"sv_SE"_s, {u"de"_s, u" "_s, u"EN"_s, u"sv"_s, u"de-AT"_s, u"fr"_s}));
    // sv_SE is the current language and English follows it. Of the six extras, EN and sv are
    // already listed, the blank adds nothing and de-AT folds into de, which leaves de and fr: four
    // in all. The size is asserted first because the iterator arithmetic below relies on it.
    ASSERT_EQ(choices.size(), 4);
    EXPECT_EQ(choices.mid(0, 2), (QStringList{u"sv"_s, u"en"_s}));
    EXPECT_EQ(QSet<QString>(choices.cbegin() + 2, choices.cend()), (QSet<QString>{u"de"_s, u"fr"_s}));
}

TEST(CampaignLanguageTest, AllCodesOfferChineseInItsTwoScriptsOnly)
{
    const QList<CampaignLanguage> all = CampaignLanguage::allCodes();
    QSet<QString> codes;
    for (const CampaignLanguage &language : all)
        codes.insert(language.code);
    EXPECT_EQ(codes.size(), all.size());
    EXPECT_FALSE(codes.contains(u"zh"_s));
    EXPECT_TRUE(codes.contains(u"zh-Hans"_s) && codes.contains(u"zh-Hant"_s) && codes.contains(u"sv"_s));
}

TEST(CampaignLanguageTest, LanguageListJsonIsStrictAndCanonical)
{
    struct Case
    {
        const char *name;
        QString json;
        QStringList codes;
    };
    // One bad element spoils the whole list: sv followed by 3 yields nothing, not sv. Valid lists
    // come back normalised, without duplicates and sorted, so sv_SE, de, sv becomes de, sv.
    const Case cases[] = {
        {"object", u"{\"a\": \"sv\"}"_s, {}},
        {"number", u"3"_s, {}},
        {"invalid", u"[\"sv\""_s, {}},
        {"number in the array", u"[\"sv\", 3]"_s, {}},
        {"same language twice", u"[\"sv_SE\", \"de\", \"sv\"]"_s, {u"de"_s, u"sv"_s}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CampaignLanguage::decodeCodes(c.json), c.codes);
    }
    EXPECT_EQ(CampaignLanguage::encodeCodesJSON({}), u"[]"_s);
    const QString encoded = CampaignLanguage::encodeCodesJSON({u"zh_Hant_TW"_s, u"sv"_s, u"SV-se"_s, u"de"_s});
    EXPECT_EQ(encoded, u"[\"de\",\"sv\",\"zh-Hant\"]"_s);
    EXPECT_EQ(CampaignLanguage::encodeCodesJSON(CampaignLanguage::decodeCodes(encoded)), encoded);
}

TEST(SenderLocalizedClosingTest, IdentityNormalisesButEqualityDoesNot)
{
    const SenderLocalizedClosing a{u"Anna@Firma.se "_s, u"sv-SE"_s, "{\\rtf1 A}"};
    const SenderLocalizedClosing b{u"anna@firma.se"_s, u"sv"_s, "{\\rtf1 A}"};
    EXPECT_EQ(a.id(), u"anna@firma.se|sv"_s);
    EXPECT_EQ(a.id(), b.id());
    EXPECT_NE(a, b);
}

TEST(SenderLocalizedClosingTest, DefaultTextGreetsOnlyInLanguagesWithTexts)
{
    // The Swedish text is itself the key, so the Swedish table can stay empty. English maps that
    // key to its own wording, with %1 standing for the name.
    const MapLocalizationBundle bundle(
        {u"sv"_s, u"en"_s}, {{u"sv"_s, {}}, {u"en"_s, {{u"Vänliga hälsningar,\n%1"_s, u"Kind regards,\n%1"_s}}}});
    struct Case
    {
        const char *name;
        QString senderName;
        QString language;
        QString text;
    };
    // fi is not in the bundle, so the greeting gives way to the name above the address. A blank
    // name is replaced by the address, which is why the last case shows the address twice.
    const Case cases[] = {
        {"Swedish", u" Anna Berg "_s, u"sv"_s, u"Vänliga hälsningar,\nAnna Berg"_s},
        {"English with a region", u"Anna Berg"_s, u"en-GB"_s, u"Kind regards,\nAnna Berg"_s},
        {"blank name uses the address", u"  "_s, u"en"_s, u"Kind regards,\nanna@firma.se"_s},
        {"language without texts", u"Anna Berg"_s, u"fi"_s, u"Anna Berg\nanna@firma.se"_s},
        {"language without texts and no name", QString(), u"fi"_s, u"anna@firma.se\nanna@firma.se"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SenderLocalizedClosing::defaultText(c.senderName, u"anna@firma.se"_s, c.language, bundle), c.text);
    }
}

TEST(SenderLocalizedClosingTest, StoredFormIsStrict)
{
    const SenderLocalizedClosing closing{u"anna@firma.se"_s, u"sv"_s, "{\\rtf1 A}"};
    EXPECT_EQ(SenderLocalizedClosing::fromJson(closing.toJson()), closing);
    QJsonObject missing = closing.toJson();
    missing.remove(u"bodyRTF"_s);
    EXPECT_THROW(SenderLocalizedClosing::fromJson(missing), json::DecodeError);
    QJsonObject malformed = closing.toJson();
    // Ten characters are not a multiple of four, so this Base64 lacks its padding and must be
    // refused rather than read leniently.
    malformed.insert(u"bodyRTF"_s, u"e1xydGYxfQ"_s);
    EXPECT_THROW(SenderLocalizedClosing::fromJson(malformed), json::DecodeError);
}
