/*
 * Tests the model behind the compose step without any widgets: section summaries and readiness,
 * the sender plan, list changes, attention targets, attachment import, and the closing's text and
 * language. Most tests store a campaign, open a model on it, call the model or change the store
 * directly, and read the result back through the model, so its reactions to outside changes are
 * covered too. appear() is the step that adopts locked senders and opens incomplete sections, so
 * what a test does before or after it matters. Timed behaviour runs on the fixture's virtual
 * clock, whereas file copies run on real threads and are awaited through signals.
 */
#include "views/compose/ComposeModel.h"
#include "ComposeTestSupport.h"
#include "mail/MailService.h"
#include "richtext/RichTextConversion.h"
#include "store/CampaignStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <algorithm>

using namespace kestrelay;
using namespace kestrelay::test;
using namespace Qt::StringLiterals;

namespace {

// Holds the model as a member of the derived class, so it is destroyed before the store and
// services in the base that it works on.
class ComposeModelTest : public ComposeFixture
{
protected:
    // Adds the campaign to the store and replaces the earlier model. A reference or signal spy
    // obtained before a second call belongs to the old model, so loops over cases read everything
    // anew after each open().
    ComposeModel &open(const Campaign &campaign)
    {
        const QUuid id = add(campaign);
        model = std::make_unique<ComposeModel>(modelInputs(id));
        return *model;
    }
    Campaign current() const { return model->campaign(); }
    // The addresses in the plan's own order, which the tests compare exactly, since the first
    // sender has a special role when the mode switches to single.
    QStringList plan() const
    {
        QStringList addresses;
        for (const CampaignSender &sender : current().activeSenders())
            addresses.append(sender.address);
        return addresses;
    }

