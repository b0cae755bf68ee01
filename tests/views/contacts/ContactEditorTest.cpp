/*
 * Checks the editing of one contact at three levels. The draft holds a copy and sends each row's
 * text to the company, the sender address or the free fields, by the row's name. The dialog edits
 * such a copy and hands it to a save callback when Save is pressed. The library view opens the
 * dialog when its model carries an edit request, writes the result into the store and clears the
 * request.
 */
#include "ContactLibraryFixture.h"
#include "support/RecordBuilders.h"

#include "platform/Clock.h"
#include "store/ContactLibraryDocument.h"
#include "views/contacts/ContactEditorDialog.h"
#include "views/contacts/ContactLibraryView.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace kestrelay;
using namespace kestrelay::test;
using namespace Qt::StringLiterals;

namespace {

// The first name is kept under its English title, and the time 5000 differs from the 9000 used for
// edits, so a test can tell whether an edit stamped the contact.
SavedContact editedContact()
{
    SavedContact contact;
    contact.name = u"Anna Berg"_s;
    contact.email = u"anna@x.se"_s;
    contact.company = u"Berg AB"_s;
    contact.preferredSenderAddress = u"info@firma.se"_s;
    contact.fields = {{u"First name"_s, u"Anna"_s}, {u"Ort"_s, u"Lund"_s}};
    contact.updatedAt = Timestamp(5000.0);
    return contact;
}

TEST(ContactEditorDraftTest, RoutesEachRowByItsFoldedName)
{
    struct Case
    {
        const char16_t *name;
        ContactEditorFieldRole role;
    };
    // Case, surrounding spaces and the dots over letters are ignored, but the whole name must
    // match: Företagsnamn only begins like Företag and stays an ordinary field.
    const Case cases[] = {
        {u"företag", ContactEditorFieldRole::company},
        {u" FÖRETAG ", ContactEditorFieldRole::company},
        {u"Foretag", ContactEditorFieldRole::company},
        {u"avsandare", ContactEditorFieldRole::preferredSender},
        {u"Avsändare", ContactEditorFieldRole::preferredSender},
        {u"Företagsnamn", ContactEditorFieldRole::field},
        {u"Ort", ContactEditorFieldRole::field},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.name).toStdString());
        EXPECT_EQ(ContactEditorDraft::roleOf(QString::fromUtf16(c.name)), c.role);
    }
}

TEST(ContactEditorDraftTest, WritesEachRowWhereItBelongsAndStampsOnlyFieldEdits)
{
    const Timestamp now(9000.0);
    ContactEditorDraft draft(editedContact());
    // The name and the company are members of their own, and changing them leaves updatedAt alone.
    // Only a write into the fields map sets it to the time passed in.
    draft.setName(u"Anna Berg-Ek"_s);
    EXPECT_EQ(draft.contact().updatedAt, Timestamp(5000.0));

    draft.setValue(u" FÖRETAG "_s, u"Ek AB"_s, now);
    EXPECT_EQ(draft.contact().company, u"Ek AB"_s);
    EXPECT_EQ(draft.contact().updatedAt, Timestamp(5000.0));

    // Spaces are kept as typed; only an empty text removes the sender address.
    draft.setValue(u"avsandare"_s, u"  "_s, now);
    EXPECT_EQ(draft.contact().preferredSenderAddress, u"  "_s);
    // An empty text resets the optional member instead of storing an empty address, and value()
    // then gives an empty text for the missing address.
    draft.setValue(u"Avsändare"_s, QString(), now);
    EXPECT_EQ(draft.contact().preferredSenderAddress, std::nullopt);
    EXPECT_EQ(draft.value(u"Avsändare"_s), QString());

    // "Förnamn" is the standard field the contact keeps under its English title.
    EXPECT_EQ(draft.value(u"Förnamn"_s), u"Anna"_s);
    // The write goes to the key the contact already has. A second key, Förnamn, would leave two
    // values for one field.
    draft.setValue(u"Förnamn"_s, u"Annika"_s, now);
    EXPECT_EQ(draft.contact().fields.value(u"First name"_s), u"Annika"_s);
    EXPECT_FALSE(draft.contact().fields.contains(u"Förnamn"_s));
    EXPECT_EQ(draft.contact().updatedAt, now);

    // No field matches this name, so it becomes a new key just as typed, with its trailing space.
    draft.setValue(u"Bransch "_s, u"IT"_s, now);
    EXPECT_EQ(draft.contact().fields.value(u"Bransch "_s), u"IT"_s);
    // The row finds Ort in spite of the case. Clearing it keeps the key with an empty value,
    // unlike the sender address, which is removed.
    draft.setValue(u"ort"_s, QString(), now);
    EXPECT_TRUE(draft.contact().fields.contains(u"Ort"_s));
    EXPECT_EQ(draft.contact().fields.value(u"Ort"_s), QString());
}

