/*
 * Checks the typed description of what changed in the store, first as a value and then as
 * announced by a live CampaignStore. The value tests cover how two lists are compared and how
 * entries are collected. The announcement tests seed a store, forget what that announced, run one
 * operation and expect a single typed change, next to the older style of signal for each kind of
 * record. Loading and restoring must announce a reset, and an operation without effect must stay
 * silent.
 */
#include "store/StoreChange.h"

#include "store/CampaignStore.h"
#include "support/FinishTask.h"
#include "support/RecordBuilders.h"
#include "support/StoreFixture.h"
#include "support/TestFiles.h"

#include <QSignalSpy>

#include <functional>
#include <vector>

using namespace kestrelay;
using namespace kestrelay::test;
using namespace Qt::StringLiterals;

namespace {

using Records = StoreChange::Records;
using Kind = StoreChange::Kind;

// The least a record needs for the comparison: an id that says which record it is, and equality
// that says whether it was edited.
struct Named
{
    QUuid id;
    QString name;
    bool operator==(const Named &) const = default;
};

const QUuid idA = QUuid::createUuid();
const QUuid idB = QUuid::createUuid();
const QUuid idC = QUuid::createUuid();

} // namespace

namespace kestrelay {

// Failure messages name the entries rather than bytes.
void PrintTo(const StoreChange &change, std::ostream *out)
{
    // GoogleTest finds this printer through the namespace of its argument, so it has to live in
    // kestrelay beside StoreChange. The enums are cast to int to be written to the stream.
    for (const StoreChange::Entry &entry : change.entries())
        *out << "[records " << int(entry.records) << ", kind " << int(entry.kind) << ", " << entry.ids.size()
             << " ids]";
}

} // namespace kestrelay

