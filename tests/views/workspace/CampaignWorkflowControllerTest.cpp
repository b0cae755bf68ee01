/*
 * Drives a CampaignWorkflowController over a seeded store, a fake mail state and a clock that
 * moves only on demand, and checks the stored step, the view state and what is announced. Each
 * test hands a campaign to start(), which stores it and builds the controller on its document; the
 * test then calls the controller and reads the results back through stored(), viewState() and
 * announcements(). Work that the controller puts off until the next turn runs only when the clock
 * is advanced, so a test has to call m_clock.advance(0) before it looks for such an effect.
 * BufferedSubject adds the one case where the text to be judged has not reached the store when the
 * move is asked for.
 */
#include "views/workspace/CampaignWorkflowController.h"
#include "WorkflowTestSupport.h"
#include "foundation/UuidText.h"
#include "store/CampaignDocument.h"
#include "support/DocumentFixture.h"
#include "support/RecordBuilders.h"
#include "views/workspace/CampaignWorkflowCommands.h"
#include "views/workspace/WorkflowRequirementsPopover.h"

#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace kestrelay;
using namespace kestrelay::test;
using namespace Qt::StringLiterals;

namespace {

// Stands in for the compose step's subject field: a typed subject reaches the campaign half a
// second after the last key, or at once when its document commits.
class BufferedSubject : public QObject
{
public:
    BufferedSubject(CampaignDocument &document, Clock &clock)
        : m_document(document)
        , m_clock(clock)
    {
        // Registering commit() with the document lets a move fetch a subject whose alarm has not
        // fired yet; without it the text would arrive only through the clock.
        m_document.addPendingEdits(this, [this] { commit(); });
    }

    void type(const QString &text)
    {
        // A later key overwrites both the waiting text and the alarm, so only the last text typed
        // is there to be written.
        m_pending = text;
        m_alarm = m_clock.callAfter(500, this, [this] { commit(); });
    }

    void commit()
    {
        // Both the alarm and the document can lead here, and in either case there is nothing left
        // to wait for afterwards.
        m_alarm.reset();
        // The exchange empties m_pending before setSubject runs, so a second commit, even one
        // caused by this write, finds nothing and does not write the same text again.
        if (m_pending)
            m_document.setSubject(m_document.campaignID(), *std::exchange(m_pending, std::nullopt));
    }

private:
    CampaignDocument &m_document;
    Clock &m_clock;
    // No value means that nothing was typed since the last commit. An empty string is a value and
    // would be written, which is how a cleared field differs from an untouched one.
    std::optional<QString> m_pending;
    std::unique_ptr<ClockAlarm> m_alarm;
};

class CampaignWorkflowControllerTest : public DocumentFixture
{
protected:
    CampaignWorkflowControllerTest()
    {
        // Time moves only when a test says so: a pending subject must stay pending.
        m_clock.setAutoAdvance(false);
    }

    // The order matters: m_id is needed to find the document, the first snapshot is built before
    // recording begins, and the announcements are cleared last so that a test counts only its own.
    // attentionSeen is not cleared here, so a test that reads it must clear it first.
    void start(Campaign campaign)
    {
        m_id = addCampaign(campaign);
        // The mail context is handed over as a function, so each call to it reads mail as it is
        // then, not as it was when the controller was built.
        controller = std::make_unique<CampaignWorkflowController>(document(m_id), m_clock, announcer,
                                                                  [this] { return mail.context(); });
        controller->rebuildSnapshot();
        // One entry is added for every viewStateChanged, whether or not the target differs, so the
        // list can hold repeats. The controller is also the context object, which ends the
        // connection when it is destroyed.
        QObject::connect(controller.get(), &CampaignWorkflowController::viewStateChanged, controller.get(),
                         [this] { attentionSeen.append(controller->viewState().composeAttentionTarget); });
        announcer.clearHistory();
    }

    // Read from the store and not from the controller, so the expectations are about what was
    // really written.
    Campaign stored() const { return m_store->boundCampaign(m_id); }
    void change(const std::function<void(Campaign &)> &mutation) { m_store->updateCampaign(m_id, mutation); }
    QList<Announcement> announcements() const { return announcer.history(); }

