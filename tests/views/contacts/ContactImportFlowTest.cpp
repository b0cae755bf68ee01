/*
 * Takes contact files written to a temporary directory through the import flow: reading, the
 * mapping sheet, building, a review where rows need correcting, and the store. No real sheet
 * opens; the presenter records the requests, and a test answers by calling the callbacks inside
 * them. Background steps pass through a gate. While it is open, a step finishes within the call
 * that started it, so the state can be checked right after start or confirm; a test of the states
 * in between must hold the gate first.
 */
#include "ContactImportTestSupport.h"
#include "ContactLibraryFixture.h"

#include "contacts/ContactImportError.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kestrelay;
using namespace kestrelay::test;
using namespace Qt::StringLiterals;

namespace {

using ImportState = ContactImportFlow::State;

// Two rows with two different addresses: nothing to correct, so the import ends without a review.
const QByteArray cleanCsv = "Namn,E-post\nAnna Berg,anna@kund.se\nBo Ek,bo@kund.se\n";
const QByteArray duplicateCsv = "Namn,E-post\nAnna Berg,anna@kund.se\nAnna B,ANNA@kund.se\nBo Ek,bo@kund.se\n";

class ContactImportFlowTest : public ContactLibraryFixture
{
protected:
    // The models must exist before the flow, which takes their selection and library model. What
    // the flow selects therefore shows up in `m_selection`, and its alerts in `m_library`.
    ContactImportFlowTest()
    {
        m_clock.setAutoAdvance(false);
        m_models = makeModels();
        m_library = &m_models->library();
        m_flow = std::make_unique<ContactImportFlow>(ContactImportFlow::Inputs{.document = library(),
                                                                               .selection = m_models->selection(),
                                                                               .library = *m_library,
                                                                               .announcer = m_announcer,
                                                                               .sheets = m_sheets,
                                                                               .background = m_gate.runner()});
    }

