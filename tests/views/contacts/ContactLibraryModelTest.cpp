#include "ContactLibraryFixture.h"
#include "support/RecordBuilders.h"

#include "store/ContactLibraryDocument.h"
#include "views/contacts/ContactSortSettings.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace kestrelay;
using namespace kestrelay::test;
using namespace Qt::StringLiterals;

namespace {

// The library's models over a real store, on a clock that moves only when the test moves it.
class ContactLibraryModelTest : public ContactLibraryFixture
{
protected:
    ContactLibraryModelTest() { m_clock.setAutoAdvance(false); }

    // A library whose list selection lives in `m_selection`, as the window's navigation keeps it.
    std::unique_ptr<ContactLibraryModels> makeModel(int createListRequest = 0)
    {
        ContactLibraryModels::Inputs inputs = libraryInputs();
        inputs.createListRequest = createListRequest;
        return std::make_unique<ContactLibraryModels>(inputs);
    }

    static QStringList displayedNames(const ContactLibraryModels &model)
    {
        QStringList result;
        for (const SavedContact &contact : model.search().projection().displayedContacts)
            result.append(contact.name);
        return result;
    }
};

TEST_F(ContactLibraryModelTest, SearchesOnceAfterTheTypingPauseAndSortsAtOnce)
{
    addContact(u"Anna"_s, u"anna@x.se"_s);
    addContact(u"Bo"_s, u"bo@x.se"_s);
    auto models = makeModel();
    ContactSearchModel &model = models->search();
    QSignalSpy updates(&model, &ContactSearchModel::projectionChanged);

    // Five keystrokes 0.1 s apart: one update, 0.14 s after the last.
    const QString typed = u"anna@"_s;
    for (qsizetype length = 1; length <= typed.size(); ++length) {
        model.setSearchText(typed.left(length));
        m_clock.advance(0.1);
    }
    EXPECT_EQ(updates.size(), 0);
    m_clock.advance(0.039);
    EXPECT_EQ(updates.size(), 0);
    m_clock.advance(0.002);
    EXPECT_EQ(updates.size(), 1);
    EXPECT_EQ(displayedNames(*models), (QStringList{u"Anna"_s}));

    // A sort change re-sorts at once, supersedes a pending search and is kept for the next screen.
    model.setSearchText(QString());
    model.setSortOrder({{ContactSortField::email, false}});
    EXPECT_EQ(updates.size(), 2);
    EXPECT_FALSE(model.hasPendingSearch());
    EXPECT_EQ(displayedNames(*models), (QStringList{u"Bo"_s, u"Anna"_s}));
    EXPECT_EQ(makeModel()->search().sortOrder(), (ContactSortOrder{{ContactSortField::email, false}}));
}

TEST_F(ContactLibraryModelTest, RebuildsWhenTheRegisterOrTheListsMembersChange)
{
    const SavedContact anna = addContact(u"Anna"_s, u"anna@x.se"_s);
    const ContactList list = addList(u"Kunder"_s, {anna.id});
    auto model = makeModel();
    const ContactViewProjection &projection = model->search().projection();
    EXPECT_EQ(displayedNames(*model), (QStringList{u"Anna"_s}));

    model->selection().selectList(list.id);
    EXPECT_EQ(m_selection, list.id);
    EXPECT_EQ(projection.contextContacts.size(), 1);
    EXPECT_FALSE(projection.hasContactsAvailableToAdd);

    library().addBlankContact();
    EXPECT_TRUE(projection.hasContactsAvailableToAdd);
    const std::optional<QUuid> added = library().addBlankContactToList(list.id);
    ASSERT_TRUE(added);
    EXPECT_EQ(projection.contextContacts.size(), 2);

    // A renamed list keeps its scope, and another list's members are not in it: nothing to
    // rebuild.
    QSignalSpy rebuilds(&model->search(), &ContactSearchModel::projectionChanged);
    QSignalSpy edits(&model->selection(), &ContactListSelectionModel::selectedListEdited);
    library().renameList(list.id, u"Nya kunder"_s);
    const QUuid other = library().createList(u"Mässa"_s);
    library().addToList({anna.id}, other);
    EXPECT_EQ(rebuilds.size(), 0);
    EXPECT_EQ(edits.size(), 1) << "the rename only";
    // A deleted list counts as no list: the whole register shows.
    m_store->contactRegister().deleteContactList(list.id);
    EXPECT_EQ(rebuilds.size(), 1);
    EXPECT_FALSE(model->selection().selectedList().has_value());
    EXPECT_EQ(projection.contextContacts.size(), 3);
}

// Each model answers the parts of the library's changes it shows, and stays quiet for the rest.
TEST_F(ContactLibraryModelTest, EachModelFollowsOnlyThePartsItShows)
{
    auto models = makeModel();
    QSignalSpy rows(&models->search(), &ContactSearchModel::projectionChanged);
    QSignalSpy empty(&models->library(), &ContactLibraryModel::emptyStateChanged);
    QSignalSpy listed(&models->suppression(), &ContactSuppressionModel::suppressedEmailsChanged);
    QSignalSpy columns(&models->columns(), &ContactColumnsModel::columnsChanged);

    library().suppress({u"anna@x.se"_s});
    EXPECT_EQ(listed.size(), 1);
    EXPECT_EQ(rows.size(), 0);
    EXPECT_EQ(empty.size(), 0);

    // The first contact: rows instead of the empty state.
    library().addBlankContact();
    EXPECT_EQ(rows.size(), 1);
    EXPECT_EQ(empty.size(), 1);
    EXPECT_FALSE(models->library().emptyState());

    // A list that is not shown changes none of the rows, columns or the empty state.
    const QUuid list = library().createList(u"Mässa"_s);
    library().addToList({contacts().constFirst().id}, list);
    library().renameList(list, u"Höstmässa"_s);
    EXPECT_EQ(rows.size(), 1);
    EXPECT_EQ(empty.size(), 1);
    EXPECT_EQ(columns.size(), 0);
    EXPECT_EQ(listed.size(), 1);
}

TEST_F(ContactLibraryModelTest, StoresTheTypedListNameAfterThePauseAndOnlyForItsList)
{
    const ContactList first = addList(u"Första"_s);
    const ContactList second = addList(u"Andra"_s);
    m_selection = first.id;
    auto models = makeModel();
    ContactListSelectionModel *model = &models->selection();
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
    model->selection().setListNameDraft(u"Kunder 2027"_s);
    const qsizetype writes = m_log->count();
    model->selection().applicationWillTerminate();
    EXPECT_EQ(lists().at(0).name, u"Kunder 2027"_s);
    m_store->waitForQueuedWrites();
    EXPECT_GT(m_log->count(), writes);
    EXPECT_EQ(m_log->last().contactLists.at(0).name, u"Kunder 2027"_s);
    EXPECT_FALSE(m_store->hasPendingSave());
}

TEST_F(ContactLibraryModelTest, EachCreateRequestMakesAListAndSelectsIt)
{
    auto models = makeModel(3);
    ContactListSelectionModel *model = &models->selection();
    EXPECT_TRUE(lists().isEmpty()) << "the counter's first value asks for nothing";
    QSignalSpy focus(model, &ContactListSelectionModel::listNameFocusRequested);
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
    auto models = makeModel();
    ContactLibraryModel *model = &models->library();
    QSignalSpy commands(model, &ContactLibraryModel::commandsChanged);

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
    model->library().setSelectedContactIDs({anna.id});
    model->selection().selectList(list.id);
    EXPECT_TRUE(model->library().selectedContactIDs().isEmpty());
}

TEST_F(ContactLibraryModelTest, WithoutACallersSelectionKeepsItsOwn)
{
    const ContactList list = addList(u"Kunder"_s);
    ContactLibraryModels model(inputsWithOwnSelection());
    EXPECT_FALSE(model.selection().selectedListID());
    model.selection().selectList(list.id);
    EXPECT_EQ(model.selection().selectedList()->name, u"Kunder"_s);
    // A caller's binding without a value falls back to the screen's own selection.
    m_selection.reset();
    auto bound = makeModel();
    bound->selection().selectList(list.id);
    m_selection.reset();
    EXPECT_EQ(bound->selection().selectedListID(), list.id);
}

} // namespace
