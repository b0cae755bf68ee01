/*
 * Checks what ContactLibraryDocument announces and returns when contacts, lists and suppressed
 * addresses change. Writes go through the document, through a campaign's document or straight to
 * the store, and the changed signal delivers a ContactLibraryChange that the fixture appends to
 * m_announced. Ordinary edits name the parts and record ids they touched, while a replaced state
 * is announced as a reset of everything. Tests that first make setup writes clear m_announced
 * before the step they examine, since those writes are announced too.
 */
#include "store/ContactLibraryDocument.h"
#include "support/DocumentFixture.h"
#include "support/RecordBuilders.h"

#include "store/CampaignDocument.h"

#include <functional>
#include <ostream>

using namespace kestrelay;
using namespace kestrelay::test;
using namespace Qt::StringLiterals;

namespace kestrelay {

// A failed comparison shows which parts and ids differ, not the bytes.
void PrintTo(const ContactRecordChanges &changes, std::ostream *os)
{
    // The first eight hex digits of an id are enough to tell records apart while keeping a failure
    // on one line.
    const auto ids = [os](const char *label, const QList<QUuid> &list) {
        *os << label << '[';
        for (const QUuid &id : list)
            *os << ' ' << id.toString(QUuid::WithoutBraces).left(8).toStdString();
        *os << " ]";
    };
    ids("inserted", changes.inserted);
    ids(" edited", changes.edited);
    ids(" removed", changes.removed);
    if (changes.reset)
        *os << " reset";
}

// GoogleTest finds PrintTo through the namespace of the argument's type, so both overloads have to
// stay in kestrelay. In the unnamed namespace below they would be passed over. The parts are
// printed as hex flags, and std::dec follows because std::hex would otherwise stay set on the
// stream.
void PrintTo(const ContactLibraryChange &change, std::ostream *os)
{
    *os << "{parts 0x" << std::hex << change.parts.toInt() << std::dec << ", contacts ";
    PrintTo(change.contacts, os);
    *os << ", lists ";
    PrintTo(change.lists, os);
    *os << '}';
}

} // namespace kestrelay

namespace {

using Part = ContactLibraryPart;

// Two contacts, Anna a member of "Kunder", "Nyhetsbrev" empty, one campaign; the document over
// the store keeps every change it announces.
class ContactLibraryDocumentTest : public DocumentFixture
{
protected:
    ContactLibraryDocumentTest()
    {
        m_anna = addContact(u"Anna"_s, u"anna@x.se"_s);
        m_bo = addContact(u"Bo"_s, u"bo@x.se"_s);
        m_customers = addList(u"Kunder"_s, {m_anna.id}).id;
        m_newsletter = addList(u"Nyhetsbrev"_s).id;
        // Created after the contacts and lists are in the store, and connected only after that, so
        // seeding leaves no entry in m_announced.
        m_document = std::make_unique<ContactLibraryDocument>(*m_store);
        QObject::connect(m_document.get(), &ContactLibraryDocument::changed, m_document.get(),
                         [this](const ContactLibraryChange &change) { m_announced.append(change); });
    }

    ContactLibraryDocument &library() { return *m_document; }

