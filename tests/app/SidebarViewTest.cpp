/*
 * Tests the sidebar in both directions: changes in the store or the navigation object must show in
 * its lists, and clicks, menu actions and drops must come back as store or navigation state. One
 * fixture builds the view over a state each test prepares; the other takes a demo world with a run
 * in progress. The helpers read ids and row widgets through the list's model, so a test can
 * compare order and widget identity before and after a change. Actions that destroy something only
 * leave a candidate in the navigation object.
 */
#include "AppTestSupport.h"
#include "DemoWorld.h"
#include "support/RecordBuilders.h"

#include "app/CampaignListModel.h"
#include "app/CampaignListView.h"
#include "app/CampaignSidebarRow.h"
#include "app/ContactListSidebarRow.h"
#include "app/ContactListsView.h"
#include "app/SidebarView.h"
#include "contacts/ContactDragPayload.h"
#include "platform/Announcer.h"
#include "sending/RecipientOutcomes.h"
#include "sending/SendingService.h"
#include "store/CampaignStore.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

using namespace kestrelay;
using namespace kestrelay::test;
using namespace Qt::StringLiterals;

namespace {

// Only the state is set and the other fields keep their defaults, because the menu cases vary by
// state alone.
CampaignSchedule schedule(CampaignScheduleState state)
{
    CampaignSchedule schedule;
    schedule.state = state;
    return schedule;
}

TEST(SidebarCampaignMenuTest, OffersAndDisablesItemsByActiveRunAndSchedule)
{
    Campaign ordinary = titledCampaign(u"Vår"_s);
    Campaign starter = ordinary;
    starter.isStarterExample = true;
    Campaign pendingStarter = starter;
    pendingStarter.schedule = schedule(CampaignScheduleState::scheduled);
    Campaign attentionStarter = starter;
    attentionStarter.schedule = schedule(CampaignScheduleState::needsAttention);

    // An active run disables duplicate, reset and delete together, yet a starter example still
    // shows its reset item. A schedule that is pending or needs attention disables the reset only;
    // duplicate and delete stay enabled. An ordinary campaign has no reset item in either case.
    const struct
    {
        const char *name;
        Campaign campaign;
        bool active;
        SidebarController::CampaignMenu expected;
    } rows[] = {
        {"ordinary", ordinary, false, {true, false, false, true}},
        {"active", ordinary, true, {false, false, false, false}},
        {"starter", starter, false, {true, true, true, true}},
        {"starter with a pending schedule", pendingStarter, false, {true, true, false, true}},
        {"starter needing attention", attentionStarter, false, {true, true, false, true}},
        {"active starter", starter, true, {false, true, false, false}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const SidebarController::CampaignMenu menu = SidebarController::campaignMenu(row.campaign, row.active);
        EXPECT_EQ(menu.duplicateEnabled, row.expected.duplicateEnabled);
        EXPECT_EQ(menu.showsReset, row.expected.showsReset);
        EXPECT_EQ(menu.resetEnabled, row.expected.resetEnabled);
        EXPECT_EQ(menu.deleteEnabled, row.expected.deleteEnabled);
    }
}

// Ids come out in row order, so comparing them with campaignIDs checks the order as well as the
// content.
QList<QUuid> rowIDs(const QAbstractItemModel &model)
{
    QList<QUuid> ids;
    for (int row = 0; row < model.rowCount(); ++row)
        ids.append(model.index(row, 0).data(CampaignListModel::CampaignIDRole).toUuid());
    return ids;
}

QList<QUuid> campaignIDs(const CampaignStore &store)
{
    QList<QUuid> ids;
    for (const Campaign &campaign : store.campaigns())
        ids.append(campaign.id);
    return ids;
}

// The campaign list's row widgets by campaign.
QHash<QUuid, CampaignSidebarRow *> rowWidgets(const CampaignListView &list)
{
    QHash<QUuid, CampaignSidebarRow *> rows;
    for (int row = 0; row < list.model()->rowCount(); ++row) {
        const QModelIndex index = list.model()->index(row, 0);
        // A row without a widget of this type is stored with a null value instead of being
        // skipped, so a caller can notice that the widget is missing.
        rows.insert(index.data(CampaignListModel::CampaignIDRole).toUuid(),
                    qobject_cast<CampaignSidebarRow *>(list.indexWidget(index)));
    }
    return rows;
}

const Campaign &storedCampaign(const CampaignStore &store, const QUuid &campaignID)
{
    for (const Campaign &campaign : store.campaigns()) {
        if (campaign.id == campaignID)
            return campaign;
    }
    // An unknown id throws instead of giving an empty campaign, so a mistake in a test shows up
    // here and not in a later comparison.
    throw std::logic_error("no such campaign");
}

// The sidebar over the application's services, with its own navigation.
class SidebarViewTest : public AppServicesFixture
{
protected:
    // GoogleTest builds the fixture anew for each test, so each one gets fresh in-memory settings,
    // in place before makeView builds the services.
    SidebarViewTest() { m_settings = SettingsStore::inMemory(); }

    // The order matters: the services come first, then the prepared state replaces theirs, and
    // only then is the view built, so it starts from the prepared data. Without a prepare function
    // the services keep the state they began with. The wait at the end is there because the tests
    // click in the window and ask whether widgets are visible.
    void makeView(const std::function<void(CampaignStoredState &)> &prepare = {})
    {
        m_services = makeServices();
        if (prepare) {
            CampaignStoredState state = store().makeStoredState();
            prepare(state);
            store().replaceState(state);
        }
        m_view = std::make_unique<SidebarView>(*m_services, m_navigation);
        m_view->resize(260, 600);
        m_view->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_view.get()));
    }
    CampaignStore &store() { return m_services->store(); }
    QListWidget &lists() { return m_view->contactLists().list(); }
    // Tests ask for the row again after a choice instead of keeping the pointer, so they hold even
    // if the view replaces its row widgets.
    ContactListSidebarRow *row(const QUuid &listID) { return m_view->contactLists().rowOf(listID); }
    const ContactList &storedList(const QUuid &listID)
    {
        for (const ContactList &list : store().contactRegister().contactLists()) {
            if (list.id == listID)
                return list;
        }
        throw std::logic_error("no such list");
    }