    // Returns the full path. The local QFile closes on return, which flushes the bytes before the
    // flow reads them. A name used twice replaces the earlier file. The open check is an EXPECT
    // because ASSERT cannot be used in a function that returns a value.
    QString writeFile(const QString &name, const QByteArray &bytes)
    {
        const QString path = m_files.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    // Reads the file and confirms the suggested mapping, as a user who changes nothing.
    void importConfirmingMapping(const QString &path)
    {
        // Needs an open gate, since a held read would leave the state at parsing. A failed ASSERT
        // leaves this helper only; the calling test goes on.
        ASSERT_TRUE(m_flow->start(path));
        ASSERT_EQ(m_flow->state(), ImportState::mapping);
        confirm(m_sheets.mappingSheets.constLast());
    }

    // Hands the sheet's own preview and mapping back unchanged. It works on any recorded request,
    // even one already cancelled, which is how a late answer is simulated.
    static void confirm(const ContactMappingSheetRequest &sheet)
    {
        sheet.importContacts(sheet.pending.preview, sheet.pending.mapping);
    }

    // Keeps the order of the register, so comparisons with it check the order as well as the
    // addresses.
    QStringList emails() const
    {
        QStringList result;
        for (const SavedContact &contact : contacts())
            result.append(contact.email);
        return result;
    }

    QTemporaryDir m_files;
    std::unique_ptr<ContactLibraryModels> m_models;
    ContactLibraryModel *m_library = nullptr;
    RecordingImportSheets m_sheets;
    ImportWorkGate m_gate;
    // Declared last and so destroyed first, while the models, sheets and gate it was given still
    // exist.
    std::unique_ptr<ContactImportFlow> m_flow;
};

TEST_F(ContactImportFlowTest, ACleanFileWithoutAListGoesIntoANewListNamedAfterTheFile)
{
    // The list takes the file name without its extension. If Kunder 2024 exists, the new one
    // becomes Kunder 2024 (2); a name of nothing but spaces gives Importerade kontakter.
    const struct
    {
        const char *name;
        QString fileName;
        QStringList existingLists;
        QString expectedList;
    } rows[] = {
        {"named after the file", u"Kunder 2024.csv"_s, {}, u"Kunder 2024"_s},
        {"made unique by the store", u"Kunder 2024.csv"_s, {u"Kunder 2024"_s}, u"Kunder 2024 (2)"_s},
        {"a blank name", u"   .csv"_s, {}, u"Importerade kontakter"_s},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // One flow and one store serve all rows, so the previous row's contacts, lists, selection
        // and announcements go first. A selection left over would name that row's list, while this
        // test is about importing with none selected. The flow itself stays in done, from where it
        // accepts a new file.
        seedContacts({});
        seedLists({});
        m_selection.reset();
        m_announcer.clearHistory();
        for (const QString &list : row.existingLists)
            addList(list);
        // Zero or one, depending on the row; the import must add exactly one list, and the new one
        // comes last.
        const qsizetype listsBefore = lists().size();

        importConfirmingMapping(writeFile(row.fileName, cleanCsv));

        EXPECT_EQ(m_flow->state(), ImportState::done);
        ASSERT_EQ(lists().size(), listsBefore + 1);
        const ContactList &made = lists().constLast();
        EXPECT_EQ(made.name, row.expectedList);
        EXPECT_EQ(m_selection, made.id);
        EXPECT_EQ(made.contactIDs.size(), 2);
        EXPECT_EQ(emails(), (QStringList{u"anna@kund.se"_s, u"bo@kund.se"_s}));
        EXPECT_TRUE(m_sheets.reviewSheets.isEmpty());
        ASSERT_TRUE(m_flow->importOutcome());
        EXPECT_EQ(m_flow->importOutcome()->newContacts, 2);
        ASSERT_EQ(m_announcer.history().size(), 1);
        EXPECT_EQ(m_announcer.history().constFirst().text, m_flow->importOutcome()->announcementText());
        EXPECT_EQ(m_announcer.history().constFirst().priority, AnnouncementPriority::medium);
        EXPECT_FALSE(m_library->importError());
    }
}

// The screen goes while its file is read or its result built: the import ends there, and what
// the background work brings back afterwards opens no sheet and stores nothing.
TEST_F(ContactImportFlowTest, AnAbandonedImportDropsWhatItsWorkBringsBack)
{
    const QString path = writeFile(u"Kunder.csv"_s, cleanCsv);
    EXPECT_FALSE(m_flow->abandon()) << "nothing under way";

    m_gate.hold();
    ASSERT_TRUE(m_flow->start(path));
    EXPECT_TRUE(m_flow->abandon());
    EXPECT_EQ(m_flow->state(), ImportState::idle);
    EXPECT_TRUE(m_library->canImportContacts()) << "the import button is on again";
    // A new file while the first one's work is still out: only its own result counts.
    ASSERT_TRUE(m_flow->start(writeFile(u"Andra.csv"_s, "E-post\nc@kund.se\n")));
    // Two reads are held here, the abandoned one of Kunder.csv and the one of Andra.csv. Both now
    // run to their end, but just the second may open a sheet.
    m_gate.releaseAll();
    ASSERT_EQ(m_sheets.mappingSheets.size(), 1);
    EXPECT_EQ(m_sheets.mappingSheets.constFirst().pending.sourceFileName, u"Andra.csv"_s);
    m_flow->cancelMapping();

    ASSERT_TRUE(m_flow->start(path));
    // The gate was left open by releaseAll(), so the read above ended at once. Holding it only now
    // stops the building step that the confirmation starts.
    m_gate.hold();
    confirm(m_sheets.mappingSheets.constLast());
    EXPECT_EQ(m_flow->state(), ImportState::building);
    EXPECT_TRUE(m_flow->abandon());
    m_gate.releaseAll();
    EXPECT_EQ(m_flow->state(), ImportState::idle);
    EXPECT_TRUE(contacts().isEmpty());
    EXPECT_TRUE(lists().isEmpty());
    EXPECT_FALSE(m_flow->importOutcome());
    EXPECT_FALSE(m_library->importError());
}

TEST_F(ContactImportFlowTest, ASelectedListReceivesTheContactsAndNoListIsMade)
{
    const ContactList chosen = addList(u"Mässa"_s);
    // Setting the variable is enough even though the models already exist: the binding from
    // libraryInputs() reads it at each get.
    m_selection = chosen.id;
    importConfirmingMapping(writeFile(u"Kunder.csv"_s, cleanCsv));

    ASSERT_EQ(m_sheets.mappingSheets.size(), 1);
    const ContactMappingSheetRequest &sheet = m_sheets.mappingSheets.constFirst();
    EXPECT_EQ(sheet.pending.sourceFileName, u"Kunder.csv"_s);
    EXPECT_EQ(sheet.actionTitle, u"Importera kontakter"_s);
    // The invisible characters around the name are Unicode isolates, which keep a list name's
    // writing direction from disturbing the sentence. They are part of the expected text.
    EXPECT_EQ(sheet.subtitle, u"Kontrollera kolumnerna innan kontakterna läggs till i “\u2068Mässa\u2069”."_s);
    EXPECT_EQ(lists().size(), 1);
    EXPECT_EQ(m_selection, chosen.id);
    EXPECT_EQ(listNamed(u"Mässa"_s).contactIDs.size(), 2);
    EXPECT_EQ(m_flow->importOutcome()->addedToList, 2);
}

TEST_F(ContactImportFlowTest, RowsToCorrectOpenTheReviewWhoseCancelStoresNothing)
{
    importConfirmingMapping(writeFile(u"Kunder.csv"_s, duplicateCsv));
    EXPECT_EQ(m_flow->state(), ImportState::review);
    ASSERT_EQ(m_sheets.reviewSheets.size(), 1);
    // Anna's first row stands; only the repeat is counted.
    EXPECT_EQ(m_sheets.reviewSheets.constFirst().pending.result.summary.duplicates, 1);
    EXPECT_TRUE(contacts().isEmpty());

    m_sheets.reviewSheets.constFirst().cancel();
    EXPECT_EQ(m_flow->state(), ImportState::idle);
    EXPECT_FALSE(m_flow->pendingImportReview());
    EXPECT_TRUE(contacts().isEmpty());
    EXPECT_TRUE(lists().isEmpty());
    EXPECT_FALSE(m_flow->importOutcome());
    EXPECT_TRUE(m_announcer.history().isEmpty());

    // Confirmed, the repeated address stays out and the rest is stored.
    importConfirmingMapping(writeFile(u"Kunder.csv"_s, duplicateCsv));
    // The cancelled import's request is still recorded first, so the live review is the last one.
    const ContactReviewSheetRequest &review = m_sheets.reviewSheets.constLast();
    review.importContacts(review.pending.result);
    EXPECT_EQ(m_flow->state(), ImportState::done);
    EXPECT_EQ(emails(), (QStringList{u"anna@kund.se"_s, u"bo@kund.se"_s}));
    EXPECT_EQ(m_flow->importOutcome()->duplicates, 1);
}

TEST_F(ContactImportFlowTest, AReviewLeftWithNothingStorableEndsInTheNoValidContactsAlert)
{
    importConfirmingMapping(writeFile(u"Kunder.csv"_s, duplicateCsv));
    ContactImportResult result = m_sheets.reviewSheets.constFirst().pending.result;
    // Duplicates keep their status and the others become invalid, as if the user had spoiled each
    // remaining address. Nothing storable is left, and the import must end in an alert without
    // leaving an empty list.
    for (Recipient &recipient : result.recipients)
        recipient.status =
            recipient.status == RecipientStatus::duplicate ? RecipientStatus::duplicate : RecipientStatus::invalid;
    m_sheets.reviewSheets.constFirst().importContacts(result);

    EXPECT_EQ(m_flow->state(), ImportState::error);
    EXPECT_FALSE(m_flow->pendingImportReview());
    EXPECT_EQ(m_library->importError(),
              u"Filen innehåller inga giltiga, unika mejladresser att lägga till i kontaktregistret."_s);
    EXPECT_TRUE(lists().isEmpty());
    EXPECT_TRUE(contacts().isEmpty());
}

TEST_F(ContactImportFlowTest, ACancelledMappingLeavesNothingBehind)
{
    ASSERT_TRUE(m_flow->start(writeFile(u"Kunder.csv"_s, cleanCsv)));
    // Cancelling does not remove the request from the recorder, so the same sheet can be confirmed
    // again at the end of the test.
    m_sheets.mappingSheets.constFirst().cancel();
    EXPECT_EQ(m_flow->state(), ImportState::idle);
    EXPECT_FALSE(m_flow->pendingImport());
    EXPECT_FALSE(m_flow->isProcessing());
    EXPECT_FALSE(m_flow->importOutcome());
    EXPECT_TRUE(lists().isEmpty());
    EXPECT_TRUE(contacts().isEmpty());
    EXPECT_TRUE(m_library->canImportContacts());
    // A late confirmation from a sheet already cancelled does nothing.
    confirm(m_sheets.mappingSheets.constFirst());
    EXPECT_EQ(m_flow->state(), ImportState::idle);
    EXPECT_TRUE(contacts().isEmpty());
}

TEST_F(ContactImportFlowTest, FailuresEndInOneAlertWithTheFilesMessage)
{
    const struct
    {
        const char *name;
        QString fileName;
        QByteArray bytes;
        QString message;
    } rows[] = {
        {"not a contact file", u"kunder.pdf"_s, "%PDF-1.4", u"Välj en Excel-fil (.xlsx), CSV-, TSV- eller TXT-fil."_s},
        {"no e-mail column", u"kunder.csv"_s, "Namn,Telefon\nAnna,0701234567\n",
         u"Ingen mejlkolumn hittades. Kolumner i filen: Namn, Telefon."_s},
        {"nothing in it", u"tom.csv"_s, "\n\n", u"Filen innehåller inga kontaktuppgifter."_s},
        {"the older Excel format", u"kunder.xls"_s, "x",
         u"Det äldre Excel-formatet stöds inte. Spara filen som .xlsx och försök igen."_s},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // The flow still stands in error from the row before and must accept a new file from
        // there. Clearing the old alert makes sure the message compared below belongs to this
        // file.
        m_library->setImportError(std::nullopt);
        const QString path = writeFile(row.fileName, row.bytes);
        ASSERT_TRUE(m_flow->start(path));
        // A file can fail while it is read or only once its mapping is confirmed. Either way must
        // end in the same kind of alert, so a mapping sheet that did open is confirmed as
        // suggested.
        if (m_flow->state() == ImportState::mapping)
            confirm(m_sheets.mappingSheets.constLast());
        EXPECT_EQ(m_flow->state(), ImportState::error);
        EXPECT_EQ(m_library->importError(), row.message);
        EXPECT_FALSE(m_flow->isProcessing());
        EXPECT_FALSE(m_flow->pendingImport());
        EXPECT_TRUE(lists().isEmpty());
    }
}

TEST_F(ContactImportFlowTest, ASecondFileIsRefusedWhileAnImportIsUnderWay)
{
    m_gate.hold();
    // Connected before the start, so it counts the one signal sent when importing becomes
    // unavailable.
    QSignalSpy busy(m_library, &ContactLibraryModel::commandsChanged);
    ASSERT_TRUE(m_flow->start(writeFile(u"Första.csv"_s, cleanCsv)));
    EXPECT_EQ(m_flow->state(), ImportState::parsing);
    EXPECT_TRUE(m_flow->isProcessing());
    EXPECT_FALSE(m_library->canImportContacts());
    EXPECT_FALSE(m_library->commands().canImportContacts);
    EXPECT_EQ(busy.size(), 1);
    EXPECT_FALSE(m_flow->start(writeFile(u"Andra.csv"_s, cleanCsv)));
    // Still one step: the refused file never reached the background.
    EXPECT_EQ(m_gate.heldCount(), 1);

    m_gate.releaseAll();
    EXPECT_EQ(m_flow->state(), ImportState::mapping);
    // Waiting for the user is not processing, yet it blocks a second file all the same.
    // isProcessing() alone does not tell whether start() will accept one.
    EXPECT_FALSE(m_flow->isProcessing());
    // The mapping sheet holds the first file: still no second one.
    EXPECT_FALSE(m_flow->start(writeFile(u"Andra.csv"_s, cleanCsv)));
    ASSERT_EQ(m_sheets.mappingSheets.size(), 1);
    EXPECT_EQ(m_sheets.mappingSheets.constFirst().pending.sourceFileName, u"Första.csv"_s);

    // Releasing opened the gate, so it has to be held again for the building state to be seen.
    m_gate.hold();
    confirm(m_sheets.mappingSheets.constFirst());
    EXPECT_EQ(m_flow->state(), ImportState::building);
    EXPECT_TRUE(m_flow->isProcessing());
    m_gate.releaseAll();
    EXPECT_EQ(m_flow->state(), ImportState::done);
    EXPECT_TRUE(m_library->canImportContacts());
    EXPECT_EQ(lists().constFirst().name, u"Första"_s);
}

TEST_F(ContactImportFlowTest, TheTemplateBannerTakesThePlaceOfTheImportBanner)
{
    importConfirmingMapping(writeFile(u"Kunder.csv"_s, cleanCsv));
    ASSERT_TRUE(m_flow->importOutcome());
    // Drops the import's own announcement, so the counts below concern the template alone.
    m_announcer.clearHistory();

    // Cancelled: nothing changes.
    m_sheets.templateAnswer.reset();
    m_flow->saveCSVTemplate();
    EXPECT_TRUE(m_flow->importOutcome());
    EXPECT_FALSE(m_flow->savedTemplatePath());
    EXPECT_TRUE(m_announcer.history().isEmpty());

    // Saved: the import banner goes, the template banner comes and is announced.
    m_sheets.templateAnswer = m_files.filePath(u"Kestrelay kontaktmall.csv"_s);
    m_flow->saveCSVTemplate();
    EXPECT_FALSE(m_flow->importOutcome());
    EXPECT_EQ(m_flow->savedTemplatePath(), m_sheets.templateAnswer);
    ASSERT_EQ(m_announcer.history().size(), 1);
    EXPECT_EQ(m_announcer.history().constFirst().text, u"CSV-mallen sparades som Kestrelay kontaktmall.csv"_s);

    // An import ending under the template banner keeps its outcome for after the dismissal.
    importConfirmingMapping(writeFile(u"Fler.csv"_s, "E-post\ncilla@kund.se\n"));
    EXPECT_TRUE(m_flow->savedTemplatePath());
    EXPECT_TRUE(m_flow->importOutcome());
    m_flow->dismissSavedTemplate();
    EXPECT_TRUE(m_flow->importOutcome());
    EXPECT_FALSE(m_library->templateError());
}

TEST_F(ContactImportFlowTest, AFailedTemplateSaveShowsOnlyItsAlert)
{
    importConfirmingMapping(writeFile(u"Kunder.csv"_s, cleanCsv));
    m_announcer.clearHistory();
    // Stored here and thrown inside the flow's call to saveContactCSVTemplate(), so the flow has
    // to catch it and turn it into the template alert.
    m_sheets.templateFailure = std::make_exception_ptr(ContactImportError(ContactImportError::Kind::unreadableFile));
    m_flow->saveCSVTemplate();
    EXPECT_EQ(m_library->templateError(), ContactImportError(ContactImportError::Kind::unreadableFile).description());
    // A successful save replaces the import banner; a failed one must leave it in place.
    EXPECT_TRUE(m_flow->importOutcome());
    EXPECT_FALSE(m_flow->savedTemplatePath());
    EXPECT_TRUE(m_announcer.history().isEmpty());
}

} // namespace
