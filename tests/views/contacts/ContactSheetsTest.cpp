/*
 * Tests two contact sheets, one that edits the columns of a contact table and one that picks
 * contacts to add. The columns sheet gets callbacks into a ContactColumnsModel, so a test can act
 * on the widgets and read the outcome from the model too. The picker's ordering and search are
 * tested on its model alone, then its dialog runs over stored contacts with a clock moved by hand
 * and a callback that collects the chosen IDs. Widgets are found by object name, so those names
 * and the Swedish texts have to match the dialogs.
 */
#include "ContactLibraryFixture.h"
#include "support/InterfaceTable.h"
#include "support/RecordBuilders.h"

#include "views/contacts/ContactListFieldsDialog.h"
#include "views/contacts/ContactPickerDialog.h"
#include "views/contacts/ContactPickerModel.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace kestrelay;
using namespace kestrelay::test;
using namespace Qt::StringLiterals;

namespace {

// Takes displayName() rather than the raw name, so the expected lists show the fallbacks for blank
// names too. Input order is kept, which lets the tests check sorting.
QStringList pickerNames(const QList<SavedContact> &contacts)
{
    QStringList result;
    for (const SavedContact &contact : contacts)
        result.append(contact.displayName());
    return result;
}

// The columns sheet over a library model of all contacts.
class ContactListFieldsDialogTest : public ContactLibraryFixture
{
protected:
    // The callbacks read m_model when they are called, so a change made by the sheet is there the
    // next time it asks. The dialog is shown at once because isVisible() is false for any child of
    // a hidden window.
    ContactListFieldsDialogTest()
        : m_models(inputsWithOwnSelection())
        , m_model(m_models.columns())
        , m_dialog({.contextName = m_model.fieldsContextName(),
                    .fieldNames = [this] { return m_model.visibleOptionalColumnNames(); },
                    .suggestedFieldNames = [this] { return m_model.suggestedFieldNames(); },
                    .addField = [this](const QString &name) { m_model.addVisibleField(name); },
                    .removeField = [this](const QString &name) { m_model.removeVisibleField(name); },
                    .moveField = [this](const QList<int> &offsets, int to) { m_model.moveVisibleFields(offsets, to); }})
    {
        m_dialog.show();
    }

    // Reads the list widget from top to bottom, so the result is what the sheet shows, not what
    // the model holds. The move test compares the two.
    QStringList shownColumns() const
    {
        auto *list = m_dialog.findChild<QListWidget *>(u"contact-fields-columns"_s);
        QStringList result;
        for (int row = 0; row < list->count(); ++row)
            result.append(list->item(row)->text());
        return result;
    }

    // Types the name and presses Return; the alert's message, if one opened (then closed).
    std::optional<QString> typeAndReturn(const QString &name)
    {
        // setText replaces whatever a refused name left in the field, so one call does not build
        // on another.
        auto *field = m_dialog.findChild<QLineEdit *>(u"contact-fields-new-name"_s);
        field->setText(name);
        QTest::keyClick(field, Qt::Key_Return);
        // The key click has to return with the alert still open, so this works only while the
        // alert runs no blocking loop of its own.
        QMessageBox *alert = m_dialog.openAlert();
        if (!alert)
            return std::nullopt;
        // The title is the same for every refusal; the reason is in the informative text, which is
        // what the caller compares.
        EXPECT_EQ(alert->text(), u"Fältet kunde inte läggas till"_s);
        const QString message = alert->informativeText();
        alert->buttons().first()->click();
        return message;
    }

