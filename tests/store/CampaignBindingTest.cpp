/*
 * Exercises three ways of reaching a stored campaign: reading and writing it through a
 * CampaignBinding, selecting it, and changing it in place with updateCampaign. A test puts
 * campaigns into the fixture's store, acts on them, and then looks at the stored campaign, the
 * campaignsChanged signal and the save that was asked for. Time comes from m_clock, so a waiting
 * save runs when a test advances that clock. Binding writes are saved after the typing pause,
 * while selection changes and updateCampaign are saved without that wait.
 */
#include "store/CampaignBinding.h"
#include "model/CampaignLanguage.h"
#include "support/RecordBuilders.h"
#include "support/StoreFixture.h"
#include "support/TestFiles.h"

#include <QSignalSpy>

using namespace kestrelay;
using namespace kestrelay::test;
using namespace Qt::StringLiterals;

namespace {

// Compared character for character with the stored issueMessage, so a rewording in the store has
// to be repeated here.
const QString changedAfterScheduling = u"Utskicket ändrades efter schemaläggningen. Avboka och granska det igen."_s;

// Computed from the preferred languages instead of being a fixed code, so the language cases hold
// whatever those are.
QString defaultLanguage()
{
    return CampaignLanguage::defaultCode(CampaignLanguage::preferredLanguages());
}

// A ready, tested and scheduled campaign: everything the content-change rule takes back is set.
Campaign scheduledCampaign(CampaignStatus status = CampaignStatus::scheduled)
{
    Campaign campaign = titledCampaign(u"Vår"_s);
    campaign.status = status;
    campaign.step = CampaignStep::send;
    campaign.senderAddress = u"a@b.se"_s;
    campaign.subjectTemplate = u"Hej {{Name}}"_s;
    campaign.bodyRTF = "{\\rtf1 Hej}";
    // Two attachments, because the reordering case swaps positions 0 and 1.
    campaign.attachments = {attachment(u"/data/Attachments/a.pdf"_s, 10), attachment(u"/data/Attachments/b.pdf"_s, 10)};
    campaign.testSentAt = Timestamp(50);
    // Keyed by the same address as senderAddress, so the planned sender counts among the tested
    // ones.
    campaign.senderTestDates = QMap<QString, Timestamp>{{u"a@b.se"_s, Timestamp(50)}};
    CampaignSchedule schedule;
    schedule.scheduledAt = Timestamp(9000);
    schedule.campaignFingerprint = u"abc"_s;
    campaign.schedule = schedule;
    return campaign;
}

// Needs a campaign that has a schedule, since it is dereferenced unchecked. The caller passes the
// status because it depends on what the campaign was doing before the edit.
bool wasReset(const Campaign &campaign, CampaignStatus expectedStatus)
{
    return campaign.schedule->state == CampaignScheduleState::needsAttention
        && campaign.schedule->issueMessage == changedAfterScheduling && !campaign.testSentAt
        && campaign.senderTestDates == QMap<QString, Timestamp>() && campaign.status == expectedStatus;
}

class CampaignBindingTest : public StoreFixture
{
protected:
    // Whether the only save asked for waits for the typing pause: nothing runs at the next turn
    // of the event loop, but after 1.2 s.
    bool savedAfterTypingPause()
    {
        // Runs whatever is due without any delay. A save asked for at once would be gone after
        // this, and the helper then answers false.
        m_clock.advance(0);
        if (!m_store->hasPendingSave())
            return false;
        // The clock takes seconds and the constant is in milliseconds. Dividing by 1000.0 keeps
        // the fraction, so 1200 becomes 1.2 and not 1.
        m_clock.advance(CampaignStore::typingPauseMilliseconds / 1000.0);
        return !m_store->hasPendingSave();
    }
};

} // namespace

