/*
 * Drives a real contact library screen with synthetic clicks, keys and clock steps, then checks
 * what the widgets show against what the models and the store hold. Most tests seed contacts
 * through the fixture, build the view with makeView, act on a widget or on a model behind it, and
 * read the outcome from the other side. Time is a shared fake clock, so a delayed search takes
 * effect when a test advances it. Focus checks need an active window first, and checks on replaced
 * widgets need the event queue and deferred deletions run first.
 */
#include "ContactLibraryFixture.h"
#include "support/RecordBuilders.h"

#include "views/contacts/ContactImportController.h"
#include "views/contacts/ContactLibraryView.h"
#include "views/contacts/ContactRemovalUndoBanner.h"
#include "views/contacts/ContactSelectionBar.h"
#include "views/contacts/ContactTableView.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace kestrelay;
using namespace kestrelay::test;
using namespace Qt::StringLiterals;

namespace {

class ContactLibraryViewTest : public ContactLibraryFixture
{
protected:
    // With automatic advance off, the pause before a search runs out at an explicit advance, so a
    // test can look at the rows both before and after it.
    ContactLibraryViewTest() { m_clock.setAutoAdvance(false); }

    // The view is shown before it is returned because isVisible on a child widget is false while
    // its window is hidden, and because focus and mouse positions need a laid-out screen.
    std::unique_ptr<ContactLibraryView> makeView()
    {
        auto view = std::make_unique<ContactLibraryView>(inputsWithOwnSelection());
        view->show();
        return view;
    }

    // Reads column 0 through whatever model the table has at the moment, so the result follows
    // both the current filter and the current sort order. Call it again after each change; the
    // list is a snapshot.
    static QStringList rows(ContactLibraryView &view)
    {
        auto *list = view.findChild<QTableView *>(u"contact-table"_s);
        QStringList result;
        for (int row = 0; row < list->model()->rowCount(); ++row)
            // The names as the contacts hold them; the rows show them isolated.
            result.append(list->model()->index(row, 0).data(Qt::AccessibleTextRole).toString());
        return result;
    }
};

TEST_F(ContactLibraryViewTest, TheSearchFieldNarrowsTheRowsAfterThePause)
{
    addContact(u"Anna"_s, u"anna@x.se"_s);
    addContact(u"Bo"_s, u"bo@x.se"_s);
    auto view = makeView();
    EXPECT_EQ(view->minimumSize(), ContactLibraryView::minimumScreenSize);
    EXPECT_EQ(view->sizeHint(), ContactLibraryView::idealScreenSize);
    auto *search = view->findChild<QLineEdit *>(u"contact-search"_s);
    ASSERT_NE(search, nullptr);
    EXPECT_EQ(search->placeholderText(), u"Sök kontakter"_s);

    // The two keystrokes reach the field at once, but the rows still hold both names, since no
    // time has passed on the clock.
    QTest::keyClicks(search, u"bo"_s);
    EXPECT_EQ(rows(*view), (QStringList{u"Anna"_s, u"Bo"_s}));
    // A step of 0.14 seconds is enough to end the pause, and Bo is then the one row matching "bo".
    m_clock.advance(0.14);
    EXPECT_EQ(rows(*view), (QStringList{u"Bo"_s}));

    // The menu's search command puts the focus in the field.
    QApplication::setActiveWindow(view.get());
    view->models().library().commands().focusSearch();
    // Focus is granted within the active window, hence the activation above. The typed text is
    // also expected to be selected, so that new typing replaces the old search.
    EXPECT_TRUE(search->hasFocus());
    EXPECT_EQ(search->selectedText(), u"bo"_s);
}

TEST_F(ContactLibraryViewTest, RowsFollowTheScreensSelectionAndKeepHiddenOnes)
{
    const SavedContact anna = addContact(u"Anna"_s, u"anna@x.se"_s);
    const SavedContact bo = addContact(u"Bo"_s, u"bo@x.se"_s);
    auto view = makeView();
    auto *list = view->findChild<QTableView *>(u"contact-table"_s);
    // The selection is set on the model, not on the table, to prove that the table picks it up:
    // two ids give two selected rows.
    view->models().library().setSelectedContactIDs({anna.id, bo.id});
    EXPECT_EQ(list->selectionModel()->selectedRows().size(), 2);

    // Setting the text on the model takes the same pause as typing does, so the clock has to move
    // before Anna's row is gone and index 0 is Bo.
    view->models().search().setSearchText(u"bo"_s);
    m_clock.advance(0.14);
    // Clicking the one shown row keeps Anna, whom the search hides, selected.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier,
                      list->visualRect(list->model()->index(0, 0)).center());
    // A click with Ctrl toggles its row. Bo was selected, so the click takes him out of {Anna, Bo}
    // and {Anna} is left, though the table has no row for her.
    EXPECT_EQ(view->models().library().selectedContactIDs(), QSet<QUuid>{anna.id});
}

