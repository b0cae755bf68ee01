#include "support/RecordBuilders.h"
#include "support/StoreFixture.h"

#include "platform/Announcer.h"
#include "views/contacts/ContactLibraryModel.h"
#include "views/contacts/ContactSortSettings.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace kestrelay;
using namespace kestrelay::test;
using namespace Qt::StringLiterals;

namespace {

class ContactLibraryModelTest : public StoreFixture
{
protected:
    Announcer m_announcer;
    ContactLibraryModelTest() { m_clock.setAutoAdvance(false); }

    // A library whose list selection lives in `m_selection`, as the window's navigation keeps it.
    std::unique_ptr<ContactLibraryModel> makeModel(int createListRequest = 0)
    {
        ContactLibraryModel::Inputs inputs(*m_store, *m_defaults, m_clock, m_announcer);
        inputs.externalSelectedListID = ContactListSelection{
            [this] { return m_selection; }, [this](const std::optional<QUuid> &listID) { m_selection = listID; }};
        inputs.createListRequest = createListRequest;
        return std::make_unique<ContactLibraryModel>(inputs);
    }

    QStringList displayedNames(const ContactLibraryModel &model) const
    {
        QStringList result;
        for (const SavedContact &contact : model.projection().displayedContacts)
            result.append(contact.name);
        return result;
    }