// Records are matched by id, never by position. Entries come out as removed, inserted, edited,
// whatever the order of the lists.
TEST(StoreChangeTest, TheDifferenceOfTwoListsNamesWhatWentWhatCameAndWhatChanged)
{
    struct Case
    {
        const char *name;
        QList<Named> before;
        QList<Named> after;
        QList<StoreChange::Entry> expected;
    };
    // In the mixed case A is missing afterwards, C is new, and B has the same id but the name B2,
    // so the result is A removed, C inserted, B edited.
    const std::vector<Case> cases = {
        {"nothing changed", {{idA, u"A"_s}}, {{idA, u"A"_s}}, {}},
        {"one added at the end",
         {{idA, u"A"_s}},
         {{idA, u"A"_s}, {idB, u"B"_s}},
         {{Records::contacts, Kind::inserted, {idB}}}},
        {"one edited, one removed, one added: removals first",
         {{idA, u"A"_s}, {idB, u"B"_s}},
         {{idB, u"B2"_s}, {idC, u"C"_s}},
         {{Records::contacts, Kind::removed, {idA}},
          {Records::contacts, Kind::inserted, {idC}},
          {Records::contacts, Kind::edited, {idB}}}},
        // A record that only moved is the same record: a model keeps its row.
        {"order alone is no change", {{idA, u"A"_s}, {idB, u"B"_s}}, {{idB, u"B"_s}, {idA, u"A"_s}}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(StoreChange::difference(Records::contacts, c.before, c.after).entries(), c.expected);
    }
}

// Campaigns, contacts and contact lists are kept as rows, and a change to them that names no ids
// says nothing, so it is dropped. The suppression list and the selection may be reported without
// ids.
TEST(StoreChangeTest, ARowChangeWithoutRowsIsLeftOutAndTheRecordsTouchedCountOnce)
{
    // Names no campaign, so the constructor leaves the change empty. The campaigns entry found
    // later comes from the removal of idA.
    StoreChange change(Records::campaigns, Kind::edited);
    change.also(Records::suppressionList, Kind::edited)
        .also(Records::campaigns, Kind::removed, {idA})
        .also(Records::selection, Kind::edited)
        .also(Records::contacts, Kind::inserted, {});
    // Five entries were offered and three remain, in the order they were added; the campaign edit
    // and the contact insert had no ids.
    EXPECT_EQ(change.entries(),
              (QList<StoreChange::Entry>{{Records::suppressionList, Kind::edited, {}},
                                         {Records::campaigns, Kind::removed, {idA}},
                                         {Records::selection, Kind::edited, {}}}));
    EXPECT_EQ(change.recordsTouched(),
              (QList<Records>{Records::suppressionList, Records::campaigns, Records::selection}));
    EXPECT_TRUE(change.touches(Records::campaigns));
    EXPECT_FALSE(change.touches(Records::contacts));
    EXPECT_TRUE(StoreChange(Records::contactLists, Kind::edited).isEmpty());
}

namespace {

// Records every change the store announces, typed and coarse, in the order they come.
class StoreChangeAnnouncementTest : public StoreFixture
{
protected:
    // The connections belong to the store that exists now. A test that replaces m_store would no
    // longer hear anything.
    StoreChangeAnnouncementTest()
    {
        QObject::connect(m_store.get(), &CampaignStore::changed, &m_context,
                         [this](const StoreChange &change) { m_changes.append(change); });
        // Makes one slot per signal name. The name is captured by copy because the parameter is
        // gone by the time the signal fires.
        const auto record = [this](const QString &name) { return [this, name] { m_coarse.append(name); }; };
        QObject::connect(m_store.get(), &CampaignStore::campaignsChanged, &m_context, record(u"campaigns"_s));
        QObject::connect(m_store.get(), &CampaignStore::suppressionListChanged, &m_context, record(u"suppression"_s));
        QObject::connect(m_store.get(), &CampaignStore::contactsChanged, &m_context, record(u"contacts"_s));
        QObject::connect(m_store.get(), &CampaignStore::contactListsChanged, &m_context, record(u"lists"_s));
    }
    // Call it after preparing the store, so that later counts cover only the operation under test.
    void forget()
    {
        m_changes.clear();
        m_coarse.clear();
    }

    // Receiver of all the connections. It is destroyed before the store in the base class, so a
    // signal sent while the store goes down cannot reach the lists here.
    QObject m_context;
    QList<StoreChange> m_changes;
    QStringList m_coarse;
};

} // namespace

// However many kinds of record an operation touches, listeners get one typed change, with its
// entries in a fixed order.
TEST_F(StoreChangeAnnouncementTest, EachOperationAnnouncesOneTypedChangeAndEachKindOfRecordOnce)
{
    struct Case
    {
        const char *name;
        std::function<void(CampaignStore &)> operation;
        // What the change must hold, worked out from the store once the operation ran.
        std::function<StoreChange(const CampaignStore &)> expected;
        // The selection has no signal of its own here: a new selection is announced through
        // campaignsChanged.
        QStringList coarse;
    };
    // The ids are fixed before the table so that the operations, the expectations and the seeded
    // records all refer to the same ones.
    const QUuid first = QUuid::createUuid();
    const QUuid second = QUuid::createUuid();
    const QUuid kunder = QUuid::createUuid();
    const QUuid anna = QUuid::createUuid();
    const QUuid bo = QUuid::createUuid();
    // A new campaign is placed first in the list, whereas new contacts are found last.
    const auto newest = [](const CampaignStore &s) { return s.campaigns().first().id; };
    const std::vector<Case> cases = {
        {"a new campaign is inserted and selected",
         [](CampaignStore &s) { s.createCampaign(); },
         [&](const CampaignStore &s) {
             return StoreChange(Records::campaigns, Kind::inserted, {newest(s)})
                 .also(Records::selection, Kind::edited, {newest(s)});
         },
         {u"campaigns"_s}},
        {"the sidebar's choice is a new selection",
         [&](CampaignStore &s) { s.setSelectedCampaignID(second); },
         [&](const CampaignStore &) { return StoreChange(Records::selection, Kind::edited, {second}); },
         {u"campaigns"_s}},
        {"an edit names its campaign",
         [&](CampaignStore &s) { s.updateSubject(u"Ny rubrik"_s, second, second); },
         [&](const CampaignStore &) { return StoreChange(Records::campaigns, Kind::edited, {second}); },
         {u"campaigns"_s}},
        {"deleting the selected campaign moves the selection",
         [&](CampaignStore &s) { s.deleteCampaign(first); },
         [&](const CampaignStore &) {
             // The deleted campaign was the selected one, so the remaining campaign takes over the
             // selection within the same change.
             return StoreChange(Records::campaigns, Kind::removed, {first})
                 .also(Records::selection, Kind::edited, {second});
         },
         {u"campaigns"_s}},
        {"the list changes first, then the recipients it reached",
         [](CampaignStore &s) { s.suppression().add({u"bo@firma.se"_s}, SuppressionReason::manual); },
         [&](const CampaignStore &) {
             return StoreChange(Records::suppressionList, Kind::edited)
                 .also(Records::campaigns, Kind::edited, {second});
         },
         {u"suppression"_s, u"campaigns"_s}},
        {"a blank contact joins its list",
         [&](CampaignStore &s) { s.contactRegister().addBlankContactToList(kunder); },
         [&](const CampaignStore &s) {
             return StoreChange(Records::contacts, Kind::inserted, {s.contactRegister().contacts().last().id})
                 .also(Records::contactLists, Kind::edited, {kunder});
         },
         {u"contacts"_s, u"lists"_s}},
        {"deleted contacts leave their lists",
         [&](CampaignStore &s) {
             // The random id matches no contact. It must be missing from the change, which names
             // only records that were really removed.
             s.contactRegister().deleteContacts({anna, QUuid::createUuid()});
         },
         [&](const CampaignStore &) {
             return StoreChange(Records::contacts, Kind::removed, {anna})
                 .also(Records::contactLists, Kind::edited, {kunder});
         },
         {u"contacts"_s, u"lists"_s}},
        {"an import names the contacts it added and updated",
         [&](CampaignStore &s) {
             s.contactRegister().importContactsIntoLibrary(
                 {recipient(u"BO@firma.se"_s, RecipientStatus::pending, u"Bo Ek"_s), recipient(u"ny@firma.se"_s)}, {},
                 kunder);
         },
         [&](const CampaignStore &s) {
             return StoreChange(Records::contacts, Kind::inserted, {s.contactRegister().contacts().last().id})
                 .also(Records::contacts, Kind::edited, {bo})
                 .also(Records::contactLists, Kind::edited, {kunder});
         },
         {u"contacts"_s, u"lists"_s}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CampaignStoredState state;
        Campaign one = titledCampaign(u"Ett"_s);
        one.id = first;
        Campaign two = titledCampaign(u"Två"_s);
        two.id = second;
        // Only this campaign has recipients, which gives the suppression case exactly one campaign
        // to reach.
        two.recipients = {recipient(u"bo@firma.se"_s), recipient(u"cy@firma.se"_s)};
        state.campaigns = {one, two};
        // The first campaign starts out selected, so that choosing the second and deleting the
        // first both change the selection.
        state.selectedCampaignID = first;
        SavedContact annaContact = contact(u"Anna"_s, u"anna@firma.se"_s);
        annaContact.id = anna;
        SavedContact boContact = contact(u"Bo"_s, u"bo@firma.se"_s);
        boContact.id = bo;
        state.contacts = {annaContact, boContact};
        ContactList list = contactList(u"Kunder"_s, {anna, bo});
        list.id = kunder;
        state.contactLists = {list};
        seed(state);
        // Has to follow the seeding, whose own announcements would otherwise be counted with the
        // operation's.
        forget();

        c.operation(*m_store);

        // Stops the test here on a wrong count, since first() on an empty list is not allowed.
        ASSERT_EQ(m_changes.size(), 1);
        // The expectation is worked out only now because the ids of new campaigns and contacts do
        // not exist until the operation has run.
        EXPECT_EQ(m_changes.first().entries(), c.expected(*m_store).entries());
        EXPECT_EQ(m_coarse, c.coarse);
    }
}

// Both replace the whole state, so they announce a reset instead of a comparison with what was
// there before.
TEST_F(StoreChangeAnnouncementTest, LoadingAndRestoringResetEverything)
{
    const StoreChange everything = StoreChange::resetOfEverything();
    CampaignStoredState stored = sampleState(u"stored"_s);
    stored.selectedCampaignID = stored.campaigns.first().id;
    writeFile(m_store->paths().dataFile, stored.encoded());
    m_store->load();
    ASSERT_EQ(m_changes.size(), 1);
    EXPECT_EQ(m_changes.first(), everything);

    const QString document = m_dir.filePath(u"backup.json"_s);
    writeFile(document, sampleState(u"backup"_s).encoded());
    // Drops what loading announced, so the count of one below belongs to the restore.
    forget();
    // Restoring is asynchronous; the change can be checked only once the task has run to its end.
    finishTask(m_store->backups().restoreBackup(document));
    ASSERT_EQ(m_changes.size(), 1);
    EXPECT_EQ(m_changes.first(), everything);
    // A reset also sends each of the older signals once, in this order.
    EXPECT_EQ(m_coarse, (QStringList{u"campaigns"_s, u"suppression"_s, u"contacts"_s, u"lists"_s}));
}

TEST_F(StoreChangeAnnouncementTest, AnOperationThatChangesNothingAnnouncesNothing)
{
    // Adding the list is a real change and is announced, so it has to be forgotten before the
    // silent operations start.
    addList(u"Kunder"_s);
    forget();
    m_store->contactRegister().deleteContactList(QUuid::createUuid());
    // The edit would change the title, but no campaign has this id, so there is nothing to apply
    // it to.
    m_store->updateCampaign(QUuid::createUuid(), [](Campaign &campaign) { campaign.title = u"x"_s; });
    m_store->suppression().remove({u"nobody@firma.se"_s});
    EXPECT_TRUE(m_changes.isEmpty());
    EXPECT_TRUE(m_coarse.isEmpty());
}
