/*
 * Checks how edits of contacts and contact lists change the register, the dates and the save
 * requests. Each test starts from three contacts and two overlapping lists and makes its edits
 * through contactRegister(). It then reads the outcome back with contacts() and lists().
 * takeSaveRequest() hands out the request made since the last call and clears it, so its calls
 * must follow the edits they belong to.
 */
#include "support/RecordBuilders.h"
#include "support/StoreFixture.h"

#include <vector>

using namespace kestrelay;
using namespace kestrelay::test;
using namespace Qt::StringLiterals;

namespace {

class ContactEditingTest : public StoreFixture
{
protected:
    ContactEditingTest()
        : StoreFixture(Timestamp(800000000.0))
    {}

    void SetUp() override
    {
        anna = addContact(u"Anna"_s, u"anna@firma.se"_s);
        bo = addContact(u"Bo"_s, u"bo@firma.se"_s);
        cilla = addContact(u"Cilla"_s, u"cilla@firma.se"_s);
        // Bo is in both lists, so deleting him has to touch both of them. Kunder has two fields
        // that differ only in case.
        kunder = addList(u"Kunder"_s, {anna.id, bo.id}, {u"Kundnummer"_s, u"Ort"_s, u"ort"_s});
        leverantorer = addList(u"Leverantörer"_s, {bo.id, cilla.id});
        // Moves the time past the seeded dates. Without this step, a check against m_clock.now()
        // could pass for a record that no edit had stamped.
        m_clock.advance(10);
    }

    QList<QUuid> contactIDs()
    {
        QList<QUuid> ids;
        for (const SavedContact &contact : contacts())
            ids.append(contact.id);
        return ids;
    }

    SavedContact anna, bo, cilla;
    ContactList kunder, leverantorer;
};

} // namespace

TEST_F(ContactEditingTest, BlankContactsGetTheListsFieldsAndJoinTheList)
{
    const QUuid inList = *m_store->contactRegister().addBlankContactToList(kunder.id);
    EXPECT_EQ(takeSaveRequest(), Saving::atOnce);
    const QUuid alone = m_store->contactRegister().addBlankContact();
    EXPECT_EQ(takeSaveRequest(), Saving::atOnce);
    // An unknown list gives no contact at all: the register below holds five contacts, the three
    // seeded and the two made above.
    EXPECT_EQ(m_store->contactRegister().addBlankContactToList(QUuid::createUuid()), std::nullopt);
    EXPECT_EQ(takeSaveRequest(), Saving::none);

    EXPECT_EQ(contactIDs(), (QList<QUuid>{anna.id, bo.id, cilla.id, inList, alone}));
    const SavedContact &listed = contacts().at(3);
    // "Ort" and "ort" are two stored names; each gets its own empty value.
    EXPECT_EQ(listed.fields, (ContactFields{{u"Kundnummer"_s, {}}, {u"Ort"_s, {}}, {u"ort"_s, {}}}));
    EXPECT_TRUE(listed.name.isEmpty() && listed.email.isEmpty() && !listed.preferredSenderAddress);
    EXPECT_EQ(listed.createdAt, m_clock.now());
    EXPECT_TRUE(contacts().at(4).fields.isEmpty());
    EXPECT_EQ(lists().first().contactIDs, (QList<QUuid>{anna.id, bo.id, inList}));
    EXPECT_EQ(lists().first().updatedAt, m_clock.now());
    EXPECT_EQ(lists().last(), leverantorer);
}

TEST_F(ContactEditingTest, UpdatingAContactKeepsItsCreationDateAndPlace)
{
    SavedContact edited = bo;
    // Spaces around the name and an address without an at sign are stored as given; updateContact
    // neither trims nor validates. The creation date 5.0 is ignored in favour of the stored one.
    edited.name = u"  Bo B "_s;
    edited.email = u"inte en adress"_s;
    edited.createdAt = Timestamp(5.0);
    m_store->contactRegister().updateContact(edited);

    const SavedContact &stored = contacts().at(1);
    EXPECT_EQ(stored.name, edited.name);
    EXPECT_EQ(stored.email, edited.email);
    EXPECT_EQ(stored.createdAt, bo.createdAt);
    EXPECT_EQ(stored.updatedAt, m_clock.now());
    EXPECT_EQ(takeSaveRequest(), Saving::atOnce);

    const CampaignStoredState before = m_store->makeStoredState();
    // A contact with an id that is not in the register is not added; the state stays the same and
    // no save is asked for.
    m_store->contactRegister().updateContact(SavedContact());
    EXPECT_EQ(m_store->makeStoredState(), before);
    EXPECT_EQ(takeSaveRequest(), Saving::none);
}