    std::optional<QUuid> m_selection;
};

TEST_F(ContactLibraryModelTest, SearchesOnceAfterTheTypingPauseAndSortsAtOnce)
{
    addContact(u"Anna"_s, u"anna@x.se"_s);
    addContact(u"Bo"_s, u"bo@x.se"_s);
    auto model = makeModel();
    QSignalSpy updates(model.get(), &ContactLibraryModel::projectionChanged);

    // Five keystrokes 0.1 s apart: one update, 0.14 s after the last.
    const QString typed = u"anna@"_s;
    for (qsizetype length = 1; length <= typed.size(); ++length) {
        model->setSearchText(typed.left(length));
        m_clock.advance(0.1);
    }
    EXPECT_EQ(updates.size(), 0);
    m_clock.advance(0.039);
    EXPECT_EQ(updates.size(), 0);
    m_clock.advance(0.002);
    EXPECT_EQ(updates.size(), 1);
    EXPECT_EQ(displayedNames(*model), (QStringList{u"Anna"_s}));

    // A sort change re-sorts at once, supersedes a pending search and is kept for the next screen.
    model->setSearchText(QString());
    model->setSortOrder({{ContactSortField::email, false}});
    EXPECT_EQ(updates.size(), 2);
    EXPECT_FALSE(model->hasPendingSearch());
    EXPECT_EQ(displayedNames(*model), (QStringList{u"Bo"_s, u"Anna"_s}));
    EXPECT_EQ(makeModel()->sortOrder(), (ContactSortOrder{{ContactSortField::email, false}}));
}

TEST_F(ContactLibraryModelTest, RebuildsWhenTheRegisterOrTheListsMembersChange)
{
    const SavedContact anna = addContact(u"Anna"_s, u"anna@x.se"_s);
    const ContactList list = addList(u"Kunder"_s, {anna.id});
    auto model = makeModel();
    EXPECT_EQ(displayedNames(*model), (QStringList{u"Anna"_s}));

    model->selectList(list.id);
    EXPECT_EQ(m_selection, list.id);
    EXPECT_EQ(model->projection().contextContacts.size(), 1);
    EXPECT_FALSE(model->projection().hasContactsAvailableToAdd);

    m_store->contactRegister().addBlankContact();
    EXPECT_TRUE(model->projection().hasContactsAvailableToAdd);
    const std::optional<QUuid> added = m_store->contactRegister().addBlankContactToList(list.id);
    ASSERT_TRUE(added);
    EXPECT_EQ(model->projection().contextContacts.size(), 2);

    // A renamed list keeps its scope: nothing to rebuild.
    QSignalSpy rebuilds(model.get(), &ContactLibraryModel::projectionChanged);
    m_store->contactRegister().renameContactList(list.id, u"Nya kunder"_s);
    EXPECT_EQ(rebuilds.size(), 0);
    // A deleted list counts as no list: the whole register shows.
    m_store->contactRegister().deleteContactList(list.id);
    EXPECT_EQ(rebuilds.size(), 1);
    EXPECT_FALSE(model->selectedList().has_value());
    EXPECT_EQ(model->projection().contextContacts.size(), 3);
}

TEST_F(ContactLibraryModelTest, StoresTheTypedListNameAfterThePauseAndOnlyForItsList)
{
    const ContactList first = addList(u"Första"_s);
    const ContactList second = addList(u"Andra"_s);
    m_selection = first.id;
    auto model = makeModel();
    EXPECT_EQ(model->listNameDraft(), u"Första"_s);

    // Blank and focus lost: the stored name comes back, nothing is stored.
    model->setListNameFocused(true);
    model->setListNameDraft(u"  "_s);
    model->setListNameFocused(false);
    EXPECT_EQ(model->listNameDraft(), u"Första"_s);
    EXPECT_EQ(listNamed(u"Första"_s).id, first.id);
    m_clock.advance(1.0);
    EXPECT_EQ(lists().at(0).name, u"Första"_s);

    // 0.3 s after the last keystroke the name is stored as typed.
    model->setListNameDraft(u"Mässa "_s);
    m_clock.advance(0.29);
    EXPECT_EQ(lists().at(0).name, u"Första"_s);
    m_clock.advance(0.02);
    EXPECT_EQ(lists().at(0).name, u"Mässa "_s);

    // Switching lists before the pause still renames the first list, and takes the second's name.
    model->setListNameDraft(u"Höstmässa"_s);
    m_clock.advance(0.2);
    m_selection = second.id;
    model->externalSelectionChanged();
    EXPECT_EQ(lists().at(0).name, u"Höstmässa"_s);
    EXPECT_EQ(model->listNameDraft(), u"Andra"_s);
    m_clock.advance(1.0);
    EXPECT_EQ(lists().at(1).name, u"Andra"_s);
}

TEST_F(ContactLibraryModelTest, QuittingStoresTheTypedNameAndWritesAtOnce)
{
    const ContactList list = addList(u"Kunder"_s);
    m_selection = list.id;
    auto model = makeModel();
    model->setListNameDraft(u"Kunder 2027"_s);
    const qsizetype writes = m_log->count();
    model->applicationWillTerminate();
    EXPECT_EQ(lists().at(0).name, u"Kunder 2027"_s);
    m_store->waitForQueuedWrites();
    EXPECT_GT(m_log->count(), writes);
    EXPECT_EQ(m_log->last().contactLists.at(0).name, u"Kunder 2027"_s);
    EXPECT_FALSE(m_store->hasPendingSave());
}

TEST_F(ContactLibraryModelTest, EachCreateRequestMakesAListAndSelectsIt)
{
    auto model = makeModel(3);
    EXPECT_TRUE(lists().isEmpty()) << "the counter's first value asks for nothing";
    QSignalSpy focus(model.get(), &ContactLibraryModel::listNameFocusRequested);
    model->setCreateListRequest(4);
    model->setCreateListRequest(5);
    ASSERT_EQ(lists().size(), 2);
    EXPECT_EQ(m_selection, lists().at(1).id);
    EXPECT_EQ(model->listNameDraftListID(), lists().at(1).id);
    EXPECT_EQ(model->listNameDraft(), lists().at(1).name);
    EXPECT_EQ(focus.size(), 2);
}

TEST_F(ContactLibraryModelTest, EditsOnlyWithExactlyOneSelectedContactInTheRegister)
{
    const SavedContact anna = addContact(u"Anna"_s, u"anna@x.se"_s);
    const SavedContact bo = addContact(u"Bo"_s, u"bo@x.se"_s);
    auto model = makeModel();
    QSignalSpy commands(model.get(), &ContactLibraryModel::commandsChanged);

    EXPECT_FALSE(model->commands().canEditSelectedContact);
    model->setSelectedContactIDs({anna.id, bo.id});
    EXPECT_FALSE(model->commands().canEditSelectedContact);
    model->commands().editSelectedContact();
    EXPECT_FALSE(model->contactEditorRequest());

    model->setSelectedContactIDs({bo.id});
    EXPECT_TRUE(model->commands().canEditSelectedContact);
    model->commands().editSelectedContact();
    EXPECT_EQ(model->contactEditorRequest(), bo.id);
    EXPECT_EQ(commands.size(), 1) << "only a change of whether editing is possible";

    // A contact no longer in the register opens nothing.
    model->setContactEditorRequest(std::nullopt);
    model->setSelectedContactIDs({QUuid::createUuid()});
    model->editSelectedContact();
    EXPECT_FALSE(model->contactEditorRequest());

    model->commands().importContacts();
    EXPECT_TRUE(model->isShown(ContactLibrarySheet::importer));
}

TEST_F(ContactLibraryModelTest, ChangingTheListClearsTheSelectedRows)
{
    const SavedContact anna = addContact(u"Anna"_s, u"anna@x.se"_s);
    const ContactList list = addList(u"Kunder"_s, {anna.id});
    auto model = makeModel();
    model->setSelectedContactIDs({anna.id});
    model->selectList(list.id);
    EXPECT_TRUE(model->selectedContactIDs().isEmpty());
}

TEST_F(ContactLibraryModelTest, WithoutACallersSelectionKeepsItsOwn)
{
    const ContactList list = addList(u"Kunder"_s);
    ContactLibraryModel model({*m_store, *m_defaults, m_clock, m_announcer});
    EXPECT_FALSE(model.selectedListID());
    model.selectList(list.id);
    EXPECT_EQ(model.selectedList()->name, u"Kunder"_s);
    // A caller's binding without a value falls back to the screen's own selection.
    m_selection.reset();
    auto bound = makeModel();
    bound->selectList(list.id);
    m_selection.reset();
    EXPECT_EQ(bound->selectedListID(), list.id);
}

} // namespace
