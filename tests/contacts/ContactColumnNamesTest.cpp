/*
 * Tests, on plain lists of names and contacts, the functions that decide which contact columns are
 * offered, which names are mere placeholders for untitled columns, and which candidates are
 * displayed. Names are matched as fields rather than letter by letter, so spellings that differ
 * only in case give one column.
 */
#include "contacts/ContactColumnNames.h"

#include "contacts/SavedContact.h"

#include <gtest/gtest.h>

using namespace kestrelay;
using namespace Qt::StringLiterals;

namespace {

SavedContact withFields(ContactFields fields)
{
    SavedContact contact;
    contact.fields = std::move(fields);
    return contact;
}

} // namespace

TEST(ContactColumnNamesTest, OptionalColumnsStartWithTheFixedThreeAndSkipRepeats)
{
    struct Case
    {
        const char *name;
        QStringList custom;
        QStringList columns;
    };
    // Custom names follow the fixed three in their own order. In the second case only "Ort" is
    // added: the first two names repeat fixed ones, and of "Ort" and "ort" the first spelling
    // wins.
    const Case cases[] = {
        {"no custom names", {}, {u"Företag"_s, u"Kundnummer"_s, u"Avsändare"_s}},
        {"customer number, a folded repeat of a fixed name, and of each other",
         {u"Kundnummer"_s, u"företag"_s, u"Ort"_s, u"ort"_s},
         {u"Företag"_s, u"Kundnummer"_s, u"Avsändare"_s, u"Ort"_s}},
        {"a title of the customer number is left out",
         {u"Customer number"_s, u"Medlem"_s},
         {u"Företag"_s, u"Kundnummer"_s, u"Avsändare"_s, u"Medlem"_s}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(optionalContactFieldNames(c.custom), c.columns);
    }
    EXPECT_EQ(customFieldNamesExcludingCustomerNumber({u"Ort"_s, u"KUNDNUMMER"_s, u"Titel"_s}),
              (QStringList{u"Ort"_s, u"Titel"_s}));
}

TEST(ContactColumnNamesTest, RecognisesUntitledColumnLabels)
{
    struct Case
    {
        QString name;
        bool generic;
    };
    // A label needs a known column word and a whole number, which may have a sign, with at most
    // one space between them. The number must fit a signed 64-bit integer: 9223372036854775807 is
    // the largest that does, and one more is refused.
    const Case cases[] = {
        {u"Kolumn 3"_s, true},
        {u"COLUMN -2"_s, true},
        {u"Colonne +7"_s, true},
        {u"列5"_s, true},
        {u"列 5"_s, true},
        {u"欄位12"_s, true},
        {u"第 12 列"_s, true},
        {u" Spalte 9223372036854775807 "_s, true},
        {u"Kolumn"_s, false},
        {u"Kolumn 3b"_s, false},
        {u"Kolumn  3"_s, false},
        {u"Kolumn +"_s, false},
        {u"第列"_s, false},
        {u"第 x 列"_s, false},
        {u"Column 9223372036854775808"_s, false},
        {u"Ort"_s, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        EXPECT_EQ(isGenericColumnName(c.name), c.generic);
    }
}

TEST(ContactColumnNamesTest, DisplayedColumnsAreOnePerFieldInCandidateOrder)
{
    const QList<SavedContact> blankColumn{withFields({{u"Kolumn 2"_s, u"  "_s}})};
    // The only real value sits under the lower-case spelling, so the column is shown only if case
    // is ignored. The two spaces do not count as a value.
    const QList<SavedContact> filledColumn{withFields({{u"Kolumn 2"_s, u"  "_s}}),
                                           withFields({{u"kolumn 2"_s, u"x"_s}})};
    const QList<SavedContact> keepsTitle{withFields({{u"First name"_s, u"Anna"_s}})};
    struct Case
    {
        const char *name;
        QStringList candidates;
        QList<SavedContact> contacts;
        QStringList shown;
    };
    // With no contact holding "First name", that title turns into "Förnamn" and merges with the
    // candidate of that name. One contact with the field is enough to keep the title.
    const Case cases[] = {
        {"untitled column without values", {u"Kolumn 2"_s}, blankColumn, {}},
        {"untitled column with a value", {u"Kolumn 2"_s}, filledColumn, {u"Kolumn 2"_s}},
        {"two spellings of one field", {u"Ort"_s, u"ORT"_s}, {}, {u"Ort"_s}},
        {"a title nobody keeps shows as the standard name", {u"First name"_s, u"Förnamn"_s}, {}, {u"Förnamn"_s}},
        {"a title some contact keeps stays", {u"First name"_s}, keepsTitle, {u"First name"_s}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(displayedContactFieldNames(c.candidates, c.contacts), c.shown);
    }
}