    // The order of these members matters. m_model refers into m_models and the dialog's callbacks
    // use m_model, so they are built in this order and destroyed in reverse, with the dialog going
    // first.
    ContactLibraryModels m_models;
    ContactColumnsModel &m_model;
    ContactListFieldsDialog m_dialog;
};

TEST_F(ContactListFieldsDialogTest, ShowsTheColumnsWithHintsAndAddsRemovesAndMovesThem)
{
    EXPECT_EQ(m_dialog.findChild<QLabel *>(u"contact-fields-title"_s)->text(), u"Kolumner för Alla kontakter"_s);
    EXPECT_EQ(m_dialog.minimumSize(), ContactListFieldsDialog::minimumSheetSize);
    EXPECT_EQ(shownColumns(), (QStringList{u"Företag"_s, u"Kundnummer"_s, u"Avsändare"_s}));
    // Company and sender give an empty hint, while a custom field gives its name in double braces.
    EXPECT_EQ(ContactListFieldsDialog::variableHint(u"Företag"_s), QString());
    EXPECT_EQ(ContactListFieldsDialog::variableHint(u"Avsändare"_s), QString());
    EXPECT_EQ(ContactListFieldsDialog::variableHint(u"Kundnummer"_s), u"{{Kundnummer}}"_s);
    // A name from a contact file is isolated within the braces.
    EXPECT_EQ(ContactListFieldsDialog::variableHint(u"Region"_s), u"{{\u2068Region\u2069}}"_s);

    // The spaces around the name are trimmed before it is added, and an accepted name empties the
    // field.
    EXPECT_EQ(typeAndReturn(u" Ort "_s), std::nullopt);
    EXPECT_EQ(shownColumns().last(), u"Ort"_s);
    EXPECT_EQ(m_dialog.findChild<QLineEdit *>(u"contact-fields-new-name"_s)->text(), QString());
    // "ort" is refused because "Ort" was just added: names are compared without regard to case.
    // The same holds for "EMAIL" below, which clashes with a standard field.
    EXPECT_EQ(typeAndReturn(u"ort"_s), u"Ett fält med samma namn finns redan."_s);
    EXPECT_EQ(m_dialog.findChild<QLineEdit *>(u"contact-fields-new-name"_s)->text(), u"ort"_s)
        << "the typed name stays";
    EXPECT_EQ(typeAndReturn(u"a{b"_s), u"Fältnamnet får inte innehålla klamrar."_s);
    EXPECT_EQ(typeAndReturn(u"EMAIL"_s), u"Det namnet används redan av ett standardfält."_s);
    // Return on an empty field tries, although the button is disabled.
    EXPECT_EQ(typeAndReturn(QString()), u"Skriv ett namn på fältet."_s);
    EXPECT_FALSE(m_dialog.findChild<QPushButton *>(u"contact-fields-add"_s)->isEnabled());

    // A common field from the menu clears what was typed.
    m_dialog.findChild<QLineEdit *>(u"contact-fields-new-name"_s)->setText(u"halvskrivet"_s);
    QMenu *menu = m_dialog.findChild<QPushButton *>(u"contact-fields-common"_s)->menu();
    // Emitted by hand so that what the menu does on opening has run before its actions are read,
    // without putting it on screen.
    emit menu->aboutToShow();
    ASSERT_FALSE(menu->actions().isEmpty());
    EXPECT_EQ(menu->actions().first()->text(), u"Förnamn"_s);
    menu->actions().first()->trigger();
    EXPECT_EQ(shownColumns().last(), u"Förnamn"_s);
    EXPECT_EQ(m_dialog.findChild<QLineEdit *>(u"contact-fields-new-name"_s)->text(), QString());

    // Dragging the last column first.
    auto *list = m_dialog.findChild<QListWidget *>(u"contact-fields-columns"_s);
    // Five columns are shown by now, the original three plus "Ort" and "Förnamn", so row 4 is the
    // last one.
    list->model()->moveRow(QModelIndex(), 4, QModelIndex(), 0);
    // Lets queued calls run before model and list are read, as the move may be passed on after
    // moveRow returns.
    QCoreApplication::processEvents();
    EXPECT_EQ(m_model.visibleOptionalColumnNames().first(), u"Förnamn"_s);
    EXPECT_EQ(shownColumns().first(), u"Förnamn"_s);
}

TEST_F(ContactListFieldsDialogTest, RemovingEveryColumnLeavesTheNoneLineAndNoDragHint)
{
    auto *hint = m_dialog.findChild<QLabel *>(u"contact-fields-drag-hint"_s);
    EXPECT_TRUE(hint->isVisible());
    // Removes the first row three times. The drag hint needs at least two columns to make sense,
    // so it is visible with 2 left and hidden with 1 and 0. The list and its row are looked up
    // anew each turn, so no button from before a click is used again.
    for (int remaining = 3; remaining > 0; --remaining) {
        auto *remove = m_dialog.findChild<QListWidget *>(u"contact-fields-columns"_s)
                           ->itemWidget(m_dialog.findChild<QListWidget *>(u"contact-fields-columns"_s)->item(0))
                           ->findChild<QToolButton *>(u"contact-fields-remove"_s);
        if (remaining == 3) {
            EXPECT_EQ(remove->accessibleName(), u"Ta bort kolumnen Företag"_s);
        }
        remove->click();
        // Widgets released with deleteLater are destroyed here, since no event loop runs between
        // the clicks to do it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(hint->isVisible(), remaining - 1 >= 2);
    }
    EXPECT_TRUE(m_dialog.findChild<QLabel *>(u"contact-fields-none"_s)->isVisible());
    // Having no columns is stored as an empty array, which can be told apart from having no stored
    // choice.
    EXPECT_EQ(m_defaults->value(u"kestrelay.allContactsVisibleColumns"_s), QVariant(u"[]"_s));
}

TEST(ContactPickerModelTest, OffersNonMembersByDisplayNameAndSearchesNameAddressAndCompany)
{
    // The contacts cover each source of a display name: a real name, an address when the name is
    // only spaces, and the fixed "Namnlös kontakt" when both are empty.
    SavedContact member = contact(u"Medlem"_s, u"m@x.se"_s);
    SavedContact nameless = contact(QString(), QString());
    SavedContact upper = contact(u"Bo"_s, u"bo1@x.se"_s);
    SavedContact lower = contact(u"bo"_s, u"bo2@x.se"_s);
    SavedContact byAddress = contact(u"  "_s, u"anna@x.se"_s);
    SavedContact custom = contact(u"Cilla"_s, u"c@x.se"_s);
    custom.fields.insert(u"Ort"_s, u"Ystad"_s);
    custom.preferredSenderAddress = u"ystad@firma.se"_s;
    custom.company = u"Ljus AB"_s;

    ContactPickerModel model({member, nameless, upper, lower, byAddress, custom}, {member.id});
    EXPECT_EQ(pickerNames(model.availableContacts()),
              (QStringList{u"anna@x.se"_s, u"Bo"_s, u"bo"_s, u"Cilla"_s, u"Namnlös kontakt"_s}));
    EXPECT_EQ(pickerNames(model.displayedContacts()), pickerNames(model.availableContacts()));
    // Company and address are joined by a dot only when both exist; with neither the line is
    // empty.
    EXPECT_EQ(ContactPickerModel::detailLine(custom), u"Ljus AB · c@x.se"_s);
    EXPECT_EQ(ContactPickerModel::detailLine(upper), u"bo1@x.se"_s);
    EXPECT_EQ(ContactPickerModel::detailLine(nameless), QString());

    // Matches the company "Ljus AB" in another case. An empty filter further down brings back all
    // five non-members.
    model.filter(u"LJUS"_s);
    EXPECT_EQ(pickerNames(model.displayedContacts()), QStringList{u"Cilla"_s});
    model.filter(u"ystad"_s);
    EXPECT_TRUE(model.displayedContacts().isEmpty()) << "custom values and the sender are not searched";
    model.filter(QString());
    EXPECT_EQ(model.displayedContacts().size(), 5);
}

class ContactPickerDialogTest : public StoreFixture
{
protected:
    // Time moves only when a test advances the clock, which makes the delay before a search exact.
    ContactPickerDialogTest() { m_clock.setAutoAdvance(false); }