    std::unique_ptr<ComposeModel> model;
};

// No file exists at the stored path. That is enough for summaries, which count the records and do
// not read the files.
AttachmentRecord attachment(const QString &name)
{
    AttachmentRecord record;
    record.displayName = name;
    record.storedPath = u"/nowhere/"_s + name;
    return record;
}

TEST_F(ComposeModelTest, SenderSummaryAndReadinessFollowTheMailClient)
{
    struct Case
    {
        const char *name;
        QStringList senders;
        QString summary;
        bool ready;
        const char *symbol;
    };
    // The first address is recognised although its capitals differ from the usual spelling, and it
    // is shown as stored, not normalised. In the third case one unknown sender outweighs the
    // count: two are chosen, but the summary asks the user to check instead of saying so.
    const Case cases[] = {
        {"one-known-sender-shows-its-address-as-stored",
         {u"Anna@Example.com"_s},
         u"Anna@Example.com"_s,
         true,
         "checkmark.circle.fill"},
        {"three-known-senders-are-counted", {anna, bertil, carl}, u"3 valda"_s, true, "checkmark.circle.fill"},
        {"a-sender-the-client-lacks",
         {anna, unknownSender},
         u"Kontrollera Mail"_s,
         false,
         "person.crop.circle.badge.exclamationmark"},
        {"no-sender", {}, u"Välj"_s, false, "person.crop.circle.badge.exclamationmark"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        open(composeCampaign(c.senders));
        EXPECT_EQ(model->senderSummaryText(), c.summary);
        EXPECT_EQ(model->isSenderSectionReady(), c.ready);
        const ComposeSectionHeader header = model->header(ComposeSection::sender);
        EXPECT_EQ(header.title, u"Avsändare"_s);
        EXPECT_EQ(header.summary, c.summary);
        EXPECT_EQ(header.complete, c.ready);
        EXPECT_EQ(header.symbol, QString::fromUtf8(c.symbol));
    }
}

TEST_F(ComposeModelTest, RecipientSummaryCountsOnlyPendingRecipientsOfAnExistingList)
{
    const ContactList customers = addList(u"Kunder"_s, {u"a@kund.se"_s, u"b@kund.se"_s});
    struct Case
    {
        const char *name;
        std::optional<QUuid> sourceList;
        QList<RecipientStatus> statuses;
        QString summary;
        bool ready;
    };
    // A random ID plays the deleted list and gives the same text as no list. In the third case two
    // of three recipients are pending, so the sent one is left out and the summary says 2. With
    // only invalid addresses the list is still named, but zero pending recipients keep the section
    // from being ready.
    const Case cases[] = {
        {"no-list-chosen", std::nullopt, {RecipientStatus::pending}, u"Välj lista"_s, false},
        {"a-list-that-no-longer-exists", QUuid::createUuid(), {RecipientStatus::pending}, u"Välj lista"_s, false},
        {"pending-recipients-of-the-list",
         customers.id,
         {RecipientStatus::pending, RecipientStatus::pending, RecipientStatus::sentViaMail},
         u"2 · Kunder"_s,
         true},
        {"every-address-invalid",
         customers.id,
         {RecipientStatus::invalid, RecipientStatus::invalid},
         u"0 · Kunder"_s,
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Created without recipients, so the loop below decides every status.
        Campaign campaign = composeCampaign({anna}, 0);
        campaign.recipientSourceListID = c.sourceList;
        for (qsizetype i = 0; i < c.statuses.size(); ++i)
            campaign.recipients.append(composeRecipient(u"r%1@kund.se"_s.arg(i), c.statuses[i]));
        open(campaign);
        EXPECT_EQ(model->recipientsSummaryText(), c.summary);
        EXPECT_EQ(model->isRecipientSectionReady(), c.ready);
        const ComposeSectionHeader header = model->header(ComposeSection::recipients);
        EXPECT_EQ(header.title, u"Mottagare"_s);
        EXPECT_EQ(header.symbol, c.ready ? u"checkmark.circle.fill"_s : u"person.3.sequence.fill"_s);
    }
}

TEST_F(ComposeModelTest, AttachmentSummaryHasItsOwnTextForOne)
{
    const struct
    {
        int count;
        // 11 guards against a plural rule that looks only at the last digit, which would give it
        // the form for one.
        QString summary;
    } cases[] = {{0, u"Inga · valfritt"_s}, {1, u"1 bilaga"_s}, {2, u"2 bilagor"_s}, {11, u"11 bilagor"_s}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.count);
        Campaign campaign = composeCampaign({anna});
        for (int i = 0; i < c.count; ++i)
            campaign.attachments.append(attachment(u"fil%1.pdf"_s.arg(i)));
        open(campaign);
        const ComposeSectionHeader header = model->header(ComposeSection::attachments);
        EXPECT_EQ(header.summary, c.summary);
        // The section is optional, yet it counts as complete only with a file in it; the symbol
        // stays the same either way.
        EXPECT_EQ(header.complete, c.count > 0);
        EXPECT_EQ(header.symbol, u"paperclip"_s);
    }
}

TEST_F(ComposeModelTest, LockedSendersTheClientKnowsBecomeExactlyThePlanWhenEveryPendingRecipientHasOne)
{
    // carl is the sender chosen by hand. He is locked to none of the recipients, so he shows
    // whether the plan is replaced or merely extended.
    Campaign campaign = composeCampaign({carl}, 0);
    campaign.recipients = {composeRecipient(u"a@kund.se"_s, RecipientStatus::pending, bertil),
                           composeRecipient(u"b@kund.se"_s, RecipientStatus::pending, u" ANNA@example.com "_s),
                           // Not pending: its missing sender does not keep the plan.
                           composeRecipient(u"c@kund.se"_s, RecipientStatus::sentViaMail)};
    open(campaign);

    model->appear();

    // carl is gone, and the address with spaces and capitals has been matched to anna. The order
    // does not follow the recipients, where bertil comes first.
    EXPECT_EQ(plan(), (QStringList{anna, bertil}));
    EXPECT_EQ(model->senderSelectionMode(), SenderSelectionMode::multiple);
}

TEST_F(ComposeModelTest, LockedSendersTheClientDoesNotKnowAreSkipped)
{
    // Starts with no senders, so whatever the plan holds afterwards was adopted from the
    // recipients.
    Campaign campaign = composeCampaign({}, 0);
    campaign.recipients = {composeRecipient(u"a@kund.se"_s, RecipientStatus::pending, unknownSender),
                           composeRecipient(u"b@kund.se"_s, RecipientStatus::pending, bertil)};
    open(campaign);

    model->appear();

    // The unknown address is dropped without holding bertil back, and a plan of one gives single
    // mode.
    EXPECT_EQ(plan(), QStringList{bertil});
    EXPECT_EQ(model->senderSelectionMode(), SenderSelectionMode::single);
    // One locked sender still matches nobody, but the section itself is complete.
    EXPECT_TRUE(model->isSenderSectionReady());
}

TEST_F(ComposeModelTest, APendingRecipientWithoutALockedSenderKeepsThePlanAndAddsTheLockedOnes)
{
    Campaign campaign = composeCampaign({carl}, 0);
    campaign.recipients = {composeRecipient(u"a@kund.se"_s, RecipientStatus::pending, bertil),
                           composeRecipient(u"b@kund.se"_s, RecipientStatus::pending)};
    open(campaign);

    model->appear();

    // The second recipient has no sender of its own and still needs the plan, so carl keeps his
    // first place and bertil is appended.
    EXPECT_EQ(plan(), (QStringList{carl, bertil}));
    EXPECT_EQ(model->senderSelectionMode(), SenderSelectionMode::multiple);
}

TEST_F(ComposeModelTest, FallingToOneSenderKeepsMultipleAndSwitchingToSingleKeepsTheFirstSender)
{
    open(composeCampaign({bertil, anna, carl}));
    model->appear();
    ASSERT_EQ(model->senderSelectionMode(), SenderSelectionMode::multiple);
    EXPECT_TRUE(model->isWideSenderExpanded());

    // The change goes through the store, not the model, so the mode has to be kept while the model
    // follows the campaign.
    store().setSenderSelected(model->campaignID(), anna, false);
    store().setSenderSelected(model->campaignID(), carl, false);
    ASSERT_EQ(plan(), QStringList{bertil});
    // One sender left over by unticking is not a request for single mode; otherwise the list would
    // collapse while the user is still choosing.
    EXPECT_EQ(model->senderSelectionMode(), SenderSelectionMode::multiple);

    // Adds a second sender again, so the switch to single has something to drop. bertil stays
    // because he is first in the plan.
    store().setSenderSelected(model->campaignID(), carl, true);
    model->setSenderSelectionMode(SenderSelectionMode::single);
    EXPECT_EQ(plan(), QStringList{bertil});
    EXPECT_EQ(current().senderAddress, bertil);
    EXPECT_EQ(model->senderSelectionMode(), SenderSelectionMode::single);

    // A second sender chosen by other means switches the mode back.
    store().setSenderSelected(model->campaignID(), anna, true);
    EXPECT_EQ(model->senderSelectionMode(), SenderSelectionMode::multiple);
}

TEST_F(ComposeModelTest, AppearingOpensTheIncompleteSectionsOnlyWhenNoneIsOpen)
{
    open(composeCampaign({unknownSender}));
    model->appear();
    // The sender is unknown to the mail client and no recipients are ready, so both sections open.
    // The attachments are empty too, but they are optional and stay closed.
    EXPECT_EQ(model->compactExpandedSections(),
              (QSet<ComposeSection>{ComposeSection::sender, ComposeSection::recipients}));

    model->setCompactExpanded(ComposeSection::sender, false);
    model->disappear();
    model->appear();
    // The sender section is still incomplete, yet it stays as the user left it, because the open
    // recipients section keeps appear() from choosing again.
    EXPECT_EQ(model->compactExpandedSections(), QSet<ComposeSection>{ComposeSection::recipients});
}

TEST_F(ComposeModelTest, ChangedVariantsAreAnnouncedAndARemovedSenderFallsBackToTheFirst)
{
    Campaign campaign = composeCampaign({anna, bertil});
    MessageVariant variantB;
    variantB.name = u"Variant B"_s;
    campaign.additionalVariants = QList<MessageVariant>{variantB};
    open(campaign);
    QSignalSpy variants(model.get(), &ComposeModel::variantsChanged);
    model->appear();
    // The spy was made after open() and before appear(), so this one signal comes from appearing.
    EXPECT_EQ(variants.size(), 1);
    EXPECT_EQ(model->previewSenderAddress(), anna);

    model->setPreviewSenderAddress(u" Bertil@Example.com"_s);
    // The given address is trimmed and matched without regard to case, and the spelling from the
    // plan is what comes back.
    EXPECT_EQ(model->previewSenderAddress(), bertil);
    store().updateSubject(u"Ny rubrik"_s, model->campaignID(), model->campaignID());
    // Editing a subject changes a variant's content but not the set of variants, so nothing is
    // announced. Removing variant B below is the second announcement.
    EXPECT_EQ(variants.size(), 1);
    store().updateCampaign(model->campaignID(), [](Campaign &c) { c.additionalVariants = QList<MessageVariant>{}; });
    EXPECT_EQ(variants.size(), 2);
    store().setSenderSelected(model->campaignID(), bertil, false);
    // bertil was the chosen preview sender; with him out of the plan the preview must not keep
    // showing an address that will not send.
    EXPECT_EQ(model->previewSenderAddress(), anna);
}

// Leaves appear() to the tests, because a target set before it is treated differently from one set
// after. The spies are bound to the model made in SetUp, so these tests must not call open()
// again.
class ComposeAttentionTest : public ComposeModelTest
{
protected:
    void SetUp() override
    {
        open(composeCampaign({anna}));
        scrolls = std::make_unique<QSignalSpy>(model.get(), &ComposeModel::scrollRequested);
        clears = std::make_unique<QSignalSpy>(model.get(), &ComposeModel::attentionTargetCleared);
    }

    std::unique_ptr<QSignalSpy> scrolls;
    std::unique_ptr<QSignalSpy> clears;
};

TEST_F(ComposeAttentionTest, ATargetOpensItsSectionScrollsOneTurnLaterAndClearsAfterTwoSeconds)
{
    model->appear();
    model->setAttentionTarget(ComposeAttentionTarget::sender);
    EXPECT_TRUE(model->isWideSenderExpanded());
    EXPECT_TRUE(model->isCompactExpanded(ComposeSection::sender));
    EXPECT_TRUE(model->isOutlined(ComposeSection::sender));
    // Opening the section happens within the call, but the scroll does not: the view gets a turn
    // to lay out the opened section before its position is used.
    EXPECT_EQ(scrolls->size(), 0);

    // Advancing by nothing still runs what is already due, here the scroll queued for the next
    // turn.
    m_clock.advance(0);
    ASSERT_EQ(scrolls->size(), 1);
    EXPECT_EQ(scrolls->at(0).at(0).value<ComposeSection>(), ComposeSection::sender);

    // 1.999 s is just inside the two seconds; the further millisecond reaches the limit exactly,
    // which shows that the target clears at 2.000 and not later.
    m_clock.advance(1.999);
    EXPECT_EQ(model->attentionTarget(), ComposeAttentionTarget::sender);
    m_clock.advance(0.001);
    EXPECT_EQ(model->attentionTarget(), std::nullopt);
    EXPECT_FALSE(model->isOutlined(ComposeSection::sender));
    ASSERT_EQ(clears->size(), 1);
    EXPECT_EQ(clears->at(0).at(0).value<ComposeAttentionTarget>(), ComposeAttentionTarget::sender);
}

TEST_F(ComposeAttentionTest, ASecondTargetIsClearedTwoSecondsAfterItWasSet)
{
    model->appear();
    model->setAttentionTarget(ComposeAttentionTarget::sender);
    m_clock.advance(1.0);
    model->setAttentionTarget(ComposeAttentionTarget::recipients);
    EXPECT_TRUE(model->isCompactExpanded(ComposeSection::recipients));

    // The clock is now at 2.5 s. The sender's own deadline was 2.0, so a leftover timer from it
    // would already have cleared the recipients target, which is due at 1.0 + 2 = 3.0.
    m_clock.advance(1.5);
    EXPECT_EQ(model->attentionTarget(), ComposeAttentionTarget::recipients);
    EXPECT_EQ(clears->size(), 0);
    m_clock.advance(0.5);
    EXPECT_EQ(model->attentionTarget(), std::nullopt);
    // One signal in all: the sender target was replaced, not cleared, so it is not reported.
    ASSERT_EQ(clears->size(), 1);
    EXPECT_EQ(clears->at(0).at(0).value<ComposeAttentionTarget>(), ComposeAttentionTarget::recipients);
    EXPECT_EQ(scrolls->size(), 2);
}

TEST_F(ComposeAttentionTest, TheSameTargetAgainDoesNotScrollAgain)
{
    model->appear();
    model->setAttentionTarget(ComposeAttentionTarget::message);
    m_clock.advance(0.5);
    model->setAttentionTarget(ComposeAttentionTarget::message);
    m_clock.advance(0.5);
    // The clock is at 1.0 s, so a scroll queued by the second call would have run by now.
    EXPECT_EQ(scrolls->size(), 1);
    // Still cleared on the first one's time.
    m_clock.advance(1.5);
    EXPECT_EQ(model->attentionTarget(), std::nullopt);
}

TEST_F(ComposeAttentionTest, ATargetAlreadySetWhenTheScreenAppearsIsOutlinedButNeitherScrolledNorCleared)
{
    model->setAttentionTarget(ComposeAttentionTarget::recipients);
    model->appear();
    m_clock.advance(10);
    // Neither a scroll nor a clearing is started by appear(), so even ten seconds change nothing
    // and the outline remains.
    EXPECT_EQ(scrolls->size(), 0);
    EXPECT_EQ(model->attentionTarget(), ComposeAttentionTarget::recipients);
    EXPECT_TRUE(model->isOutlined(ComposeSection::recipients));
}

TEST_F(ComposeAttentionTest, LeavingTheScreenStopsTheWaitAndKeepsTheTarget)
{
    model->appear();
    model->setAttentionTarget(ComposeAttentionTarget::sender);
    // Long enough for the scroll to have run, with 1.5 s left before the target would be cleared.
    m_clock.advance(0.5);
    model->disappear();
    m_clock.advance(10);
    EXPECT_EQ(model->attentionTarget(), ComposeAttentionTarget::sender);
    EXPECT_EQ(clears->size(), 0);
    // The target itself is kept, but no wait is running for it any more.
    EXPECT_FALSE(model->isAttentionPending());
}

class ComposeListTest : public ComposeModelTest
{
protected:
    // Runs before the tests open their campaign, so the list IDs can be put into it. The malformed
    // third address is what the tests count as invalid after a copy.
    void SetUp() override
    {
        customers = addList(u"Kunder"_s, {u"a@kund.se"_s, u"b@kund.se"_s, u"fel-adress"_s});
        partners = addList(u"Partner"_s, {u"p@partner.se"_s});
    }
    QStringList emails() const
    {
        QStringList result;
        for (const Recipient &r : current().recipients)
            result.append(r.email);
        return result;
    }

    ContactList customers;
    ContactList partners;
};

TEST_F(ComposeListTest, TheListTheCampaignAlreadyUsesDoesNothing)
{
    // The recipients kund1 and kund2 are not in the Kunder list. Had the list been copied again
    // they would have been replaced, so their presence proves that nothing happened.
    Campaign campaign = composeCampaign({anna}, 2);
    campaign.recipientSourceListID = customers.id;
    open(campaign);

    EXPECT_EQ(model->requestRecipientList(customers), ComposeModel::ListRequest::unchanged);
    EXPECT_EQ(emails(), (QStringList{u"kund1@kund.se"_s, u"kund2@kund.se"_s}));
    EXPECT_EQ(model->pendingRecipientList(), std::nullopt);
    // The summary describes a copy that was made; with no copy there is none.
    EXPECT_EQ(model->listSelectionSummary(), std::nullopt);
}

TEST_F(ComposeListTest, SampleRecipientsAreReplacedAtOnceWithTheCountsKept)
{
    Campaign campaign = composeCampaign({anna}, 0);
    campaign.recipients = {composeRecipient(u"exempel@example.com"_s, RecipientStatus::sample)};
    open(campaign);
    QSignalSpy alerts(model.get(), &ComposeModel::pendingRecipientListChanged);

    model->selectRecipientListID(customers.id);

    // No confirmation was asked for at any point, since samples are not the user's own data.
    EXPECT_EQ(alerts.size(), 0);
    // The malformed address is copied along with the others and marked invalid, not left out. That
    // is why three recipients give a summary of 2.
    EXPECT_EQ(emails(), (QStringList{u"a@kund.se"_s, u"b@kund.se"_s, u"fel-adress"_s}));
    EXPECT_EQ(current().recipientSourceListID, customers.id);
    ASSERT_TRUE(model->listSelectionSummary().has_value());
    EXPECT_EQ(model->listSelectionSummary()->invalid, 1);
    EXPECT_EQ(model->recipientsSummaryText(), u"2 · Kunder"_s);
}

TEST_F(ComposeListTest, RealRecipientsWaitForConfirmationAndAvbrytChangesNothing)
{
    Campaign campaign = composeCampaign({anna}, 1);
    campaign.recipientSourceListID = partners.id;
    open(campaign);
    QSignalSpy alerts(model.get(), &ComposeModel::pendingRecipientListChanged);

    EXPECT_EQ(model->requestRecipientList(customers), ComposeModel::ListRequest::needsConfirmation);
    // The signal is what lets the view put up its question; the recipients are untouched while it
    // is open.
    EXPECT_EQ(alerts.size(), 1);
    EXPECT_EQ(model->pendingRecipientList(), customers);
    EXPECT_EQ(emails(), QStringList{u"kund1@kund.se"_s});

    model->cancelRecipientListChange();
    EXPECT_EQ(model->pendingRecipientList(), std::nullopt);
    EXPECT_EQ(emails(), QStringList{u"kund1@kund.se"_s});
    // Cancelling forgets the pending list and falls back on the campaign's own, which was never
    // overwritten.
    EXPECT_EQ(model->currentRecipientList(), partners);
    EXPECT_EQ(model->listSelectionSummary(), std::nullopt);
}

TEST_F(ComposeListTest, BytListaReplacesTheRecipientsAndAdoptsTheirLockedSenders)
{
    // These contacts carry bertil and carl as locked senders, while the campaign starts with anna.
    const ContactList locked = addList(u"Låsta"_s, {u"x@kund.se"_s, u"y@kund.se"_s}, {bertil, carl});
    Campaign campaign = composeCampaign({anna}, 1);
    open(campaign);
    model->appear();

    ASSERT_EQ(model->requestRecipientList(locked), ComposeModel::ListRequest::needsConfirmation);
    model->confirmRecipientListChange();

    EXPECT_EQ(model->pendingRecipientList(), std::nullopt);
    EXPECT_EQ(emails(), (QStringList{u"x@kund.se"_s, u"y@kund.se"_s}));
    // anna is gone because every new recipient has a locked sender the mail client knows: the same
    // rule as on appearing, applied here after the recipients are replaced.
    EXPECT_EQ(plan(), (QStringList{bertil, carl}));
    EXPECT_EQ(model->senderSelectionMode(), SenderSelectionMode::multiple);
}

TEST_F(ComposeListTest, AListThatNoLongerExistsIsIgnored)
{
    open(composeCampaign({anna}, 0));
    // Neither a stale ID nor an empty choice may clear or replace anything.
    model->selectRecipientListID(QUuid::createUuid());
    model->selectRecipientListID(std::nullopt);
    EXPECT_TRUE(current().recipients.isEmpty());
    EXPECT_EQ(model->listSelectionSummary(), std::nullopt);
}

TEST_F(ComposeListTest, ListChoicesAreSortedByName)
{
    addList(u"ärenden"_s, {});
    addList(u"adam"_s, {});
    open(composeCampaign({anna}, 0));
    QStringList names;
    for (const ContactList &list : model->recipientListChoices())
        names.append(list.name);
    // Comparing by character code would put the capital K before the small a, so this holds only
    // if case is ignored.
    EXPECT_LT(names.indexOf(u"adam"_s), names.indexOf(u"Kunder"_s));
    EXPECT_LT(names.indexOf(u"Kunder"_s), names.indexOf(u"Partner"_s));
}

TEST_F(ComposeModelTest, AFileThatCannotBeAddedLeavesTheAttachmentsAndExplainsWhy)
{
    open(composeCampaign({anna}));
    const QString good = QDir(m_dir.path()).filePath(u"offert.pdf"_s);
    QFile file(good);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("%PDF");
    file.close();

    // False means the import never began. The missing file is noticed at once, and the good one
    // listed before it is not attached either: an import takes all its files or none.
    EXPECT_FALSE(model->importAttachments({good, QDir(m_dir.path()).filePath(u"saknas.pdf"_s)}));
    EXPECT_TRUE(current().attachments.isEmpty());
    ASSERT_TRUE(model->attachmentError().has_value());
    EXPECT_TRUE(model->attachmentErrorMessage().contains(u"saknas.pdf"_s))
        << model->attachmentErrorMessage().toStdString();

    model->dismissAttachmentError();
    EXPECT_EQ(model->attachmentError(), std::nullopt);
    QSignalSpy imported(model.get(), &ComposeModel::attachmentsImported);
    // True says only that the copy has started; whether it succeeded arrives later as the signal's
    // argument.
    EXPECT_TRUE(model->importAttachments({good}));
    ASSERT_TRUE(imported.wait(10000));
    EXPECT_EQ(imported.at(0).at(0).toBool(), true);
    EXPECT_EQ(model->attachmentsSummaryText(), u"1 bilaga"_s);

    // An empty description must not leave the alert without text.
    model->attachmentImportFailed(QString());
    EXPECT_EQ(model->attachmentErrorMessage(), u"Okänt fel"_s);
}

// A large file is copied on a worker thread: the step answers at once, shows how far the copy is
// and attaches the file when it is whole. A copy that fails attaches nothing and says why.
TEST_F(ComposeModelTest, LargeFilesAreCopiedOffTheWindowsThreadWithProgress)
{
    open(composeCampaign({anna}));
    const QString big = QDir(m_dir.path()).filePath(u"film.mov"_s);
    // Six MiB and 17 bytes: large enough to take several steps, with an uneven end, so a copy that
    // handles only whole blocks would come out short.
    QByteArray bytes(6 * 1024 * 1024 + 17, Qt::Uninitialized);
    // Gives the bytes a varying pattern, so an area left as zeros would not compare equal.
    for (qsizetype i = 0; i < bytes.size(); ++i)
        bytes[i] = char(i * 7);
    QFile file(big);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();

    QSignalSpy imported(model.get(), &ComposeModel::attachmentsImported);
    QList<double> progress;
    // The progress is empty when no copy is running, and the signal may come then too, so only
    // real values are collected.
    QObject::connect(model.get(), &ComposeModel::attachmentCopyProgressChanged, model.get(), [&] {
        if (const std::optional<double> p = model->attachmentCopyProgress())
            progress.append(*p);
    });
    ASSERT_TRUE(model->importAttachments({big}));
    // Returned before the copy was attached: the files come in on a later turn of the event loop.
    EXPECT_TRUE(model->attachmentCopyProgress().has_value());
    EXPECT_TRUE(current().attachments.isEmpty());
    ASSERT_TRUE(imported.wait(10000));

    ASSERT_EQ(current().attachments.size(), 1);
    const AttachmentRecord record = current().attachments.at(0);
    EXPECT_EQ(record.displayName, u"film.mov"_s);
    EXPECT_EQ(record.byteCount, bytes.size());
    QFile copy(record.storedPath);
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), bytes);
    // Progress is taken away once the copy is done, which tells the view to stop showing it.
    EXPECT_EQ(model->attachmentCopyProgress(), std::nullopt);
    ASSERT_FALSE(progress.isEmpty());
    // Progress may repeat a value but must not move backwards.
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));

    // The folder cannot be made: nothing is attached, and the error names the file.
    const QString attachments = services->store().paths().attachmentsDirectory;
    // A plain file takes the directory's name, so the directory cannot be created again and the
    // copy has nowhere to go.
    ASSERT_TRUE(QDir(attachments).removeRecursively());
    QFile blocker(attachments);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // The source is still readable, so the import starts and returns true; the failure is met only
    // during the copy and reported by the signal with false.
    ASSERT_TRUE(model->importAttachments({big}));
    ASSERT_TRUE(imported.wait(10000));
    EXPECT_EQ(imported.last().at(0).toBool(), false);
    // The attachment from the first import keeps its record, and the failed one adds none.
    EXPECT_EQ(current().attachments.size(), 1);
    ASSERT_TRUE(model->attachmentError().has_value());
    EXPECT_TRUE(model->attachmentErrorMessage().contains(u"film.mov"_s))
        << model->attachmentErrorMessage().toStdString();
}

