/*
 * Checks how cutting one imported column in two at its comma changes the column mapping, and how
 * taking the split back restores the earlier state. A helper builds the preview, the suggested
 * mapping and the split analysis from raw rows and hands them to the model, which the tests then
 * drive through applying, removing and header-row changes. The renumbering of columns and the
 * choice of example value are free functions, so they are tested from tables of cases without a
 * model. Once a split is gone, however it went, the state saved from before it must be empty too.
 */
#include "views/import/ContactMappingModel.h"

#include <gtest/gtest.h>

using namespace kestrelay;
using namespace Qt::StringLiterals;

namespace {

using Role = ContactImportColumnRole;

// A preview of these rows, the first a header row, with the suggested mapping and split analysis.
ContactMappingModel splitModelOf(const QList<QStringList> &rows)
{
    // The mapping and the analysis both read the headers and rows of this preview, so they have to
    // be computed before the return statement moves it into the model.
    ContactFilePreview preview = makeContactFilePreview(ContactTable(rows), 0, true);
    const ContactColumnMapping mapping = suggestedColumnMapping(preview.headers, preview.rows, true);
    const ContactCommaSplitAnalysis split = commaSplitAnalysis(preview.headers, preview.rows, true);
    return ContactMappingModel(std::move(preview), mapping, split);
}

// Only column 1 has a comma, both in its header and in its values, so it is the suggested split
// and no other column is offered beside it.
const QList<QStringList> reversedNames{{u"E-post"_s, u"Efternamn, Förnamn"_s, u"Ort"_s, u"Kundnummer"_s},
                                       {u"anna@kund.se"_s, u"Svensson, Anna"_s, u"Lund"_s, u"1001"_s},
                                       {u"ola@kund.se"_s, u"Berg, Ola"_s, u"Malmö"_s, u"1002"_s}};

TEST(CommaSplitModelTest, ReindexingMovesTheColumnsAfterTheSplit)
{
    // Column 9 lies beyond the 6 columns the cases allow. A refused split keeps its entry, while a
    // performed one drops it.
    const ContactRoleMap roles{{0, Role::email},  {1, Role::fullName}, {2, Role::company},
                               {3, Role::custom}, {4, Role::sender},   {9, Role::custom}};
    // The name of column 2 is there to be overwritten: after the split that place carries the
    // first of the two new headers.
    const ContactFieldNameMap names{{2, u"Gammalt"_s}, {3, u"Ort"_s}, {4, u"Avs"_s}, {9, u"Långt bort"_s}};
    const QStringList twoHeaders{u"Företag (1)"_s, u"Företag (2)"_s};
    const struct
    {
        const char *name;
        int column;
        // The number of columns after the split, not before it. With 6, column 5 cannot be split,
        // since its second part would need index 6.
        int columnCount;
        QStringList headers;
        // The expected result, not the input. The first four cases are refused and expect the
        // shared roles and names back untouched; in the last, column 2 becomes custom columns 2
        // and 3, old column 3 moves to 4 and old column 4 to 5.
        ContactRoleMap roles;
        ContactFieldNameMap names;
    } cases[] = {
        {"a negative column", -1, 6, twoHeaders, roles, names},
        {"no room for the second part", 5, 6, twoHeaders, roles, names},
        {"one header", 2, 6, {u"Företag (1)"_s}, roles, names},
        {"three headers", 2, 6, twoHeaders + QStringList{u"x"_s}, roles, names},
        {"column 2 of 5",
         2,
         6,
         twoHeaders,
         {{0, Role::email},
          {1, Role::fullName},
          {2, Role::custom},
          {3, Role::custom},
          {4, Role::custom},
          {5, Role::sender}},
         {{2, u"Företag (1)"_s}, {3, u"Företag (2)"_s}, {4, u"Ort"_s}, {5, u"Avs"_s}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const auto [newRoles, newNames] = reindexAfterCommaSplit(c.column, c.columnCount, c.headers, roles, names);
        EXPECT_EQ(newRoles, c.roles);
        EXPECT_EQ(newNames, c.names);
    }
}

TEST(CommaSplitModelTest, ASplitBecomesTwoCustomFieldsAndRemovingItRestoresTheChoicesOfItsMoment)
{
    ContactMappingModel model = splitModelOf(reversedNames);
    ASSERT_EQ(model.splitAnalysis().suggestedColumn, 1);
    // A choice made before the split is what removing it brings back.
    model.setRole(Role::skip, 2);
    // Both snapshots are taken after the skip choice and before the split, so the comparison at
    // the end proves that the user's own choice comes back and not the suggested mapping.
    const ContactRoleMap rolesAtSplit = model.rolesByColumn();
    const ContactFilePreview previewAtSplit = model.effectivePreview();

    model.applyCommaSplit(1);
    EXPECT_EQ(model.columnSplit(), ContactColumnSplit{1});
    // The saved preview is optional, so this holds only if one is present and equal to the
    // snapshot.
    EXPECT_EQ(model.previewBeforeSplit(), previewAtSplit);
    EXPECT_EQ(model.effectivePreview().headers,
              (QStringList{u"E-post"_s, u"Efternamn, Förnamn (1)"_s, u"Efternamn, Förnamn (2)"_s, u"Ort"_s,
                           u"Kundnummer"_s}));
    EXPECT_EQ(model.effectivePreview().rows.at(0).toStringList(),
              (QStringList{u"anna@kund.se"_s, u"Svensson"_s, u"Anna"_s, u"Lund"_s, u"1001"_s}));
    // The skip set on column 2 has followed its column to 3, and the customer number has gone from
    // 3 to 4. Both halves start as custom fields named after their new headers.
    EXPECT_EQ(model.rolesByColumn(),
              (ContactRoleMap{
                  {0, Role::email}, {1, Role::custom}, {2, Role::custom}, {3, Role::skip}, {4, Role::customerNumber}}));
    const ContactColumnMapping mapping = model.currentMapping();
    EXPECT_EQ(mapping.fieldNamesByColumn.value(1), u"Efternamn, Förnamn (1)"_s);
    EXPECT_EQ(mapping.fieldNamesByColumn.value(2), u"Efternamn, Förnamn (2)"_s);
    EXPECT_TRUE(model.canConfirm());

    // Changes made while the split is in place are lost with it.
    model.setRole(Role::email, 3);
    // With the email role moved to column 3 and a last name on column 1, the mapping now differs
    // from the saved one, so a removal that merely shifted columns back would fail below.
    model.setRole(Role::lastName, 1);
    model.removeCommaSplit();
    EXPECT_EQ(model.effectivePreview(), previewAtSplit);
    EXPECT_EQ(model.rolesByColumn(), rolesAtSplit);
    EXPECT_FALSE(model.columnSplit());
    EXPECT_FALSE(model.previewBeforeSplit());
    EXPECT_FALSE(model.mappingBeforeSplit());
    EXPECT_FALSE(model.splitAnalysisBeforeSplit());
    // The analysis is back as well, so the same column is suggested again.
    EXPECT_EQ(model.splitAnalysis().suggestedColumn, 1);
}

TEST(CommaSplitModelTest, SplittingTheEmailColumnLeavesNoEmailColumn)
{
    ContactMappingModel model = splitModelOf(reversedNames);
    // The addresses hold no comma, yet the split is carried out: applying asks only for a valid
    // column. Both halves become custom fields, which leaves the email role without a column.
    model.applyCommaSplit(0);
    EXPECT_FALSE(model.column(Role::email));
    EXPECT_EQ(model.validationMessage(), u"Välj vilken kolumn som innehåller e-post."_s);
    // A column outside the headers splits nothing.
    ContactMappingModel untouched = splitModelOf(reversedNames);
    // Four headers have indexes 0 to 3, so 4 is the first one outside.
    untouched.applyCommaSplit(4);
    EXPECT_FALSE(untouched.columnSplit());
    EXPECT_EQ(untouched.effectivePreview().headers.size(), 4);
}

TEST(CommaSplitModelTest, TheHeaderRowChoiceDropsTheSplit)
{
    ContactMappingModel model = splitModelOf(reversedNames);
    model.applyCommaSplit(1);
    model.setFirstRowContainsHeaders(false);
    EXPECT_FALSE(model.columnSplit());
    EXPECT_FALSE(model.previewBeforeSplit());
    EXPECT_FALSE(model.mappingBeforeSplit());
    EXPECT_FALSE(model.splitAnalysisBeforeSplit());
    EXPECT_EQ(model.effectivePreview().headers.size(), 4);
    // The former header row now counts as data: 2 rows become 3. The 4 headers show that the split
    // column is whole again.
    EXPECT_EQ(model.effectivePreview().rows.size(), 3);
    EXPECT_NE(model.commaSplitControl(), CommaSplitControl::applied);
    // Removing a split that is gone changes nothing.
    const ContactRoleMap roles = model.rolesByColumn();
    // With no saved state left, a second removal must not overwrite the current roles or bring
    // back the preview with 2 rows.
    model.removeCommaSplit();
    EXPECT_EQ(model.rolesByColumn(), roles);
    EXPECT_EQ(model.effectivePreview().rows.size(), 3);
}

TEST(CommaSplitModelTest, TheExampleIsTheFirstValueWithAComma)
{
    using Example = std::optional<std::pair<QString, QString>>;
    const struct
    {
        const char *name;
        QList<QStringList> rows;
        int column;
        // Empty when there is nothing to show. The first value with a comma decides alone: if
        // either side of its first comma is blank, the result is empty even though a later row
        // would split well. Both parts are trimmed.
        Example example;
    } cases[] = {
        {"blank and comma-free values passed over",
         {{u"a"_s, u""_s}, {u"b"_s, u"Berg"_s}, {u"c"_s, u" Berg , Ola "_s}},
         1,
         std::pair{u"Berg"_s, u"Ola"_s}},
        {"short rows passed over", {{u"a"_s}, {u"b"_s, u"Ek, Ida"_s}}, 1, std::pair{u"Ek"_s, u"Ida"_s}},
        {"later commas stay in the second part", {{u"a"_s, u"Ek, Ida, Jr"_s}}, 1, std::pair{u"Ek"_s, u"Ida, Jr"_s}},
        {"nothing after the first comma", {{u"a"_s, u"Berg,"_s}, {u"b"_s, u"Ek, Ida"_s}}, 1, std::nullopt},
        {"nothing before the first comma", {{u"a"_s, u" ,Ida"_s}, {u"b"_s, u"Ek, Ida"_s}}, 1, std::nullopt},
        {"no comma at all", {{u"a"_s, u"Berg"_s}}, 1, std::nullopt},
        {"a negative column", {{u"Ek, Ida"_s}}, -1, std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(commaSplitExample(ContactTable(c.rows), c.column), c.example);
    }
}

TEST(CommaSplitModelTest, TheControlFollowsWhatCanBeSplit)
{
    using Columns = QList<std::pair<int, QString>>;
    const struct
    {
        const char *name;
        QList<QStringList> rows;
        // May be true only for rows that give a suggestion, because the loop dereferences the
        // suggested column without checking it.
        bool applySuggested;
        CommaSplitControl control;
        // The splittable columns other than the suggested one, each with its header; empty while a
        // split is in place. A comma in the header is not enough to get in: in the last case the
        // only value ends at its comma, so nothing can be split.
        Columns menu;
    } cases[] = {
        {"a split in place", reversedNames, true, CommaSplitControl::applied, {}},
        {"a suggestion with another column",
         {{u"E-post"_s, u"Efternamn, Förnamn"_s, u"Ort"_s}, {u"a@kund.se"_s, u"Berg, Ola"_s, u"Lund, Skåne"_s}},
         false,
         CommaSplitControl::suggestion,
         {{2, u"Ort"_s}}},
        {"a suggestion alone", reversedNames, false, CommaSplitControl::suggestion, {}},
        {"splittable but none suggested",
         {{u"E-post"_s, u"Namn"_s, u"Ort"_s}, {u"a@kund.se"_s, u"Berg, Ola"_s, u"Lund, Skåne"_s}},
         false,
         CommaSplitControl::menu,
         {{1, u"Namn"_s}, {2, u"Ort"_s}}},
        {"nothing splittable",
         {{u"E-post"_s, u"Namn, kort"_s}, {u"a@kund.se"_s, u"Berg,"_s}},
         false,
         CommaSplitControl::none,
         {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ContactMappingModel model = splitModelOf(c.rows);
        if (c.applySuggested)
            model.applyCommaSplit(*model.splitAnalysis().suggestedColumn);
        EXPECT_EQ(model.commaSplitControl(), c.control);
        // The menu is checked for each kind of control, since a suggestion may come with further
        // columns or without.
        EXPECT_EQ(model.commaSplitMenuColumns(), c.menu);
    }
}

} // namespace