// Each case reads the campaign through a binding, edits the copy and writes it back whole. Title,
// recipients and settings can change freely; body, subject, sender, variants, attachment order and
// the language in effect cannot, and take the approvals back.
TEST_F(CampaignBindingTest, WritesThatChangeTheMessageSendersAttachmentsOrLanguageWithdrawApprovals)
{
    // Has to differ from the default on every machine: "de" normally, "fr" where "de" is the
    // default itself.
    const QString otherLanguage = defaultLanguage() == u"de"_s ? u"fr"_s : u"de"_s;
    struct Case
    {
        const char *name;
        CampaignStatus status;
        std::function<void(Campaign &)> edit;
        bool contentChange;
    };
    // Absent and empty are not treated alike everywhere. Variants going from absent to an empty
    // list count as new content, but an absent language set to the default does not, because the
    // language in effect stays the same.
    const Case cases[] = {
        {"title only", CampaignStatus::scheduled, [](Campaign &c) { c.title = u"Höst"_s; }, false},
        {"recipients", CampaignStatus::ready, [](Campaign &c) { c.recipients.append(Recipient()); }, false},
        {"settings", CampaignStatus::ready, [](Campaign &c) { c.settings.maximumPerRun += 1; }, false},
        {"body bytes", CampaignStatus::scheduled, [](Campaign &c) { c.bodyRTF += ' '; }, true},
        {"subject", CampaignStatus::ready, [](Campaign &c) { c.subjectTemplate = u"Hej igen"_s; }, true},
        {"subject of a running campaign", CampaignStatus::running,
         [](Campaign &c) { c.subjectTemplate = u"Hej igen"_s; }, true},
        {"single sender", CampaignStatus::paused, [](Campaign &c) { c.senderAddress = u"c@b.se"_s; }, true},
        {"absent variants become an empty list", CampaignStatus::ready,
         [](Campaign &c) { c.additionalVariants = QList<MessageVariant>(); }, true},
        {"attachments reordered", CampaignStatus::completed, [](Campaign &c) { c.attachments.swapItemsAt(0, 1); },
         true},
        {"absent language set to the default anyway", CampaignStatus::ready,
         [](Campaign &c) { c.languageCode = defaultLanguage(); }, false},
        {"absent language set to another", CampaignStatus::ready, [&](Campaign &c) { c.languageCode = otherLanguage; },
         true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Empties the store between cases, so that campaign(0) below is the campaign of this case.
        seedCampaigns({});
        const Campaign before = scheduledCampaign(c.status);
        addCampaign(before);
        CampaignBinding binding = m_store->campaignBinding(before.id);

        Campaign edited = binding.value();
        c.edit(edited);
        binding.setValue(edited);

        const Campaign &stored = campaign(0);
        // The edit stamp moves for every real write, whether or not it withdraws approvals.
        EXPECT_EQ(stored.updatedAt, m_clock.now());
        if (c.contentChange) {
            // A running or paused campaign keeps its status when its content changes. Ready,
            // scheduled and completed ones fall back to draft.
            const bool keepsStatus = c.status == CampaignStatus::running || c.status == CampaignStatus::paused;
            EXPECT_TRUE(wasReset(stored, keepsStatus ? c.status : CampaignStatus::draft));
            // The schedule is flagged, not cleared: its planned time and the fingerprint it was
            // made with both survive.
            EXPECT_EQ(stored.schedule->scheduledAt, before.schedule->scheduledAt);
            EXPECT_EQ(stored.schedule->campaignFingerprint, before.schedule->campaignFingerprint);
        } else {
            EXPECT_EQ(stored.schedule, before.schedule);
            EXPECT_EQ(stored.testSentAt, before.testSentAt);
            EXPECT_EQ(stored.senderTestDates, before.senderTestDates);
            EXPECT_EQ(stored.status, c.status);
        }
        EXPECT_TRUE(savedAfterTypingPause());
    }
}

// An unedited round trip has to leave even updatedAt alone, or merely showing a campaign would
// mark it as changed and ask for a save.
TEST_F(CampaignBindingTest, WritingBackTheValueReadChangesAndSavesNothing)
{
    const QUuid id = addCampaign(scheduledCampaign());
    const Campaign before = campaign(0);
    const CampaignBinding binding = m_store->campaignBinding(id);
    // Created after the campaign is added, so the signals of the setup are not counted.
    QSignalSpy changed(m_store.get(), &CampaignStore::campaignsChanged);

    binding.setValue(binding.value());

    EXPECT_EQ(campaign(0), before);
    EXPECT_FALSE(m_store->hasPendingSave());
    EXPECT_EQ(changed.count(), 0);
}

// A write replaces the whole campaign, not just the field the screen edited. Here only the title
// was typed, yet the old subject goes back over "Ny rad", and the approvals go with it.
TEST_F(CampaignBindingTest, WritesAreComparedWithTheStoredCampaignNotWithTheValueRead)
{
    Campaign start = scheduledCampaign(CampaignStatus::ready);
    // Without a schedule wasReset cannot be used, so the status and the test date are checked one
    // by one.
    start.schedule.reset();
    const QUuid id = addCampaign(start);
    const CampaignBinding binding = m_store->campaignBinding(id);
    Campaign screen = binding.value();

    // Another operation changes the subject after the screen read the campaign.
    m_store->updateCampaign(id, [](Campaign &c) { c.subjectTemplate = u"Ny rad"_s; });
    screen.title = u"Höst"_s;
    binding.setValue(screen);

    // The screen's older subject now differs from the stored one: a content change.
    EXPECT_EQ(campaign(0).subjectTemplate, start.subjectTemplate);
    EXPECT_EQ(campaign(0).status, CampaignStatus::draft);
    EXPECT_FALSE(campaign(0).testSentAt);
}

// Each write starts the 1.2 s pause again. The titles are written at 0, 1 and 2 s, so the save
// falls due at 3.2 s; a pause counted from the first write would have saved at 1.2 s, within the
// second round.
TEST_F(CampaignBindingTest, SeveralQuickWritesAreSavedOnceAfterTheLastOne)
{
    const QUuid id = addCampaign(scheduledCampaign());
    const CampaignBinding binding = m_store->campaignBinding(id);
    for (const QString &title : {u"H"_s, u"Hö"_s, u"Hös"_s}) {
        Campaign edited = binding.value();
        edited.title = title;
        binding.setValue(edited);
        EXPECT_EQ(writesAfter(1.0), 0);
    }
    // One second has already passed since the last write, and 0.2 more completes the pause. The
    // assertion stops the test if nothing was written, as the next line reads the last entry.
    ASSERT_EQ(writesAfter(0.2), 1);
    EXPECT_EQ(m_log->last().campaigns.at(0).title, u"Hös"_s);
}

TEST_F(CampaignBindingTest, AGoneCampaignReadsAsAnUnstoredNewCampaignAndDropsWrites)
{
    const QUuid kept = addCampaign(scheduledCampaign());
    // A fresh id that no stored campaign has, which stands for a campaign that is gone.
    const CampaignBinding binding = m_store->campaignBinding(QUuid::createUuid());

    const Campaign fallback = binding.value();
    EXPECT_EQ(fallback.title, u"Nytt utskick 1"_s);
    EXPECT_NE(fallback.id, binding.campaignID());
    EXPECT_EQ(fallback.status, CampaignStatus::draft);

    Campaign edited = fallback;
    edited.title = u"Skrivet"_s;
    binding.setValue(edited);
    // Neither reading the fallback nor writing it back may add a campaign to the list.
    ASSERT_EQ(m_store->campaigns().size(), 1);
    EXPECT_EQ(campaign(0).id, kept);
    EXPECT_FALSE(m_store->hasPendingSave());
}

TEST_F(CampaignBindingTest, ABindingOutlivingItsStoreReadsTheBuiltInStyleAndIgnoresWrites)
{
    const QUuid id = addCampaign(scheduledCampaign());
    const CampaignBinding binding = m_store->campaignBinding(id);
    // Destroys the store while the binding is still held. From here on, fixture helpers that go
    // through m_store must not be called.
    m_store.reset();

    const Campaign fallback = binding.value();
    EXPECT_NE(fallback.id, id);
    EXPECT_EQ(fallback.textStyle, MailTextStyle());
    binding.setValue(fallback); // must not touch the destroyed store
}

TEST_F(CampaignBindingTest, TheSelectedCampaignIsTheFirstWithTheSelectedId)
{
    Campaign first = scheduledCampaign();
    Campaign second = first; // same id, later in the list
    second.title = u"Tvåa"_s;
    addCampaign(first);
    addCampaign(second);

    // Nothing is selected yet. An id that matches no campaign, seeded next, has to give the same
    // empty result.
    EXPECT_FALSE(m_store->selectedCampaign());
    seedSelection(QUuid::createUuid());
    EXPECT_FALSE(m_store->selectedCampaign());
    seedSelection(first.id);
    // Asserted, not expected, because the next line dereferences the result.
    ASSERT_TRUE(m_store->selectedCampaign());
    EXPECT_EQ(m_store->selectedCampaign()->title, first.title);
}

TEST_F(CampaignBindingTest, SelectingACampaignAnnouncesAndSavesTheNewSelectionOnly)
{
    const QUuid first = addCampaign(scheduledCampaign());
    Campaign other = scheduledCampaign();
    // The two campaigns need different ids here, or selecting one could not be told from selecting
    // the other.
    other.id = QUuid::createUuid();
    const QUuid second = addCampaign(other);
    seedSelection(first);
    struct Case
    {
        const char *name;
        std::optional<QUuid> choice;
        std::optional<QUuid> selected;
    };
    // The cases run in order on one store, each starting from the selection the one before left.
    // The unknown id expects the second campaign only because that was selected already, so
    // reordering the cases changes what they should expect.
    const Case cases[] = {
        {"another campaign", second, second},
        {"the selected one again", second, second},
        {"an id that names no campaign", QUuid::createUuid(), second},
        {"nothing", std::nullopt, std::nullopt},
        {"nothing again", std::nullopt, std::nullopt},
        {"back to the first", first, first},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<QUuid> before = m_store->selectedCampaignID();
        // Derived from the expected selection, not from the choice. An unknown id differs from the
        // current selection but leaves it as it is, so no signal and no save are expected.
        const bool changes = c.selected != before;
        QSignalSpy changed(m_store.get(), &CampaignStore::campaignsChanged);

        m_store->setSelectedCampaignID(c.choice);

        EXPECT_EQ(m_store->selectedCampaignID(), c.selected);
        EXPECT_EQ(changed.count(), changes ? 1 : 0);
        EXPECT_EQ(savedAtOnce(), changes);
        // Writes are queued, so the log may lack the new entry until the queue has been worked
        // off.
        m_store->waitForQueuedWrites();
        if (changes) {
            EXPECT_EQ(m_log->last().selectedCampaignID, c.selected) << "the file holds the new selection";
        }
    }
}

// The store compares the campaign before and after the mutation, so running a mutation is not
// enough to cause a signal or a save.
TEST_F(CampaignBindingTest, TheUpdatePathStoresAndSavesOnlyRealChanges)
{
    struct Case
    {
        const char *name;
        std::function<void(Campaign &)> mutation;
        bool stored;
    };
    // A mutation that sets only updatedAt counts as a change, but its value does not last: the
    // store stamps the current time over the 5.
    const Case cases[] = {
        {"nothing changed", [](Campaign &) {}, false},
        {"the same value written again", [](Campaign &c) { c.title = u"Vår"_s; }, false},
        {"only updatedAt", [](Campaign &c) { c.updatedAt = Timestamp(5); }, true},
        {"a field", [](Campaign &c) { c.title = u"Höst"_s; }, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        seedCampaigns({scheduledCampaign()});
        QSignalSpy changed(m_store.get(), &CampaignStore::campaignsChanged);

        m_store->updateCampaign(campaign(0).id, c.mutation);

        // Timestamp(100) is the edit stamp the seeded campaign starts with.
        EXPECT_EQ(campaign(0).updatedAt, c.stored ? m_clock.now() : Timestamp(100));
        EXPECT_EQ(changed.count(), c.stored ? 1 : 0);
        // Asked before the clock moves, because advancing it even by 0 carries out the save.
        EXPECT_EQ(saveRequested(), c.stored);
        m_clock.advance(0);
        EXPECT_FALSE(m_store->hasPendingSave()) << "saved at once";
    }
}

TEST_F(CampaignBindingTest, TheUpdatePathIgnoresAnUnknownIdWithoutRunningTheMutation)
{
    addCampaign(scheduledCampaign());
    // Shows whether the mutation ran at all; one with side effects must not run when there is no
    // campaign to change.
    bool ran = false;
    m_store->updateCampaign(QUuid::createUuid(), [&](Campaign &) { ran = true; });
    EXPECT_FALSE(ran);
    EXPECT_FALSE(saveRequested());
}

TEST_F(CampaignBindingTest, TheUpdatePathFindsTheCampaignAgainAfterAMutationThatCalledBackIntoTheStore)
{
    struct Case
    {
        const char *name;
        // Run inside the mutation; the changed campaign is the second one.
        std::function<void(CampaignStore &, const QUuid &first, const QUuid &second)> callBack;
        QStringList titles; // afterwards, in order
    };
    // The changed campaign starts at index 1. Deleting the one before moves it to 0, and a copy
    // put in front moves it to 2, where index 1 would now hit "Första". If it is deleted itself,
    // the edit is dropped and the campaign does not come back.
    const Case cases[] = {
        {"the campaign before it deleted",
         [](CampaignStore &s, const QUuid &first, const QUuid &) { s.deleteCampaign(first); },
         {u"Höst"_s}},
        {"the campaign itself deleted",
         [](CampaignStore &s, const QUuid &, const QUuid &second) { s.deleteCampaign(second); },
         {u"Första"_s}},
        {"a campaign put in front",
         [](CampaignStore &s, const QUuid &first, const QUuid &) { s.duplicateCampaign(first); },
         {u"Första \u2013 kopia"_s, u"Första"_s, u"Höst"_s}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Campaign first = scheduledCampaign();
        first.id = QUuid::createUuid();
        first.title = u"Första"_s;
        Campaign second = scheduledCampaign();
        second.id = QUuid::createUuid();
        seedCampaigns({first, second});

        m_store->updateCampaign(second.id, [&](Campaign &campaign) {
            // The callback runs before the title is set, so the campaign handed to the mutation
            // has to stay usable even after its stored record has moved or been deleted.
            c.callBack(*m_store, first.id, second.id);
            campaign.title = u"Höst"_s;
        });

        QStringList titles;
        for (const Campaign &campaign : m_store->campaigns())
            titles.append(campaign.title);
        EXPECT_EQ(titles, c.titles);
    }
}
