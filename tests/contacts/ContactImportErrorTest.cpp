/*
 * Pins the exact Swedish texts for failed imports and for the announcement after a successful one.
 * The texts are compared whole, so any change of wording, separator or order has to be made here
 * too.
 */
#include "contacts/ContactImportError.h"
#include "contacts/ContactLibraryImportOutcome.h"

#include <gtest/gtest.h>

using namespace kestrelay;
using namespace Qt::StringLiterals;

TEST(ContactImportErrorTest, MissingEmailColumnListsTheHeaders)
{
    // The headers are joined with a comma and a space into a fixed sentence. An empty list leaves
    // nothing between the colon and the full stop.
    EXPECT_EQ(ContactImportError::missingEmailColumn({u"Namn"_s, u"Telefon"_s}).description(),
              u"Ingen mejlkolumn hittades. Kolumner i filen: Namn, Telefon."_s);
    EXPECT_EQ(ContactImportError::missingEmailColumn({}).description(),
              u"Ingen mejlkolumn hittades. Kolumner i filen: ."_s);
    // A header that looks like a placeholder stays as it is.
    EXPECT_EQ(ContactImportError::missingEmailColumn({u"%1"_s, u"%2"_s}).description(),
              u"Ingen mejlkolumn hittades. Kolumner i filen: %1, %2."_s);
}

TEST(ContactImportErrorTest, FixedDescriptions)
{
    using Kind = ContactImportError::Kind;
    // These kinds carry no data and are made straight from the kind, unlike the missing column,
    // which needs the headers.
    EXPECT_EQ(ContactImportError(Kind::unsupportedLegacyExcel).description(),
              u"Det äldre Excel-formatet stöds inte. Spara filen som .xlsx och försök igen."_s);
    EXPECT_EQ(ContactImportError(Kind::emptyFile).description(), u"Filen innehåller inga kontaktuppgifter."_s);
    EXPECT_EQ(ContactImportError(Kind::excelFileTooLarge).description(),
              u"Excel-filen är för stor för en säker import. Dela upp kontaktlistan i mindre filer och försök igen."_s);
}

TEST(ContactLibraryImportOutcomeTest, AnnouncementText)
{
    struct Case
    {
        const char *name;
        ContactLibraryImportOutcome outcome;
        QString expected;
    };
    // New contacts are announced even at 0, the other parts only above 0. New, existing and
    // duplicate contacts have a singular form; the added and invalid ones use one form for any
    // count, hence "1 ogiltiga".
    const Case cases[] = {
        {"all zero", {}, u"0 nya kontakter"_s},
        {"one new", {1, 0, 0, 0, 0}, u"1 ny kontakt"_s},
        {"mixed",
         {2, 1, 3, 0, 1},
         u"2 nya kontakter, 1 befintlig kontakt, 3 tillagda i listan, 1 dubblett hoppades över"_s},
        {"one added and one invalid use the count form",
         {0, 0, 1, 1, 0},
         u"0 nya kontakter, 1 tillagda i listan, 1 ogiltiga hoppades över"_s},
        {"plurals", {5, 2, 0, 0, 4}, u"5 nya kontakter, 2 befintliga kontakter, 4 dubbletter hoppades över"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.outcome.announcementText(), c.expected);
    }
}
