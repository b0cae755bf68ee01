/*
 * Checks the column mapping's rules without opening a sheet: which role each column gets, which
 * field names are refused, and what a comma split or a header change does to both. The static
 * functions are tested on role and name maps written by hand. The other tests build a model from
 * literal rows through modelOf, change it with its setters and read back the derived state, such
 * as the issues, the message and whether the import may go on. The steps within such a test build
 * on each other, so their order matters. Messages are compared as whole Swedish texts.
 */
#include "views/import/ContactMappingModel.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace kestrelay;
using namespace Qt::StringLiterals;

namespace {

using Role = ContactImportColumnRole;

// A preview read from these rows, the first a header row, with the suggested mapping.
ContactMappingModel modelOf(const QList<QStringList> &rows, int emptyRows = 0)
{
    // The mapping and the split analysis are worked out from the preview, so both must be ready
    // before it is moved into the model. The header flag is passed three times and has to agree.
    // emptyRows is only a reported count; the rows themselves need hold no empty one.
    ContactFilePreview preview = makeContactFilePreview(ContactTable(rows), emptyRows, true);
    const ContactColumnMapping mapping = suggestedColumnMapping(preview.headers, preview.rows, true);
    const ContactCommaSplitAnalysis split = commaSplitAnalysis(preview.headers, preview.rows, true);
    return ContactMappingModel(std::move(preview), mapping, split);
}

// The exact wording counts in these three texts. nameMissing is also the answer to a generated
// label, not just to a blank name.
const QString standardNameTaken = u"Det namnet används redan av ett standardfält."_s;
const QString sameName = u"Ett fält med samma namn finns redan."_s;
const QString nameMissing = u"Skriv ett namn på fältet."_s;

TEST(ContactMappingModelTest, CustomFieldNamesAreCheckedAsTheSheetShowsThem)
{
    // names and issues run in parallel: entry i belongs to column i + 1, since column 0 holds the
    // address. "Ort" and " ort" thus stand in columns 1 and 2, and both are refused, because case
    // and outer spaces do not tell names apart.
    const struct
    {
        const char *name;
        QStringList names;
        QList<std::optional<QString>> issues;
    } cases[] = {
        {"a generated label", {u"Kolumn 3"_s}, {nameMissing}},
        {"a generated label with a suffix", {u"column 3 (2)"_s}, {nameMissing}},
        {"blank", {u"  "_s}, {nameMissing}},
        {"the same name twice", {u"Ort"_s, u" ort"_s}, {sameName, sameName}},
        {"a standard field", {u"Förnamn"_s}, {standardNameTaken}},
        {"a standard field in English", {u"Company"_s}, {standardNameTaken}},
        {"a synonym of the address", {u"E-mail"_s}, {standardNameTaken}},
        {"a brace", {u"Ort {x}"_s}, {u"Fältnamnet får inte innehålla klamrar."_s}},
        {"two good names", {u"Ort"_s, u"Region"_s}, {std::nullopt, std::nullopt}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ContactRoleMap roles{{0, Role::email}};
        ContactFieldNameMap names;
        for (int i = 0; i < c.names.size(); ++i) {
            roles.insert(i + 1, Role::custom);
            names.insert(i + 1, c.names.at(i));
        }
        // The checks wait until both maps are full, as a name can be refused because of a later
        // column: column 1 clashes only once column 2 has its name.
        for (int i = 0; i < c.names.size(); ++i)
            EXPECT_EQ(ContactMappingModel::customFieldNameIssue(roles, names, i + 1), c.issues.at(i));
        // A name is read only while its column is custom.
        EXPECT_EQ(ContactMappingModel::customFieldNameIssue(roles, names, 0), std::nullopt);
    }
    // A generated label is a known word for "column" followed by a number, in more languages than
    // Swedish. The word alone, or with a letter after it, may be a real name.
    EXPECT_TRUE(ContactMappingModel::isGenericColumnLabel(u"Columna 12"));
    EXPECT_FALSE(ContactMappingModel::isGenericColumnLabel(u"Kolumn"));
    EXPECT_FALSE(ContactMappingModel::isGenericColumnLabel(u"Kolumn A"));
}

TEST(ContactMappingModelTest, NameRolesBecomeTheMappingAndComeBackFromIt)
{
    // These headers are used only on the way back from a mapping to roles; mappingOf never sees
    // them.
    const QStringList headers{u"E-post"_s, u"Förnamn"_s, u"Efternamn"_s, u"Namn"_s};
    const struct
    {
        const char *name;
        ContactRoleMap roles;
        NameColumnMapping nameMapping;
        QMap<int, QString> fieldNames;
        // Each of the four headers gets a role on the way back, so the skipped columns must be
        // listed too.
        ContactRoleMap rolesAgain;
    } cases[] = {
        {"first and last",
         {{0, Role::email}, {1, Role::firstName}, {2, Role::lastName}, {3, Role::skip}},
         NameColumnMapping::combined(1, 2),
         {{1, u"Förnamn"_s}, {2, u"Efternamn"_s}},
         {{0, Role::email}, {1, Role::firstName}, {2, Role::lastName}, {3, Role::skip}}},
        {"a lone first name",
         {{0, Role::email}, {1, Role::firstName}, {2, Role::skip}, {3, Role::skip}},
         NameColumnMapping::column(1),
         {{1, u"Förnamn"_s}},
         {{0, Role::email}, {1, Role::firstName}, {2, Role::skip}, {3, Role::skip}}},
        {"a lone last name",
         {{0, Role::email}, {1, Role::skip}, {2, Role::lastName}, {3, Role::skip}},
         NameColumnMapping::column(2),
         {{2, u"Efternamn"_s}},
         {{0, Role::email}, {1, Role::skip}, {2, Role::lastName}, {3, Role::skip}}},
        // A full-name column is judged by its header when it comes back.
        {"a full name under a first-name header",
         {{0, Role::email}, {1, Role::fullName}, {2, Role::skip}, {3, Role::skip}},
         NameColumnMapping::column(1),
         {},
         {{0, Role::email}, {1, Role::firstName}, {2, Role::skip}, {3, Role::skip}}},
        {"a full name under its own header",
         {{0, Role::email}, {1, Role::skip}, {2, Role::skip}, {3, Role::fullName}},
         NameColumnMapping::column(3),
         {},
         {{0, Role::email}, {1, Role::skip}, {2, Role::skip}, {3, Role::fullName}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // With no names passed, "Förnamn" and "Efternamn" in the result can come only from the
        // roles.
        const ContactColumnMapping mapping = ContactMappingModel::mappingOf(c.roles, {});
        EXPECT_EQ(mapping.nameMapping, c.nameMapping);
        EXPECT_EQ(mapping.fieldNamesByColumn, c.fieldNames);
        // Columns for a first or last name travel as custom fields with a standard name, while a
        // full-name column does not. That is all that tells a lone first name from a full name in
        // column 1, since both give NameColumnMapping::column(1).
        EXPECT_EQ(mapping.customColumns, QSet<int>(c.fieldNames.keyBegin(), c.fieldNames.keyEnd()));
        EXPECT_EQ(mapping.emailColumn, 0);
        EXPECT_EQ(ContactMappingModel::initialRolesByColumn(mapping, headers), c.rolesAgain);
    }
}

TEST(ContactMappingModelTest, CustomColumnsComeBackByTheirNames)
{
    // The last three headers are generated labels, so they give no hint of a role and the stored
    // field names have to decide.
    const QStringList headers{u"E-post"_s, u"Kolumn 2"_s, u"Kolumn 3"_s, u"Kolumn 4"_s};
    const ContactRoleMap roles{{0, Role::email}, {1, Role::custom}, {2, Role::custom}, {3, Role::custom}};
    const ContactFieldNameMap names{{1, u""_s}, {2, u"Company"_s}, {3, u"Ort"_s}};
    const ContactRoleMap again =
        ContactMappingModel::initialRolesByColumn(ContactMappingModel::mappingOf(roles, names), headers);
    // "Company" is known as a standard field and returns as that role. "Ort" is not known and the
    // empty name says nothing, so both of those columns stay custom.
    EXPECT_EQ(again, (ContactRoleMap{{0, Role::email}, {1, Role::custom}, {2, Role::company}, {3, Role::custom}}));
}

TEST(ContactMappingModelTest, ASecondEmailColumnTakesTheRoleAndNoneBlocksTheImport)
{
    ContactMappingModel model = modelOf({{u"E-post"_s, u"Alternativ"_s}, {u"a@kund.se"_s, u"b@kund.se"_s}});
    EXPECT_EQ(model.role(0), Role::email);
    EXPECT_TRUE(model.canConfirm());
    // At most one column holds the address: giving the role to column 1 sets column 0 to skip
    // instead of leaving two.
    model.setRole(Role::email, 1);
    EXPECT_EQ(model.role(0), Role::skip);
    EXPECT_EQ(model.column(Role::email), 1);
    model.setRole(Role::skip, 1);
    EXPECT_EQ(model.validationMessage(), u"Välj vilken kolumn som innehåller e-post."_s);
    EXPECT_FALSE(model.canConfirm());
    // The address goes back first, so that the name is the one thing left to stop the import.
    // "Förnamn" is refused as a standard field, and the message for the whole sheet is the general
    // one about unique names.
    model.setRole(Role::email, 0);
    model.setRole(Role::custom, 1);
    model.setCustomFieldName(1, u"Förnamn"_s);
    EXPECT_EQ(model.validationMessage(), u"Ge varje eget fält ett unikt namn."_s);
}

TEST(ContactMappingModelTest, SamplesLookAtTheFirstHundredRows)
{
    QList<QStringList> rows{{u"E-post"_s, u"Anteckning"_s, u"Sent"_s, u"Kort"_s}};
    rows.append({u"a@kund.se"_s, u""_s, u""_s});
    rows.append({u"b@kund.se"_s, u"rad ett\nrad två "_s, u""_s, u""_s});
    // Two data rows above and 98 here make a hundred. The row appended after the loop is the
    // 101st, and its "för sent" and "kort" must not turn up as samples.
    for (int i = 0; i < 98; ++i)
        rows.append({u"c%1@kund.se"_s.arg(i), u"x"_s, u""_s, u""_s});
    rows.append({u"sist@kund.se"_s, u"x"_s, u"för sent"_s, u"kort"_s});
    const ContactMappingModel model = modelOf(rows);
    const QList<ContactImportSourceColumn> columns = model.sourceColumns();
    ASSERT_EQ(columns.size(), 4);
    EXPECT_EQ(columns.at(0), (ContactImportSourceColumn{0, u"E-post"_s, u"a@kund.se"_s}));
    // The first row's cell is empty, so the sample comes from the second. Its line break becomes a
    // space and the space at the end is dropped.
    EXPECT_EQ(columns.at(1).sample, u"rad ett rad två"_s);
    EXPECT_EQ(columns.at(2).sample, std::nullopt);
    // The first row is shorter than the column: it is passed over.
    EXPECT_EQ(columns.at(3).sample, std::nullopt);
}

// A cell may hold a megabyte; what the sheet is handed of it is an excerpt.
TEST(ContactMappingModelTest, LongTextsReachTheSheetAsExcerpts)
{
    const QString longText = QString(1000, u'x');
    // The limit counts the characters kept; the ellipsis comes on top of it.
    const QString excerpt = QString(contactTextExcerptLength, u'x') + u'…';
    ContactMappingModel model = modelOf({{u"E-post"_s, longText, u"Namn"_s},
                                         {u"a@kund.se"_s, longText, longText + u", "_s + longText},
                                         {u"b@kund.se"_s, u"y"_s, u"Bo, Berg"_s}});
    const QList<ContactImportSourceColumn> columns = model.sourceColumns();
    EXPECT_EQ(columns.at(1).label, excerpt);
    EXPECT_EQ(columns.at(1).sample, excerpt);
    // The example is taken from the first row with a comma, and each side of the comma is cut by
    // itself. "Bo, Berg" further down is not used.
    EXPECT_EQ(commaSplitExample(model.effectivePreview().rows, 2), std::pair(excerpt, excerpt));
    // The name the header gives the field is not cut: it is what gets imported.
    EXPECT_EQ(model.customFieldName(1), longText);

    // Never half a character: a pair that the cut would split goes whole.
    const QString pairs = QString(contactTextExcerptLength - 1, u'a') + u"😀😀"_s;
    // An emoji takes two QChars. After one letter less than the limit only its first half would
    // fit, so it is left out and the excerpt ends one short of the limit before the ellipsis.
    EXPECT_EQ(contactTextExcerpt(pairs), QString(contactTextExcerptLength - 1, u'a') + u'…');
    EXPECT_EQ(contactTextExcerpt(u"kort"), u"kort"_s);
}

// The refused names are worked out once per change; each change that can alter them does.
TEST(ContactMappingModelTest, NameIssuesFollowEveryChange)
{
    // The column with a comma stands first, so that splitting it pushes "Ort" and "Region" one
    // step to the right.
    ContactMappingModel model = modelOf(
        {{u"Avdelning"_s, u"E-post"_s, u"Ort"_s, u"Region"_s}, {u"Sälj, Norr"_s, u"a@kund.se"_s, u"Lund"_s, u"Syd"_s}});
    // The set of columns has no fixed order, so it is sorted before it is compared.
    const auto issues = [&model] {
        QList<int> columns = model.columnsWithNameIssues().values();
        std::sort(columns.begin(), columns.end());
        return columns;
    };
    ASSERT_TRUE(issues().isEmpty());
    model.setCustomFieldName(3, u" ort"_s);
    // Only column 3 was renamed, but column 2 is listed as well: a clash counts against both
    // sides.
    EXPECT_EQ(issues(), (QList<int>{2, 3}));
    EXPECT_EQ(model.customFieldNameIssue(3), sameName);
    EXPECT_EQ(model.validationMessage(), u"Ge varje eget fält ett unikt namn."_s);
    EXPECT_FALSE(model.canConfirm());
    // A skipped column's name no longer counts, which also clears column 3. The name itself is
    // kept, so the clash returns with the custom role.
    model.setRole(Role::skip, 2);
    EXPECT_TRUE(issues().isEmpty());
    model.setRole(Role::custom, 2);
    EXPECT_EQ(issues(), (QList<int>{2, 3}));
    // A split moves the columns after it; their issues move with them, and back.
    model.applyCommaSplit(0);
    EXPECT_EQ(issues(), (QList<int>{3, 4}));
    model.removeCommaSplit();
    EXPECT_EQ(issues(), (QList<int>{2, 3}));
    model.setCustomFieldName(2, u"Kolumn 3"_s);
    // The new name no longer clashes, so column 3 is free, and column 2 is refused for another
    // reason: a generated label is no name.
    EXPECT_EQ(issues(), QList<int>{2});
    model.setFirstRowContainsHeaders(false);
    EXPECT_EQ(model.validationMessage(), u"Välj vilken kolumn som innehåller e-post."_s);
    // The change of header choice threw away the names typed before, so a column made custom now
    // starts without one.
    model.setRole(Role::custom, 2);
    EXPECT_EQ(model.customFieldNameIssue(2), nameMissing);
}

TEST(ContactMappingModelTest, CustomNamesFollowTheHeaderRowAndSurviveOtherRoles)
{
    ContactMappingModel model =
        modelOf({{u"E-post"_s, u"Region"_s, u"Kolumn 3"_s}, {u"a@kund.se"_s, u"Norr"_s, u"x"_s}});
    EXPECT_EQ(model.role(1), Role::custom);
    EXPECT_EQ(model.customFieldName(1), u"Region"_s);
    model.setRole(Role::custom, 2);
    EXPECT_EQ(model.customFieldName(2), QString()) << "a generated label is no name";

    model.setCustomFieldName(1, u"Distrikt"_s);
    model.setRole(Role::company, 1);
    model.setRole(Role::custom, 1);
    // The typed name comes back, not the header's "Region", though the column was a company in
    // between.
    EXPECT_EQ(model.customFieldName(1), u"Distrikt"_s);

    // The same choice changes nothing; the other rebuilds and discards every choice.
    model.setFirstRowContainsHeaders(true);
    EXPECT_EQ(model.customFieldName(1), u"Distrikt"_s);
    model.setFirstRowContainsHeaders(false);
    EXPECT_FALSE(model.effectivePreview().firstRowContainsHeaders);
    // The former header row is now data, which makes two rows of the one.
    EXPECT_EQ(model.effectivePreview().rows.size(), 2);
    EXPECT_EQ(model.role(1), Role::skip);
    // Half the first column are addresses now, too few to find it by content.
    EXPECT_EQ(model.column(Role::email), std::nullopt);
    EXPECT_EQ(model.validationMessage(), u"Välj vilken kolumn som innehåller e-post."_s);
    model.setRole(Role::custom, 1);
    EXPECT_EQ(model.customFieldName(1), QString()) << "without a header row nothing names the field";
}

TEST(ContactMappingModelTest, FooterAndTableFollowTheFile)
{
    const QStringList three{u"E-post"_s, u"Namn"_s, u"Ort"_s};
    QStringList twelve{u"E-post"_s};
    // The address header and eleven more make twelve columns.
    for (int i = 1; i < 12; ++i)
        twelve.append(u"Fält %1"_s.arg(i));
    const struct
    {
        const char *name;
        QStringList headers;
        int emptyRows;
        QString emptyText;
        int tableRows;
    } cases[] = {
        {"three columns, no empty row", three, 0, u"0 tomma rader ignorerades"_s, 6},
        {"twelve columns, one empty row", twelve, 1, u"1 tom rad ignorerades"_s, 9},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QStringList data(c.headers.size(), u"x"_s);
        data[0] = u"a@kund.se"_s;
        const ContactMappingModel model = modelOf({c.headers, data}, c.emptyRows);
        EXPECT_EQ(model.emptyRowsText(), c.emptyText);
        EXPECT_EQ(model.rowsFoundText(), u"1 rader hittades"_s);
        // The header takes 34 and each row 36. Three columns still get room for six rows, 34 + 6 *
        // 36 = 250, and twelve stop at nine, 34 + 9 * 36 = 358.
        EXPECT_EQ(model.tableHeight(), 34 + c.tableRows * 36);
    }
}

TEST(ContactMappingModelTest, AFullNameExampleNeedsTwoParts)
{
    ContactMappingModel model = modelOf({{u"E-post"_s, u"Namn"_s}, {u"a@kund.se"_s, u"Anna Maria Berg"_s}});
    ASSERT_EQ(model.role(1), Role::fullName);
    const auto example = model.fullNameExample();
    ASSERT_TRUE(example);
    EXPECT_EQ(example->first, u"Anna Maria Berg"_s);
    // The text is cut at its first space: one word becomes the first name and all the rest the
    // last name. A single word leaves nothing for the last name, so it gives no example.
    EXPECT_EQ(example->second.firstName, u"Anna"_s);
    EXPECT_EQ(example->second.lastName, u"Maria Berg"_s);
    EXPECT_FALSE(modelOf({{u"E-post"_s, u"Namn"_s}, {u"a@kund.se"_s, u"Anna"_s}}).fullNameExample());
}

} // namespace
