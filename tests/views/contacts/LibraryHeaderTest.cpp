/*
 * Drives the contact library through its widgets and checks the header, the empty states, the
 * campaign banner and the sheets opened from the toolbar. The choice of empty state is first
 * tested as a plain function; the other tests build a whole view on the fixture's register, lists
 * and selection. They act by clicking or typing, or by calling the view's models, and then check
 * both the widgets and the stored records. Typed text takes effect after a pause on a test clock
 * that stands still until a test advances it, and layout changes are read after pending events
 * have run.
 */
#include "ContactLibraryFixture.h"
#include "support/RecordBuilders.h"

#include "views/components/ElidedLabel.h"
#include "views/components/EmptyStateView.h"
#include "views/contacts/CampaignPickBanner.h"
#include "views/contacts/ContactEditorDialog.h"
#include "views/contacts/ContactLibraryView.h"
#include "views/contacts/ContactListFieldsDialog.h"
#include "views/contacts/ContactPickerDialog.h"
#include "views/contacts/ImportHelpRow.h"
#include "views/contacts/LibraryEmptyState.h"
#include "views/contacts/LibraryHeader.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace kestrelay;
using namespace kestrelay::test;
using namespace Qt::StringLiterals;

namespace {

// Turns the positional flags into the input struct so that each table row fits on a line or two.
// The campaign flag comes last with a default, as only one case needs it.
LibraryEmptyStateInput input(bool displayed, const QString &search, bool list, bool registerHasContacts,
                             bool storeHasListsOrContacts, bool campaignHasRealRecipients = false)
{
    LibraryEmptyStateInput result;
    result.hasDisplayedContacts = displayed;
    result.searchText = search;
    result.isListSelected = list;
    result.registerHasContacts = registerHasContacts;
    result.storeHasListsOrContacts = storeHasListsOrContacts;
    result.campaignHasRealRecipients = campaignHasRealRecipients;
    return result;
}

// Several conditions can hold at once, so their order decides. A search without hits in an empty
// list reports the search, since clearing it is the way out; a search of one space already counts
// as a search.
TEST(LibraryEmptyStateTest, PicksTheFirstMatchingStateAndItsWaysOut)
{
    using Action = LibraryEmptyAction;
    // No title means that no empty state is expected, and the actions in such a row are then not
    // compared.
    const struct
    {
        const char *name;
        LibraryEmptyStateInput input;
        std::optional<QString> title;
        Action primary;
        std::optional<Action> secondary;
    } rows[] = {
        {"rows to show", input(true, {}, false, true, true), std::nullopt, Action::importFile, std::nullopt},
        {"a search before an empty list", input(false, u" "_s, true, true, true), u"Inga sökträffar"_s,
         Action::clearSearch, std::nullopt},
        {"an empty list with contacts to add", input(false, {}, true, true, true), u"Listan är tom"_s,
         Action::importFile, Action::addExistingContacts},
        {"an empty list in an empty register", input(false, {}, true, false, true), u"Listan är tom"_s,
         Action::importFile, Action::addBlankContactToList},
        {"an empty register with lists", input(false, {}, false, false, true), u"Inga kontakter"_s, Action::importFile,
         Action::addNewContact},
        {"nothing at all, a campaign with real recipients", input(false, {}, false, false, false, true),
         u"Skapa din första kontaktlista"_s, Action::saveCampaignRecipientsAsList, Action::importFile},
        {"nothing at all", input(false, {}, false, false, false), u"Skapa din första kontaktlista"_s,
         Action::importFile, Action::addContactManually},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const std::optional<LibraryEmptyState> state = emptyStateFor(row.input);
        // Stops the test when only one side has a value, so the title can be dereferenced below.
        // Where both are empty there is nothing more to compare.
        ASSERT_EQ(state.has_value(), row.title.has_value());
        if (!state)
            continue;
        EXPECT_EQ(state->title, *row.title);
        EXPECT_EQ(state->primary, row.primary);
        EXPECT_EQ(state->secondary, row.secondary);
    }
    // The search is quoted as typed, a lone space too.
    EXPECT_EQ(emptyStateFor(input(false, u" "_s, false, true, true))->message,
              u"Ingen kontakt matchar “\u2068 \u2069”."_s);
    EXPECT_EQ(libraryEmptyActionTitle(Action::addContactManually), u"Lägg till en kontakt manuellt"_s);
}

// Adds a view factory and lookups for the empty state to the library fixture. The lookups go by
// object name, so renaming a widget in the view breaks these tests.
class LibraryHeaderTest : public ContactLibraryFixture
{
protected:
    // With automatic advance off, the pauses after typing end only when a test moves the clock, so
    // the results don't depend on real time.
    LibraryHeaderTest() { m_clock.setAutoAdvance(false); }

