/*
 * Checks how a recipient becomes the values that stand in for mail-merge tokens. Test recipients
 * go through tokenValues, and the results are read back through foldedTokenKey, so a token is
 * found whatever its capitals or accents. The cases settle which source wins when a token could
 * mean several things: a standard value, one of the recipient's own fields, or a part split from
 * the name. The last tests cover the lists of translated token names, first from a small bundle
 * made for the test and then from the shipped translations.
 */
#include "text/TokenValues.h"

#include "foundation/Localization.h"
#include "model/Recipient.h"
#include "text/MailMergeTokens.h"

#include <gtest/gtest.h>

using namespace kestrelay;
using namespace Qt::StringLiterals;

namespace {

// The e-mail address and company carry spaces at both ends, so a test can tell a value inserted as
// stored from one that was trimmed.
Recipient recipientWith(const QString &name, ContactFields fields = {})
{
    Recipient recipient;
    recipient.name = name;
    recipient.email = u" Anna@Example.se "_s;
    recipient.company = u" Ek & Berg AB "_s;
    recipient.fields = std::move(fields);
    return recipient;
}

QString valueOf(const TokenValues &values, const QString &tokenKey)
{
    return values.value(foldedTokenKey(tokenKey), u"<none>"_s);
}

struct Expectation
{
    QStringList keys;
    QString value;
};

void expectValues(const TokenValues &values, const QList<Expectation> &expectations)
{
    for (const Expectation &e : expectations) {
        for (const QString &key : e.keys) {
            // Several keys share one expected value, so the trace tells which of them failed.
            SCOPED_TRACE(key.toStdString());
            EXPECT_EQ(valueOf(values, key), e.value);
        }
    }
}

} // namespace

TEST(TokenValuesTest, GivesTheStandardValuesUnderTheirSwedishEnglishAndSpanishNames)
{
    // The name has a space at each end and two after Anna. The full name must keep them all, while
    // the split drops them, takes Anna as first name and leaves both remaining words as last name.
    // No title is stored, so its tokens must give an empty text and not be absent.
    const Recipient recipient = recipientWith(u" Anna  Maria Berg "_s, {{u"Kundnummer"_s, u" 42 "_s}});
    expectValues(
        tokenValues(recipient),
        {
            // Full name, e-mail, company and customer number are inserted as stored.
            {{u"Name"_s, u"Namn"_s, u"Nombre completo"_s}, u" Anna  Maria Berg "_s},
            {{u"First name"_s, u"FirstName"_s, u"Förnamn"_s, u"Nombre"_s, u"Nombres"_s}, u"Anna"_s},
            {{u"Last name"_s, u"LastName"_s, u"Surname"_s, u"Apellido"_s, u"Efternamn"_s, u"Apellidos"_s},
             u"Maria Berg"_s},
            {{u"Title"_s, u"Titel"_s, u"Job title"_s, u"Position"_s, u"Cargo"_s, u"Puesto"_s}, u""_s},
            {{u"E-post"_s, u"E-mail"_s, u"Correo"_s, u"Correo electrónico"_s, u"Email"_s}, u" Anna@Example.se "_s},
            {{u"Company"_s, u"Företag"_s, u"Empresa"_s, u"Organización"_s}, u" Ek & Berg AB "_s},
            {{u"Customer number"_s, u"Customer ID"_s, u"Número de cliente"_s, u"Id. de cliente"_s, u"Kundnummer"_s},
             u" 42 "_s},
        });
}

