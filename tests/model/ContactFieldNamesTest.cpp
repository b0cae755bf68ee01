/*
 * Checks how contact field names are matched across capitals, diacritics, Unicode composition and
 * translated titles. The matching test builds small field maps and asks which stored key answers
 * to a name, with and without synonyms. The folding and index tests cover the shared key that
 * makes such matches possible, and the last test goes the other way, from a field to the title
 * shown for it.
 */
#include "model/ContactFieldNames.h"
#include "foundation/Localization.h"

#include <gtest/gtest.h>

using namespace kestrelay;
using namespace Qt::StringLiterals;

TEST(ContactFieldNamesTest, MatchingFieldNameFindsTheKeyThatStandsForAName)
{
    struct Case
    {
        const char *name;
        QString lookedUp;
        ContactFields fields;
        bool synonyms;
        std::optional<QString> expected;
    };
    // An exact key is taken first; otherwise the smallest key that folds alike wins, so the result
    // is the same whatever order the keys were listed in. For "ort", the keys Ort and ORT give
    // ORT, because R sorts before r. With synonyms on, Nombre and First name both stand for
    // Förnamn, and First name wins because F sorts before N.
    const Case cases[] = {
        {"exact key wins over a folded one", u"ort"_s, {{u"ort"_s, {}}, {u"ORT"_s, {}}}, false, u"ort"_s},
        {"smallest of the keys that fold alike", u"ort"_s, {{u"Ort"_s, {}}, {u"ORT"_s, {}}}, false, u"ORT"_s},
        {"diacritics ignored without synonyms", u"Förnamn"_s, {{u"fornamn"_s, {}}}, false, u"fornamn"_s},
        {"decomposed name finds the composed key",
         u"Fo\u0308rnamn"_s,
         {{u"F\u00F6rnamn"_s, {}}},
         false,
         u"F\u00F6rnamn"_s},
        {"composed name finds the decomposed key",
         u"F\u00F6rnamn"_s,
         {{u"Fo\u0308rnamn"_s, {}}},
         false,
         u"Fo\u0308rnamn"_s},
        {"a title needs synonyms", u"First name"_s, {{u"Förnamn"_s, {}}}, false, std::nullopt},
        {"a title with synonyms", u"First name"_s, {{u"Förnamn"_s, {}}}, true, u"Förnamn"_s},
        {"Spanish title with synonyms", u"Apellido"_s, {{u"Efternamn"_s, {}}}, true, u"Efternamn"_s},
        {"source name finds the smaller of two titles",
         u"Förnamn"_s,
         {{u"Nombre"_s, {}}, {u"First name"_s, {}}},
         true,
         u"First name"_s},
        {"no match", u"Ort"_s, {{u"Stad"_s, {}}}, true, std::nullopt},
        {"empty map", u"Förnamn"_s, {}, true, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(matchingFieldName(c.lookedUp, c.fields, c.synonyms), c.expected);
    }
}

TEST(ContactFieldNamesTest, FoldedFieldKeyJoinsEveryTitleOfAStandardField)
{
    // A title in another language folds to its standard field's own folded name, not to its own
    // letters: EMPRESA gives foretag, not empresa.
    EXPECT_EQ(foldedFieldKey(u"Company"), u"foretag"_s);
    EXPECT_EQ(foldedFieldKey(u"  EMPRESA "), u"foretag"_s);
    EXPECT_EQ(foldedFieldKey(u"Fo\u0308retag"), u"foretag"_s);
    EXPECT_EQ(foldedFieldKey(u" Ort\t"), u"ort"_s);
    EXPECT_EQ(standardFieldName(u"customer NUMBER"), u"Kundnummer"_s);
    EXPECT_FALSE(standardFieldName(u"Ort").has_value());
}

TEST(ContactFieldNamesTest, IndexHoldsEveryLanguageAndSkipsBase)
{
    const MapLocalizationBundle bundle({u"Base"_s, u"de"_s, u"en"_s},
                                       {{u"Base"_s, {{u"Titel"_s, u"Basis"_s}}},
                                        {u"de"_s, {{u"Förnamn"_s, u"Vorname"_s}}},
                                        {u"en"_s, {{u"Förnamn"_s, u"First name"_s}}}});
    const QHash<QString, QString> index = buildStandardFieldNameIndex(bundle);
    EXPECT_EQ(index.value(u"vorname"_s), u"Förnamn"_s);
    EXPECT_EQ(index.value(u"first name"_s), u"Förnamn"_s);
    // The bundle has no entry for Kundnummer, so a standard field must be indexed under its own
    // folded name even without a translation.
    EXPECT_EQ(index.value(u"kundnummer"_s), u"Kundnummer"_s);
    EXPECT_FALSE(index.contains(u"basis"_s));
}

TEST(ContactFieldNamesTest, TitlesOfStandardFieldsOnly)
{
    EXPECT_EQ(localizedStandardFieldTitle(u"Företag"_s, u"en_GB"_s, LocalizationBundle::main()), u"Company"_s);
    EXPECT_EQ(localizedStandardFieldTitle(u"Företag"_s, u"sv"_s, LocalizationBundle::main()), u"Företag"_s);
    // Ort is not a standard field, so the text comes back exactly as given, outer blanks included.
    EXPECT_EQ(localizedStandardFieldTitle(u" Ort "_s, u"en"_s, LocalizationBundle::main()), u" Ort "_s);
    EXPECT_EQ(localizedFieldDisplayName(u" Ort "_s), u" Ort "_s);
    EXPECT_EQ(localizedFieldDisplayName(u"company"_s), u"Företag"_s);
}