    // The contacts are read from the store here, so a test has to add them before calling this.
    // The added IDs go to m_added, one entry per confirmation, so a test can also see that the
    // callback ran just once.
    std::unique_ptr<ContactPickerDialog> makeDialog(const QSet<QUuid> &members = {})
    {
        auto dialog = std::make_unique<ContactPickerDialog>(ContactPickerModel(contacts(), members), m_clock,
                                                            [this](const QSet<QUuid> &ids) { m_added.append(ids); });
        dialog->show();
        return dialog;
    }

    QList<QSet<QUuid>> m_added;
};

// The only contact is already a member, so nothing is left to offer.
TEST_F(ContactPickerDialogTest, ListWithEveryContactOpensOnTheEmptyStateWithAddDisabled)
{
    const SavedContact anna = addContact(u"Anna"_s, u"anna@x.se"_s);
    auto dialog = makeDialog({anna.id});
    EXPECT_EQ(dialog->minimumSize(), ContactPickerDialog::minimumSheetSize);
    EXPECT_TRUE(dialog->findChild<QWidget *>(u"contact-picker-empty"_s)->isVisible());
    EXPECT_FALSE(dialog->findChild<QPushButton *>(u"contact-picker-add"_s)->isEnabled());
    EXPECT_EQ(dialog->findChild<QLabel *>(u"contact-picker-count"_s)->text(), u"0 valda"_s);
}

TEST_F(ContactPickerDialogTest, FiltersOncePerBurstAndKeepsHiddenTicks)
{
    const SavedContact anna = addContact(u"Anna"_s, u"anna@x.se"_s);
    const SavedContact bo = addContact(u"Bo"_s, u"bo@x.se"_s);
    addContact(u"Cilla"_s, u"cilla@x.se"_s);
    auto dialog = makeDialog();
    auto *list = dialog->findChild<QListView *>(u"contact-picker-list"_s);
    // The spy is attached before the ticks, so the count of 0 further down also shows that ticking
    // a row does not reset the model.
    QSignalSpy resets(list->model(), &QAbstractItemModel::modelReset);

    {
        // One ticked reads in the singular.
        const InterfaceTable swedish(u"sv"_s);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(0, 0)).center());
        EXPECT_EQ(dialog->findChild<QLabel *>(u"contact-picker-count"_s)->text(), u"1 vald"_s);
    }
    dialog->toggle(bo.id);
    EXPECT_EQ(dialog->findChild<QLabel *>(u"contact-picker-count"_s)->text(), u"2 valda"_s);
    EXPECT_EQ(list->model()->index(0, 0).data(Qt::AccessibleDescriptionRole).toString(), u"Vald"_s);

    auto *search = dialog->findChild<QLineEdit *>(u"contact-picker-search"_s);
    // Two letters are typed but one reset is expected. At 0.119 s nothing has happened; 0.002 s
    // later, at 0.121 s, the filter has run once.
    QTest::keyClicks(search, u"bo"_s);
    m_clock.advance(0.119);
    EXPECT_EQ(resets.size(), 0);
    m_clock.advance(0.002);
    EXPECT_EQ(resets.size(), 1);
    EXPECT_EQ(list->model()->rowCount(), 1);
    // The search now hides Anna, yet she still counts as ticked and is among the IDs handed over
    // below.
    EXPECT_EQ(dialog->findChild<QLabel *>(u"contact-picker-count"_s)->text(), u"2 valda"_s);

    dialog->findChild<QPushButton *>(u"contact-picker-add"_s)->click();
    ASSERT_EQ(m_added.size(), 1);
    EXPECT_EQ(m_added.first(), (QSet<QUuid>{anna.id, bo.id}));
    EXPECT_FALSE(dialog->isVisible());
}