TEST(TokenValuesTest, PrefersNonBlankNameFieldsTrimmedOverTheSplitName)
{
    struct Case
    {
        const char *name;
        ContactFields fields;
        QString first;
        QString last;
        QString title;
    };
    const Case cases[] = {
        {"fields with spaces around give trimmed values",
         {{u"Förnamn"_s, u"  Bo "_s}, {u"Efternamn"_s, u" Ek "_s}, {u"Titel"_s, u" VD "_s}},
         u"Bo"_s,
         u"Ek"_s,
         u"VD"_s},
        {"a blank field falls through to the next column name",
         {{u"Förnamn"_s, u"  "_s}, {u"First name"_s, u"Carl"_s}, {u"Title"_s, u"CEO"_s}},
         u"Carl"_s,
         u"Svensson"_s,
         u"CEO"_s},
        {"blank fields everywhere fall back to the split",
         {{u"Förnamn"_s, u" "_s}, {u"Apellidos"_s, u""_s}},
         u"Anna"_s,
         u"Svensson"_s,
         u""_s},
        {"Spanish column names count",
         {{u"Nombres"_s, u"Ana"_s}, {u"Apellidos"_s, u"García López"_s}, {u"Puesto"_s, u"Directora"_s}},
         u"Ana"_s,
         u"García López"_s,
         u"Directora"_s},
        {"a field in other capitals and without accents counts",
         {{u"FORNAMN"_s, u"Dan"_s}},
         u"Dan"_s,
         u"Svensson"_s,
         u""_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The name splits into Anna and Svensson, so either of these in a result shows that the
        // split supplied it. The two parts are settled separately: FORNAMN with Dan replaces the
        // first name, and the last name is still Svensson.
        const TokenValues values = tokenValues(recipientWith(u"Anna Svensson"_s, c.fields));
        // First and last name are read under two names, because a value found in one column must
        // reach the synonyms too: Nombres with Ana has to answer for both Förnamn and Nombre.
        EXPECT_EQ(valueOf(values, u"Förnamn"_s), c.first);
        EXPECT_EQ(valueOf(values, u"Nombre"_s), c.first);
        EXPECT_EQ(valueOf(values, u"Efternamn"_s), c.last);
        EXPECT_EQ(valueOf(values, u"Surname"_s), c.last);
        EXPECT_EQ(valueOf(values, u"Titel"_s), c.title);
    }
}

TEST(TokenValuesTest, NamesInEastAsianScriptsLeaveFirstAndLastNameEmpty)
{
    // The name holds a space, so a plain split would give 山田 and 太郎; both parts must stay empty
    // instead.
    const TokenValues values = tokenValues(recipientWith(u"山田 太郎"_s));
    EXPECT_EQ(valueOf(values, u"Förnamn"_s), u""_s);
    EXPECT_EQ(valueOf(values, u"Efternamn"_s), u""_s);
    EXPECT_EQ(valueOf(values, u"Namn"_s), u"山田 太郎"_s);
    // A Förnamn field still counts for such a name: what is held back is the split.
    EXPECT_EQ(valueOf(tokenValues(recipientWith(u"山田 太郎"_s, {{u"Förnamn"_s, u"太郎"_s}})), u"Förnamn"_s),
              u"太郎"_s);
}

TEST(TokenValuesTest, SynonymsWinOverCustomFieldsWhichWinOverTranslatedTokenNames)
{
    // Name is a synonym of a standard value, so the field of that name is ignored. Email gives way
    // to the recipient's own field, while E-post goes on giving the address. For Region and
    // région, the capital R (U+0052) sorts before the small r (U+0072), which makes Norr the value
    // for both.
    const Recipient recipient = recipientWith(u"Anna Berg"_s,
                                              {
                                                  {u"Name"_s, u"not the full name"_s},
                                                  {u"Region"_s, u"Norr"_s},
                                                  {u"région"_s, u"Söder"_s},
                                                  {u"Email"_s, u"own e-mail field"_s},
                                              });
    expectValues(tokenValues(recipient),
                 {
                     {{u"Name"_s, u"NAMN"_s}, u"Anna Berg"_s},
                     // Two fields folding alike: the first in code-point order gives the value.
                     {{u"Region"_s, u"REGION"_s, u"Région"_s, u" region "_s}, u"Norr"_s},
                     {{u"Email"_s}, u"own e-mail field"_s},
                     {{u"E-post"_s}, u" Anna@Example.se "_s},
                 });
}

TEST(TokenValuesTest, ReadsTheCustomerNumberUnderAnyOfItsKeys)
{
    struct Case
    {
        const char *name;
        ContactFields fields;
        QString number;
    };
    const Case cases[] = {
        {"a title of its field", {{u"Customer number"_s, u"K-7"_s}}, u"K-7"_s},
        // The keys the custom value is kept under, each on its own.
        {"Customer ID alone", {{u"Customer ID"_s, u"C-9"_s}}, u"C-9"_s},
        {"Custom alone", {{u"Custom"_s, u"C-1"_s}}, u"C-1"_s},
        {"Eget fält alone", {{u"Eget fält"_s, u"E-2"_s}}, u"E-2"_s},
        // As the custom value itself: the first key present wins, even when empty.
        {"an empty Kundnummer before Customer ID", {{u"Kundnummer"_s, u""_s}, {u"Customer ID"_s, u"C-9"_s}}, u""_s},
        {"no key at all", {}, u""_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const TokenValues values = tokenValues(recipientWith(u"Anna"_s, c.fields));
        // Whichever key held the number, these names must agree on it. An empty Kundnummer ends
        // the search, so C-9 is not reached; name fields differ here, since a blank one falls
        // through to the next column.
        for (const QString &token : {u"Kundnummer"_s, u"Customer ID"_s, u"Id. de cliente"_s})
            EXPECT_EQ(valueOf(values, token), c.number) << token.toStdString();
    }
}

TEST(TokenValuesTest, FirstNonBlankFieldValueSkipsBlankColumns)
{
    // A space and a tab count as blank. The search goes on past the missing column to B, finds the
    // field b despite the capital, and returns x without its spaces.
    const Recipient recipient = recipientWith(u"Anna"_s, {{u"A"_s, u" \t"_s}, {u"b"_s, u" x "_s}});
    EXPECT_EQ(firstNonBlankFieldValue(recipient, {u"A"_s, u"missing"_s, u"B"_s}), u"x"_s);
    // Finding no usable value gives nullopt, not an empty string.
    EXPECT_EQ(firstNonBlankFieldValue(recipient, {u"A"_s, u"missing"_s}), std::nullopt);
    EXPECT_EQ(firstNonBlankFieldValue(recipient, {}), std::nullopt);
}

TEST(TokenValuesTest, TranslatedTokenNamesComeFromEveryLanguageWithoutBraces)
{
    const MapLocalizationBundle bundle(
        {u"Base"_s, u"en"_s, u"de"_s},
        {{u"en"_s, {{u"{{Förnamn}}"_s, u"{{ First name }}"_s}}},
         {u"de"_s, {{u"{{Name}}"_s, u"{{Voller Name}}"_s}, {u"{{Titel}}"_s, u"{{}}"_s}}}});
    const QList<QStringList> names = buildLocalizedStandardTokenNames(bundle);
    // The lists are indexed up to 6 below, so a wrong count has to stop the test here.
    ASSERT_EQ(names.size(), 7);
    // Languages de, en, es, sv; Spanish and Swedish are not in this bundle and fall back to English.
    EXPECT_EQ(names.at(0), (QStringList{u"Voller Name"_s, u"Name"_s, u"Name"_s, u"Name"_s}));
    // German has a table but no entry for this token, so it falls back to the key and not to
    // English. Spanish and Swedish have no table and take the English text, without its braces and
    // inner spaces.
    EXPECT_EQ(names.at(1), (QStringList{u"Förnamn"_s, u"First name"_s, u"First name"_s, u"First name"_s}));
    // A translation with nothing between its braces stays in the list as an empty text; it does
    // not bring back the key.
    EXPECT_EQ(names.at(3), (QStringList{u""_s, u"Titel"_s, u"Titel"_s, u"Titel"_s}));
    EXPECT_EQ(names.at(6), (QStringList{u"Kundnummer"_s, u"Kundnummer"_s, u"Kundnummer"_s, u"Kundnummer"_s}));
}

TEST(TokenValuesTest, ShippedTranslationsNameTheStandardTokensInEnglishAndSpanish)
{
    const QList<QStringList> &names = localizedStandardTokenNames();
    ASSERT_EQ(names.size(), 7);
    EXPECT_TRUE(names.at(1).contains(u"First name"_s));
    EXPECT_TRUE(names.at(1).contains(u"Nombre"_s));
    EXPECT_TRUE(names.at(6).contains(u"Customer number"_s));
    EXPECT_TRUE(names.at(6).contains(u"Kundnummer"_s));
}
