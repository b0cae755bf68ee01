/*
 * Exercises the store's contact register: making, renaming and deleting lists, turning campaign
 * recipients into contacts, and applying a list to a campaign. Tests seed the store, call one
 * register operation and compare the resulting records, time stamps and the kind of save
 * requested. takeSaveRequest() is read after an operation, and many tests move the clock first so
 * that a new stamp differs from the seeded one. The later tests share a prepared campaign and list
 * whose members cover the cases that applying must tell apart: waiting, already mailed, suppressed
 * and missing from the register.
 */
#include "support/RecordBuilders.h"
#include "support/StoreFixture.h"

#include "contacts/ContactLibraryMerge.h"
#include "foundation/UuidText.h"

#include <QSignalSpy>

#include <optional>
#include <vector>

using namespace kestrelay;
using namespace kestrelay::test;
using namespace Qt::StringLiterals;

namespace {

class ContactListStoreTest : public StoreFixture
{
protected:
    // Starts the clock at a fixed time far from the 1000.0 that campaigns are created with below,
    // so a campaign that was stamped is easy to tell from an untouched one.
    ContactListStoreTest()
        : StoreFixture(Timestamp(800000000.0))
    {}

    // A campaign "Vår" with the recipients given, ready to be stored with addCampaign().
    static Campaign campaignWith(const QList<Recipient> &recipients)
    {
        Campaign campaign = titledCampaign(u"Vår"_s);
        campaign.createdAt = Timestamp(1000.0);
        campaign.updatedAt = Timestamp(1000.0);
        campaign.recipients = recipients;
        return campaign;
    }

    // Gives the addresses as stored, without evening out case or blanks, and in the order of the
    // recipients.
    QStringList emails(const QList<Recipient> &recipients)
    {
        QStringList result;
        for (const Recipient &r : recipients)
            result.append(r.email);
        return result;
    }
};

} // namespace