TEST_F(ComposeModelTest, ACopyStillRunningWhenTheStepGoesLeavesNoFilesBehind)
{
    open(composeCampaign({anna}));
    const QString big = QDir(m_dir.path()).filePath(u"film.mov"_s);
    QFile file(big);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(8 * 1024 * 1024, 'f'));
    file.close();

    // Kept here because the model that knows it is about to be destroyed.
    const QUuid id = model->campaignID();
    ASSERT_TRUE(model->importAttachments({big}));
    // The model goes while the copy may still be running, as when the user leaves the step.
    model.reset();
    // Waits for the worker to finish before the folder is inspected.
    QThreadPool::globalInstance()->waitForDone();
    // Delivers whatever the worker queued for the window's thread, so a late attempt to attach the
    // file would show up in the checks below.
    QCoreApplication::processEvents();

    EXPECT_TRUE(services->store().boundCampaign(id).attachments.isEmpty());
    // A missing record alone would not be enough: a copied file that no campaign refers to would
    // stay on disk.
    EXPECT_EQ(QDir(services->store().paths().attachmentsDirectory).entryList(QDir::Files), QStringList{});
}

TEST_F(ComposeModelTest, TheClosingEditorStartsFromTheStoredClosingElseTheDefaultInTheCampaignStyle)
{
    Campaign campaign = composeCampaign({anna, bertil});
    campaign.textStyle = MailTextStyle{u"Georgia"_s, 50, u"#336699"_s};
    open(campaign);
    const MailTextStyle style = model->closingTextStyle();
    EXPECT_EQ(style.fontFamily, u"Georgia"_s);
    // The family is taken over unchanged, but the campaign's 50 points become 36 for the closing.
    EXPECT_EQ(style.pointSize, 36);

    // A closing is saved for one sender and one language, so this one is anna's in Swedish and is
    // not offered to bertil.
    services->mailService().saveClosing(rtfDataFromPlainText(u"Hälsningar från Anna"_s, style), anna, u"sv"_s);
    EXPECT_EQ(plainTextFromRTF(model->closingStartRTF({u"Konto"_s, u"Anna"_s, anna, u"K"_s})).trimmed(),
              u"Hälsningar från Anna"_s);
    // bertil has no saved closing, and his name is only a space. A blank name counts as none, so
    // the default is signed with his address.
    EXPECT_EQ(plainTextFromRTF(model->closingStartRTF({u"Konto"_s, u" "_s, bertil, u"K"_s})).trimmed(),
              u"Vänliga hälsningar,\nbertil@example.com"_s);
}

TEST_F(ComposeModelTest, TheCampaignLanguageIsTheCampaignsOwnElseTheUsers)
{
    Campaign campaign = composeCampaign({anna});
    campaign.languageCode = u"fi"_s;
    open(campaign);
    EXPECT_EQ(model->campaignLanguage(), u"fi"_s);

    campaign = composeCampaign({anna});
    // Without a code of its own the campaign falls back on the user's language from the model's
    // inputs, here plain "sv".
    campaign.languageCode.reset();
    open(campaign);
    EXPECT_EQ(model->campaignLanguage(), u"sv"_s);
}

} // namespace