    // Tests that want a list open from the start set m_selection before calling this. Without a
    // campaign ID the library opens with no campaign behind it.
    std::unique_ptr<ContactLibraryView> makeView(const std::optional<QUuid> &campaignID = std::nullopt,
                                                 const QString &title = QString())
    {
        ContactLibraryModels::Inputs inputs = libraryInputs();
        inputs.campaign = campaignID ? &document(*campaignID) : nullptr;
        inputs.campaignTitle = title;
        auto view = std::make_unique<ContactLibraryView>(inputs);
        view->resize(1000, 650);
        // A widget counts as visible only when its window is shown, and both emptyState and many
        // checks rely on isVisible.
        view->show();
        return view;
    }

    // A hidden empty state is reported as null, just like a missing one, so a test can check for
    // its absence with one comparison.
    static EmptyStateView *emptyState(ContactLibraryView &view)
    {
        auto *state = view.findChild<EmptyStateView *>(u"contact-library-empty-state"_s);
        return state && state->isVisible() ? state : nullptr;
    }
    static QString emptyTitle(ContactLibraryView &view)
    {
        EmptyStateView *state = emptyState(view);
        return state ? state->findChild<QLabel *>(u"empty-state-title"_s)->text() : QString();
    }
    // Here which is "primary" or "secondary", completing the object name. The result is null when
    // no empty state is visible, so a test that uses the button at once depends on the state being
    // shown.
    static QPushButton *emptyButton(ContactLibraryView &view, const QString &which)
    {
        EmptyStateView *state = emptyState(view);
        return state ? state->findChild<QPushButton *>(u"empty-state-"_s + which) : nullptr;
    }
};

TEST_F(LibraryHeaderTest, TheFirstListStateOffersTheCampaignsRecipientsOnlyWhenTheyAreReal)
{
    // A title of blanks must count as no title. The list saved from this campaign therefore gets
    // the general name "Ny kontaktlista".
    Campaign withReal = titledCampaign(u"  "_s);
    withReal.recipients = {recipient(u"a@x.se"_s)};
    Campaign samples = titledCampaign(u"Exempel"_s);
    // The sample status is what keeps this recipient from counting as real, so saving it as a list
    // must not be offered.
    samples.recipients = {recipient(u"ex@x.se"_s, RecipientStatus::sample)};
    const QUuid real = addCampaign(withReal);
    const QUuid sample = addCampaign(samples);

    auto sampleView = makeView(sample, u"Exempel"_s);
    EXPECT_EQ(emptyTitle(*sampleView), u"Skapa din första kontaktlista"_s);
    EXPECT_EQ(emptyButton(*sampleView, u"primary"_s)->text(), u"Importera fil"_s);
    // The first view is gone before the second is made, so only one view works on the fixture's
    // records.
    sampleView.reset();

    auto view = makeView(real, u"  "_s);
    QPushButton *save = emptyButton(*view, u"primary"_s);
    ASSERT_NE(save, nullptr);
    EXPECT_EQ(save->text(), u"Spara utskicket som lista"_s);
    save->click();
    // One click must create the list, select it and take the empty state away. The assertion
    // guards the at(0) calls that follow.
    ASSERT_EQ(lists().size(), 1);
    EXPECT_EQ(lists().at(0).name, u"Ny kontaktlista"_s);
    EXPECT_EQ(m_selection, lists().at(0).id);
    EXPECT_EQ(emptyState(*view), nullptr);

    // A campaign with a title names the list after it.
    view->models().picker().setCampaignTitle(u" Mässa "_s);
    // The title " Mässa " is trimmed before the suffix is added, giving "Mässa – kontakter". The
    // new list comes after the one saved above.
    view->models().picker().saveCampaignRecipientsAsNewList();
    EXPECT_EQ(lists().at(1).name, u"Mässa – kontakter"_s);
}

TEST_F(LibraryHeaderTest, ASearchThatFindsNothingSaysSoUntilItIsCleared)
{
    const SavedContact anna = addContact(u"Anna"_s, u"anna@x.se"_s);
    const ContactList list = addList(u"Kunder"_s, {anna.id});
    m_selection = list.id;
    auto view = makeView();
    // Neither "Anna" nor her address contains a space, so this one key press is enough to empty
    // the rows of a list that has a member.
    QTest::keyClicks(view->findChild<QLineEdit *>(u"contact-search"_s), u" "_s);
    // Steps the clock past the pause after typing; before that, the search has not been applied.
    m_clock.advance(0.14);
    EXPECT_EQ(emptyTitle(*view), u"Inga sökträffar"_s);
    // The primary action of this state clears the search. Both the model's text and the visible
    // field must be emptied, or the two would disagree.
    emptyButton(*view, u"primary"_s)->click();
    EXPECT_EQ(view->models().search().searchText(), QString());
    EXPECT_EQ(view->findChild<QLineEdit *>(u"contact-search"_s)->text(), QString());
    EXPECT_EQ(emptyState(*view), nullptr);
}

TEST_F(LibraryHeaderTest, NewContactFromTheEmptyListAddsABlankRowButFromTheToolbarOpensTheEditor)
{
    const ContactList list = addList(u"Tom"_s);
    m_selection = list.id;
    auto view = makeView();
    // List and register are both empty, so there is no existing contact to add and the second way
    // out is a new one.
    EXPECT_EQ(emptyTitle(*view), u"Listan är tom"_s);
    EXPECT_EQ(emptyButton(*view, u"secondary"_s)->text(), u"Ny kontakt"_s);
    emptyButton(*view, u"secondary"_s)->click();
    ASSERT_EQ(contacts().size(), 1);
    // The new row belongs to the list as well as the register, and no editor is requested, as the
    // row is meant to be filled in where it stands.
    EXPECT_EQ(lists().at(0).contactIDs, QList<QUuid>{contacts().at(0).id});
    EXPECT_FALSE(view->models().library().contactEditorRequest());

    // A blank contact can't match "zzz". The toolbar button must therefore clear the search, or
    // the contact it makes would stay out of sight.
    view->models().search().setSearchText(u"zzz"_s);
    view->findChild<QPushButton *>(u"contact-new"_s)->click();
    ASSERT_EQ(contacts().size(), 2);
    EXPECT_EQ(view->models().search().searchText(), QString());
    EXPECT_EQ(view->models().library().contactEditorRequest(), contacts().at(1).id);
    // The new contact becomes the whole selection, and it joins the selected list here too, making
    // two members.
    EXPECT_EQ(view->models().library().selectedContactIDs(), QSet<QUuid>{contacts().at(1).id});
    EXPECT_EQ(lists().at(0).contactIDs.size(), 2);
}

// A contact the toolbar made and nobody filled in holds nothing to send to: cancelling its editor
// takes it out again, from the register and the list. What was saved, or already there, stays.
TEST_F(LibraryHeaderTest, CancellingTheEditorOfANewBlankContactRemovesItAgain)
{
    // The count afterwards serves for both the register and the list, since Anna is in both: 1 is
    // Anna alone, 2 is Anna and the blank contact.
    struct Case
    {
        const char *name;
        bool saves;
        qsizetype contactsAfter;
    };
    const Case cases[] = {
        {"cancelled while blank", false, 1},
        {"saved blank, as typed", true, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one fixture, so contacts and lists are emptied before each of them.
        // Otherwise the second case would start with what the first one left.
        seedContacts({});
        const SavedContact anna = addContact(u"Anna"_s, u"anna@x.se"_s);
        seedLists({});
        const ContactList list = addList(u"Kunder"_s, {anna.id});
        m_selection = list.id;
        auto view = makeView();
        view->findChild<QPushButton *>(u"contact-new"_s)->click();
        ContactEditorDialog *editor = view->editorSheet();
        ASSERT_NE(editor, nullptr);
        // The blank contact exists as soon as the editor opens, not first on saving. Cancelling
        // therefore has to remove a stored record.
        ASSERT_EQ(contacts().size(), 2);
        (c.saves ? editor->saveButton() : editor->cancelButton())->click();
        EXPECT_EQ(contacts().size(), c.contactsAfter);
        EXPECT_EQ(lists().at(0).contactIDs.size(), c.contactsAfter);
        // Only the new contact was selected, so the selection is one smaller than the register: 0
        // after cancelling, 1 after saving.
        EXPECT_EQ(view->models().library().selectedContactIDs().size(), c.contactsAfter - 1);
        EXPECT_FALSE(view->models().library().contactEditorRequest());
    }

    // A blank contact made without an editor is the user's to fill in later: its editor's "Avbryt"
    // keeps it.
    auto view = makeView();
    // Works on the list left by the last case. The contact is made through the model with no
    // editor open, and the editor is requested for it afterwards as for one that already exists.
    view->models().library().addBlankContactToSelectedList(lists().at(0).id);
    // A new contact goes last in the register, so this is the one just made. The final check looks
    // for it in the same place.
    const QUuid blank = contacts().constLast().id;
    view->models().library().editContact(blank);
    view->editorSheet()->cancelButton()->click();
    EXPECT_EQ(contacts().constLast().id, blank);
}

TEST_F(LibraryHeaderTest, NamesWhatIsShownAndRenamesTheListInPlace)
{
    const SavedContact anna = addContact(u"Anna"_s, u"anna@x.se"_s);
    const ContactList list = addList(u"Kunder"_s, {anna.id});
    auto view = makeView();
    // With no list selected the title is a plain label, imports go to a new list, and there is no
    // list that existing contacts could be added to.
    EXPECT_TRUE(view->findChild<QLabel *>(u"contact-library-title"_s)->isVisible());
    EXPECT_EQ(view->findChild<QPushButton *>(u"contact-import"_s)->toolTip(), u"Importera till en ny lista"_s);
    EXPECT_FALSE(view->findChild<QPushButton *>(u"contact-add-existing"_s)->isVisible());

    // Selecting the list swaps the title for an editable name and changes what the import button
    // promises.
    view->models().selection().selectList(list.id);
    auto *name = view->findChild<QLineEdit *>(u"contact-list-name"_s);
    EXPECT_TRUE(name->isVisible());
    EXPECT_EQ(name->text(), u"Kunder"_s);
    EXPECT_EQ(name->placeholderText(), u"Listnamn"_s);
    // The full text is compared because the label may show a shortened one, depending on the
    // width.
    EXPECT_EQ(view->findChild<ElidedLabel *>(u"contact-library-count"_s)->fullText(),
              u"1 kontakter · ändringar sparas i kontaktregistret"_s);
    EXPECT_EQ(view->findChild<QPushButton *>(u"contact-import"_s)->toolTip(), u"Importera till den valda listan"_s);
    auto *addExisting = view->findChild<QPushButton *>(u"contact-add-existing"_s);
    EXPECT_TRUE(addExisting->isVisible());
    EXPECT_FALSE(addExisting->isEnabled()) << "every register contact is a member";

    // The pencil focuses the name with its text selected; typing renames after the pause.
    QApplication::setActiveWindow(view.get());
    // A widget has keyboard focus only inside the active window, which is why the view was
    // activated before this click.
    view->findChild<QToolButton *>(u"contact-list-rename"_s)->click();
    // Activation and focus may arrive through queued events, so the loop is run before the focus
    // is checked.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_TRUE(name->hasFocus());
    EXPECT_EQ(name->selectedText(), u"Kunder"_s);
    // The old name is selected, so typing replaces it. Without the selection the text would be
    // joined to "Kunder".
    QTest::keyClicks(name, u"Kunder 2027"_s);
    m_clock.advance(0.3);
    EXPECT_EQ(lists().at(0).name, u"Kunder 2027"_s);
    // Cleared and left: the stored name comes back.
    name->selectAll();
    QTest::keyClick(name, Qt::Key_Backspace);
    // Moving the focus away ends the edit. An empty name is not stored: the field returns to
    // "Kunder 2027" and the list never loses its name.
    view->findChild<QLineEdit *>(u"contact-search"_s)->setFocus();
    EXPECT_EQ(name->text(), u"Kunder 2027"_s);
    EXPECT_EQ(lists().at(0).name, u"Kunder 2027"_s);
}

TEST_F(LibraryHeaderTest, NarrowWindowsPutTheButtonsUnderTheTitleInOneRowThenTwo)
{
    const ContactList list = addList(u"Kunder"_s);
    m_selection = list.id;
    auto view = makeView();
    auto *header = view->findChild<LibraryHeader *>();
    auto *help = view->findChild<ImportHelpRow *>();
    // Wide enough for arrangement 0, with the buttons beside the title. At 560 the header reaches
    // arrangement 2, with two rows of buttons under it.
    view->resize(1400, 650);
    QCoreApplication::processEvents();
    EXPECT_EQ(header->arrangement(), 0);
    EXPECT_TRUE(help->isWide());
    EXPECT_EQ(help->text(), u"Kontaktfiler: Excel, CSV, TSV eller TXT"_s);

    auto *import = view->findChild<QPushButton *>(u"contact-import"_s);
    auto *columns = view->findChild<QPushButton *>(u"contact-columns"_s);
    view->resize(560, 650);
    QCoreApplication::processEvents();
    EXPECT_EQ(header->arrangement(), 2);
    // The top of one button lying below the bottom of the other proves separate rows without
    // fixing exact positions, which depend on font and style.
    EXPECT_GT(columns->geometry().top(), import->geometry().bottom()) << "two rows of buttons";
    // The name field's position is mapped into the header's coordinates so that it can be compared
    // with the button's geometry.
    EXPECT_GT(import->geometry().top(),
              view->findChild<QLineEdit *>(u"contact-list-name"_s)->mapTo(header, QPoint()).y());

    // The help line drops its icon and prefix only when even that does not fit.
    ImportHelpRow alone([] {});
    // Tested outside the library to give the row a width of its own choosing. At 280 the text
    // loses "Kontaktfiler: " but still names every format.
    alone.resize(280, 40);
    alone.show();
    QCoreApplication::processEvents();
    EXPECT_FALSE(alone.isWide());
    EXPECT_EQ(alone.text(), u"Excel, CSV, TSV eller TXT"_s);
}

// The count under the list's name keeps to two lines, each shown whole in height, at whatever
// width the window leaves the library: wide, a 1024 wide window, the window's minimum, narrower.
TEST_F(LibraryHeaderTest, TheCountUnderTheNameKeepsToTwoLinesShownWhole)
{
    const SavedContact anna = addContact(u"Anna"_s, u"anna@x.se"_s);
    const SavedContact bo = addContact(u"Bo"_s, u"bo@x.se"_s);
    m_selection = addList(u"Kunder"_s, {anna.id, bo.id}).id;
    auto view = makeView();
    auto *count = view->findChild<ElidedLabel *>(u"contact-library-count"_s);
    auto *block = view->findChild<QWidget *>(u"contact-library-title-block"_s);
    // The library's width beside the sidebar (250 points by default, 220 at the least).
    for (const int width : {1400, 1024 - 250, 880 - 220, 560}) {
        // The widths tried are 1400, 774, 660 and 560, and the trace shows which of them a failure
        // belongs to.
        SCOPED_TRACE(width);
        view->resize(width, 650);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        EXPECT_EQ(count->fullText(), u"2 kontakter · ändringar sparas i kontaktregistret"_s);
        // Measures the text as shown, possibly shortened, by wrapping it at the label's width in a
        // box tall enough not to limit it. The height that comes back tells how many lines the
        // text needs.
        const QFontMetrics metrics = count->fontMetrics();
        const int drawn =
            metrics.boundingRect(QRect(0, 0, count->width(), 1000), Qt::TextWordWrap, count->text()).height();
        // The first line takes the font's height and each further line adds one line spacing, so
        // this sum is exactly two lines.
        EXPECT_LE(drawn, metrics.height() + metrics.lineSpacing()) << "more than two lines";
        EXPECT_LE(drawn, count->height()) << "the last line cut off";
        // The label must also end inside the block around it, as a label of sufficient height
        // could still be clipped by its parent.
        EXPECT_LE(count->geometry().bottom(), block->contentsRect().bottom());
        // The tooltip is there exactly when the text is cut, so the full wording can always be
        // reached and is not repeated needlessly.
        EXPECT_EQ(count->toolTip().isEmpty(), !count->isCut());
    }
}

TEST_F(LibraryHeaderTest, ThePickBannerNamesTheCampaignWhilePicking)
{
    auto view = makeView();
    auto *banner = view->findChild<CampaignPickBanner *>();
    EXPECT_FALSE(banner->isVisible());
    view->models().picker().setCampaignSelectionMode(true);
    EXPECT_TRUE(banner->isVisible());
    // Without a campaign title the banner speaks of the campaign in general terms. Setting one
    // while the banner is visible must update the text at once.
    EXPECT_EQ(banner->detailText(), u"Den valda listan kopieras till utskicket."_s);
    view->models().picker().setCampaignTitle(u"Vårbrev"_s);
    // The characters U+2068 and U+2069 isolate the title, so one written from right to left can't
    // reorder the sentence around it.
    EXPECT_EQ(banner->detailText(), u"Den valda listan kopieras till “\u2068Vårbrev\u2069”."_s);
}

TEST_F(LibraryHeaderTest, TheToolbarOpensTheColumnsThePickerAndTheSuppressionList)
{
    const SavedContact anna = addContact(u"Anna"_s, u"anna@x.se"_s);
    const SavedContact bo = addContact(u"Bo"_s, u"bo@x.se"_s);
    // Bo is in the register but not in the list, which is what enables the button for adding
    // existing contacts further down.
    const ContactList list = addList(u"Kunder"_s, {anna.id});
    m_selection = list.id;
    auto view = makeView();
    view->findChild<QPushButton *>(u"contact-columns"_s)->click();
    ASSERT_NE(view->fieldsSheet(), nullptr);
    EXPECT_EQ(view->fieldsSheet()->windowTitle(), u"Kolumner för “\u2068Kunder\u2069”"_s);
    // Accepting the dialog must also clear the sheet in the library model, or the model would
    // still regard it as open.
    view->fieldsSheet()->accept();
    EXPECT_FALSE(view->models().library().isShown(ContactLibrarySheet::fieldManager));

    auto *addExisting = view->findChild<QPushButton *>(u"contact-add-existing"_s);
    ASSERT_TRUE(addExisting->isEnabled());
    addExisting->click();
    ASSERT_NE(view->pickerSheet(), nullptr);
    // The view hands out the sheet as a more general type. The static cast does no check at run
    // time, so it relies on the picker being the dialog just opened.
    auto *picker = static_cast<ContactPickerDialog *>(view->pickerSheet());
    picker->toggle(bo.id);
    picker->findChild<QPushButton *>(u"contact-picker-add"_s)->click();
    // The picked contact is added after the existing members, so the order of the IDs is compared
    // too.
    EXPECT_EQ(lists().at(0).contactIDs, (QList<QUuid>{anna.id, bo.id}));

    view->findChild<QPushButton *>(u"contact-suppression"_s)->click();
    ASSERT_NE(view->suppressionSheet(), nullptr);
}

} // namespace