    // The view is built from the navigation object and the services, so both are declared above
    // it. Members are destroyed in reverse order, and the view therefore goes before what it was
    // given.
    RootNavigation m_navigation;
    std::unique_ptr<AppServices> m_services;
    std::unique_ptr<SidebarView> m_view;
};

TEST_F(SidebarViewTest, TheCampaignListFollowsTheStoreAndChoosingARowSelectsItsCampaign)
{
    const Campaign first = titledCampaign(u"Första"_s);
    const Campaign second = titledCampaign(u"Andra"_s);
    makeView([&](CampaignStoredState &state) {
        state.campaigns = {first, second};
        state.selectedCampaignID = first.id;
    });
    CampaignListView &list = m_view->campaignList();
    // Watches the model for the rest of the test. In Fatal mode a breach of the item model's
    // rules, such as announced rows that do not match the row count, aborts the run at once.
    QAbstractItemModelTester tester(list.model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    ASSERT_EQ(list.model()->rowCount(), 2);
    // The choice was stored before the view existed, so this shows that the view takes it over
    // when built and does not wait for a change.
    EXPECT_EQ(list.currentIndex().row(), 0);

    // View to store: a click on the second row.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualRect(list.model()->index(1, 0)).center());
    EXPECT_EQ(store().selectedCampaignID(), second.id);

    // Store to view.
    store().setSelectedCampaignID(first.id);
    EXPECT_EQ(list.currentIndex().row(), 0);
    // Qt keeps the current index and the selection apart, and one can be right while the other is
    // not, so both are checked.
    EXPECT_TRUE(list.selectionModel()->isSelected(list.model()->index(0, 0)));

    // Clearing the selection stores none.
    list.selectionModel()->clearSelection();
    EXPECT_EQ(store().selectedCampaignID(), std::nullopt);
}

TEST_F(SidebarViewTest, NewDeletedAndReorderedCampaignsInsertRemoveAndMoveRowsAndLeaveTheOtherRowsAlone)
{
    const Campaign a = titledCampaign(u"Anmälan"_s);
    const Campaign b = titledCampaign(u"Budget"_s);
    const Campaign c = titledCampaign(u"Cirkulär"_s);
    const Campaign d = titledCampaign(u"Dagordning"_s);
    makeView([&](CampaignStoredState &state) {
        state.campaigns = {a, b, c, d};
        state.selectedCampaignID = b.id;
    });
    CampaignListView &list = m_view->campaignList();
    QAbstractItemModel &model = *list.model();
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy moved(&model, &QAbstractItemModel::rowsMoved);

    // The cases run in sequence on one store, each starting from what the one before left. From a,
    // b, c, d the new campaign n gives n, a, b, c, d; duplicating c puts its copy in front;
    // deleting d and then the chosen copy leaves n, a, b, c; the restore reverses this to c, b, a,
    // n and renames c.
    const struct
    {
        const char *name;
        std::function<void()> change;
        qsizetype inserts;
        qsizetype removals;
        bool moves;
    } rows[] = {
        {"a new campaign goes first and is chosen", [&] { store().createCampaign(); }, 1, 0, false},
        {"a duplicate goes first and is chosen", [&] { store().duplicateCampaign(c.id); }, 1, 0, false},
        {"a campaign not chosen is deleted", [&] { store().deleteCampaign(d.id); }, 0, 1, false},
        // The row going away takes the view's selection with it; the store's next choice holds.
        {"the chosen campaign is deleted",
         [&] {
             store().deleteCampaign(*store().selectedCampaignID());
             // Clearing the view's selection stores none, as the test above shows. If the removed
             // row did the same here, it would wipe out the choice the store has just made.
             EXPECT_EQ(store().selectedCampaignID(), store().campaigns().first().id);
         },
         0, 1, false},
        {"a restore brings the campaigns in another order, one renamed",
         [&] {
             CampaignStoredState state = store().makeStoredState();
             std::reverse(state.campaigns.begin(), state.campaigns.end());
             state.campaigns.first().title = u"Omdöpt"_s;
             store().replaceState(state);
         },
         0, 0, true},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // Kept to prove that a surviving campaign has the very same widget afterwards, not just an
        // equal one. Only the addresses are compared later, since the widget of a deleted campaign
        // may be gone by then.
        const QHash<QUuid, CampaignSidebarRow *> before = rowWidgets(list);
        resets.clear();
        inserted.clear();
        removed.clear();
        moved.clear();
        row.change();

        EXPECT_EQ(resets.count(), 0);
        EXPECT_EQ(inserted.count(), row.inserts);
        EXPECT_EQ(removed.count(), row.removals);
        // Only whether rows moved is checked, not how often: the number of moves needed to reverse
        // the rows depends on the steps the model chooses.
        EXPECT_EQ(!moved.isEmpty(), row.moves);
        // An ASSERT, because the loop below looks up each row's campaign in the store and makes
        // sense only when both hold the same ids.
        ASSERT_EQ(rowIDs(model), campaignIDs(store()));
        const QHash<QUuid, CampaignSidebarRow *> after = rowWidgets(list);
        for (auto it = after.cbegin(); it != after.cend(); ++it) {
            ASSERT_NE(it.value(), nullptr);
            EXPECT_EQ(it.value()->content().title, storedCampaign(store(), it.key()).title);
            if (before.contains(it.key())) {
                EXPECT_EQ(it.value(), before.value(it.key()));
            }
        }
        // After each change, deletions included, the store must have a choice and the view must
        // show that same campaign as both current and selected.
        ASSERT_TRUE(store().selectedCampaignID());
        ASSERT_TRUE(list.currentIndex().isValid());
        EXPECT_EQ(list.currentIndex().data(CampaignListModel::CampaignIDRole).toUuid(), *store().selectedCampaignID());
        EXPECT_TRUE(list.selectionModel()->isSelected(list.currentIndex()));
    }
}

TEST_F(SidebarViewTest, TheContextMenuDuplicatesAtOnceAndAsksBeforeResettingOrDeleting)
{
    Campaign starter = titledCampaign(u"Exempel"_s);
    starter.isStarterExample = true;
    makeView([&](CampaignStoredState &state) {
        state.campaigns = {starter};
        state.selectedCampaignID = starter.id;
    });
    // The caller owns the menu. The same one serves all three actions below, so they are triggered
    // on entries built while the starter was the only campaign.
    std::unique_ptr<QMenu> menu(m_view->campaignList().makeContextMenu(0));
    QStringList titles;
    // Separators are written as a dash, so the comparison also fixes where the separator stands:
    // between the reset and the delete.
    for (const QAction *action : menu->actions())
        titles.append(action->isSeparator() ? u"—"_s : action->text());
    EXPECT_EQ(titles, (QStringList{u"Duplicera"_s, u"Återställ exempel"_s, u"—"_s, u"Radera"_s}));

    menu->findChild<QAction *>(u"campaign-reset-example"_s)->trigger();
    ASSERT_TRUE(m_navigation.resetExampleCandidate());
    EXPECT_EQ(m_navigation.resetExampleCandidate()->id, starter.id);
    menu->findChild<QAction *>(u"campaign-delete"_s)->trigger();
    ASSERT_TRUE(m_navigation.deleteCandidate());
    EXPECT_EQ(m_navigation.deleteCandidate()->id, starter.id);
    // Reset and delete have both been triggered by now, and the campaign is still there: they have
    // only named a candidate for the confirmation.
    EXPECT_EQ(store().campaigns().size(), 1);

    // Triggered last, so that the count of 1 above speaks for the two asking actions alone. The
    // copy goes to row 0 and becomes the choice without a question.
    menu->findChild<QAction *>(u"campaign-duplicate"_s)->trigger();
    ASSERT_EQ(store().campaigns().size(), 2);
    EXPECT_EQ(store().selectedCampaignID(), store().campaigns().first().id);
    EXPECT_EQ(m_view->campaignList().currentIndex().row(), 0);
}

TEST_F(SidebarViewTest, ListsAreOrderedByNameIgnoringCaseAndEqualNamesKeepTheStoreOrder)
{
    const ContactList b = contactList(u"bokhandlare"_s);
    const ContactList a = contactList(u"Arkitekter"_s);
    const ContactList same1 = contactList(u"Kunder"_s);
    const ContactList same2 = contactList(u"Kunder"_s);
    // The stored order separates the two rules. Sorting by character code would put the lower-case
    // "bokhandlare" after both "Kunder", and a sort that is not stable could swap same1 and same2,
    // which only their ids tell apart.
    makeView([&](CampaignStoredState &state) { state.contactLists = {same1, b, same2, a}; });
    const QUuid expected[] = {a.id, b.id, same1.id, same2.id};
    // "Alla kontakter", "Listor", then the lists.
    ASSERT_EQ(lists().count(), 6);
    // Items 0 and 1 are the two fixed rows, so the four lists sit at items 2 to 5.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(qobject_cast<ContactListSidebarRow *>(lists().itemWidget(lists().item(i + 2)))->list().id,
                  expected[i]);
}