    // The row of the destination's popover with the item's identifier.
    WorkflowRequirementRow row(CampaignStep destination, const QString &id) const
    {
        for (const WorkflowRequirementRow &candidate : controller->requirementRows(destination)) {
            if (candidate.id == id)
                return candidate;
        }
        // The failure is recorded but the test goes on with an empty row, since a function that
        // returns a value cannot use the ASSERT macros.
        ADD_FAILURE() << "no row " << id.toStdString();
        return {};
    }

    Announcer announcer;
    FakeMailState mail = FakeMailState::ready();
    // Declared after announcer and mail, which it uses, so that it is destroyed before them.
    std::unique_ptr<CampaignWorkflowController> controller;
    QList<std::optional<ComposeAttentionTarget>> attentionSeen;
    QUuid m_id;
};

// Only the subject is missing, so the review list has exactly one row and a blocked move has one
// known cause.
Campaign withoutSubject()
{
    Campaign campaign = sendableCampaign();
    campaign.subjectTemplate.clear();
    return campaign;
}

// The same blocked move is asked for in three ways. The step bar and the menu must open the list
// at the step, the continue button must open it at the button, and everything else has to be
// equal.
TEST_F(CampaignWorkflowControllerTest, AMoveWithAnEmptySubjectStaysOnComposeAndOpensTheListWhereItWasAsked)
{
    enum class Origin { stepBar, menu, continueButton };
    for (const Origin origin : {Origin::stepBar, Origin::menu, Origin::continueButton}) {
        SCOPED_TRACE(static_cast<int>(origin));
        start(withoutSubject());
        // The row's name ends in the campaign's own id, because the missing subject is that of the
        // campaign's main message.
        const QString subjectRow = u"review-requirement-subject-"_s + uuidText(m_id);
        int commits = 0;
        // A second hook on the same document counts how often pending edits are asked for; the
        // controller is its owner, so it belongs to this pass of the loop.
        document(m_id).addPendingEdits(controller.get(), [&commits] { ++commits; });

        if (origin == Origin::stepBar)
            controller->selectStep(CampaignStep::review);
        else if (origin == Origin::menu)
            CampaignWorkflowCommands::forController(*controller).select(CampaignStep::review);
        else
            EXPECT_EQ(controller->goToReview(true).outcome, CampaignWorkflowMoveResult::Outcome::blocked);

        EXPECT_EQ(commits, 1) << "the move commits the campaign's document once";
        EXPECT_EQ(stored().step, CampaignStep::compose);
        const CampaignWorkflowViewState &state = controller->viewState();
        // Exactly one of the two destinations may be set. For the continue button that is
        // buttonRequirementsDestination = review with the other empty, and for the other two
        // origins the reverse.
        const bool atButton = origin == Origin::continueButton;
        EXPECT_EQ(state.buttonRequirementsDestination, atButton ? std::optional(CampaignStep::review) : std::nullopt);
        EXPECT_EQ(state.stepRequirementsDestination, atButton ? std::nullopt : std::optional(CampaignStep::review));
        const QList<Announcement> said = announcements();
        ASSERT_EQ(said.size(), 1);
        EXPECT_EQ(said[0].text, u"Kvar att göra, Lägg till en ämnesrad"_s);
        EXPECT_EQ(said[0].priority, AnnouncementPriority::high);

        WorkflowRequirementsPopover popover(u"review"_s, controller->requirementRows(CampaignStep::review), nullptr);
        EXPECT_EQ(popover.objectName(), u"review-requirements-popover"_s);
        ASSERT_EQ(popover.rowButtons().size(), 1);
        EXPECT_EQ(popover.rowButtons()[0]->objectName(), subjectRow);
        EXPECT_EQ(popover.rowButtons()[0]->accessibleName(), u"Lägg till en ämnesrad"_s);

        // The controller goes before the store is emptied, so it is not left working on a removed
        // campaign, and the next origin starts from a store without the previous one.
        controller.reset();
        seedCampaigns({});
    }
}

// The move has to collect pending edits before it judges the rules. At 0.4 s the 500 ms alarm is
// still waiting and the stored subject is empty, so a move that judged first would be blocked.
TEST_F(CampaignWorkflowControllerTest, ASubjectTypedJustBeforeTheMoveNoLongerBlocksIt)
{
    start(withoutSubject());
    BufferedSubject subject(document(m_id), m_clock);
    subject.type(u"Hej {{Förnamn}}"_s);
    m_clock.advance(0.4);
    ASSERT_TRUE(stored().subjectTemplate.isEmpty()) << "the field has not written yet";

    const CampaignWorkflowMoveResult result = controller->goToReview(false);

    EXPECT_EQ(result.outcome, CampaignWorkflowMoveResult::Outcome::moved);
    EXPECT_EQ(stored().subjectTemplate, u"Hej {{Förnamn}}"_s);
    EXPECT_EQ(stored().step, CampaignStep::review);
    EXPECT_TRUE(announcements().isEmpty());
    // The cached snapshot must be the one taken after the commit. The one from start() still lists
    // the subject as missing.
    EXPECT_EQ(controller->snapshotCache().snapshot(), stored().workflowSnapshot());
}

TEST_F(CampaignWorkflowControllerTest, AMoveThatGoesThroughClosesTheListAndPassesOnTheRunLimitRequest)
{
    Campaign campaign = sendableCampaign();
    campaign.step = CampaignStep::review;
    // With no test dates the required tests are the only thing that keeps the send step closed.
    campaign.senderTestDates.reset();
    start(campaign);

    // The first argument says whether the continue button asked, the second asks for the run limit
    // to be revealed. A blocked move drops that second request, as the flag below stays false.
    EXPECT_EQ(controller->goToSend(false, true).outcome, CampaignWorkflowMoveResult::Outcome::blocked);
    EXPECT_EQ(controller->viewState().stepRequirementsDestination, CampaignStep::send);
    EXPECT_FALSE(controller->viewState().revealSendRunLimit);
    EXPECT_EQ(announcements().value(0).text, u"Kvar att göra, Testa varje avsändare"_s);

    // Filling the gap directly in the store means that the next move must judge the campaign as it
    // is now and not as it was when the list opened.
    change([](Campaign &c) { c.senderTestDates = QMap<QString, Timestamp>{{annaSender, Timestamp(600.0)}}; });
    EXPECT_EQ(controller->goToSend(true, true).outcome, CampaignWorkflowMoveResult::Outcome::moved);
    EXPECT_EQ(stored().step, CampaignStep::send);
    // Comparing the whole state also proves that the list opened at the step is closed, although
    // this second move came from the button.
    EXPECT_EQ(controller->viewState(), (CampaignWorkflowViewState{std::nullopt, std::nullopt, std::nullopt, true}));

    controller->clearRevealSendRunLimit();
    EXPECT_FALSE(controller->viewState().revealSendRunLimit);
}

// The controller outlives its campaign here. Every entry point must notice that the campaign is
// gone and leave the store, the view state and the announcements alone.
TEST_F(CampaignWorkflowControllerTest, ACampaignThatLeftTheStoreGetsNoWrite)
{
    start(withoutSubject());
    Campaign other = titledCampaign(u"Kvar"_s);
    // The calls below aim at compose, review or send, so a write that landed on this campaign by
    // mistake would change its step and show up in the comparison.
    other.step = CampaignStep::recipients;
    seedCampaigns({other});
    // The spy is made after the seeding, whose own change must not be counted.
    QSignalSpy changes(m_store.get(), &CampaignStore::changed);

    EXPECT_EQ(controller->goToReview(false).outcome, CampaignWorkflowMoveResult::Outcome::campaignGone);
    EXPECT_EQ(controller->goToSend(true, true).outcome, CampaignWorkflowMoveResult::Outcome::campaignGone);
    controller->selectStep(CampaignStep::compose);
    controller->openComposeSection(CampaignReviewIssue::missingRecipients());
    controller->resolveSendIssue(CampaignSendIssue::missingSignatures());
    // Lets anything put off to the next turn run, so a late reveal or write would be caught as
    // well.
    m_clock.advance(0);

    EXPECT_TRUE(changes.isEmpty());
    ASSERT_EQ(m_store->campaigns().size(), 1);
    EXPECT_EQ(m_store->campaigns()[0], other);
    EXPECT_TRUE(announcements().isEmpty());
    EXPECT_EQ(controller->viewState(), CampaignWorkflowViewState());
}

// Choosing the row clears the target at once and sets it a turn later. The second pass matters
// most: the target is then already recipients, and setting it again without the gap would give the
// compose step no change to react to.
TEST_F(CampaignWorkflowControllerTest, MissingRecipientsLeadsToComposeAndRevealsTheListOneTurnLaterEachTime)
{
    Campaign campaign = sendableCampaign();
    campaign.step = CampaignStep::review;
    campaign.recipients.clear();
    start(campaign);
    ASSERT_EQ(controller->goToSend(false, false).outcome, CampaignWorkflowMoveResult::Outcome::blocked);
    // A copy is kept, so the same row can be chosen again after its list has closed.
    const WorkflowRequirementRow recipientsRow = row(CampaignStep::send, u"recipients"_s);
    EXPECT_EQ(recipientsRow.symbol, u"person.3.sequence"_s);
    EXPECT_EQ(recipientsRow.title, u"Lägg till en giltig mottagare"_s);

    for (int choice = 1; choice <= 2; ++choice) {
        SCOPED_TRACE(choice);
        // Emptied for each pass, so the second one must record its own cleared target and cannot
        // pass on what the first left behind.
        attentionSeen.clear();
        recipientsRow.select();
        EXPECT_EQ(stored().step, CampaignStep::compose);
        EXPECT_EQ(controller->viewState().stepRequirementsDestination, std::nullopt);
        EXPECT_EQ(controller->viewState().composeAttentionTarget, std::nullopt);

        // Advancing by zero runs what is due now without letting any time pass.
        m_clock.advance(0);
        EXPECT_EQ(controller->viewState().composeAttentionTarget, ComposeAttentionTarget::recipients);
        // The compose step sees the target go and come back, also when it was already set.
        ASSERT_FALSE(attentionSeen.isEmpty());
        EXPECT_EQ(attentionSeen.last(), ComposeAttentionTarget::recipients);
        EXPECT_TRUE(attentionSeen.contains(std::nullopt));
    }
}

// Signatures are fixed on the review step, so the row leads there, unlike a review item, which
// leads to compose.
TEST_F(CampaignWorkflowControllerTest, MissingSignaturesLeadsToReview)
{
    mail.closings.clear();
    start(sendableCampaign());
    ASSERT_EQ(controller->goToSend(true, false).outcome, CampaignWorkflowMoveResult::Outcome::blocked);
    EXPECT_EQ(controller->viewState().buttonRequirementsDestination, CampaignStep::send);

    WorkflowRequirementsPopover popover(u"send"_s, controller->requirementRows(CampaignStep::send), nullptr);
    auto *signatures = popover.findChild<QToolButton *>(u"send-requirement-signatures"_s);
    ASSERT_TRUE(signatures);
    // Shown before the click, because the last check, that the popover is hidden, would prove
    // nothing about one that was never visible.
    popover.show();
    QTest::mouseClick(signatures, Qt::LeftButton);

    EXPECT_EQ(stored().step, CampaignStep::review);
    // A default state means that the list at the button is closed and no compose target is left
    // set.
    EXPECT_EQ(controller->viewState(), CampaignWorkflowViewState());
    EXPECT_FALSE(popover.isVisible());
}

// One commands object is used through three phases: locked by a schedule, unlocked with a subject
// missing, and without a controller. It must answer from the present state each time.
TEST_F(CampaignWorkflowControllerTest, MenuCommandsFollowTheStepRulesAndGoQuietWithTheWorkspace)
{
    Campaign campaign = withoutSubject();
    // The subject is missing as well, yet the schedule decides: it closes compose and leaves send
    // open.
    campaign.schedule = CampaignSchedule();
    start(campaign);
    CampaignWorkflowCommands commands = CampaignWorkflowCommands::forController(*controller);
    EXPECT_FALSE(commands.isEnabled(CampaignStep::compose));
    EXPECT_EQ(commands.reason(CampaignStep::compose), u"Avboka schemaläggningen för att redigera utskicket"_s);
    EXPECT_TRUE(commands.isEnabled(CampaignStep::send));
    EXPECT_EQ(commands.reason(CampaignStep::send), u"Öppnar steget Skicka"_s);
    commands.select(CampaignStep::send);
    EXPECT_EQ(stored().step, CampaignStep::send);

    // Without the schedule the missing subject counts again, so compose opens and review closes
    // with a different reason.
    change([](Campaign &c) {
        c.schedule.reset();
        c.step = CampaignStep::compose;
    });
    EXPECT_TRUE(commands.isEnabled(CampaignStep::compose));
    EXPECT_EQ(commands.reason(CampaignStep::compose), u"Öppnar steget Skriv"_s);
    EXPECT_FALSE(commands.isEnabled(CampaignStep::review));
    EXPECT_EQ(commands.reason(CampaignStep::review), u"Välj avsändare och fyll i ämne och meddelande först"_s);

    // The commands may outlive the controller. They must then be disabled, give no reason and
    // ignore a selection, which the unchanged step below shows.
    controller.reset();
    EXPECT_FALSE(commands.isEnabled(CampaignStep::compose));
    EXPECT_TRUE(commands.reason(CampaignStep::compose).isEmpty());
    commands.select(CampaignStep::recipients);
    EXPECT_EQ(stored().step, CampaignStep::compose);
}

} // namespace