TEST_F(ContactLibraryViewTest, ImportAndTemplateErrorsShowAnAlertThatClearsThemWhenClosed)
{
    auto view = makeView();
    // Each row raises one kind of error through the model and gives the two texts expected. The
    // second passes a null message, which must still open an alert, with a fallback text in place
    // of an empty one.
    const struct
    {
        const char *name;
        std::function<void(ContactLibraryModel &)> fail;
        QString title;
        QString message;
    } rows[] = {
        {"import", [](ContactLibraryModel &model) { model.setImportError(u"Filen är tom."_s); },
         u"Kontakterna kunde inte importeras"_s, u"Filen är tom."_s},
        {"template without a message", [](ContactLibraryModel &model) { model.setTemplateError(QString()); },
         u"CSV-mallen kunde inte sparas"_s, u"Okänt fel"_s},
    };
    // One view serves both passes. Each pass closes its own alert at the end, so the next
    // openAlert finds the new one and not a leftover.
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        row.fail(view->models().library());
        QMessageBox *alert = view->openAlert();
        ASSERT_NE(alert, nullptr);
        // The title is the alert's text, where every desktop shows it.
        EXPECT_EQ(alert->text(), row.title);
        EXPECT_EQ(alert->informativeText(), row.message);
        ASSERT_EQ(alert->buttons().size(), 1);
        EXPECT_EQ(alert->buttons().first()->text(), u"OK"_s);
        // The role matters beyond the button's look: as the sole button it is also what Escape
        // presses in a QMessageBox.
        EXPECT_EQ(alert->buttonRole(alert->buttons().first()), QMessageBox::RejectRole);
        alert->buttons().first()->click();
        // Both errors are checked after each pass, since one that stayed set would still be there
        // when the next row raises its own.
        EXPECT_FALSE(view->models().library().importError());
        EXPECT_FALSE(view->models().library().templateError());
    }
}

// The window shows something else while a contact file is still read: the import cannot reach its
// sheets any more, so it ends, and an alert over the window says so instead of nothing.
TEST_F(ContactLibraryViewTest, LeavingWhileAFileIsReadEndsTheImportAndSaysSo)
{
    QTemporaryDir files;
    QFile file(files.filePath(u"Kunder.csv"_s));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // One header and one valid row: had the import run to its end there would be a contact, so the
    // empty register at the end of the test shows that it was stopped.
    file.write("E-post\nanna@kund.se\n");
    // Closing flushes the buffered bytes, so the import opens a complete file.
    file.close();
    QWidget window;
    // The view belongs to a window that outlives it, as the alert must outlive the view. Hence a
    // raw pointer with a parent here instead of makeView.
    auto *view = new ContactLibraryView(inputsWithOwnSelection(), &window);
    window.show();
    // Searches the window afresh at each call, which gives null before the alert exists and holds
    // no pointer across the deletion of the view.
    const auto alert = [&window] { return window.findChild<QMessageBox *>(u"contact-import-abandoned"_s); };

    view->leave();
    EXPECT_EQ(alert(), nullptr) << "no import, nothing to say";
    ASSERT_TRUE(view->importController().flow().start(file.fileName()));
    // The test runs no event loop between start and leave, so the reading has had no chance to
    // report back here.
    view->leave();
    // Deleting the view before looking for the alert proves that the alert is not one of its
    // children; those would be destroyed with it.
    delete view;
    ASSERT_NE(alert(), nullptr);
    EXPECT_EQ(alert()->text(), u"Kontakterna kunde inte importeras"_s);
    EXPECT_EQ(alert()->informativeText(),
              u"Importen avbröts när du lämnade kontakterna. Importera filen igen för att lägga till dem."_s);
    EXPECT_TRUE(alert()->isVisible());
    EXPECT_TRUE(contacts().isEmpty());
}