TEST_F(SidebarViewTest, AClickWhereTheHiddenDeleteButtonSitsChoosesTheRow)
{
    const ContactList kunder = contactList(u"Kunder"_s);
    const ContactList leverantorer = contactList(u"Leverantörer"_s);
    makeView([&](CampaignStoredState &state) { state.contactLists = {kunder, leverantorer}; });
    m_navigation.setActiveSidebarTab(SidebarTab::contacts);
    m_view->findChild<QPushButton *>(u"sidebar-tab-contacts"_s)->click();

    ContactListSidebarRow *target = row(leverantorer.id);
    ASSERT_NE(target, nullptr);
    auto *remove = target->findChild<QToolButton *>(u"contact-list-delete"_s);
    EXPECT_FALSE(remove->isVisible());
    // The hidden button still has a place in the row. The click goes to the row widget at that
    // spot and must choose the list without asking to delete it.
    const QPoint where = remove->geometry().center();
    QTest::mouseClick(target, Qt::LeftButton, {}, where);
    EXPECT_EQ(m_navigation.selectedContactListID(), leverantorer.id);
    EXPECT_FALSE(m_navigation.contactListDeletionCandidate());

    // Chosen, the button shows and asks for the confirmation.
    remove = row(leverantorer.id)->findChild<QToolButton *>(u"contact-list-delete"_s);
    ASSERT_TRUE(remove->isVisible());
    EXPECT_EQ(remove->accessibleName(), u"Radera kontaktlistan Leverantörer"_s);
    remove->click();
    ASSERT_TRUE(m_navigation.contactListDeletionCandidate());
    EXPECT_EQ(m_navigation.contactListDeletionCandidate()->id, leverantorer.id);
    // The button belongs to the chosen row only, so the other list's stays hidden.
    EXPECT_FALSE(row(kunder.id)->findChild<QToolButton *>(u"contact-list-delete"_s)->isVisible());

    // Choosing "Alla kontakter" stores no list.
    QTest::mouseClick(lists().viewport(), Qt::LeftButton, {}, lists().visualItemRect(lists().item(0)).center());
    EXPECT_EQ(m_navigation.selectedContactListID(), std::nullopt);
}