TEST_F(ContactListStoreTest, NewListsGetADefaultOrGivenNameMadeUnique)
{
    struct Case
    {
        const char *name;
        QStringList existing;
        std::optional<QString> requested;
        QString expected;
    };
    // Two ways of numbering meet here. The default name looks for an exact match and counts on
    // with a blank: "Ny lista" and "Ny lista 2" lead to "Ny lista 3". The result is then made
    // unique ignoring case, with brackets: against "ny lista" the default counts as free at first
    // and ends as "Ny lista (2)". In the last case "KUNDER (2)" blocks number 2, so "kunder"
    // becomes "kunder (3)" in the case that was asked for.
    const std::vector<Case> cases = {
        {"first default name", {}, std::nullopt, u"Ny lista"_s},
        {"default numbered with a blank", {u"Ny lista"_s}, std::nullopt, u"Ny lista 2"_s},
        {"next free number", {u"Ny lista"_s, u"Ny lista 2"_s}, std::nullopt, u"Ny lista 3"_s},
        {"default made unique ignoring case", {u"ny lista"_s}, std::nullopt, u"Ny lista (2)"_s},
        {"blank name is no name", {}, u"   "_s, u"Ny lista"_s},
        {"given name trimmed", {}, u"  Kunder \n"_s, u"Kunder"_s},
        {"unique ignoring case, skipping taken numbers", {u"Kunder"_s, u"KUNDER (2)"_s}, u"kunder"_s, u"kunder (3)"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Empties the lists of the previous case, whose names would otherwise count as taken.
        seedLists({});
        for (const QString &name : c.existing)
            addList(name);
        // Set up after the seeding, so it counts the signals of the creation alone.
        QSignalSpy changed(m_store.get(), &CampaignStore::contactListsChanged);

        const QUuid id = m_store->contactRegister().createContactList(c.requested);

        const ContactList &created = lists().last();
        EXPECT_EQ(created.id, id);
        EXPECT_EQ(created.name, c.expected);
        EXPECT_TRUE(created.contactIDs.isEmpty());
        EXPECT_TRUE(created.customFieldNames.isEmpty());
        // An empty list of names that is present, not a missing value; the comparison with a
        // filled optional tells the two apart.
        EXPECT_EQ(created.visibleOptionalColumnNames, std::optional<QStringList>(QStringList()));
        EXPECT_EQ(created.createdAt, m_clock.now());
        EXPECT_EQ(created.updatedAt, m_clock.now());
        EXPECT_EQ(lists().size(), c.existing.size() + 1);
        EXPECT_EQ(changed.count(), 1);
        EXPECT_EQ(takeSaveRequest(), Saving::atOnce);
    }
}

TEST_F(ContactListStoreTest, RenameStoresTheNameAsTypedAndWaitsForTheTypingPause)
{
    struct Case
    {
        const char *name;
        bool knownList;
        QString newName;
        QString expected;
        Saving saving;
    };
    // Renaming follows looser rules than creating: no trimming and no check for other lists with
    // the same name. Only a name made up of blanks is turned down, and the old name then stays.
    const std::vector<Case> cases = {
        {"blanks at the ends are kept", true, u"  Kunder 2026 "_s, u"  Kunder 2026 "_s, Saving::afterTypingPause},
        {"another list's name is allowed", true, u"Leverantörer"_s, u"Leverantörer"_s, Saving::afterTypingPause},
        {"blank name ignored", true, u" \n "_s, u"Kunder"_s, Saving::none},
        {"unknown list", false, u"Ny"_s, u"Kunder"_s, Saving::none},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        seedLists({});
        const ContactList list = addList(u"Kunder"_s);
        addList(u"Leverantörer"_s);
        // Without this step a stamp from the renaming would equal the one the list was made with,
        // and the check of updatedAt would prove nothing.
        m_clock.advance(5);

        m_store->contactRegister().renameContactList(c.knownList ? list.id : QUuid::createUuid(), c.newName);

        const ContactList &stored = lists().first();
        EXPECT_EQ(stored.name, c.expected);
        // An ignored renaming must not touch the stamp either.
        EXPECT_EQ(stored.updatedAt, c.saving == Saving::none ? list.updatedAt : m_clock.now());
        EXPECT_EQ(takeSaveRequest(), c.saving);
    }
}

TEST_F(ContactListStoreTest, DeletingAListKeepsContactsAndCampaignRecordsAndAlwaysSaves)
{
    const SavedContact anna = addContact(u"Anna"_s, u"anna@firma.se"_s);
    const ContactList kunder = addList(u"Kunder"_s, {anna.id});
    const ContactList other = addList(u"Övriga"_s);
    Campaign campaign = campaignWith({});
    // Points at the list that is about to go. The comparison below expects the campaign unchanged,
    // so code that reads this id must cope with a list that no longer exists.
    campaign.recipientSourceListID = kunder.id;
    addCampaign(campaign);
    const Campaign before = campaign;

    m_store->contactRegister().deleteContactList(kunder.id);
    EXPECT_EQ(lists(), QList<ContactList>{other});
    EXPECT_EQ(contacts(), QList<SavedContact>{anna});
    EXPECT_EQ(m_store->campaigns().first(), before);
    EXPECT_EQ(takeSaveRequest(), Saving::atOnce);

    // An unknown id removes nothing but still asks for a save, unlike renaming, where an unknown
    // id leaves no request.
    m_store->contactRegister().deleteContactList(QUuid::createUuid());
    EXPECT_EQ(lists().size(), 1);
    EXPECT_EQ(takeSaveRequest(), Saving::atOnce);
}

TEST_F(ContactListStoreTest, SavingCampaignRecipientsAsAListKeepsAListOnlyForRealRecipients)
{
    struct Case
    {
        const char *name;
        QList<Recipient> recipients;
        bool keepsList;
        QStringList memberEmails;
    };
    const std::vector<Case> cases = {
        {"only samples", {recipient(u"a@example.com"_s, RecipientStatus::sample)}, false, {}},
        {"no recipients", {}, false, {}},
        {"only invalid: an empty list remains", {recipient(u"fel"_s, RecipientStatus::invalid)}, true, {}},
        {"sendable recipients become members",
         {recipient(u"a@example.com"_s, RecipientStatus::sample), recipient(u"b@firma.se"_s),
          recipient(u"c@firma.se"_s, RecipientStatus::sentViaMail),
          recipient(u"B@firma.se"_s, RecipientStatus::duplicate)},
         true,
         {u"b@firma.se"_s, u"c@firma.se"_s}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Replaces the whole state, contacts included. Contacts kept from an earlier case would
        // upset the count below.
        seed(CampaignStoredState());
        const QUuid campaignID = addCampaign(campaignWith(c.recipients));

        const std::optional<QUuid> listID =
            m_store->contactRegister().saveCampaignRecipientsAsList(campaignID, u"Från utskick"_s);

        EXPECT_EQ(listID.has_value(), c.keepsList);
        // With no list kept, none may be left behind in the store either.
        EXPECT_EQ(lists().size(), c.keepsList ? 1 : 0);
        EXPECT_EQ(contacts().size(), c.memberEmails.size());
        if (c.keepsList) {
            const ContactList &list = lists().first();
            EXPECT_EQ(list.id, *listID);
            EXPECT_EQ(list.name, u"Från utskick"_s);
            QStringList memberEmails;
            // Goes through the ids in the list's order and looks up each contact, so the
            // comparison covers the order of the members as well.
            for (const QUuid &id : list.contactIDs) {
                for (const SavedContact &contact : contacts()) {
                    if (contact.id == id)
                        memberEmails.append(contact.email);
                }
            }
            EXPECT_EQ(memberEmails, c.memberEmails);
        }
        // Also holds for the cases that end without a list.
        EXPECT_EQ(takeSaveRequest(), Saving::atOnce);
    }

    // An unknown campaign gives the same empty result as one with only samples, but here nothing
    // was changed and no save is requested.
    EXPECT_EQ(m_store->contactRegister().saveCampaignRecipientsAsList(QUuid::createUuid(), std::nullopt), std::nullopt);
    EXPECT_EQ(takeSaveRequest(), Saving::none);
}

TEST_F(ContactListStoreTest, AddingCampaignRecipientsLeavesExistingContactsUnchanged)
{
    const SavedContact anna = addContact(u"Anna"_s, u"anna@firma.se"_s);
    const ContactList list = addList(u"Kunder"_s);
    // Anna comes with other capitals and another name, so the contact in the register can be told
    // from the campaign's version of her. Bo is not in the register yet.
    const QUuid campaignID = addCampaign(campaignWith(
        {recipient(u"ANNA@firma.se"_s, RecipientStatus::pending, u"Annika"_s), recipient(u"bo@firma.se"_s)}));

    // Three calls with an unknown list or campaign. One save check after them covers all three,
    // since none may have asked for one.
    m_store->contactRegister().addContactsToList({}, QUuid::createUuid());
    m_store->contactRegister().addCampaignRecipientsToList(campaignID, QUuid::createUuid());
    m_store->contactRegister().addCampaignRecipientsToList(QUuid::createUuid(), list.id);
    EXPECT_EQ(takeSaveRequest(), Saving::none);

    m_store->contactRegister().addCampaignRecipientsToList(campaignID, list.id);
    ASSERT_EQ(contacts().size(), 2);
    // The whole record is compared: the address matched despite its case, and neither the name
    // Annika nor a new stamp reached the contact. An import behaves differently and does update
    // it.
    EXPECT_EQ(contacts().first(), anna);
    EXPECT_EQ(contacts().last().email, u"bo@firma.se"_s);
    // Anna becomes a member although her contact stays as it was; Bo's new contact follows her.
    EXPECT_EQ(lists().first().contactIDs, (QList<QUuid>{anna.id, contacts().last().id}));
    EXPECT_EQ(lists().first().updatedAt, m_clock.now());
    EXPECT_EQ(takeSaveRequest(), Saving::atOnce);
}

TEST_F(ContactListStoreTest, ImportIntoTheRegisterReportsWhatItAdded)
{
    // Where the import should put the contacts: into the existing list, into no list, or into one
    // whose id is no longer known.
    enum class Target { list, none, deletedList };
    // The outcome is filled by position. The rows show the first three numbers as contacts
    // created, existing contacts matched and members added: in the second case ny is new, Anna and
    // Bo are matched, and ny and Bo join the list, giving 1, 2, 2. In the first case the 2 in
    // fourth place stands for the two invalid rows.
    struct Case
    {
        const char *name;
        Target target;
        QList<Recipient> recipients;
        ContactLibraryImportOutcome expected;
        qsizetype contactsAfter;
        qsizetype membersAfter;
    };
    // The register holds anna@firma.se (a member of the list) and bo@firma.se (not a member).
    const std::vector<Case> cases = {
        {"rows that are never merged still stamp the list",
         Target::list,
         {recipient(u"x"_s, RecipientStatus::invalid), recipient(u"bo@firma.se"_s, RecipientStatus::duplicate),
          recipient(u"a@example.com"_s, RecipientStatus::sample), recipient(u"y"_s, RecipientStatus::invalid)},
         {0, 0, 0, 2, 1},
         2,
         1},
        {"new, existing member and existing non-member",
         Target::list,
         {recipient(u"ny@firma.se"_s), recipient(u"ANNA@firma.se"_s, RecipientStatus::pending, u"Anna B"_s),
          recipient(u"bo@firma.se"_s, RecipientStatus::suppressed)},
         {1, 2, 2, 0, 0},
         3,
         3},
        {"without a list nothing counts as added", Target::none, {recipient(u"ny@firma.se"_s)}, {1, 0, 0, 0, 0}, 3, 1},
        {"a deleted list counts the temporary list's members",
         Target::deletedList,
         {recipient(u"ny@firma.se"_s), recipient(u"bo@firma.se"_s)},
         {1, 1, 2, 0, 0},
         3,
         1},
    };
    // In the last case the contacts are still imported although the target is gone: ny is created,
    // Bo is matched and both count as added, yet the real list keeps its one member and its old
    // stamp.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        seed(CampaignStoredState());
        const SavedContact anna = addContact(u"Anna"_s, u"anna@firma.se"_s);
        addContact(u"Bo"_s, u"bo@firma.se"_s);
        const ContactList list = addList(u"Kunder"_s, {anna.id});
        m_clock.advance(1);
        // A random id stands for the deleted list, since the store looks lists up by id and finds
        // neither.
        const std::optional<QUuid> target = c.target == Target::list ? std::optional(list.id)
            : c.target == Target::deletedList                        ? std::optional(QUuid::createUuid())
                                                                     : std::nullopt;

        const ContactLibraryImportOutcome outcome =
            m_store->contactRegister().importContactsIntoLibrary(c.recipients, {}, target);

        EXPECT_EQ(outcome, c.expected);
        EXPECT_EQ(contacts().size(), c.contactsAfter);
        ASSERT_EQ(lists().size(), 1);
        EXPECT_EQ(lists().first().contactIDs.size(), c.membersAfter);
        // Only the targeted list is stamped, and that even when no row could be merged.
        EXPECT_EQ(lists().first().updatedAt, c.target == Target::list ? m_clock.now() : list.updatedAt);
        EXPECT_EQ(takeSaveRequest(), Saving::atOnce);
    }
}

TEST_F(ContactListStoreTest, ImportUpdatesAContactWithTheSameAddress)
{
    const SavedContact anna = addContact(u"Anna"_s, u"anna@firma.se"_s);
    // Blanks and capitals in the address must not keep it from matching the contact that exists.
    Recipient row = recipient(u" Anna@Firma.se "_s, RecipientStatus::pending, u"Anna Berg"_s);
    row.fields.insert(u"Ort"_s, u"Lund"_s);

    m_store->contactRegister().importContactsIntoLibrary({row}, {u"Ort"_s}, std::nullopt);

    ASSERT_EQ(contacts().size(), 1);
    const SavedContact &stored = contacts().first();
    EXPECT_EQ(stored.id, anna.id);
    // The imported name wins over the stored one, while the id stays, so lists that hold Anna
    // still find her.
    EXPECT_EQ(stored.name, u"Anna Berg"_s);
    EXPECT_EQ(stored.fields.value(u"Ort"_s), u"Lund"_s);
    EXPECT_EQ(stored.updatedAt, m_clock.now());
}

namespace {

// Prepares one list and one campaign that overlap in Bo alone, so replacing and extending give
// clearly different results. The campaign is scheduled, tested and marked as an example, which
// gives each of these marks something to lose when the recipients change.
class ApplyContactListTest : public ContactListStoreTest
{
protected:
    void SetUp() override
    {
        anna = addContact(u"Anna"_s, u"anna@firma.se"_s);
        bo = addContact(u"Bo"_s, u"bo@firma.se"_s);
        cilla = addContact(u"Cilla"_s, u"cilla@firma.se"_s);
        // The second id belongs to no contact. Applying the list must pass over it, so four ids
        // yield three recipients.
        list = addList(u"Kunder"_s, {anna.id, QUuid::createUuid(), bo.id, cilla.id}, {u"Ort"_s, u"kundnummer"_s});
        // Suppresses Cilla's address while her contact stays a member, so she must arrive in the
        // campaign as suppressed and not be left out.
        suppress({}, {{u"cilla@firma.se"_s, SuppressionReason::manual, {}}});

        // Bo is in the list as well as in the campaign and has been mailed there. He stands second
        // in both, so the tests can find him at position 1 after either way of applying.
        Recipient mailed = recipient(u"bo@firma.se"_s, RecipientStatus::sentViaMail);
        mailed.handedToMailAt = Timestamp(2000.0);
        Campaign campaign = campaignWith({recipient(u"dan@firma.se"_s), mailed});
        // A blank column name and one that differs from the list's "kundnummer" only in case, to
        // show how extending cleans up and merges the names.
        campaign.customFieldNames = QStringList{u" "_s, u"Kundnummer"_s};
        campaign.status = CampaignStatus::scheduled;
        campaign.schedule = CampaignSchedule();
        campaign.testSentAt = Timestamp(1500.0);
        campaign.senderTestDates = QMap<QString, Timestamp>{{u"jag@firma.se"_s, Timestamp(1500.0)}};
        campaign.isStarterExample = true;
        campaign.senderAddress = u"jag@firma.se"_s;
        campaignID = addCampaign(campaign);
        // Moves past the time the records were made, so stamps set by the tested call stand out.
        m_clock.advance(10);
    }

    const Campaign &campaign() const { return m_store->campaigns().first(); }

    SavedContact anna, bo, cilla;
    ContactList list;
    QUuid campaignID;
};

} // namespace

TEST_F(ApplyContactListTest, ReplaceOrExtendRechecksRecipientsAndWithdrawsApprovals)
{
    struct Case
    {
        const char *name;
        bool replace;
        QStringList emails;
        QList<RecipientStatus> statuses;
        QStringList fieldNames;
        ImportSummary summary;
    };
    // The first number of the summary counts the pending recipients of the whole campaign.
    // Replacing leaves only Anna pending, so it is 1; extending keeps Dan waiting too, so it is 2.
    // The third number counts duplicates, here the second Bo. Replacing takes the column names
    // from the list; extending keeps the campaign's "Kundnummer", drops the blank one and adds
    // only "Ort", as "kundnummer" is already there in another case.
    const std::vector<Case> cases = {
        // Bo was mailed already: his own recipient stays in place of the list's copy.
        {"replace takes the list's members found in the register",
         true,
         {u"anna@firma.se"_s, u"bo@firma.se"_s, u"cilla@firma.se"_s},
         {RecipientStatus::pending, RecipientStatus::sentViaMail, RecipientStatus::suppressed},
         {u"Ort"_s, u"kundnummer"_s},
         {1, 0, 0, 0, {}}},
        // An address the campaign already mailed is a duplicate when added again.
        {"extend keeps earlier recipients and their outcomes",
         false,
         {u"dan@firma.se"_s, u"bo@firma.se"_s, u"anna@firma.se"_s, u"bo@firma.se"_s, u"cilla@firma.se"_s},
         {RecipientStatus::pending, RecipientStatus::sentViaMail, RecipientStatus::pending, RecipientStatus::duplicate,
          RecipientStatus::suppressed},
         {u"Kundnummer"_s, u"Ort"_s},
         {2, 0, 1, 0, {}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A copy, because campaign() gives access to the stored campaign, which the call below
        // changes. It also serves to restore the start for the next case.
        const Campaign before = campaign();
        QSignalSpy changed(m_store.get(), &CampaignStore::campaignsChanged);

        const ImportSummary summary = m_store->contactRegister().applyContactList(list.id, campaignID, c.replace);

        EXPECT_EQ(summary, c.summary);
        const Campaign &after = campaign();
        EXPECT_EQ(emails(after.recipients), c.emails);
        QList<RecipientStatus> statuses;
        for (const Recipient &r : after.recipients)
            statuses.append(r.status);
        EXPECT_EQ(statuses, c.statuses);
        EXPECT_EQ(after.customFieldNames, std::optional(c.fieldNames));
        // Compares Bo's whole recipient, so his id and the time he was handed over have to survive
        // as well as his status.
        EXPECT_EQ(after.recipients.at(1), before.recipients.at(1));
        // Replacing ties the campaign to the list and notes when its members were taken. Extending
        // mixes sources, so none of the four fields is set.
        if (c.replace) {
            EXPECT_EQ(after.recipientSourceListID, std::optional(list.id));
            EXPECT_EQ(after.recipientSourceListName, std::optional(list.name));
            EXPECT_EQ(after.recipientSourceSnapshotAt, std::optional(m_clock.now()));
            EXPECT_EQ(after.recipientSourceModified, std::optional(false));
        } else {
            EXPECT_FALSE(after.recipientSourceListID || after.recipientSourceListName || after.recipientSourceSnapshotAt
                         || after.recipientSourceModified);
        }
        EXPECT_EQ(after.status, CampaignStatus::draft);
        // The schedule is not removed but marked, so its data is still there while the campaign
        // itself is back to a draft.
        ASSERT_TRUE(after.schedule);
        EXPECT_EQ(after.schedule->state, CampaignScheduleState::needsAttention);
        EXPECT_FALSE(after.testSentAt);
        EXPECT_EQ(after.senderTestDates, std::optional(QMap<QString, Timestamp>()));
        EXPECT_EQ(after.isStarterExample, std::optional(false));
        EXPECT_EQ(after.updatedAt, m_clock.now());
        // Every recipient has a sender, the suppressed and duplicate ones included.
        EXPECT_EQ(after.recipientSenderAssignments.value_or(SenderAssignments()).size(), after.recipients.size());
        EXPECT_EQ(changed.count(), 1);
        EXPECT_EQ(takeSaveRequest(), Saving::atOnce);
        seedCampaigns({before});
    }
}

TEST_F(ApplyContactListTest, TheContentChangeRuleDecidesTheStatusAndARunningCampaignIsRefused)
{
    // The status a campaign starts with and the one it must have after the list replaced its
    // recipients.
    struct Case
    {
        CampaignStatus before;
        std::optional<CampaignStatus> after; // none: refused, nothing changes
    };
    const Case cases[] = {
        {CampaignStatus::running, std::nullopt},
        {CampaignStatus::paused, CampaignStatus::paused},
        {CampaignStatus::scheduled, CampaignStatus::draft},
        {CampaignStatus::ready, CampaignStatus::draft},
        {CampaignStatus::completed, CampaignStatus::draft},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(rawValue(c.before).toStdString());
        // The cases build on each other: only the status is set anew. After the first accepted
        // call Dan is gone and the campaign already holds Anna, Bo and Cilla, yet the expected
        // result stays the same.
        Campaign start = campaign();
        start.status = c.before;
        seedCampaigns({start});
        const CampaignStoredState before = m_store->makeStoredState();

        const ImportSummary summary = m_store->contactRegister().applyContactList(list.id, campaignID, true);

        if (!c.after) {
            EXPECT_EQ(summary, ImportSummary());
            // Compares the complete stored state, so a refusal may not leave a changed stamp or
            // contact behind.
            EXPECT_EQ(m_store->makeStoredState(), before);
            EXPECT_EQ(takeSaveRequest(), Saving::none);
            continue;
        }
        // Anna; Bo was mailed already and stays so.
        EXPECT_EQ(summary.imported, 1);
        EXPECT_EQ(campaign().status, *c.after);
        EXPECT_EQ(emails(campaign().recipients),
                  (QStringList{u"anna@firma.se"_s, u"bo@firma.se"_s, u"cilla@firma.se"_s}));
        EXPECT_EQ(takeSaveRequest(), Saving::atOnce);
    }
}

TEST_F(ApplyContactListTest, ReplacingCarriesOutcomesOverByAddressAndDropsAddressesTheListLost)
{
    // Anna's handoff failed and Bo's went through, under other spellings of their addresses; Dan
    // was mailed but has left the list; Eva waits. The list holds Bo twice.
    Recipient annaFailed = triedRecipient(u" ANNA@firma.se"_s, RecipientStatus::failed, u"Mail svarade inte"_s);
    Recipient boSent = triedRecipient(u"Bo@Firma.se "_s, RecipientStatus::sentViaMail);
    // Differs from the register's "Bo", so the equality check below shows that the campaign's own
    // recipient was kept and not rebuilt from the contact.
    boSent.name = u"Bo Gammal"_s;
    const Recipient danSent = triedRecipient(u"dan@firma.se"_s, RecipientStatus::sentViaMail);
    const Recipient evaWaiting = recipient(u"eva@firma.se"_s);
    DeliveryMessageSnapshot boMessage;
    boMessage.senderAddress = u"du@firma.se"_s;
    boMessage.subject = u"Hej Bo"_s;
    Campaign start = campaign();
    // The order differs from the list's on purpose: Anna is last here but first in the list, and
    // the result must follow the list.
    start.recipients = {danSent, boSent, evaWaiting, annaFailed};
    start.status = CampaignStatus::completed;
    start.senderPlan = QList<CampaignSender>{{u"jag@firma.se"_s}, {u"du@firma.se"_s}};
    // Eva's entry is there to disappear with her. Dan has none, and the two with an outcome have
    // different senders so that a mix-up would show.
    start.recipientSenderAssignments = SenderAssignments{{uuidText(boSent.id), u"du@firma.se"_s},
                                                         {uuidText(annaFailed.id), u"jag@firma.se"_s},
                                                         {uuidText(evaWaiting.id), u"du@firma.se"_s}};
    start.deliveryMessages = QMap<QString, DeliveryMessageSnapshot>{{uuidText(boSent.id), boMessage}};
    seedCampaigns({start});
    // A second contact with an address the register already has. Once its id is added to the list,
    // the same person is a member twice.
    const SavedContact boAgain = addContact(u"Bo Två"_s, u"bo@firma.se"_s);
    ContactList twice = list;
    twice.contactIDs.append(boAgain.id);
    // The altered list has the same id as the prepared one, so the call below still finds it by
    // list.id.
    seedLists({twice});

    const ImportSummary summary = m_store->contactRegister().applyContactList(list.id, campaignID, true);

    const Campaign &after = campaign();
    ASSERT_EQ(after.recipients.size(), 4);
    // Anna keeps her failed status, her message and even the blank in her address; replacing does
    // not set her back to pending.
    EXPECT_EQ(after.recipients.at(0), annaFailed);
    EXPECT_EQ(after.recipients.at(1), boSent);
    EXPECT_EQ(after.recipients.at(2).email, u"cilla@firma.se"_s);
    EXPECT_EQ(after.recipients.at(3).email, u"bo@firma.se"_s);
    EXPECT_EQ(after.recipients.at(3).name, u"Bo Två"_s);
    // Bo's earlier outcome belongs to one recipient only. The second member with his address
    // becomes a new recipient and a duplicate, so he is not mailed again.
    EXPECT_EQ(after.recipients.at(3).status, RecipientStatus::duplicate);
    // Nobody is pending: one failed, one sent, one suppressed and one duplicate, which leaves 0
    // imported and 1 duplicate.
    EXPECT_EQ(summary, (ImportSummary{0, 0, 1, 0, {}}));
    EXPECT_EQ(after.status, CampaignStatus::draft);
    // The message is found by recipient id, so it is kept only because Bo's id is.
    EXPECT_EQ(after.deliveryMessage(boSent.id), std::optional(boMessage));
    // The outcomes keep their senders; the rest is spread afresh over the lighter sender.
    const SenderAssignments assignments = after.recipientSenderAssignments.value_or(SenderAssignments());
    EXPECT_EQ(assignments.value(uuidText(boSent.id)), u"du@firma.se"_s);
    EXPECT_EQ(assignments.value(uuidText(annaFailed.id)), u"jag@firma.se"_s);
    // Anna, Bo, Cilla and the second Bo have one each. A leftover for Eva would make it five.
    EXPECT_EQ(assignments.size(), 4);
}

TEST_F(ApplyContactListTest, ApplyingTheSameListAgainStillChangesTheCampaign)
{
    m_store->contactRegister().applyContactList(list.id, campaignID, true);
    // Copied, since the second call replaces the recipients in the store.
    const Campaign first = campaign();
    // Takes away the request of the first call, so the one checked at the end must come from the
    // second.
    takeSaveRequest();
    m_clock.advance(1);

    m_store->contactRegister().applyContactList(list.id, campaignID, true);

    // Anna was never attempted, so she has no outcome to carry over and is built anew with a new
    // id. Ids of waiting recipients therefore do not last across a repeated replacement.
    EXPECT_NE(campaign().recipients.first().id, first.recipients.first().id);
    EXPECT_EQ(campaign().recipientSourceSnapshotAt, std::optional(m_clock.now()));
    EXPECT_EQ(takeSaveRequest(), Saving::atOnce);
}

TEST_F(ApplyContactListTest, UnknownListOrCampaignGivesZerosAndChangesNothing)
{
    // Taken before both calls and compared after them, so neither the unknown list nor the unknown
    // campaign may leave a trace, whether replacing or extending.
    const CampaignStoredState before = m_store->makeStoredState();
    EXPECT_EQ(m_store->contactRegister().applyContactList(QUuid::createUuid(), campaignID, true), ImportSummary());
    EXPECT_EQ(m_store->contactRegister().applyContactList(list.id, QUuid::createUuid(), false), ImportSummary());
    EXPECT_EQ(m_store->makeStoredState(), before);
    EXPECT_EQ(takeSaveRequest(), Saving::none);
}