TEST_F(ContactPickerDialogTest, OpensAtItsIdealSizeAndTicksByKeyboardAlone)
{
    const SavedContact anna = addContact(u"Anna"_s, u"anna@x.se"_s);
    const SavedContact bo = addContact(u"Bo"_s, u"bo@x.se"_s);
    addContact(u"Cilla Långnamnsdotter-Bergström med ett mycket långt efternamn"_s, u"cilla@x.se"_s);
    auto dialog = makeDialog();
    EXPECT_EQ(dialog->size(), ContactPickerDialog::idealSheetSize);
    auto *list = dialog->findChild<QListView *>(u"contact-picker-list"_s);
    EXPECT_FALSE(list->horizontalScrollBar()->isVisible()) << "the rows fit the list's width";
    // Row 2 is the contact with the very long name, which must be cut to the viewport and not
    // widen the list.
    EXPECT_EQ(list->visualRect(list->model()->index(2, 0)).width(), list->viewport()->width());

    // From the search field, Tab reaches the first row; Space ticks the row the keyboard is on.
    QApplication::setActiveWindow(dialog.get());
    auto *search = dialog->findChild<QLineEdit *>(u"contact-picker-search"_s);
    search->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(search, Qt::Key_Tab);
    ASSERT_TRUE(list->hasFocus());
    auto *count = dialog->findChild<QLabel *>(u"contact-picker-count"_s);
    QTest::keyClick(list, Qt::Key_Space);
    // The singular "1 vald" appears in the test above while the Swedish table is in scope. Without
    // one the text stays "1 valda".
    EXPECT_EQ(count->text(), u"1 valda"_s);
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Space);
    EXPECT_EQ(dialog->selection(), (QSet<QUuid>{anna.id, bo.id}));
    // Two more presses on the same row untick Bo and tick him again, so the count ends at 2.
    QTest::keyClick(list, Qt::Key_Space);
    QTest::keyClick(list, Qt::Key_Space);
    EXPECT_EQ(count->text(), u"2 valda"_s);

    // Return is "Lägg till"'s, also from the list.
    QTest::keyClick(list, Qt::Key_Return);
    ASSERT_EQ(m_added.size(), 1);
    EXPECT_EQ(m_added.first(), (QSet<QUuid>{anna.id, bo.id}));
    EXPECT_FALSE(dialog->isVisible());
}

} // namespace