// A click on the empty space under the rows chooses all contacts, and the highlight always sits on
// the row of what is shown: after a list and after "Alla kontakter" alike.
TEST_F(SidebarViewTest, AClickOnEmptySpaceLeavesTheRowOfWhatIsShownHighlighted)
{
    const ContactList kunder = contactList(u"Kunder"_s);
    makeView([&](CampaignStoredState &state) { state.contactLists = {kunder}; });
    m_navigation.setActiveSidebarTab(SidebarTab::contacts);
    // Ten pixels above the lower edge of the viewport, well below the three rows. The ASSERT makes
    // sure of it, since a click that hit a row would test something else.
    const QPoint empty(40, lists().viewport()->height() - 10);
    ASSERT_FALSE(lists().itemAt(empty));
    // In the second pass no list is chosen before or after the click, so the stored id does not
    // change. A highlight refreshed only when the id changes would be lost there.
    for (const std::optional<QUuid> &before : {std::optional<QUuid>(kunder.id), std::optional<QUuid>()}) {
        SCOPED_TRACE(before ? "from a list" : "from all contacts");
        m_navigation.setSelectedContactListID(before);
        QTest::mouseClick(lists().viewport(), Qt::LeftButton, {}, empty);
        EXPECT_EQ(m_navigation.selectedContactListID(), std::nullopt);
        ASSERT_EQ(lists().selectedItems().size(), 1);
        EXPECT_EQ(lists().selectedItems().constFirst(), lists().item(0));
    }
}