TEST_F(ContactEditingTest, MembershipChangesStampTheListEvenWhenNothingMoves)
{
    enum class Op { remove, add };
    struct Case
    {
        const char *name;
        Op op;
        // A set has no order, so a case may add at most one new member for its expected list to be
        // predictable.
        QSet<QUuid> ids;
        QList<QUuid> expectedMembers;
    };
    const QUuid unknown = QUuid::createUuid();
    const std::vector<Case> cases = {
        {"remove members", Op::remove, {anna.id}, {bo.id}},
        {"remove non-members", Op::remove, {cilla.id, unknown}, {anna.id, bo.id}},
        {"add a contact of the register", Op::add, {cilla.id}, {anna.id, bo.id, cilla.id}},
        {"members and unknown ids are skipped", Op::add, {anna.id, unknown}, {anna.id, bo.id}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Puts back both the members and the old date, so a stamp from the previous case cannot
        // satisfy this one.
        seedLists({kunder, leverantorer});
        if (c.op == Op::remove)
            m_store->contactRegister().removeContactsFromList(c.ids, kunder.id);
        else
            m_store->contactRegister().addContactsToList(c.ids, kunder.id);
        EXPECT_EQ(lists().first().contactIDs, c.expectedMembers);
        EXPECT_EQ(lists().first().updatedAt, m_clock.now());
        EXPECT_EQ(contacts().size(), 3);
        EXPECT_EQ(takeSaveRequest(), Saving::atOnce);
    }
    m_store->contactRegister().removeContactsFromList({anna.id}, QUuid::createUuid());
    m_store->contactRegister().addContactsToList({anna.id}, QUuid::createUuid());
    EXPECT_EQ(takeSaveRequest(), Saving::none);
}

TEST_F(ContactEditingTest, DeleteThenRestorePutsContactsAndMembershipsBackAtTheEnd)
{
    Campaign campaign;
    campaign.recipients = {recipient(bo.email)};
    seedCampaigns({campaign});

    m_store->contactRegister().deleteContacts({bo.id, QUuid::createUuid()});
    EXPECT_EQ(contactIDs(), (QList<QUuid>{anna.id, cilla.id}));
    EXPECT_EQ(lists().first().contactIDs, QList<QUuid>{anna.id});
    EXPECT_EQ(lists().last().contactIDs, QList<QUuid>{cilla.id});
    // Deleting a contact takes it out of the lists without stamping them, unlike
    // removeContactsFromList.
    EXPECT_EQ(lists().first().updatedAt, kunder.updatedAt);
    EXPECT_EQ(m_store->campaigns(), QList<Campaign>{campaign});
    EXPECT_EQ(takeSaveRequest(), Saving::atOnce);

    // The second list goes away before the undo; cilla, who was never deleted, is passed too.
    m_store->contactRegister().deleteContactList(leverantorer.id);
    takeSaveRequest();
    m_clock.advance(1);
    SavedContact changedCilla = cilla;
    changedCilla.name = u"Inte Cilla"_s;
    // Cilla is still in the register, so her changed name must not replace the stored one. She was
    // never in Kunder, yet she joins it because the second argument names her there, and the
    // deleted list named beside it is skipped.
    m_store->contactRegister().restoreDeletedContacts({bo, changedCilla},
                                                      {{kunder.id, {bo.id, cilla.id}}, {leverantorer.id, {bo.id}}});

    EXPECT_EQ(contactIDs(), (QList<QUuid>{anna.id, cilla.id, bo.id}));
    EXPECT_EQ(contacts().at(1), cilla);
    EXPECT_EQ(contacts().last(), bo);
    ASSERT_EQ(lists().size(), 1);
    const QList<QUuid> members = lists().first().contactIDs;
    ASSERT_EQ(members.size(), 3);
    EXPECT_EQ(members.first(), anna.id);
    // Bo and Cilla may come back in either order; only Anna's first place is fixed.
    EXPECT_EQ(QSet<QUuid>(members.cbegin() + 1, members.cend()), (QSet<QUuid>{bo.id, cilla.id}));
    EXPECT_EQ(lists().first().updatedAt, m_clock.now());
    EXPECT_EQ(takeSaveRequest(), Saving::atOnce);

    // Deleting nothing still asks for a save, unlike an edit of an unknown list.
    m_store->contactRegister().deleteContacts({});
    EXPECT_EQ(takeSaveRequest(), Saving::atOnce);
}
