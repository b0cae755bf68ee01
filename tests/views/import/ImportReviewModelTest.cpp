/*
 * Covers the review of imported contacts before they are accepted: sorting, filtering, editing,
 * removing, merging duplicates and confirming. Most tests build an import result from short row
 * lists, hand it to a model and read back rows, texts and flags. An address edit marks the row at
 * once, while the counts follow after a delay that the tests step through with a virtual clock.
 * Large reviews do their work through a background runner, and a gate holds that work so a test
 * can change the rows meanwhile. Results computed from outdated rows must then be dropped or
 * computed again.
 */
#include "views/import/ImportReviewModel.h"

#include "foundation/Localization.h"
#include "model/RecipientStatusRefresh.h"
#include "platform/Announcer.h"
#include "platform/Clock.h"
#include "views/import/ImportReviewTableModel.h"

#include "ContactImportTestSupport.h"
#include "support/InterfaceTable.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace kestrelay;
using namespace Qt::StringLiterals;

namespace {

// Company and customer number have defaults, so a case can list a name and an address alone.
struct ReviewRow
{
    QString name;
    QString email;
    QString company = {};
    QString customerNumber = {};
};

// Rows as an import gives them: statuses of a fresh check, two empty rows, the file's headers.
ContactImportResult reviewResult(const QList<ReviewRow> &rows)
{
    ContactImportResult result;
    for (const ReviewRow &row : rows) {
        Recipient recipient;
        recipient.name = row.name;
        recipient.email = row.email;
        recipient.company = row.company;
        // A row without a customer number gets no entry at all, instead of an entry with an empty
        // value.
        if (!row.customerNumber.isEmpty())
            recipient.fields.insert(u"Kundnummer"_s, row.customerNumber);
        result.recipients.append(recipient);
    }
    // Statuses are set once all rows are in the list, because whether a row is a duplicate depends
    // on the other rows.
    refreshRecipientStatuses(result.recipients, {});
    // The empty row count and the headers are not derived from the rows. They are there so that
    // the confirming test can see them come out unchanged.
    result.summary.emptyRows = 2;
    result.summary.headers = {u"Namn"_s, u"E-post"_s, u"Företag"_s};
    result.customFieldNames = {u"Kundnummer"_s};
    return result;
}

QStringList names(const QList<Recipient> &recipients)
{
    QStringList shown;
    for (const Recipient &recipient : recipients)
        shown.append(recipient.name);
    return shown;
}

// Returns the first row with that exact name, so it suits names that occur once. An unknown name
// gives a null id.
QUuid idOf(const ImportReviewModel &model, const QString &name)
{
    for (const Recipient &recipient : model.recipients()) {
        if (recipient.name == name)
            return recipient.id;
    }
    return {};
}

class ImportReviewModelTest : public ::testing::Test
{
protected:
    // Without automatic advancing, time moves only when a test calls advance, which makes the
    // delay before a status check exact and repeatable.
    ImportReviewModelTest() { m_clock.setAutoAdvance(false); }

