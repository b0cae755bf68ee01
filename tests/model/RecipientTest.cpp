/*
 * Checks how a recipient reads and writes its free-form fields, and how its preferred sender
 * address is normalised. The custom value lives under several possible keys, so reading follows a
 * fixed order of keys while writing updates more than one. Access by column title goes through the
 * same kind of folding and synonyms as the field names, and falls back to the custom value for the
 * own-field column.
 */
#include "model/Recipient.h"

#include <gtest/gtest.h>

using namespace kestrelay;
using namespace Qt::StringLiterals;

TEST(RecipientTest, CustomValueTakesTheFirstPresentKeyEvenWhenEmpty)
{
    struct Case
    {
        const char *name;
        ContactFields fields;
        QString expected;
    };
    // The keys are tried in the order Custom, Eget fält, Kundnummer, Customer ID, and the first
    // one present decides, even when its value is empty. An empty Kundnummer therefore gives an
    // empty result although Customer ID holds C-9.
    const Case cases[] = {
        {"no fields", {}, QString()},
        {"empty customer number hides the customer ID",
         {{u"Kundnummer"_s, QString()}, {u"Customer ID"_s, u"C-9"_s}},
         QString()},
        {"Custom first", {{u"Custom"_s, u"1"_s}, {u"Eget fält"_s, u"2"_s}, {u"Kundnummer"_s, u"3"_s}}, u"1"_s},
        {"Eget fält before Kundnummer", {{u"Eget fält"_s, u"2"_s}, {u"Kundnummer"_s, u"3"_s}}, u"2"_s},
        {"keys are case-sensitive", {{u"custom"_s, u"1"_s}, {u"Customer ID"_s, u"4"_s}}, u"4"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Recipient r;
        r.fields = c.fields;
        EXPECT_EQ(r.customValue(), c.expected);
    }
}

TEST(RecipientTest, SetCustomValueWritesExistingCustomerKeysOnly)
{
    Recipient r;
    r.fields = {{u"Customer ID"_s, u"old"_s}, {u"Ort"_s, u"Lund"_s}};
    r.setCustomValue(u"C-1"_s);
    // Custom and Eget fält are added though neither was there before. Customer ID is updated
    // because it exists, and Kundnummer stays absent because it did not.
    const ContactFields expected{
        {u"Customer ID"_s, u"C-1"_s}, {u"Custom"_s, u"C-1"_s}, {u"Eget fält"_s, u"C-1"_s}, {u"Ort"_s, u"Lund"_s}};
    EXPECT_EQ(r.fields, expected);
}

TEST(RecipientTest, ColumnAccessorsMatchFieldsAcrossSpellingsAndTitles)
{
    struct Case
    {
        const char *name;
        ContactFields fields;
        QString column;
        QString value;
    };
    const Case cases[] = {
        {"exact key", {{u"Ort"_s, u"Lund"_s}}, u"Ort"_s, u"Lund"_s},
        {"other capitals and blanks", {{u"Ort"_s, u"Lund"_s}}, u"  ORT "_s, u"Lund"_s},
        {"decomposed column title", {{u"F\u00F6retag"_s, u"Acme"_s}}, u"Fo\u0308retag"_s, u"Acme"_s},
        {"English title of a standard field", {{u"Företag"_s, u"Acme"_s}}, u"Company"_s, u"Acme"_s},
        {"Spanish title of a standard field", {{u"Kundnummer"_s, u"17"_s}}, u"número de cliente"_s, u"17"_s},
        {"stored under a title, asked by source name", {{u"First name"_s, u"Åsa"_s}}, u"Förnamn"_s, u"Åsa"_s},
        {"own-field column falls back to the custom value", {{u"Customer ID"_s, u"C-9"_s}}, u"EGET FALT"_s, u"C-9"_s},
        {"nothing matches", {{u"Ort"_s, u"Lund"_s}}, u"Postnummer"_s, QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Recipient r;
        r.fields = c.fields;
        EXPECT_EQ(r.fieldValue(c.column), c.value);
    }
}

TEST(RecipientTest, SetFieldValueChangesTheMatchingKeyOrAddsOne)
{
    struct Case
    {
        const char *name;
        ContactFields fields;
        QString column;
        ContactFields expected;
    };
    // A matching key keeps its stored spelling: writing to FORETAG changes Företag and adds
    // nothing. Without a match, a title of a standard field is stored under the source name, and
    // other columns exactly as typed.
    const Case cases[] = {
        {"existing key in other capitals and without diacritics",
         {{u"Företag"_s, u"old"_s}},
         u"FORETAG"_s,
         {{u"Företag"_s, u"new"_s}}},
        {"unknown column keeps its blanks", {}, u" Ort "_s, {{u" Ort "_s, u"new"_s}}},
        {"title of a standard field is stored under the source name", {}, u"Last name"_s, {{u"Efternamn"_s, u"new"_s}}},
        {"own-field column also writes the custom keys",
         {{u"Kundnummer"_s, u"1"_s}},
         u"eget fält"_s,
         {{u"Custom"_s, u"new"_s},
          {u"Eget fält"_s, u"new"_s},
          {u"Kundnummer"_s, u"new"_s},
          {u"eget fält"_s, u"new"_s}}},
    };
    // In the own-field case "eget fält" matches no stored key, so it is added as typed next to the
    // custom keys. The map then holds both "eget fält" and "Eget fält", since stored keys differ
    // by case.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Recipient r;
        r.fields = c.fields;
        r.setFieldValue(u"new"_s, c.column);
        EXPECT_EQ(r.fields, c.expected);
    }
}

TEST(RecipientTest, PreferredSenderIsNormalisedOrAbsent)
{
    struct Case
    {
        const char *name;
        std::optional<QString> stored;
        std::optional<QString> normalized;
    };
    // A stored text of blanks gives the same result as no stored address, so a caller has one
    // absent case to handle and gets no empty address.
    const Case cases[] = {
        {"absent", std::nullopt, std::nullopt},
        {"blanks and capitals", u"  Jag@Firma.SE\t"_s, u"jag@firma.se"_s},
        {"three spaces", u"   "_s, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Recipient r;
        r.preferredSenderAddress = c.stored;
        EXPECT_EQ(r.normalizedPreferredSenderAddress(), c.normalized);
    }
}
