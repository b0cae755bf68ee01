/*
 * Follows a table of cells from a contact file to a preview and on to a suggested meaning for its
 * columns. The preview drops blank rows, pads the rest to one width and decides whether the first
 * row holds headers. That decision matters further on: with headers the e-mail column is found by
 * its name, without them by its content. The tests use small tables in memory and read no files.
 */
#include "contacts/ContactFilePreview.h"
#include "ContactFileTestSupport.h"
#include "contacts/ContactColumnMapping.h"
#include "contacts/ContactImportError.h"

#include <gtest/gtest.h>

using namespace kestrelay;
using namespace Qt::StringLiterals;

namespace {

using Rows = QList<QStringList>;

// Gives the kind of error that building a preview throws. ASSERT and FAIL need a void function, so
// the missing error is recorded with ADD_FAILURE, and the value returned after it differs from the
// emptyFile the caller expects.
ContactImportError::Kind previewError(const Rows &rows, int dropped = 0)
{
    try {
        makeContactFilePreview(rows, dropped);
    } catch (const ContactImportError &error) {
        return error.kind();
    }
    ADD_FAILURE() << "no error";
    return ContactImportError::Kind::noValidContacts;
}

TEST(ContactFilePreviewTest, RefusesFilesWithoutContactRows)
{
    struct Case
    {
        const char *name;
        Rows rows;
    };
    // A file is empty when no data row is left, not just when it has no rows. In the last case the
    // blank second row is dropped and only the headers remain. A byte-order mark inside a cell
    // counts as blank.
    const Case cases[] = {
        {"no rows", {}},
        {"rows without cells", {{}, {}}},
        {"blanks and byte-order marks only", {{u" "_s, u"\uFEFF"_s}, {u"\t\uFEFF \n"_s}}},
        {"a header row alone", {{u"Namn"_s, u"E-post"_s}, {u""_s, u" "_s}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(previewError(c.rows), ContactImportError::Kind::emptyFile);
    }
}

TEST(ContactFilePreviewTest, DropsAndCountsBlankRowsAndPadsToTheWidestRow)
{
    // The third row has five cells, the last two blank, and still sets the width to 5. The second
    // and fourth rows are blank, which with the 4 passed in makes 6.
    const Rows rows = {
        {u"Namn"_s, u"E-post"_s},
        {u""_s},
        {u" Anna "_s, u"anna@example.se"_s, u"x"_s, u"\uFEFF"_s, u""_s},
        {u"  "_s, u"\uFEFF"_s},
        {u"Bo"_s, u"bo@example.se"_s, u"y"_s},
    };
    const ContactFilePreview preview = makeContactFilePreview(rows, 4);
    EXPECT_TRUE(preview.firstRowContainsHeaders);
    EXPECT_EQ(preview.emptyRowCount, 2 + 4);
    // Columns beyond the header row are named by their position, counted from 1.
    EXPECT_EQ(preview.headers, (QStringList{u"Namn"_s, u"E-post"_s, u"Kolumn 3"_s, u"Kolumn 4"_s, u"Kolumn 5"_s}));
    EXPECT_EQ(preview.rows,
              (Rows{{u"Anna"_s, u"anna@example.se"_s, u"x"_s, u""_s, u""_s},
                    {u"Bo"_s, u"bo@example.se"_s, u"y"_s, u""_s, u""_s}}));
    // The source rows keep the cells as read, padded, for rebuilding with the other header choice.
    EXPECT_EQ(preview.sourceRows.at(1).front(), u" Anna "_s);
    // The header row had two cells and is padded like the others, so any column index is valid in
    // each row.
    EXPECT_EQ(preview.sourceRows.at(0).size(), 5);

    // The count has to be handed over, because the blank rows are no longer among the source rows
    // and cannot be counted again. Read without headers, the former header row becomes a third
    // data row.
    const ContactFilePreview withoutHeader =
        ContactFilePreview::fromSourceRows(preview.sourceRows, preview.emptyRowCount, false);
    EXPECT_EQ(withoutHeader.rows.size(), 3);
    EXPECT_EQ(withoutHeader.headers.front(), u"Kolumn 1"_s);
    EXPECT_EQ(withoutHeader.emptyRowCount, 6);
}

TEST(ContactFilePreviewTest, DecidesWhetherTheFirstRowNamesTheColumns)
{
    struct Case
    {
        const char *name;
        Rows rows;
        bool expected;
    };
    // An address in the first row settles it as data, and a known header word as headers.
    // Otherwise a column below must be mostly addresses: 4 of 5 non-blank values is exactly 80 %
    // and enough, 3 of 4 is 75 % and not. The blank cell in the 80 % case is left out of the
    // count.
    const Case cases[] = {
        {"an address in the first row is data even next to header words",
         {{u"anna@example.se"_s, u"Namn"_s}, {u"bo@example.se"_s, u"Bo"_s}},
         false},
        {"a recognised header word", {{u"Ort"_s, u"Förnamn"_s}, {u"Lund"_s, u"Anna"_s}}, true},
        {"two rows of unknown words", {{u"Ort"_s, u"Telefon"_s}, {u"Lund"_s, u"123"_s}}, false},
        {"unknown words above a column of addresses",
         {{u"Adr"_s, u"Ort"_s}, {u"anna@example.se"_s, u"Lund"_s}, {u"bo@example.se"_s, u"Malmö"_s}},
         true},
        {"one address below is not enough",
         {{u"Adr"_s, u"Ort"_s}, {u"anna@example.se"_s, u"Lund"_s}, {u"ingen"_s, u"Malmö"_s}},
         false},
        {"80 % of the non-blank values",
         {{u"Adr"_s}, {u"a@x.se"_s}, {u"b@x.se"_s}, {u"c@x.se"_s}, {u"d@x.se"_s}, {u"nej"_s}, {u" "_s}},
         true},
        {"below 80 %", {{u"Adr"_s}, {u"a@x.se"_s}, {u"b@x.se"_s}, {u"c@x.se"_s}, {u"nej"_s}}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(firstRowLooksLikeHeader(c.rows), c.expected);
    }
}

TEST(ContactFilePreviewTest, NumbersRepeatedAndBlankHeaders)
{
    // Repeats are counted by exact text only, so a header already written "Telefon (2)" keeps
    // its text and can meet a generated one.
    const ContactFilePreview preview = makeContactFilePreview(
        {{u"Telefon"_s, u"Namn"_s, u" "_s, u"Telefon"_s, u"Telefon"_s, u"Telefon (2)"_s}, {u"1"_s}}, 0, true);
    EXPECT_EQ(
        preview.headers,
        (QStringList{u"Telefon"_s, u"Namn"_s, u"Kolumn 3"_s, u"Telefon (2)"_s, u"Telefon (3)"_s, u"Telefon (2)"_s}));
}

TEST(ContactColumnMappingTest, SuggestsRolesFromTheHeaders)
{
    struct Case
    {
        const char *name;
        QStringList headers;
        NameColumnMapping name_;
    };
    // The arguments of combined are the first-name column and then the last-name column, whatever
    // their order in the file. A column with the full name is preferred to either part.
    const Case cases[] = {
        {"first and last name combine", {u"E-post"_s, u"Förnamn"_s, u"Efternamn"_s}, NameColumnMapping::combined(1, 2)},
        {"a last name alone", {u"E-post"_s, u"Efternamn"_s}, NameColumnMapping::column(1)},
        {"a first name alone", {u"Förnamn"_s, u"E-post"_s}, NameColumnMapping::column(0)},
        {"a full name wins", {u"Förnamn"_s, u"Namn"_s, u"E-post"_s}, NameColumnMapping::column(1)},
        {"no name", {u"E-post"_s}, NameColumnMapping::none()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QStringList row;
        // Each column gets a value that is no address, so the suggestion can rest only on the
        // headers.
        for (qsizetype i = 0; i < c.headers.size(); ++i)
            row.append(u"v"_s);
        EXPECT_EQ(suggestedColumnMapping(c.headers, {row}, true).nameMapping, c.name_);
    }
}

TEST(ContactColumnMappingTest, SuggestsTheOtherRolesAndCustomColumns)
{
    const QStringList headers = {u"Kundnr"_s, u"Mejl"_s, u"Titel"_s, u"Företag"_s,
                                 u"Från"_s,   u"Tomt"_s, u"Ort"_s,   u"E-post"_s};
    const Rows rows = {{u"1"_s, u"a@x.se"_s, u"VD"_s, u"AB"_s, u"s@x.se"_s, u""_s, u"Lund"_s, u"b@x.se"_s},
                       {u"2"_s, u"c@x.se"_s, u""_s, u""_s, u""_s, u" "_s, u""_s, u""_s}};
    // Both "Mejl" and "E-post" name an e-mail column, and the left one gets the role. Column 5
    // holds only blanks and is not suggested, while a single value, as in "Titel", is enough.
    const ContactColumnMapping mapping = suggestedColumnMapping(headers, rows, true);
    EXPECT_EQ(mapping.emailColumn, 1);
    EXPECT_EQ(mapping.customerNumberColumn, 0);
    EXPECT_EQ(mapping.companyColumn, 3);
    EXPECT_EQ(mapping.senderColumn, 4);
    // A title has no role of its own; it is a custom field like any column with values. The
    // second e-mail column is one too.
    EXPECT_EQ(mapping.customColumns, (QSet<int>{2, 6, 7}));
    EXPECT_TRUE(mapping.fieldNamesByColumn.isEmpty());
    // Covers the columns that have a role; the custom columns are not among them.
    EXPECT_EQ(mapping.mappedColumns(), (QSet<int>{0, 1, 3, 4}));
}

TEST(ContactColumnMappingTest, FindsTheEmailColumnByContentOnlyWithoutAHeaderRow)
{
    const Rows addresses = {{u"Anna"_s, u"anna@example.se"_s}, {u"Bo"_s, u"bo@example.se"_s}};
    const QStringList headers = {u"Ort"_s, u"Adress"_s};
    // With a header row the content is not consulted: "Adress" is not taken as an e-mail header,
    // and the column stays unassigned although each value in it is an address.
    EXPECT_EQ(suggestedColumnMapping(headers, addresses, true).emailColumn, std::nullopt);
    const ContactColumnMapping headerless = suggestedColumnMapping({u"Kolumn 1"_s, u"Kolumn 2"_s}, addresses, false);
    EXPECT_EQ(headerless.emailColumn, 1);
    // Column 0 has values, but without a header row no custom fields are suggested.
    EXPECT_TRUE(headerless.customColumns.isEmpty());
}

TEST(ContactColumnMappingTest, DetectsTheEmailColumn)
{
    struct Case
    {
        const char *name;
        Rows rows;
        std::optional<int> expected;
    };
    // The share is taken over non-blank values, so one address above a blank cell is 100 %. Of
    // several columns that qualify, the one with more addresses wins, and a tie gives no answer
    // rather than a guess.
    const Case cases[] = {
        {"no rows", {}, std::nullopt},
        {"one address suffices", {{u"x"_s, u"a@x.se"_s}, {u"y"_s, u""_s}}, 1},
        {"two columns with as many addresses", {{u"a@x.se"_s, u"b@x.se"_s}}, std::nullopt},
        {"more addresses win", {{u"a@x.se"_s, u"b@x.se"_s}, {u""_s, u"c@x.se"_s}}, 1},
        {"below 80 %", {{u"a@x.se"_s}, {u"nej"_s}}, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(detectEmailColumn(c.rows), c.expected);
    }
}

} // namespace
