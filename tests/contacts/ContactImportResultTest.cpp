/*
 * Tests the last step of a file import, where a preview and a column mapping become recipients
 * with a summary. The mapping says which column plays which role, and an e-mail column within the
 * headers is required. Each data row then gives one recipient, whose name, fields, sender and
 * status are checked here. Problems with the file as a whole are thrown as ContactImportError,
 * while a bad address only marks its own row.
 */
#include "contacts/ContactImportResult.h"
#include "contacts/ContactImportError.h"

#include <gtest/gtest.h>

using namespace kestrelay;
using namespace Qt::StringLiterals;

namespace {

using Rows = QList<QStringList>;

// Puts the headers in front as the first source row and states that they are headers, so no test
// depends on how the first row would be judged.
ContactFilePreview previewOf(const QStringList &headers, const Rows &rows, int emptyRows = 0)
{
    Rows source = {headers};
    source += rows;
    return ContactFilePreview::fromSourceRows(source, emptyRows, true);
}

ContactColumnMapping emailAt(int column)
{
    ContactColumnMapping mapping;
    mapping.emailColumn = column;
    return mapping;
}

TEST(ContactImportResultTest, RefusesAMappingWithoutAnEmailColumnInsideTheHeaders)
{
    const ContactFilePreview preview = previewOf({u"Namn"_s, u"Telefon"_s}, {{u"Bo"_s, u"1"_s}});
    // Tries no column, one before the start and one just past the end, since two headers allow
    // only 0 and 1. All three must give the same error.
    for (const std::optional<int> column : {std::optional<int>(), std::optional<int>(-1), std::optional<int>(2)}) {
        ContactColumnMapping mapping;
        mapping.emailColumn = column;
        try {
            makeContactImportResult(preview, mapping);
            ADD_FAILURE() << "no error";
        } catch (const ContactImportError &error) {
            EXPECT_EQ(error.kind(), ContactImportError::Kind::missingEmailColumn);
            EXPECT_EQ(error.description(), u"Ingen mejlkolumn hittades. Kolumner i filen: Namn, Telefon."_s);
        }
    }
}

TEST(ContactImportResultTest, RefusesAPreviewWithoutDataRows)
{
    try {
        makeContactImportResult(previewOf({u"E-post"_s}, {}), emailAt(0));
        ADD_FAILURE() << "no error";
    } catch (const ContactImportError &error) {
        EXPECT_EQ(error.kind(), ContactImportError::Kind::emptyFile);
    }
}

TEST(ContactImportResultTest, GivesStatusesAndCountsThem)
{
    // The 3 is the number of blank rows dropped earlier. The blank cell is still a row of this
    // preview and becomes a recipient whose address is missing.
    const ContactFilePreview preview = previewOf({u"E-post"_s},
                                                 {{u"Anna@Example.SE"_s},
                                                  {u"anna@example.se"_s},
                                                  {u""_s},
                                                  {u"bo@"_s},
                                                  {u"info@example.com"_s},
                                                  {u"cecilia@example.se"_s}},
                                                 3);
    const ContactImportResult result = makeContactImportResult(preview, emailAt(0));
    // Has to stop the test on another size, because the loop below uses the same index for the
    // array of six expectations.
    ASSERT_EQ(result.recipients.size(), 6);
    struct Expected
    {
        RecipientStatus status;
        std::optional<QString> message;
    };
    const Expected expected[] = {
        {RecipientStatus::pending, std::nullopt},
        {RecipientStatus::duplicate, u"Adressen finns redan i utskicket"_s},
        {RecipientStatus::invalid, u"Mejladress saknas"_s},
        {RecipientStatus::invalid, u"Kontrollera mejladressen"_s},
        {RecipientStatus::sample, u"Exempelmottagare – ersätt adressen före utskick"_s},
        {RecipientStatus::pending, std::nullopt},
    };
    for (qsizetype i = 0; i < result.recipients.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(result.recipients.at(i).status, expected[i].status);
        EXPECT_EQ(result.recipients.at(i).statusMessage, expected[i].message);
    }
    // The address keeps its spelling.
    EXPECT_EQ(result.recipients.front().email, u"Anna@Example.SE"_s);
    // The summary does not account for each row: 2 imported, 2 invalid and 1 duplicate make 5, and
    // the sixth is the sample address, which is in none of these counts.
    EXPECT_EQ(result.summary.imported, 2);
    EXPECT_EQ(result.summary.invalid, 2);
    EXPECT_EQ(result.summary.duplicates, 1);
    // Taken over from the preview; the row with the missing address counts as invalid and not as
    // empty.
    EXPECT_EQ(result.summary.emptyRows, 3);
    EXPECT_EQ(result.summary.headers, QStringList{u"E-post"_s});
    EXPECT_NE(result.recipients.at(0).id, result.recipients.at(5).id);
}

TEST(ContactImportResultTest, BuildsNamesFromTheNameMapping)
{
    struct Case
    {
        const char *name;
        QStringList headers;
        QStringList row;
        NameColumnMapping mapping;
        QString expectedName;
        ContactFields expectedFields;
    };
    // A combined name also fills the fields "Förnamn" and "Efternamn", whatever the headers are
    // called, and a blank part is stored as blank without leaving a space in the name. The third
    // and fourth cases have the same mapping and column order but give "山田 太郎" and "Åsa Berg", so
    // the position in the file does not decide the order alone.
    const Case cases[] = {
        {"first and last name",
         {u"E-post"_s, u"Förnamn"_s, u"Efternamn"_s},
         {u"a@x.se"_s, u"Åsa"_s, u"Berg"_s},
         NameColumnMapping::combined(1, 2),
         u"Åsa Berg"_s,
         {{u"Förnamn"_s, u"Åsa"_s}, {u"Efternamn"_s, u"Berg"_s}}},
        {"no first name",
         {u"E-post"_s, u"Förnamn"_s, u"Efternamn"_s},
         {u"a@x.se"_s, u""_s, u"Berg"_s},
         NameColumnMapping::combined(1, 2),
         u"Berg"_s,
         {{u"Förnamn"_s, u""_s}, {u"Efternamn"_s, u"Berg"_s}}},
        {"family name first in the file stays first",
         {u"E-post"_s, u"姓"_s, u"名"_s},
         {u"a@x.se"_s, u"山田"_s, u"太郎"_s},
         NameColumnMapping::combined(2, 1),
         u"山田 太郎"_s,
         {{u"Förnamn"_s, u"太郎"_s}, {u"Efternamn"_s, u"山田"_s}}},
        {"Latin names follow the mapping's order",
         {u"E-post"_s, u"Efternamn"_s, u"Förnamn"_s},
         {u"a@x.se"_s, u"Berg"_s, u"Åsa"_s},
         NameColumnMapping::combined(2, 1),
         u"Åsa Berg"_s,
         {{u"Förnamn"_s, u"Åsa"_s}, {u"Efternamn"_s, u"Berg"_s}}},
        {"a full-name column is no field",
         {u"E-post"_s, u"Namn"_s},
         {u"a@x.se"_s, u"Åsa Berg"_s},
         NameColumnMapping::column(1),
         u"Åsa Berg"_s,
         {}},
        {"a first-name column alone is also a field",
         {u"E-post"_s, u"First name"_s},
         {u"a@x.se"_s, u"Åsa"_s},
         NameColumnMapping::column(1),
         u"Åsa"_s,
         {{u"Förnamn"_s, u"Åsa"_s}}},
        {"no name", {u"E-post"_s, u"Namn"_s}, {u"a@x.se"_s, u"Åsa"_s}, NameColumnMapping::none(), u""_s, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ContactColumnMapping mapping = emailAt(0);
        mapping.nameMapping = c.mapping;
        const ContactImportResult result = makeContactImportResult(previewOf(c.headers, {c.row}), mapping);
        EXPECT_EQ(result.recipients.front().name, c.expectedName);
        EXPECT_EQ(result.recipients.front().fields, c.expectedFields);
        // Fields that come from the name mapping are not reported as custom ones.
        EXPECT_TRUE(result.customFieldNames.isEmpty());
    }
}

TEST(ContactImportResultTest, StoresFieldsUnderStandardNames)
{
    const QStringList headers = {u"E-post"_s, u"Kundnr"_s, u"Title"_s, u"Ort"_s,
                                 u"Firma"_s,  u"Från"_s,   u"Ort"_s,   u"Egen"_s};
    const Rows rows = {{u"a@x.se"_s, u"0042"_s, u"VD"_s, u"Lund"_s, u"AB"_s, u""_s, u""_s, u""_s},
                       {u"b@x.se"_s, u""_s, u""_s, u""_s, u""_s, u"s@x.se"_s, u"Malmö"_s, u""_s}};
    // Building the preview numbers repeated headers, so the second "Ort" has to be put back by
    // hand below to get two columns with the same name.
    ContactFilePreview preview = previewOf(headers, rows);
    // Two columns named alike; the later one wins unless it is blank.
    preview.headers[6] = u"Ort"_s;
    ContactColumnMapping mapping = emailAt(0);
    mapping.customerNumberColumn = 1;
    mapping.companyColumn = 4;
    mapping.senderColumn = 5;
    // Column 1 is also the customer number and is still listed once as a field. Column 42 does not
    // exist and is passed over without an error.
    mapping.customColumns = {1, 2, 3, 6, 7, 42};
    // A given name is trimmed and replaces the header. The blank name for column 2 counts as none,
    // so its header "Title" is used and stored as the standard name "Titel".
    mapping.fieldNamesByColumn = {{7, u"  Anteckning "_s}, {2, u"   "_s}};

    const ContactImportResult result = makeContactImportResult(preview, mapping);
    // One name per custom column in column order, so "Ort" is listed twice although a recipient
    // has only one field of that name.
    EXPECT_EQ(result.customFieldNames, (QStringList{u"Kundnummer"_s, u"Titel"_s, u"Ort"_s, u"Ort"_s, u"Anteckning"_s}));
    const Recipient &first = result.recipients.at(0);
    // Column 3 gives "Lund", and the blank cell in column 6 does not erase it. A column with no
    // value still leaves its field, here "Anteckning", with an empty text.
    EXPECT_EQ(
        first.fields,
        (ContactFields{
            {u"Kundnummer"_s, u"0042"_s}, {u"Titel"_s, u"VD"_s}, {u"Ort"_s, u"Lund"_s}, {u"Anteckning"_s, u""_s}}));
    EXPECT_EQ(first.company, u"AB"_s);
    // An empty sender cell is an empty sender, not a missing one.
    EXPECT_EQ(first.preferredSenderAddress, u""_s);
    const Recipient &second = result.recipients.at(1);
    // The other way round: column 3 is blank here and column 6 supplies the value.
    EXPECT_EQ(second.fields.value(u"Ort"_s), u"Malmö"_s);
    EXPECT_EQ(second.fields.value(u"Kundnummer"_s), u""_s);
    EXPECT_EQ(second.preferredSenderAddress, u"s@x.se"_s);

    // With no sender column mapped the sender is absent, which keeps it apart from a mapped cell
    // that is empty.
    const ContactImportResult withoutSender = makeContactImportResult(preview, emailAt(0));
    EXPECT_EQ(withoutSender.recipients.front().preferredSenderAddress, std::nullopt);
}

TEST(ContactImportResultTest, KeepsANonBlankValueAgainstALaterBlankOne)
{
    ContactFields fields;
    // A blank value still creates the field when there is none yet, so the key exists from the
    // first call on.
    setFieldKeepingNonBlank(u""_s, u"Ort"_s, fields);
    EXPECT_EQ(fields, (ContactFields{{u"Ort"_s, u""_s}}));
    setFieldKeepingNonBlank(u" Lund "_s, u"Ort"_s, fields);
    setFieldKeepingNonBlank(u"  "_s, u"Ort"_s, fields);
    // The value is stored as given, with its spaces; blankness is judged without them, so the two
    // spaces in the call before changed nothing.
    EXPECT_EQ(fields, (ContactFields{{u"Ort"_s, u" Lund "_s}}));
    setFieldKeepingNonBlank(u"Malmö"_s, u"Ort"_s, fields);
    EXPECT_EQ(fields, (ContactFields{{u"Ort"_s, u"Malmö"_s}}));
}

} // namespace