TEST(ContactEditorDraftTest, WarnsOfADoubtfulAddressButNotOfAnEmptyOne)
{
    struct Case
    {
        const char16_t *email;
        bool warns;
    };
    // The first address has a space and the second a domain without a dot.
    const Case cases[] = {{u"a b@x.se", true}, {u"a@xse", true}, {u"", false}, {u"anna@x.se", false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.email).toStdString());
        ContactEditorDraft draft(editedContact());
        draft.setEmail(QString::fromUtf16(c.email));
        EXPECT_EQ(draft.showsEmailWarning(), c.warns);
    }
}

class ContactEditorDialogTest : public ContactLibraryFixture
{
protected:
    ContactEditorDialogTest() { m_clock.setAutoAdvance(false); }

    std::unique_ptr<ContactLibraryView> makeView()
    {
        auto view = std::make_unique<ContactLibraryView>(inputsWithOwnSelection());
        view->show();
        return view;
    }
};

TEST_F(ContactEditorDialogTest, SavesTheWholeCopyOnceEvenWithADoubtfulAddress)
{
    QList<SavedContact> saved;
    // The dialog gets its own copy of the contact and knows nothing of the store; the callback is
    // the only way out for the edits.
    ContactEditorDialog dialog({.contact = editedContact(),
                                .fieldNames = {u"Företag"_s, u"Avsändare"_s, u"Ort"_s},
                                .save = [&saved](const SavedContact &contact) { saved.append(contact); }},
                               m_clock);
    dialog.show();
    EXPECT_EQ(dialog.objectName(), u"contact-editor"_s);
    EXPECT_EQ(dialog.minimumSize(), QSize(460, 430));
    EXPECT_EQ(dialog.focusWidget(), dialog.nameField());
    EXPECT_EQ(dialog.fieldEditor(u"Avsändare"_s)->placeholderText(), u"Valfri avsändaradress"_s);
    // isVisibleTo asks whether the label itself is hidden, apart from whether the dialog is on the
    // screen.
    EXPECT_FALSE(dialog.emailWarning()->isVisibleTo(&dialog));

    // Selecting first makes the typed text replace the old address instead of adding to it.
    dialog.emailField()->selectAll();
    QTest::keyClicks(dialog.emailField(), u"a@xse"_s);
    EXPECT_TRUE(dialog.emailWarning()->isVisibleTo(&dialog));
    EXPECT_EQ(dialog.emailWarning()->text(), u"E-postadressen verkar vara felaktig"_s);
    dialog.fieldEditor(u"Ort"_s)->selectAll();
    QTest::keyClicks(dialog.fieldEditor(u"Ort"_s), u"Malmo"_s);

    dialog.saveButton()->click();
    // The second click must do nothing, or one edit would be saved twice.
    dialog.saveButton()->click();
    ASSERT_EQ(saved.size(), 1);
    EXPECT_EQ(saved.first().email, u"a@xse"_s);
    EXPECT_EQ(saved.first().fields.value(u"Ort"_s), u"Malmo"_s);
    // The company was not touched, yet it is in the saved contact: the callback gets the whole
    // copy and not just the changes.
    EXPECT_EQ(saved.first().company, u"Berg AB"_s);
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(ContactEditorDialogTest, CancelDiscardsTheCopy)
{
    int saves = 0;
    ContactEditorDialog dialog({.contact = editedContact(), .save = [&saves](const SavedContact &) { ++saves; }},
                               m_clock);
    dialog.show();
    // Something is typed first, so that Escape has a change to throw away.
    QTest::keyClicks(dialog.nameField(), u"x"_s);
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_EQ(saves, 0);
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(ContactEditorDialogTest, TheLibraryOpensItForARegisterContactAndSavesIntoTheStore)
{
    const SavedContact anna = addContact(u"Anna"_s, u"anna@x.se"_s);
    auto view = makeView();
    // This goes by way of the model: the view sees the request and opens the sheet before the call
    // returns, so the test can use it at once.
    view->models().library().editContact(anna.id);
    ContactEditorDialog *sheet = view->editorSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->size(), ContactEditorDialog::idealSheetSize);
    sheet->nameField()->selectAll();
    QTest::keyClicks(sheet->nameField(), u"Anna Berg"_s);
    sheet->saveButton()->click();
    EXPECT_EQ(m_store->contactRegister().contacts().first().name, u"Anna Berg"_s);
    EXPECT_EQ(view->models().library().contactEditorRequest(), std::nullopt);
}

TEST_F(ContactEditorDialogTest, AContactDeletedBeforeItsSheetOpensGetsNone)
{
    const SavedContact anna = addContact(u"Anna"_s, u"anna@x.se"_s);
    auto view = makeView();
    library().deleteContacts({anna.id});
    // The request is set directly, for an ID that is no longer in the register. The view must
    // clear it as well as open nothing, or it would stay pending.
    view->models().library().setContactEditorRequest(anna.id);
    EXPECT_EQ(view->editorSheet(), nullptr);
    EXPECT_EQ(view->models().library().contactEditorRequest(), std::nullopt);
}

} // namespace