    // It sits in the base fixture, so it outlives models created in a test body as well as the one
    // kept by the derived fixture.
    VirtualClock m_clock;
};

// The digit decides the order, since the labels alone would sort "Dubblett" before "Klar" before
// "Ogiltig". The address follows trimmed and in lower case, so rows with the same status are
// ordered by address.
TEST(ImportReviewSortKeyTest, PrefixesPutInvalidThenDuplicateRowsFirst)
{
    const struct
    {
        RecipientStatus status;
        QString key;
    } cases[] = {
        {RecipientStatus::invalid, u"0 Ogiltig anna@x.se"_s},
        {RecipientStatus::duplicate, u"1 Dubblett anna@x.se"_s},
        {RecipientStatus::pending, u"2 Klar anna@x.se"_s},
        {RecipientStatus::sample, u"2 Klar anna@x.se"_s},
    };
    for (const auto &c : cases) {
        Recipient recipient;
        recipient.email = u"  Anna@X.se \n"_s;
        recipient.status = c.status;
        EXPECT_EQ(importReviewSortKey(recipient), c.key) << rawValue(c.status).toStdString();
    }
}

TEST_F(ImportReviewModelTest, RowsOpenInFileOrderAndEachHeaderClickSorts)
{
    ImportReviewModel model(reviewResult({{u"Cia"_s, u"c@x.se"_s, u"Beta"_s},
                                          {u"Adam"_s, u"a@x.se"_s, u"Alfa"_s},
                                          {u"Bo"_s, u"bad"_s, u"Beta"_s},
                                          {u"Adam"_s, u"a2@x.se"_s, u"Beta"_s},
                                          {u"Ärla"_s, u"e@x.se"_s, u"Alfa"_s}}),
                            m_clock);
    // Bo's address "bad" is invalid and would come first by problem, yet he stays third: opening
    // the review does not reorder the file's rows.
    EXPECT_EQ(names(model.visibleRecipients()), (QStringList{u"Cia"_s, u"Adam"_s, u"Bo"_s, u"Adam"_s, u"Ärla"_s}));

    // The problem column is the first descriptor already: its click flips it.
    model.sortByColumn(ImportReviewModel::SortColumn::problem);
    EXPECT_EQ(model.sortOrder(),
              (QList<ImportReviewModel::SortDescriptor>{{ImportReviewModel::SortColumn::problem, false}}));
    EXPECT_EQ(names(model.visibleRecipients()).first(), u"Ärla"_s);
    EXPECT_EQ(names(model.visibleRecipients()).last(), u"Bo"_s);

    // Name, then company in front of it: within a company the rows are ordered by name.
    model.sortByColumn(ImportReviewModel::SortColumn::name);
    // A newly clicked column goes to the front and the earlier ones stay behind it as tie
    // breakers.
    model.sortByColumn(ImportReviewModel::SortColumn::company);
    // The three are now company, name and problem. The rows of "Alfa" come first as Adam and Ärla,
    // then those of "Beta" as Adam, Bo and Cia.
    EXPECT_EQ(model.sortOrder().size(), 3);
    EXPECT_EQ(names(model.visibleRecipients()), (QStringList{u"Adam"_s, u"Ärla"_s, u"Adam"_s, u"Bo"_s, u"Cia"_s}));
    // Code-point order, not the locale's: "Ä" after "B" and "C".
    model.sortByColumn(ImportReviewModel::SortColumn::name);
    // Name was already among the descriptors but not in front, so this click moves it forward in
    // ascending order instead of flipping it.
    EXPECT_EQ(names(model.visibleRecipients()), (QStringList{u"Adam"_s, u"Adam"_s, u"Bo"_s, u"Cia"_s, u"Ärla"_s}));
    // The next descriptor breaks the tie of the two Adams.
    EXPECT_EQ(model.recipients().at(0).company, u"Alfa"_s);
    EXPECT_EQ(model.recipients().at(1).company, u"Beta"_s);
    // Cells still find their rows after the rows moved.
    EXPECT_EQ(model.value(idOf(model, u"Cia"_s), ImportReviewModel::Field::email), u"c@x.se"_s);
}

TEST_F(ImportReviewModelTest, EachFilterShowsItsRows)
{
    const QList<ReviewRow> rows{{u"Bo"_s, u"b@x.se"_s},    {u"anna"_s, u" B@X.se"_s}, {u"Cecilia"_s, u"b@x.se "_s},
                                {u"Dan"_s, u"dan@"_s},     {u"Eva"_s, u"a@x.se"_s},   {u"Fia"_s, u"A@x.se"_s},
                                {u"Gun"_s, u"gun@x.se"_s}, {u"Hans"_s, u"dan@"_s}};
    const struct
    {
        ContactImportReviewFilter filter;
        QStringList shown;
    } cases[] = {
        {ContactImportReviewFilter::all,
         {u"Bo"_s, u"anna"_s, u"Cecilia"_s, u"Dan"_s, u"Eva"_s, u"Fia"_s, u"Gun"_s, u"Hans"_s}},
        // By address, then by display name ignoring case; invalid addresses are never duplicates.
        {ContactImportReviewFilter::duplicates, {u"Eva"_s, u"Fia"_s, u"anna"_s, u"Bo"_s, u"Cecilia"_s}},
        {ContactImportReviewFilter::invalid, {u"Dan"_s, u"Hans"_s}},
    };
    for (const auto &c : cases) {
        // Each case gets its own model, so no filter is applied on top of an earlier one.
        ImportReviewModel model(reviewResult(rows), m_clock);
        model.setFilter(c.filter);
        EXPECT_EQ(names(model.visibleRecipients()), c.shown) << rawValue(c.filter).toStdString();
    }
}

TEST_F(ImportReviewModelTest, RemovingTakesSelectedRowsTheFilterHides)
{
    ImportReviewModel model(reviewResult({{u"Bo"_s, u"b@x.se"_s}, {u"Dan"_s, u"dan@"_s}, {u"Eva"_s, u"e@x.se"_s}}),
                            m_clock);
    // An empty set removes nothing; it does not stand for all rows.
    model.removeRecipients({});
    EXPECT_EQ(model.recipients().size(), 3);

    // Both rows are selected while they are visible. The filter then hides Bo but leaves him
    // selected, so removing the selection takes him too.
    model.setSelection({idOf(model, u"Bo"_s), idOf(model, u"Dan"_s)});
    model.setFilter(ContactImportReviewFilter::invalid);
    EXPECT_EQ(names(model.visibleRecipients()), QStringList{u"Dan"_s});
    model.removeRecipients(model.selection());
    EXPECT_EQ(names(model.recipients()), QStringList{u"Eva"_s});
    EXPECT_TRUE(model.selection().isEmpty());
    // Removing rows updates the counts right away; the clock has not been advanced.
    EXPECT_EQ(model.analysis().invalidCount, 0);
    // Eva moved from index 2 to 0, so this lookup fails if positions by id are not rebuilt after a
    // removal.
    EXPECT_EQ(model.value(idOf(model, u"Eva"_s), ImportReviewModel::Field::email), u"e@x.se"_s);
}

TEST_F(ImportReviewModelTest, CellsWriteTheirFieldsAndOnlyAddressesRevalidate)
{
    const struct
    {
        ImportReviewModel::Field field;
        QString typed;
        bool revalidates;
    } cases[] = {
        {ImportReviewModel::Field::name, u"Ny"_s, false},
        {ImportReviewModel::Field::company, u"Bolag"_s, false},
        {ImportReviewModel::Field::customerNumber, u"1001"_s, false},
        {ImportReviewModel::Field::sender, u"jag@x.se"_s, false},
        {ImportReviewModel::Field::email, u"ny@x.se"_s, true},
    };
    for (const auto &c : cases) {
        // A new model per case ensures that a pending check can only come from this case's own
        // write.
        ImportReviewModel model(reviewResult({{u"Bo"_s, u"b@x.se"_s}}), m_clock);
        const QUuid id = model.recipients().constFirst().id;
        model.setValue(id, c.field, c.typed);
        EXPECT_EQ(model.value(id, c.field), c.typed);
        // Only the address decides validity and duplicates, so the other four fields must not
        // start the delayed check.
        EXPECT_EQ(model.isRevalidationPending(), c.revalidates) << int(c.field);
    }

    ImportReviewModel model(reviewResult({{u"Bo"_s, u"b@x.se"_s}}), m_clock);
    const QUuid id = model.recipients().constFirst().id;
    model.setValue(id, ImportReviewModel::Field::customerNumber, u"1001"_s);
    // The customer number has no member of its own; it is written to the custom fields under
    // "Kundnummer".
    EXPECT_EQ(model.recipients().constFirst().fields.value(u"Kundnummer"_s), u"1001"_s);
    model.setValue(id, ImportReviewModel::Field::sender, u"  "_s);
    // Blanks are stored as typed, so the cell does not change under the user. An empty text clears
    // the sender to no value at all.
    EXPECT_EQ(model.recipients().constFirst().preferredSenderAddress, u"  "_s);
    model.setValue(id, ImportReviewModel::Field::sender, QString());
    EXPECT_EQ(model.recipients().constFirst().preferredSenderAddress, std::nullopt);
    // An unknown row reads empty and drops the write.
    model.setValue(QUuid::createUuid(), ImportReviewModel::Field::name, u"X"_s);
    EXPECT_EQ(model.value(QUuid::createUuid(), ImportReviewModel::Field::name), QString());
    EXPECT_EQ(model.recipients().constFirst().name, u"Bo"_s);
}

TEST_F(ImportReviewModelTest, AnInvalidAddressShowsAtOnceAndTheCountsFollowOnceAfterTheLastKey)
{
    ImportReviewModel model(reviewResult({{u"Bo"_s, u"b@x.se"_s}, {u"Eva"_s, u"e@x.se"_s}}), m_clock);
    // Counts finished checks, so the test can tell one check after the last key from one check per
    // key.
    QSignalSpy revalidations(&model, &ImportReviewModel::analysisChanged);
    const QUuid id = idOf(model, u"Eva"_s);
    // The keys fall at 0, 0.1 and 0.2 seconds, and the loop leaves the clock at 0.3. Each edit
    // restarts the wait, otherwise a check would already have run by the time the steps below
    // begin.
    for (const QString &typed : {u"e@x.s"_s, u"e@x."_s, u"e@x"_s}) {
        model.setValue(id, ImportReviewModel::Field::email, typed);
        m_clock.advance(0.1);
    }
    // The row's state is worked out from the address it holds now, while the analysis still has
    // the counts of the last check.
    EXPECT_EQ(model.state(model.recipients().at(1)), ImportReviewRowState::invalid);
    EXPECT_EQ(model.analysis().invalidCount, 0);
    // This makes 0.24 seconds since the last key, still too early. The next 0.01 brings it to
    // 0.25, when the check runs.
    m_clock.advance(0.14);
    EXPECT_TRUE(revalidations.isEmpty());
    m_clock.advance(0.01);
    EXPECT_EQ(revalidations.size(), 1);
    EXPECT_EQ(model.analysis().invalidCount, 1);
    EXPECT_FALSE(model.isRevalidationPending());
    // A further second brings no second check, so no timer from the earlier keys is left behind.
    m_clock.advance(1);
    EXPECT_EQ(revalidations.size(), 1);
}

TEST_F(ImportReviewModelTest, FooterAndButtonsFollowTheAnalysis)
{
    // No interface table is created in this test, so the texts keep their plural wording even for
    // 1, as in "1 duplicerade adresser". The forms for each number are checked in the next test.
    const struct
    {
        const char *name;
        QList<ReviewRow> rows;
        QString counts;
        QString summary;
        QString importTitle;
        bool canImport;
        QString help;
    } cases[] = {
        {"clean",
         {{u"Bo"_s, u"b@x.se"_s}, {u"Eva"_s, u"e@x.se"_s}},
         u"0 duplicerade adresser · 0 ogiltiga rader"_s,
         u"2 kontakter importeras. 0 ogiltiga rader hoppas över."_s,
         u"Importera 2 kontakter"_s,
         true,
         u"Importera kontakter"_s},
        {"duplicate and invalid",
         {{u"Bo"_s, u"b@x.se"_s}, {u"Bosse"_s, u"B@X.SE"_s}, {u"Dan"_s, u"dan"_s}},
         u"1 duplicerade adresser · 1 ogiltiga rader"_s,
         u"1 kontakter är klara. Lös 1 dubblettrader före import. 1 ogiltiga rader hoppas över."_s,
         u"Importera 1 kontakter"_s,
         false,
         u"Lös dubbletterna innan du importerar."_s},
        // Example addresses are no duplicates by status, but the address repeats.
        {"one example address twice",
         {{u"Bo"_s, u"bo@example.com"_s}, {u"Bo"_s, u"bo@example.com"_s}},
         u"1 duplicerade adresser · 0 ogiltiga rader"_s,
         u"0 kontakter importeras. 0 ogiltiga rader hoppas över."_s,
         u"Importera 0 kontakter"_s,
         false,
         u"Lös dubbletterna innan du importerar."_s},
        {"all invalid",
         {{u"Bo"_s, u""_s}, {u"Eva"_s, u"eva@"_s}},
         u"0 duplicerade adresser · 2 ogiltiga rader"_s,
         u"0 kontakter importeras. 2 ogiltiga rader hoppas över."_s,
         u"Importera 0 kontakter"_s,
         false,
         u"Importera kontakter"_s},
    };
    for (const auto &c : cases) {
        ImportReviewModel model(reviewResult(c.rows), m_clock);
        EXPECT_EQ(model.countsText(), c.counts) << c.name;
        EXPECT_EQ(model.summaryText(), c.summary) << c.name;
        EXPECT_EQ(model.importButtonTitle(), c.importTitle) << c.name;
        // Importing needs at least one contact to import and no repeated address. When all rows
        // are invalid the button is disabled too, but its help stays the ordinary one because
        // there are no duplicates to resolve.
        EXPECT_EQ(model.canImport(), c.canImport) << c.name;
        EXPECT_EQ(model.importButtonHelp(), c.help) << c.name;
        // Merging follows the repeated addresses, not the row statuses, so the example address
        // that occurs twice can be merged as well.
        EXPECT_EQ(model.canMerge(), !model.analysis().duplicateEmailAddresses.isEmpty()) << c.name;
    }
}

// Each count of the toolbar and the footer reads in the form of its own number, 0, 1 and 2 alike.
TEST_F(ImportReviewModelTest, EachCountTakesTheFormOfItsOwnNumber)
{
    const QList<ReviewRow> none;
    // Three rows give one of each count: Bo is ready, Bosse repeats his address in capitals and
    // Dan is invalid. The first row of a repeated address counts as ready, the later one as the
    // duplicate row.
    const QList<ReviewRow> oneEach{{u"Bo"_s, u"b@x.se"_s}, {u"Bosse"_s, u"B@X.SE"_s}, {u"Dan"_s, u"dan"_s}};
    // Six rows give two of each: two repeated addresses, two ready contacts, two duplicate rows
    // and two invalid ones.
    const QList<ReviewRow> twoEach{{u"Bo"_s, u"b@x.se"_s},      {u"Bosse"_s, u"b@x.se"_s}, {u"Eva"_s, u"e@x.se"_s},
                                   {u"Evelina"_s, u"e@x.se"_s}, {u"Dan"_s, u"dan"_s},      {u"Dag"_s, u"dag@"_s}};
    const QList<ReviewRow> oneCleanOneInvalid{{u"Bo"_s, u"b@x.se"_s}, {u"Dan"_s, u"dan"_s}};
    const QList<ReviewRow> twoCleanTwoInvalid{
        {u"Bo"_s, u"b@x.se"_s}, {u"Eva"_s, u"e@x.se"_s}, {u"Dan"_s, u"dan"_s}, {u"Dag"_s, u"dag@"_s}};
    const struct
    {
        const char *language;
        // A reference, so both languages share the lists above; those lists must outlive the table
        // of cases.
        const QList<ReviewRow> &rows;
        QString counts;
        QString summary;
    } cases[] = {
        {"sv", none, u"0 duplicerade adresser · 0 ogiltiga rader"_s,
         u"0 kontakter importeras. 0 ogiltiga rader hoppas över."_s},
        {"sv", oneEach, u"1 duplicerad adress · 1 ogiltig rad"_s,
         u"1 kontakt är klar. Lös 1 dubblettrad före import. 1 ogiltig rad hoppas över."_s},
        {"sv", twoEach, u"2 duplicerade adresser · 2 ogiltiga rader"_s,
         u"2 kontakter är klara. Lös 2 dubblettrader före import. 2 ogiltiga rader hoppas över."_s},
        {"sv", oneCleanOneInvalid, u"0 duplicerade adresser · 1 ogiltig rad"_s,
         u"1 kontakt importeras. 1 ogiltig rad hoppas över."_s},
        {"sv", twoCleanTwoInvalid, u"0 duplicerade adresser · 2 ogiltiga rader"_s,
         u"2 kontakter importeras. 2 ogiltiga rader hoppas över."_s},
        {"en", none, u"0 duplicate addresses · 0 invalid rows"_s,
         u"0 contacts will be imported. 0 invalid rows are skipped."_s},
        {"en", oneEach, u"1 duplicate address · 1 invalid row"_s,
         u"1 contact is ready. Resolve 1 duplicate row before importing. 1 invalid row is skipped."_s},
        {"en", twoEach, u"2 duplicate addresses · 2 invalid rows"_s,
         u"2 contacts are ready. Resolve 2 duplicate rows before importing. 2 invalid rows are skipped."_s},
        {"en", oneCleanOneInvalid, u"0 duplicate addresses · 1 invalid row"_s,
         u"1 contact will be imported. 1 invalid row is skipped."_s},
    };
    for (const auto &c : cases) {
        // The language alone would not identify a case, since several share it, so the expected
        // counts are added to the trace.
        SCOPED_TRACE(std::string(c.language) + " " + c.counts.toStdString());
        // Created before the model and alive until the end of the iteration, so that both texts
        // are read in the case's language.
        const InterfaceTable table(QString::fromUtf8(c.language));
        const ImportReviewModel model(reviewResult(c.rows), m_clock);
        EXPECT_EQ(model.countsText(), c.counts);
        EXPECT_EQ(model.summaryText(), c.summary);
    }
}

// "Klar" on a row means ready to import, which English does not word as a finished campaign's
// "Klar"; a merge that leaves one row merged and one group to choose says so in the singular.
TEST_F(ImportReviewModelTest, RowStatusAndMergeReportReadNaturallyInEitherLanguage)
{
    const struct
    {
        const char *language;
        QString ready;
        QString finished;
        QString mergedOne;
    } cases[] = {
        {"sv", u"Klar"_s, u"Klar"_s,
         u"1 dubblettrad slogs ihop automatiskt. Välj vilken kontakt som ska behållas för resten."_s},
        {"en", u"Ready"_s, u"Completed"_s,
         u"1 duplicate row was merged automatically. Choose which contact to keep for the rest."_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.language);
        const InterfaceTable table(QString::fromUtf8(c.language));
        // Swedish has the same word for both meanings. The English expectations differ, which
        // fails if the row status is looked up with the plain "Klar" text.
        EXPECT_EQ(title(ImportReviewRowState::ready), c.ready);
        EXPECT_EQ(uiText("Klar"), c.finished);
        // The two A rows do not contradict each other and merge into one. Cia and Cecilia share an
        // address but differ in name, so they remain as the group to choose from.
        ImportReviewModel model(reviewResult({{u"A"_s, u"a@x.se"_s},
                                              {u"A"_s, u"a@x.se"_s, u"Acme"_s},
                                              {u"Cia"_s, u"c@x.se"_s},
                                              {u"Cecilia"_s, u"c@x.se"_s}}),
                                m_clock);
        model.mergeDuplicates();
        EXPECT_EQ(model.resolutionMessage(), c.mergedOne);
    }
}

TEST_F(ImportReviewModelTest, ConfirmingRefusesAStaleAnalysisAndElsePassesEveryRow)
{
    ImportReviewModel model(reviewResult({{u"Bo"_s, u"b@x.se"_s}, {u"Eva"_s, u"e@x.se"_s}, {u"Dan"_s, u"dan"_s}}),
                            m_clock);
    // The edit makes Eva repeat Bo's address; the counts have not caught up yet.
    model.setValue(idOf(model, u"Eva"_s), ImportReviewModel::Field::email, u"B@x.se"_s);
    EXPECT_TRUE(model.canImport());
    EXPECT_EQ(model.confirmImport(), std::nullopt);
    EXPECT_FALSE(model.isRevalidationPending());
    EXPECT_FALSE(model.canImport());

    model.setValue(idOf(model, u"Eva"_s), ImportReviewModel::Field::email, u"eva@x.se"_s);
    // The last finished analysis still forbids importing, yet this succeeds: confirming decides on
    // a check of the current rows and does not rely on the older flag.
    const std::optional<ContactImportResult> result = model.confirmImport();
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(names(result->recipients), (QStringList{u"Bo"_s, u"Eva"_s, u"Dan"_s}));
    // Invalid rows are passed on with their status and not filtered out. The result holds three
    // recipients while the summary counts two imported and one invalid.
    EXPECT_EQ(result->recipients.at(2).status, RecipientStatus::invalid);
    EXPECT_EQ(result->summary.imported, 2);
    EXPECT_EQ(result->summary.invalid, 1);
    EXPECT_EQ(result->summary.emptyRows, 2);
    EXPECT_EQ(result->summary.headers, (QStringList{u"Namn"_s, u"E-post"_s, u"Företag"_s}));
    EXPECT_EQ(result->customFieldNames, QStringList{u"Kundnummer"_s});
}

TEST_F(ImportReviewModelTest, TheTableModelStaysConsistentThroughFiltersSortsEditsAndRemovals)
{
    ImportReviewModel model(
        reviewResult(
            {{u"Bo"_s, u"b@x.se"_s}, {u"Bosse"_s, u"b@x.se"_s}, {u"Dan"_s, u"dan"_s}, {u"Eva"_s, u"e@x.se"_s}}),
        m_clock);
    ImportReviewTableModel table(model);
    // The tester listens to the table's signals and aborts on the first inconsistency, so each
    // filter, sort, edit and removal below is also checked for correct row notifications.
    QAbstractItemModelTester tester(&table, QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(table.rowCount(), 4);
    EXPECT_EQ(table.index(1, ImportReviewTableModel::problemColumn).data().toString(), u"Dubblett"_s);
    EXPECT_EQ(table.index(2, ImportReviewTableModel::problemColumn).data().toString(), u"Ogiltig"_s);
    EXPECT_EQ(table.index(3, ImportReviewTableModel::problemColumn).data().toString(), u"Klar"_s);
    EXPECT_EQ(table.index(3, ImportReviewTableModel::removeColumn).data(Qt::AccessibleTextRole).toString(),
              u"Ta bort Eva från importen"_s);

    model.setFilter(ContactImportReviewFilter::duplicates);
    // The filter shows the whole group, the first row with the address included, so both Bo and
    // Bosse are listed.
    EXPECT_EQ(table.rowCount(), 2);
    EXPECT_TRUE(table.setData(table.index(0, ImportReviewTableModel::emailColumn), u"bo@x.se"_s));
    EXPECT_EQ(table.index(0, ImportReviewTableModel::problemColumn).data().toString(), u"Klar"_s);
    // The edited row reads "Klar" at once but stays in the list until the delayed check, so rows
    // do not vanish while the user types.
    EXPECT_EQ(table.rowCount(), 2);
    m_clock.advance(0.25);
    // With Bo's address changed, Bosse's is unique as well, so the finished check empties the
    // duplicates filter.
    EXPECT_EQ(table.rowCount(), 0);
    model.setFilter(ContactImportReviewFilter::all);
    model.sortByColumn(ImportReviewModel::SortColumn::email);
    EXPECT_EQ(table.index(0, ImportReviewTableModel::emailColumn).data(Qt::EditRole).toString(), u"b@x.se"_s);
    // The first and last rows are not adjacent, so the table has to report the removal correctly
    // for separate ranges.
    model.removeRecipients({table.idAt(0), table.idAt(3)});
    EXPECT_EQ(table.rowCount(), 2);
    // The problem column is derived from the address and refuses edits.
    EXPECT_FALSE(table.setData(table.index(0, ImportReviewTableModel::problemColumn), u"x"_s));
}

TEST_F(ImportReviewModelTest, MergingReportsWhatWasMergedAndAsksAboutContradictions)
{
    // Shared wording for a merge that could not combine a single row and goes straight to asking.
    const QString conflictFirst =
        u"Inga dubblettrader kunde slås ihop automatiskt. Välj vilken kontakt som ska behållas."_s;
    const struct
    {
        const char *name;
        QList<ReviewRow> rows;
        QStringList namesAfter;
        QString message;
        qsizetype conflictingGroups;
    } cases[] = {
        {"company and customer number complete each other",
         {{u"Anna"_s, u"a@x.se"_s, u"Acme"_s}, {u"Anna"_s, u"A@x.se"_s, QString(), u"1001"_s}},
         {u"Anna"_s},
         u"1 dubbletter slogs ihop utan att några uppgifter skrevs över."_s,
         0},
        {"names differ other than in case",
         {{u"Anna"_s, u"a@x.se"_s}, {u"Anna Berg"_s, u"a@x.se"_s}},
         {u"Anna"_s, u"Anna Berg"_s},
         conflictFirst,
         1},
        {"names differ in case and spaces only",
         {{u"Anna Berg"_s, u"a@x.se"_s}, {u" anna berg "_s, u"a@x.se"_s}},
         {u"Anna Berg"_s},
         u"1 dubbletter slogs ihop utan att några uppgifter skrevs över."_s,
         0},
        {"invalid addresses are never grouped",
         {{u"Anna"_s, u"anna@"_s}, {u"Anna"_s, u"anna@"_s}, {u"Bo"_s, u"b@x.se"_s}, {u"Bo"_s, u"b@x.se"_s}},
         {u"Anna"_s, u"Anna"_s, u"Bo"_s},
         u"1 dubbletter slogs ihop utan att några uppgifter skrevs över."_s,
         0},
    };
    for (const auto &c : cases) {
        Announcer announcer;
        ImportReviewModel model(reviewResult(c.rows), m_clock);
        model.setAnnouncer(&announcer);
        // Something has to be selected beforehand, or the check for an empty selection after the
        // merge would prove nothing.
        model.setSelection({model.recipients().constLast().id});
        model.mergeDuplicates();
        EXPECT_EQ(names(model.recipients()), c.namesAfter) << c.name;
        EXPECT_EQ(model.resolutionMessage(), c.message) << c.name;
        // An assertion instead of an expectation, because the group count below reads the
        // optional's value.
        ASSERT_EQ(model.pendingDuplicateResolution().has_value(), c.conflictingGroups > 0) << c.name;
        if (c.conflictingGroups > 0) {
            EXPECT_EQ(model.pendingDuplicateResolution()->groups.size(), c.conflictingGroups) << c.name;
        }
        EXPECT_TRUE(model.selection().isEmpty()) << c.name;
        // Comparing the whole history also proves that the message is announced once and not
        // repeated.
        EXPECT_EQ(announcer.history(), (QList<Announcement>{{c.message, AnnouncementPriority::medium, 50}})) << c.name;
    }

    // The cases above compare names and messages; this one looks at the surviving row, which must
    // hold the company of one row and the customer number of the other.
    ImportReviewModel model(
        reviewResult({{u"Anna"_s, u"a@x.se"_s, u"Acme"_s}, {u"Anna"_s, u"a@x.se"_s, QString(), u"1001"_s}}), m_clock);
    model.mergeDuplicates();
    const Recipient &merged = model.recipients().constFirst();
    EXPECT_EQ(merged.company, u"Acme"_s);
    EXPECT_EQ(merged.fields.value(u"Kundnummer"_s), u"1001"_s);
    EXPECT_EQ(model.state(merged), ImportReviewRowState::ready);
    EXPECT_TRUE(model.canImport());
}

// Starts from a review where the automatic merge is done and one contradicting address is left,
// the point from which the user either resolves or cancels.
class ImportReviewMergeStagesTest : public ImportReviewModelTest
{
protected:
    // Two compatible rows of a@, three of b@, two contradicting rows of c@ and one single row,
    // merged under the "Dubbletter" filter.
    ImportReviewModel &merged()
    {
        // The merge removes one row of a@ and two of b@, three in all, and leaves five of the
        // eight rows. Only c@ is still repeated.
        m_model = std::make_unique<ImportReviewModel>(reviewResult({{u"A"_s, u"a@x.se"_s},
                                                                    {u"A"_s, u"a@x.se"_s, u"Acme"_s},
                                                                    {u"B"_s, u"b@x.se"_s},
                                                                    {u"B"_s, u"b@x.se"_s},
                                                                    {u"B"_s, u"b@x.se"_s, QString(), u"7"_s},
                                                                    {u"Cia"_s, u"c@x.se"_s},
                                                                    {u"Cecilia"_s, u"c@x.se"_s},
                                                                    {u"Dan"_s, u"d@x.se"_s}}),
                                                      m_clock);
        // Set before merging so that the merge's own message is recorded as well.
        m_model->setAnnouncer(&m_announcer);
        m_model->setFilter(ContactImportReviewFilter::duplicates);
        m_model->mergeDuplicates();
        return *m_model;
    }

    // Declared before the model, so it is destroyed after the model that was given a pointer to
    // it.
    Announcer m_announcer;
    // Empty until merged() has run; a test calls that first and works on the reference it returns.
    std::unique_ptr<ImportReviewModel> m_model;
};

TEST_F(ImportReviewMergeStagesTest, ResolvingTheRestReportsEveryRowRemovedAndShowsAllRowsAgain)
{
    ImportReviewModel &model = merged();
    EXPECT_EQ(model.resolutionMessage(),
              u"3 dubblettrader slogs ihop automatiskt. Välj vilken kontakt som ska behållas för resten."_s);
    ASSERT_TRUE(model.pendingDuplicateResolution().has_value());
    // Copied, because applying the resolution clears the pending one while its count is still
    // needed.
    const PendingContactDuplicateResolution pending = *model.pendingDuplicateResolution();
    EXPECT_EQ(pending.automaticallyMergedContactCount, 3);
    ASSERT_EQ(pending.groups.size(), 1);
    EXPECT_EQ(pending.groups.constFirst().normalizedEmail, u"c@x.se"_s);
    // The duplicates filter is still on, so the rows already merged have left the view and the
    // open pair is ordered by name.
    EXPECT_EQ(names(model.visibleRecipients()), (QStringList{u"Cecilia"_s, u"Cia"_s}));
    EXPECT_FALSE(model.canImport());

    // Dan is hidden by the filter and takes no part in the duplicates. Selecting him shows that
    // resolving clears the whole selection.
    model.setSelection({idOf(model, u"Dan"_s)});
    // The count of the automatic merge is passed back in so the final message can cover both
    // steps: three rows merged earlier plus Cia removed now make 4.
    model.applyDuplicateResolution({{u"c@x.se"_s, idOf(model, u"Cecilia"_s)}}, pending.automaticallyMergedContactCount);
    EXPECT_EQ(model.resolutionMessage(), u"4 dubblettrader löstes. En kontakt per e-postadress importeras."_s);
    EXPECT_EQ(m_announcer.history().constLast().text, *model.resolutionMessage());
    EXPECT_EQ(model.pendingDuplicateResolution(), std::nullopt);
    // Resolving resets the filter, since the duplicates view would now be empty.
    EXPECT_EQ(model.filter(), ContactImportReviewFilter::all);
    EXPECT_EQ(names(model.visibleRecipients()), (QStringList{u"A"_s, u"B"_s, u"Cecilia"_s, u"Dan"_s}));
    EXPECT_TRUE(model.selection().isEmpty());
    EXPECT_TRUE(model.canImport());
}

// A large review merges and resolves on a pool thread: the rows stay as they are until the work
// ends, a second click meanwhile is the same merge, and the outcome is the one the GUI thread
// would have reached.
TEST_F(ImportReviewModelTest, ALargeReviewMergesAndResolvesInTheBackgroundAsInTheForeground)
{
    // One pair can be merged, the two A rows. Two pairs contradict each other by name: Cia with
    // Cecilia, and Eva with Eve, whose addresses differ only in case.
    const ContactImportResult rows = reviewResult({{u"A"_s, u"a@x.se"_s},
                                                   {u"A"_s, u"a@x.se"_s, u"Acme"_s},
                                                   {u"Cia"_s, u"c@x.se"_s},
                                                   {u"Dan"_s, u"d@x.se"_s},
                                                   {u"Cecilia"_s, u"c@x.se"_s},
                                                   {u"Eva"_s, u"e@x.se"_s, u"Bolag"_s},
                                                   {u"Eve"_s, u"E@x.se"_s, QString(), u"9"_s}});
    ImportReviewModel foreground(rows, m_clock);
    // Both models start from the same result and so from the same row ids, which allows comparing
    // their rows directly and using one set of choices for both.
    ImportReviewModel background(rows, m_clock);
    test::ImportWorkGate gate;
    gate.hold();
    background.setBackgroundRunner(gate.runner());
    // A threshold of 0 sends even these seven rows to the runner, so no large list is needed.
    background.setBackgroundRowThreshold(0);
    QSignalSpy reports(&background, &ImportReviewModel::resolutionChanged);

    foreground.mergeDuplicates();
    background.mergeDuplicates();
    // The repeated click arrives while the first merge is held. The held count below stays at 1,
    // so it did not start work of its own.
    background.mergeDuplicates();
    EXPECT_TRUE(background.isWorking());
    EXPECT_EQ(gate.heldCount(), 1);
    EXPECT_EQ(names(background.recipients()), names(rows.recipients));
    // Nothing is reported before the work has ended, so a listener does not see a message for rows
    // that are still unmerged.
    EXPECT_EQ(reports.size(), 0);
    gate.releaseAll();
    EXPECT_FALSE(background.isWorking());
    EXPECT_EQ(background.recipients(), foreground.recipients());
    EXPECT_EQ(background.resolutionMessage(), foreground.resolutionMessage());
    EXPECT_EQ(background.pendingDuplicateResolution()->groups, foreground.pendingDuplicateResolution()->groups);
    EXPECT_EQ(background.analysis().duplicateEmailAddresses, foreground.analysis().duplicateEmailAddresses);
    // Equal rows do not prove that the lookup by id was rebuilt after the background work, so
    // positions are compared as well.
    for (const Recipient &recipient : background.recipients())
        EXPECT_EQ(background.position(recipient.id), foreground.position(recipient.id));

    const QHash<QString, QUuid> choices{{u"c@x.se"_s, idOf(foreground, u"Cecilia"_s)},
                                        {u"e@x.se"_s, idOf(foreground, u"Eve"_s)}};
    const qint64 merged = foreground.pendingDuplicateResolution()->automaticallyMergedContactCount;
    foreground.applyDuplicateResolution(choices, merged);
    // Releasing left the gate open, so it has to be closed again; otherwise the work could end
    // before the check that the resolution is still pending.
    gate.hold();
    background.applyDuplicateResolution(choices, merged);
    EXPECT_TRUE(background.pendingDuplicateResolution().has_value());
    gate.releaseAll();
    EXPECT_EQ(background.recipients(), foreground.recipients());
    EXPECT_EQ(background.resolutionMessage(), foreground.resolutionMessage());
    EXPECT_EQ(background.pendingDuplicateResolution(), std::nullopt);
    EXPECT_TRUE(background.canImport());
}

// A cell typed while a large review merges: the merge runs again over the rows as they stand.
TEST_F(ImportReviewModelTest, AnEditDuringABackgroundMergeIsMergedToo)
{
    ImportReviewModel model(reviewResult({{u"A"_s, u"a@x.se"_s}, {u"A"_s, u"a@x.se"_s}, {u"Bo"_s, u"b@x.se"_s}}),
                            m_clock);
    test::ImportWorkGate gate;
    gate.hold();
    model.setBackgroundRunner(gate.runner());
    model.setBackgroundRowThreshold(0);
    model.mergeDuplicates();
    // The edit goes to the second A row, the one that disappears in the merge. Its company can
    // reach the remaining row only if the merge uses the rows as they are after the edit.
    model.setValue(model.recipients().at(1).id, ImportReviewModel::Field::company, u"Acme"_s);
    gate.releaseAll();
    // The repeated merge runs through the opened gate, so no work is left once the release
    // returns.
    EXPECT_FALSE(model.isWorking());
    EXPECT_EQ(names(model.recipients()), (QStringList{u"A"_s, u"Bo"_s}));
    EXPECT_EQ(model.recipients().constFirst().company, u"Acme"_s);
}

TEST_F(ImportReviewMergeStagesTest, CancellingKeepsTheMergedRowsAndTheMessage)
{
    ImportReviewModel &model = merged();
    // Kept from before cancelling, to show that the report of the automatic merge survives it.
    const std::optional<QString> message = model.resolutionMessage();
    model.cancelDuplicateResolution();
    EXPECT_EQ(model.pendingDuplicateResolution(), std::nullopt);
    EXPECT_EQ(model.resolutionMessage(), message);
    EXPECT_EQ(names(model.recipients()), (QStringList{u"A"_s, u"B"_s, u"Cia"_s, u"Cecilia"_s, u"Dan"_s}));
    // The c@ pair still repeats its address, so merging stays available and importing stays
    // blocked.
    EXPECT_TRUE(model.canMerge());
    EXPECT_FALSE(model.canImport());
    EXPECT_EQ(model.filter(), ContactImportReviewFilter::duplicates);
}

TEST_F(ImportReviewModelTest, LargeReviewsSortAndRevalidateInTheBackgroundAndDropStaleResults)
{
    ImportReviewModel model(reviewResult({{u"Cia"_s, u"c@x.se"_s}, {u"Bo"_s, u"b@x.se"_s}, {u"Eva"_s, u"e@x.se"_s}}),
                            m_clock);
    test::ImportWorkGate gate;
    gate.hold();
    model.setBackgroundRunner(gate.runner());
    model.setBackgroundRowThreshold(0);

    model.sortByColumn(ImportReviewModel::SortColumn::name);
    EXPECT_TRUE(model.isWorking());
    // The rows keep their old order while the sort is held, so nothing moves under the user before
    // the result is in.
    EXPECT_EQ(names(model.recipients()), (QStringList{u"Cia"_s, u"Bo"_s, u"Eva"_s}));
    gate.releaseAll();
    EXPECT_FALSE(model.isWorking());
    EXPECT_EQ(names(model.recipients()), (QStringList{u"Bo"_s, u"Cia"_s, u"Eva"_s}));
    EXPECT_EQ(model.value(idOf(model, u"Eva"_s), ImportReviewModel::Field::email), u"e@x.se"_s);

    // A company typed while the rows are sorted stays in its row.
    gate.hold();
    // Name is already in front, so this click turns it to descending: Eva, Cia, Bo.
    model.sortByColumn(ImportReviewModel::SortColumn::name);
    model.setValue(idOf(model, u"Cia"_s), ImportReviewModel::Field::company, u"Bolag"_s);
    gate.releaseAll();
    EXPECT_EQ(names(model.recipients()), (QStringList{u"Eva"_s, u"Cia"_s, u"Bo"_s}));
    // The sort started before the company was typed. Its order is used, but the contents must come
    // from the current rows or the edit would be lost.
    EXPECT_EQ(model.recipients().at(1).company, u"Bolag"_s);
    EXPECT_EQ(model.value(idOf(model, u"Cia"_s), ImportReviewModel::Field::company), u"Bolag"_s);

    // A row removed while the rows are sorted: the stale order is dropped and the rows left are
    // sorted again, as the header says they are.
    gate.hold();
    model.sortByColumn(ImportReviewModel::SortColumn::name);
    // The held sort still counts Cia among its rows, so its order no longer fits the list.
    model.removeRecipients({idOf(model, u"Cia"_s)});
    gate.releaseAll();
    EXPECT_FALSE(model.isWorking());
    EXPECT_EQ(names(model.recipients()), (QStringList{u"Bo"_s, u"Eva"_s}));
    EXPECT_EQ(model.value(idOf(model, u"Eva"_s), ImportReviewModel::Field::email), u"e@x.se"_s);

    // A name typed while the statuses are checked: the check is dropped and made again.
    gate.hold();
    model.setValue(idOf(model, u"Eva"_s), ImportReviewModel::Field::email, u"B@x.se"_s);
    // The wait of 0.25 seconds is over, so the check starts and is held at the gate, which the
    // working flag confirms.
    m_clock.advance(0.25);
    EXPECT_TRUE(model.isWorking());
    // A name edit does not ask for a check by itself, but it changes the rows under the one that
    // is running.
    model.setValue(idOf(model, u"Bo"_s), ImportReviewModel::Field::name, u"Bosse"_s);
    gate.releaseAll();
    // Eva's address already repeats Bo's, but the outdated check that found this is dropped. A new
    // one is pending and needs its own wait.
    EXPECT_TRUE(model.analysis().duplicateEmailAddresses.isEmpty());
    EXPECT_TRUE(model.isRevalidationPending());
    m_clock.advance(0.25);
    EXPECT_EQ(model.analysis().duplicateEmailAddresses, QSet<QString>{u"b@x.se"_s});
    // The rows are sorted ascending by name, so Eva is at index 1. She is the later row with the
    // address and gets the duplicate status, while the renamed row keeps its new name.
    EXPECT_EQ(model.recipients().at(1).status, RecipientStatus::duplicate);
    EXPECT_EQ(model.recipients().at(0).name, u"Bosse"_s);
}

// Rows merged while a large review sorts: the merged rows are sorted as the header says.
TEST_F(ImportReviewModelTest, RowsMergedDuringABackgroundSortAreSortedAfterwards)
{
    ImportReviewModel model(
        reviewResult(
            {{u"Cia"_s, u"c@x.se"_s}, {u"Bo"_s, u"b@x.se"_s}, {u"Eva"_s, u"e@x.se"_s}, {u"Bo"_s, u"B@x.se"_s}}),
        m_clock);
    test::ImportWorkGate gate;
    gate.hold();
    model.setBackgroundRunner(gate.runner());
    model.setBackgroundRowThreshold(0);
    // Bo's two rows differ only in the case of their address, which makes them a pair that merges
    // without asking.
    ASSERT_TRUE(model.canMerge());

    model.sortByColumn(ImportReviewModel::SortColumn::name);
    // The merge starts before the sort has delivered, so an order computed for four rows would
    // meet a list of three.
    model.mergeDuplicates();
    gate.releaseAll();
    EXPECT_FALSE(model.isWorking());
    EXPECT_EQ(names(model.recipients()), (QStringList{u"Bo"_s, u"Cia"_s, u"Eva"_s}));
    for (const Recipient &recipient : model.recipients()) {
        SCOPED_TRACE(recipient.name.toStdString());
        ASSERT_TRUE(model.position(recipient.id));
        // Each id has to lead back to its own row, which fails if positions were left over from
        // the order before the merge or the sort.
        EXPECT_EQ(model.recipients().at(*model.position(recipient.id)).id, recipient.id);
    }
}

} // namespace