// The caller owns the result. The text is stored under the payload's own type, so even text that
// cannot be decoded looks like a contact drag until it is read.
QMimeData *contactDrag(const QString &text)
{
    auto *data = new QMimeData;
    data->setData(ContactDragPayload::pasteboardType(), text.toUtf8());
    return data;
}

TEST_F(SidebarViewTest, DroppedContactsAreAddedOnceEachAndAnnouncedByTheNumberDropped)
{
    const SavedContact anna = contact(u"Anna"_s, u"anna@example.com"_s);
    const SavedContact bo = contact(u"Bo"_s, u"bo@example.com"_s);
    const ContactList kunder = contactList(u"Kunder"_s, {bo.id});
    makeView([&](CampaignStoredState &state) {
        state.contacts = {anna, bo};
        state.contactLists = {kunder};
    });
    m_navigation.setActiveSidebarTab(SidebarTab::contacts);
    const QString annaTwice = ContactDragPayload{{anna.id, anna.id}}.plainTextRepresentation();
    const QString boOnly = ContactDragPayload{{bo.id}}.plainTextRepresentation();

    // Undecodable text is highlighted on entry and refused at the drop, while a file drag is
    // turned away on entry. The expected members build up: the first case adds Anna after Bo, and
    // the later ones must leave that list as it is. The announcement counts the distinct contacts
    // dropped, not those added: Anna twice gives 1, and so does Bo, who is a member already.
    const struct
    {
        const char *name;
        std::function<QMimeData *()> data;
        bool highlights;
        bool dropped;
        QList<QUuid> members;
        std::optional<QString> announcement;
    } rows[] = {
        {"one contact named twice counts once",
         [&] { return contactDrag(annaTwice); },
         true,
         true,
         {bo.id, anna.id},
         u"1 kontakter lades till i Kunder."_s},
        {"members already: nothing added, still announced",
         [&] { return contactDrag(boOnly); },
         true,
         true,
         {bo.id, anna.id},
         u"1 kontakter lades till i Kunder."_s},
        {"undecodable text is refused",
         [] { return contactDrag(u"kestrelay-contact-ids:nej"_s); },
         true,
         false,
         {bo.id, anna.id},
         std::nullopt},
        {"a file drag is not taken",
         [] {
             auto *data = new QMimeData;
             data->setUrls({QUrl::fromLocalFile(u"/tmp/kontakter.csv"_s)});
             return data;
         },
         false,
         false,
         {bo.id, anna.id},
         std::nullopt},
    };
    for (const auto &c : rows) {
        SCOPED_TRACE(c.name);
        // Drops what earlier cases announced, so that a single entry in the history can only come
        // from this case.
        m_services->announcer().clearHistory();
        ContactListSidebarRow *target = row(kunder.id);
        ASSERT_NE(target, nullptr);
        // The drag events only point to the data and do not own it, so it has to stay alive until
        // both have been sent.
        std::unique_ptr<QMimeData> data(c.data());
        const QPoint at = target->rect().center();
        // Sent by hand, because a real drag would run its own event loop until the mouse button is
        // released.
        QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        EXPECT_EQ(enter.isAccepted(), c.highlights);
        EXPECT_EQ(target->isDropTargeted(), c.highlights);
        // Qt delivers a drop only to a widget that accepted the drag, so the refused file drag
        // gets no drop event here either.
        if (enter.isAccepted()) {
            // The drag offers both copy and move. The row must settle on copy, or the source could
            // take the contacts as moved away.
            EXPECT_EQ(enter.dropAction(), Qt::CopyAction);
            QDropEvent drop(QPointF(at), Qt::CopyAction | Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(target, &drop);
            EXPECT_EQ(drop.isAccepted(), c.dropped);
            // The highlight ends with the drop even when the drop is refused, as with the
            // undecodable text.
            EXPECT_FALSE(target->isDropTargeted());
        }
        EXPECT_EQ(storedList(kunder.id).contactIDs, c.members);
        const QList<Announcement> said = m_services->announcer().history();
        if (c.announcement) {
            ASSERT_EQ(said.size(), 1);
            EXPECT_EQ(said.first().text, *c.announcement);
            EXPECT_EQ(said.first().priority, AnnouncementPriority::medium);
        } else {
            EXPECT_TRUE(said.isEmpty());
        }
    }
}

TEST_F(SidebarViewTest, WithNoContactsAndNoListsTheEmptyPanelMakesAListAndChoosesIt)
{
    // Both lists are emptied explicitly, so the test does not depend on the state the services
    // start with.
    makeView([](CampaignStoredState &state) {
        state.contacts.clear();
        state.contactLists.clear();
    });
    // Set to something other than the library first; otherwise the check after the switch would
    // pass without any reset.
    m_navigation.setContactEntryContext(ContactEntryContext::campaignPicker);
    m_view->findChild<QPushButton *>(u"sidebar-tab-contacts"_s)->click();
    EXPECT_EQ(m_navigation.activeSidebarTab(), SidebarTab::contacts);
    // The switch always returns the library to plain browsing.
    EXPECT_EQ(m_navigation.contactEntryContext(), ContactEntryContext::library);

    auto *empty = m_view->findChild<QWidget *>(u"contact-lists-empty"_s);
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->isVisible());
    // With no lists to head, "Listor" is left out too and only "Alla kontakter" remains. Once a
    // list exists the heading is back at item 1, which is why the new list is looked for at item 2
    // below.
    EXPECT_EQ(lists().count(), 1);
    empty->findChild<QPushButton *>(u"empty-state-primary"_s)->click();
    ASSERT_EQ(store().contactRegister().contactLists().size(), 1);
    const ContactList made = store().contactRegister().contactLists().first();
    EXPECT_EQ(made.name, u"Ny lista"_s);
    EXPECT_EQ(m_navigation.selectedContactListID(), made.id);
    EXPECT_FALSE(empty->isVisible());
    EXPECT_TRUE(lists().item(2)->isSelected());
}