    // Copies from the time of seeding. They do not follow later edits in the store, which lets
    // tests compare against the original record.
    SavedContact m_anna;
    SavedContact m_bo;
    QUuid m_customers;
    QUuid m_newsletter;
    std::unique_ptr<ContactLibraryDocument> m_document;
    // In order of emission, so first and last entries can be used to check what was announced
    // before what.
    QList<ContactLibraryChange> m_announced;
};

// The members not named keep their defaults in this and the next two helpers, so comparing with
// the result also fails when a change reports a record nobody expected.
ContactRecordChanges inserted(const QList<QUuid> &ids)
{
    return ContactRecordChanges{.inserted = ids};
}

ContactRecordChanges edited(const QList<QUuid> &ids)
{
    return ContactRecordChanges{.edited = ids};
}

ContactRecordChanges removed(const QList<QUuid> &ids)
{
    return ContactRecordChanges{.removed = ids};
}

TEST_F(ContactLibraryDocumentTest, EachWriteIsAnnouncedOnceWithThePartsAndTheRecordsItChanged)
{
    struct Case
    {
        const char *name;
        // Run before expected, which looks up ids that exist only once the write has created its
        // records.
        std::function<void(ContactLibraryDocument &)> write;
        // Given the ids of what the write made, the one change expected.
        std::function<ContactLibraryChange(ContactLibraryDocument &)> expected;
    };
    const QList<Case> cases{
        {"a member added to a list", [this](ContactLibraryDocument &d) { d.addToList({m_bo.id}, m_newsletter); },
         [this](ContactLibraryDocument &) {
             return ContactLibraryChange{.parts = Part::listMembers, .lists = edited({m_newsletter})};
         }},
        {"a list renamed", [this](ContactLibraryDocument &d) { d.renameList(m_customers, u"Stamkunder"_s); },
         [this](ContactLibraryDocument &) {
             return ContactLibraryChange{.parts = Part::listNames, .lists = edited({m_customers})};
         }},
        {"a field shown in a list", [this](ContactLibraryDocument &d) { d.addListField(u"Ort"_s, m_customers); },
         [this](ContactLibraryDocument &) {
             return ContactLibraryChange{.parts = Part::listColumns, .lists = edited({m_customers})};
         }},
        {"a contact edited",
         [this](ContactLibraryDocument &d) {
             // updateContact() takes the whole record, so the edit starts from a full copy with
             // its id and changes one field.
             SavedContact changed = m_bo;
             changed.company = u"Berg AB"_s;
             d.updateContact(changed);
         },
         [this](ContactLibraryDocument &) {
             return ContactLibraryChange{.parts = Part::contacts, .contacts = edited({m_bo.id})};
         }},
        {"a blank contact in a list", [this](ContactLibraryDocument &d) { d.addBlankContactToList(m_newsletter); },
         [this](ContactLibraryDocument &d) {
             // One call that touches both a contact and a list has to arrive as a single change
             // with both parts set, not as two changes. The new contact is the last in the
             // register.
             return ContactLibraryChange{.parts = ContactLibraryParts(Part::contacts) | Part::listMembers,
                                         .contacts = inserted({d.contacts().constLast().id}),
                                         .lists = edited({m_newsletter})};
         }},
        {"a list made", [](ContactLibraryDocument &d) { d.createList(u"Mässa"_s); },
         [](ContactLibraryDocument &d) {
             return ContactLibraryChange{.parts = Part::lists, .lists = inserted({d.lists().constLast().id})};
         }},
        {"addresses listed", [](ContactLibraryDocument &d) { d.suppress({u"bo@x.se"_s}); },
         [](ContactLibraryDocument &) { return ContactLibraryChange{.parts = Part::suppression}; }},
        {"addresses allowed again", [](ContactLibraryDocument &d) { d.allow({u"bo@x.se"_s}); },
         [](ContactLibraryDocument &) { return ContactLibraryChange{.parts = Part::suppression}; }},
        {"an import into a list",
         [this](ContactLibraryDocument &d) {
             d.mergeImport({recipient(u"anna@x.se"_s), recipient(u"cai@x.se"_s)}, {}, m_newsletter);
         },
         [this](ContactLibraryDocument &d) {
             // Anna is merged into (and so edited), Cai is new; both join the list.
             return ContactLibraryChange{.parts = ContactLibraryParts(Part::contacts) | Part::listMembers,
                                         .contacts = {.inserted = {d.contacts().constLast().id}, .edited = {m_anna.id}},
                                         .lists = edited({m_newsletter})};
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Drops what earlier cases announced. The comparison is with a list of exactly one change,
        // so both a missing and a doubled announcement fail.
        m_announced.clear();
        c.write(library());
        EXPECT_EQ(m_announced, QList<ContactLibraryChange>{c.expected(library())});
    }
}

TEST_F(ContactLibraryDocumentTest, WhatOnlyStampsOrTouchesNoContactIsNotAnnounced)
{
    // Seeding the campaign replaces the whole state, which is announced; what follows is not.
    const QUuid campaignID = addCampaign(titledCampaign(u"Vår"_s));
    m_announced.clear();
    // The same name again only stamps the list.
    library().renameList(m_customers, u"Kunder"_s);
    // A member taken out of a list it is not in changes nothing.
    EXPECT_TRUE(library().removeFromList({m_bo.id}, m_customers).isEmpty());
    // An unknown list id gets the same empty answer as a contact that is not a member.
    EXPECT_TRUE(library().removeFromList({m_anna.id}, QUuid::createUuid()).isEmpty());
    // Campaigns and the selection are a campaign's document's business.
    m_store->updateCampaign(campaignID, [](Campaign &campaign) { campaign.title = u"Höst"_s; });
    m_store->setSelectedCampaignID(campaignID);
    // Checked once for all the calls above, so a failure shows the unwanted change but not
    // directly which call caused it.
    EXPECT_EQ(m_announced, QList<ContactLibraryChange>{});
}

TEST_F(ContactLibraryDocumentTest, ADeletionTakesContactsOutOfEveryListAndItsSnapshotPutsThemBack)
{
    // Anna is already in "Kunder", so this puts her in both lists and gives the deletion two
    // memberships to record.
    library().addToList({m_anna.id, m_bo.id}, m_newsletter);
    m_announced.clear();

    const ContactRegisterDeletion deletion = library().deleteContacts({m_anna.id});
    // The snapshot holds the record exactly as seeded, which also shows that joining a list leaves
    // the contact itself untouched.
    EXPECT_EQ(deletion.contacts, QList<SavedContact>{m_anna});
    EXPECT_EQ(deletion.memberships.size(), 2);
    EXPECT_EQ(library().contacts(), QList<SavedContact>{m_bo});
    EXPECT_EQ(library().list(m_customers)->contactIDs, QList<QUuid>{});
    // Stops the test here if the count is wrong, because at(0) below needs an entry to exist.
    ASSERT_EQ(m_announced.size(), 1);
    EXPECT_EQ(m_announced.at(0).parts, ContactLibraryParts(Part::contacts) | Part::listMembers);
    EXPECT_EQ(m_announced.at(0).contacts, removed({m_anna.id}));
    // Both lists count as edited although the call named only a contact, since each of them lost a
    // member.
    EXPECT_EQ(m_announced.at(0).lists.edited.size(), 2);

    library().restoreDeletedContacts(deletion);
    EXPECT_EQ(library().contact(m_anna.id), m_anna);
    EXPECT_EQ(library().list(m_customers)->contactIDs, QList<QUuid>{m_anna.id});
    // A restored member goes to the end: Bo, who stayed, now comes first, although Anna was named
    // first when both were added.
    EXPECT_EQ(library().list(m_newsletter)->contactIDs, (QList<QUuid>{m_bo.id, m_anna.id}));
    ASSERT_EQ(m_announced.size(), 2);
    // The contact returns under its old id and is reported as inserted, not as edited.
    EXPECT_EQ(m_announced.at(1).contacts, inserted({m_anna.id}));
}

TEST_F(ContactLibraryDocumentTest, AReplacedStateIsAnnouncedAsEveryPartReset)
{
    CampaignStoredState state = m_store->makeStoredState();
    // Drops "Nyhetsbrev" from a copy; the store sees nothing until replaceState(). Only the lists
    // differ, yet the change must name every part.
    state.contactLists.removeLast();
    m_store->replaceState(state);
    ASSERT_EQ(m_announced.size(), 1);
    EXPECT_EQ(m_announced.at(0).parts, everyContactLibraryPart);
    EXPECT_TRUE(m_announced.at(0).contacts.reset);
    EXPECT_TRUE(m_announced.at(0).lists.reset);
    // After a reset every id counts as touched, even one made up on the spot, so a reader that
    // checks its own id will refresh.
    EXPECT_TRUE(m_announced.at(0).lists.touches(QUuid::createUuid()));
    // Later edits compare against the lists as replaced.
    library().renameList(m_customers, u"Nya kunder"_s);
    // Compared with the lists from before the replacement, this change would also report
    // "Nyhetsbrev" as removed.
    EXPECT_EQ(m_announced.constLast(),
              (ContactLibraryChange{.parts = Part::listNames, .lists = edited({m_customers})}));
}

TEST_F(ContactLibraryDocumentTest, AfterTheStoreWentReadsAreEmptyAndWritesDropped)
{
    // The document now outlives its store. Reads must give empty values, and writes must return
    // the result that means nothing was done: a null id, an empty list or zero.
    m_store.reset();
    EXPECT_TRUE(library().contacts().isEmpty());
    EXPECT_TRUE(library().lists().isEmpty());
    EXPECT_FALSE(library().list(m_customers));
    EXPECT_EQ(library().suppressedAddressCount(), 0);
    EXPECT_TRUE(library().createList().isNull());
    EXPECT_TRUE(library().removeFromList({m_anna.id}, m_customers).isEmpty());
    EXPECT_TRUE(library().deleteContacts({m_anna.id}).contacts.isEmpty());
    EXPECT_EQ(library().suppress({u"bo@x.se"_s}), 0);
    // No value to check: the call passes by returning normally without a store.
    library().saveNow();
}

// A campaign's recipients reach the register through that campaign's document.
TEST_F(ContactLibraryDocumentTest, ACampaignSavesItsRecipientsAsAListAndAddsThemToOne)
{
    Campaign campaign = titledCampaign(u"Vår"_s);
    // One address already in the register, one new and one sample, so each kind of recipient is
    // covered.
    campaign.recipients = {recipient(u"anna@x.se"_s), recipient(u"cai@x.se"_s),
                           recipient(u"prov@x.se"_s, RecipientStatus::sample)};
    const QUuid campaignID = addCampaign(campaign);
    m_announced.clear();

    const std::optional<QUuid> saved = document(campaignID).saveRecipientsAsList(u"Vår – kontakter"_s);
    // The id is dereferenced from here on, so the test cannot continue without it.
    ASSERT_TRUE(saved);
    EXPECT_EQ(library().list(*saved)->name, u"Vår – kontakter"_s);
    EXPECT_EQ(library().list(*saved)->contactIDs.size(), 2) << "samples stay out";
    // Made, then filled: the list's arrival is announced before its members.
    ASSERT_FALSE(m_announced.isEmpty());
    EXPECT_EQ(m_announced.constFirst(), (ContactLibraryChange{.parts = Part::lists, .lists = inserted({*saved})}));
    // Only the first and last announcements are checked; how many come between them is left open.
    EXPECT_TRUE(m_announced.constLast().touches(Part::listMembers));

    document(campaignID).addRecipientsToList(m_customers);
    // The list began with Anna alone. Of the two recipients that are not samples only Cai is
    // added, so 1 + 1 = 2.
    EXPECT_EQ(library().list(m_customers)->contactIDs.size(), 2) << "Anna is a member already";

    Campaign samplesOnly = titledCampaign(u"Prov"_s);
    samplesOnly.recipients = {recipient(u"prov@x.se"_s, RecipientStatus::sample)};
    // With samples left out there is nobody to save, and the caller gets no id back.
    EXPECT_FALSE(document(addCampaign(samplesOnly)).saveRecipientsAsList(u"Prov"_s));
}

} // namespace