TEST_F(CampaignWorkflowControllerTest, AStepChangeClosesTheListsAndKeepsTheComposeTargetOnlyOnCompose)
{
    Campaign campaign = sendableCampaign();
    campaign.recipients.clear();
    campaign.step = CampaignStep::review;
    start(campaign);
    controller->openComposeSection(CampaignReviewIssue::missingRecipients());
    m_clock.advance(0);
    ASSERT_EQ(controller->viewState().composeAttentionTarget, ComposeAttentionTarget::recipients);

    // The missing recipients block this move, which opens the list at the button that the next
    // call has to close.
    controller->goToReview(true);
    ASSERT_EQ(controller->viewState().buttonRequirementsDestination, CampaignStep::review);
    controller->stepChanged(CampaignStep::compose);
    EXPECT_EQ(controller->viewState().buttonRequirementsDestination, std::nullopt);
    EXPECT_EQ(controller->viewState().composeAttentionTarget, ComposeAttentionTarget::recipients);

    // The target belongs to the compose step, so going to any other step drops it. Otherwise it
    // would still be set on the way back.
    controller->stepChanged(CampaignStep::review);
    EXPECT_EQ(controller->viewState().composeAttentionTarget, std::nullopt);

    // Recipients is never shown on its own: it becomes compose.
    controller->stepChanged(CampaignStep::recipients);
    EXPECT_EQ(stored().step, CampaignStep::compose);
}

// Clearing names the target it is meant for. A clear for sender must leave recipients standing, so
// a view that finishes late cannot wipe out a target set after its own.
TEST_F(CampaignWorkflowControllerTest, TheComposeStepClearsOnlyTheTargetItWasShowing)
{
    Campaign campaign = sendableCampaign();
    campaign.recipients.clear();
    start(campaign);
    controller->openComposeSection(CampaignReviewIssue::missingRecipients());
    m_clock.advance(0);
    ASSERT_EQ(controller->viewState().composeAttentionTarget, ComposeAttentionTarget::recipients);

    controller->clearComposeAttentionTarget(ComposeAttentionTarget::sender);
    EXPECT_EQ(controller->viewState().composeAttentionTarget, ComposeAttentionTarget::recipients);
    controller->clearComposeAttentionTarget(ComposeAttentionTarget::recipients);
    EXPECT_EQ(controller->viewState().composeAttentionTarget, std::nullopt);
}