// The sidebar over the demo world, whose run is going, with forty older campaigns below the
// demo's own, so the list scrolls.
class SidebarDuringRunTest : public ::testing::Test
{
protected:
    // The members are built before this body runs, so the older campaigns reach a view that
    // already exists. The low height of 400 pixels makes sure that not all rows fit.
    SidebarDuringRunTest()
    {
        CampaignStoredState state = store().makeStoredState();
        for (int i = 0; i < 40; ++i)
            state.campaigns.append(titledCampaign(u"Äldre utskick %1"_s.arg(i + 1)));
        store().replaceState(state);
        m_view.resize(260, 400);
        m_view.show();
        m_demo.settle();
    }
    CampaignStore &store() { return m_demo.services().store(); }

    // The order is needed: the initializer of m_view uses the demo's services and the navigation
    // object, so both must be declared above it.
    shots::DemoWorld m_demo;
    RootNavigation m_navigation;
    SidebarView m_view{m_demo.services(), m_navigation};
};

TEST_F(SidebarDuringRunTest, TwoHundredSavesOfOtherCampaignsKeepTheListsPlaceChoiceRowsAndFocus)
{
    CampaignListView &list = m_view.campaignList();
    QAbstractItemModelTester tester(list.model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    QSignalSpy resets(list.model(), &QAbstractItemModel::modelReset);
    ASSERT_TRUE(m_demo.services().sending().runState().running);
    const QUuid running = m_demo.campaigns().running;
    const QUuid renamed = m_demo.campaigns().draft;
    EXPECT_FALSE(rowWidgets(list).value(running)->findChild<QToolButton *>(u"campaign-row-delete"_s)->isEnabled());

    // Someone chose a campaign near the top, scrolled to the end of the list and tabbed to the
    // last row's delete button.
    const QUuid chosen = m_demo.campaigns().ready;
    store().setSelectedCampaignID(chosen);
    QScrollBar &scroll = *list.verticalScrollBar();
    scroll.setValue(scroll.maximum());
    const int scrolled = scroll.value();
    // Guards the later comparison: in a list that does not scroll, the position would stay 0
    // whatever the saves did.
    ASSERT_GT(scrolled, 0);
    const int chosenRow = list.currentIndex().row();
    // A focused child of a row is the most sensitive probe: if the row's widget were rebuilt, the
    // button would go with it and the focus would be lost.
    auto *lastDelete = list.indexWidget(list.model()->index(list.model()->rowCount() - 1, 0))
                           ->findChild<QToolButton *>(u"campaign-row-delete"_s);
    // A widget reports keyboard focus only while its window is active, so the window is activated
    // and waited for first.
    m_view.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m_view));
    lastDelete->setFocus();
    ASSERT_TRUE(lastDelete->hasFocus());
    const QHash<QUuid, CampaignSidebarRow *> widgets = rowWidgets(list);

    // The run saves its campaign over and over, and now and then another campaign is renamed.
    const Recipient next = *std::find_if(
        storedCampaign(store(), running).recipients.cbegin(), storedCampaign(store(), running).recipients.cend(),
        [](const Recipient &recipient) { return recipient.status == RecipientStatus::pending; });
    // Numbers 9, 19 and so on up to 189 are renames, 19 in all; the other 180 save the running
    // campaign. With the sent mark after the loop that makes 200. The last rename is 189, hence
    // the title "Utkast 189" at the end.
    for (int save = 0; save < 199; ++save) {
        const Timestamp at = shots::DemoWorld::demoNow().addingSeconds(save);
        if (save % 10 == 9) {
            store().updateCampaign(renamed, [&](Campaign &campaign) { campaign.title = u"Utkast %1"_s.arg(save); });
        } else {
            store().updateCampaign(running, [&](Campaign &campaign) { markRecipientPreparing(campaign, next.id, at); });
        }
        m_demo.settle();
    }
    // The recipient in next is a copy taken before the loop, so it is still valid after all the
    // saves of the campaign it came from. The time of 200 seconds lies after the last one used in
    // the loop, 198.
    const HandoffRecord record{next.id, next.name, next.email, shots::DemoSender::address, u"Hej"_s, QString()};
    store().updateCampaign(running, [&](Campaign &campaign) {
        markRecipientSent(campaign, record, shots::DemoWorld::demoNow().addingSeconds(200));
    });
    m_demo.settle();

    EXPECT_EQ(resets.count(), 0);
    EXPECT_EQ(scroll.value(), scrolled);
    EXPECT_EQ(store().selectedCampaignID(), chosen);
    EXPECT_EQ(list.currentIndex().row(), chosenRow);
    EXPECT_TRUE(list.selectionModel()->isSelected(list.currentIndex()));
    // Compares campaign ids and widget addresses together, so a single rebuilt row would fail even
    // if it looked the same.
    EXPECT_EQ(rowWidgets(list), widgets);
    EXPECT_TRUE(lastDelete->hasFocus());
    // The rows concerned show the changes.
    EXPECT_EQ(widgets.value(renamed)->content().title, u"Utkast 189"_s);
    EXPECT_TRUE(widgets.value(running)->content().statusLine().endsWith(u"3 skickade"_s))
        << widgets.value(running)->content().statusLine().toStdString();
}

} // namespace