// Tab moves on from the table to the next control, as from any other; the arrow keys move between
// the rows.
TEST_F(ContactLibraryViewTest, TabLeavesTheTableWithoutChangingTheSelection)
{
    const SavedContact anna = addContact(u"Anna"_s, u"anna@x.se"_s);
    addContact(u"Bo"_s, u"bo@x.se"_s);
    auto view = makeView();
    QApplication::setActiveWindow(view.get());
    view->table()->setFocus(Qt::TabFocusReason);
    // Moving down from the freshly focused table selects a row. The test needs some selection that
    // Tab could disturb, whichever row it is.
    QTest::keyClick(view->table(), Qt::Key_Down);
    ASSERT_EQ(view->models().library().selectedContactIDs().size(), 1);
    // A copy taken before Tab, so that the later comparison is with the old ids and not just with
    // their number.
    const QSet<QUuid> selected = view->models().library().selectedContactIDs();
    QTest::keyClick(view->table(), Qt::Key_Tab);
    EXPECT_FALSE(view->table()->hasFocus());
    EXPECT_EQ(view->models().library().selectedContactIDs(), selected);
    (void)anna;
}

TEST_F(ContactLibraryViewTest, ARemovalShowsItsBannerAndADeletionAsksFirst)
{
    const SavedContact anna = addContact(u"Anna"_s, u"anna@x.se"_s);
    const SavedContact bo = addContact(u"Bo"_s, u"bo@x.se"_s);
    const ContactList list = addList(u"Kunder"_s, {anna.id});
    auto view = makeView();
    // The list is put on screen before the removal, so the banner is tested where a user would see
    // it.
    view->models().selection().selectList(list.id);
    view->models().removal().removeFromList({anna.id}, list.id);
    ContactRemovalUndoBanner *banner = view->undoBanner();
    ASSERT_TRUE(banner->isVisible());
    EXPECT_EQ(banner->message(), u"Kontakten togs bort från listan"_s);
    // 14 px above the bottom edge, centred.
    EXPECT_NEAR(banner->geometry().center().x(), view->width() / 2, 1);
    // Undo by the banner's button: the membership returns and the pending undo is used up, so the
    // next part starts from the same list as this one did.
    banner->findChild<QPushButton *>(u"contact-removal-undo"_s)->click();
    EXPECT_EQ(listNamed(u"Kunder"_s).contactIDs, QList<QUuid>{anna.id});
    EXPECT_FALSE(view->models().removal().contactRemovalUndo());

    // Ctrl+Z undoes from the table; in the search field it is the field's own undo.
    QApplication::setActiveWindow(view.get());
    auto *search = view->findChild<QLineEdit *>(u"contact-search"_s);
    // A second removal gives Ctrl+Z something to undo. The key is sent to the search field first,
    // where the removal must stay pending, and then to the table, where it must be undone.
    view->models().removal().removeFromList({anna.id}, list.id);
    search->setFocus();
    QTest::keyClick(search, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(view->models().removal().contactRemovalUndo());
    view->table()->setFocus();
    QTest::keyClick(view->table(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_FALSE(view->models().removal().contactRemovalUndo());
    EXPECT_EQ(listNamed(u"Kunder"_s).contactIDs, QList<QUuid>{anna.id});

    view->models().selection().selectList(std::nullopt);
    // Asking for a deletion just records the candidates and opens the question. Both contacts stay
    // in the register until the confirm button is clicked.
    view->models().removal().requestDeletion({anna.id, bo.id});
    QMessageBox *alert = view->openAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->text(), u"Radera kontakterna?"_s);
    EXPECT_EQ(
        alert->informativeText(),
        u"2 kontakter tas bort från kontaktregistret och alla sparade listor. Befintliga utskick påverkas inte."_s);
    ASSERT_EQ(alert->buttons().size(), 2);
    auto *confirm = alert->findChild<QAbstractButton *>(u"contact-library-alert-confirm"_s);
    EXPECT_EQ(confirm->text(), u"Radera"_s);
    EXPECT_EQ(alert->buttonRole(confirm), QMessageBox::DestructiveRole);
    confirm->click();
    EXPECT_TRUE(contacts().isEmpty());
    EXPECT_TRUE(view->models().removal().contactDeletionCandidateIDs().isEmpty());
    // The banner now speaks of the deletion, so one banner serves list removals and register
    // deletions alike.
    EXPECT_EQ(view->undoBanner()->message(), u"2 kontakter raderades"_s);

    // Allowing addresses again asks its question in the text too.
    view->models().suppression().requestAllowance({u"anna@x.se"_s, u"bo@x.se"_s});
    alert = view->openAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->text(), u"Tillåta utskick till 2 adresser igen?"_s);
    EXPECT_EQ(alert->informativeText(), u"Adresserna kan då tas med i utskick igen."_s);
    // Rejecting the dialog stands for closing it without an answer. The candidates must be dropped
    // then, or the model would keep a question open with no alert to answer it.
    alert->reject();
    EXPECT_TRUE(view->models().suppression().allowanceCandidateEmails().isEmpty());
}

TEST_F(ContactLibraryViewTest, TheSelectionBarFoldsIntoFlerWhenNarrow)
{
    const SavedContact anna = addContact(u"Anna"_s, u"anna@x.se"_s);
    addContact(u"Bo"_s, u"bo@x.se"_s);
    auto view = makeView();
    view->resize(1200, 700);
    view->models().library().setSelectedContactIDs({anna.id});
    // The bar chooses its arrangement from its width, and the new size reaches it through posted
    // events, so they are run before it is read.
    QApplication::processEvents();
    auto *bar = view->findChild<ContactSelectionBar *>(u"contact-selection-bar"_s);
    ASSERT_NE(bar, nullptr);
    EXPECT_GE(bar->height(), ContactSelectionBar::minimumBarHeight);
    EXPECT_EQ(bar->content().selectionText, u"1 kontakt markerad"_s);
    EXPECT_EQ(bar->content().countText, u"2 av 2 kontakter"_s);
    // Arrangement 0 is the wide one, with its buttons laid out directly; the narrow screen below
    // gives 1, with the "more" button.
    EXPECT_EQ(bar->currentArrangement(), 0);
    auto *deselect = bar->findChild<QPushButton *>(u"contact-selection-deselect"_s);
    ASSERT_NE(deselect, nullptr);
    EXPECT_TRUE(deselect->isVisible());

    view->resize(ContactLibraryView::minimumScreenSize);
    QApplication::processEvents();
    // The bar's earlier arrangements go with the deferred deletions.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Looked up again after the deferred deletions, so that the names searched for inside it match
    // the current arrangement and not one about to be destroyed.
    bar = view->findChild<ContactSelectionBar *>(u"contact-selection-bar"_s);
    EXPECT_EQ(bar->currentArrangement(), 1);
    EXPECT_TRUE(bar->findChild<QToolButton *>(u"contact-selection-more"_s)->isVisible());
    bar->findChild<QPushButton *>(u"contact-selection-deselect"_s)->click();
    EXPECT_TRUE(view->models().library().selectedContactIDs().isEmpty());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The click on deselect rebuilds the bar once more, which is why the deferred deletions are
    // run a second time before this lookup.
    EXPECT_FALSE(view->findChild<QToolButton *>(u"contact-selection-more"_s)->isVisible())
        << "nothing selected and no search: only the summary";
}

TEST_F(ContactLibraryViewTest, TheCampaignBarAsksForAListUntilOneIsChosen)
{
    const SavedContact anna = addContact(u"Anna"_s, u"anna@x.se"_s);
    const ContactList list = addList(u"Kunder"_s, {anna.id});
    ContactLibraryModels::Inputs inputs = inputsWithOwnSelection();
    inputs.campaignSelectionMode = true;
    inputs.campaign = &document(addCampaign(titledCampaign(u"Vår"_s)));
    // Declared before the view, so it is destroyed after it and the callback's reference stays
    // valid for as long as the view lives.
    int done = 0;
    inputs.done = [&done] { ++done; };
    ContactLibraryView view(inputs);
    view.show();
    auto *use = view.findChild<QPushButton *>(u"campaign-selection-use"_s);
    ASSERT_NE(use, nullptr);
    EXPECT_FALSE(use->isEnabled());
    EXPECT_EQ(view.findChild<QLabel *>(u"campaign-selection-status"_s)->text(),
              u"Välj en sparad lista i vänsterspalten"_s);
    // Choosing a list enables the button already found; the pointer from before the choice stays
    // in use.
    view.models().selection().selectList(list.id);
    EXPECT_TRUE(use->isEnabled());
    use->click();
    EXPECT_EQ(done, 1);
    // The list has one member, so using it leaves one recipient in the stored campaign, and the
    // done callback has run once.
    EXPECT_EQ(m_store->campaigns().constFirst().recipients.size(), 1);
}

} // namespace
