/*
 * Works the send step through its widgets: first the progress card alone with run states made by
 * hand, then the whole view through confirming, pausing and cancelling a run, and through
 * scheduling, rescheduling and cancelling a schedule. A click goes through the model to the
 * sending service and the store, and the tests read the outcome from the cards, the run state, the
 * stored campaign, the notifications and the announcements. Where a test needs a ready campaign,
 * the sender is offered before the view is made, and handoffs are held so that a run can be
 * examined half-way.
 */
#include "SendStepTestSupport.h"
#include "support/HostileTexts.h"

#include "foundation/UuidText.h"
#include "views/send/RecipientRecoveryView.h"
#include "views/send/RunProgressCard.h"
#include "views/send/ScheduleApproval.h"
#include "views/send/ScheduleSendSheet.h"
#include "views/send/ScheduledStateCard.h"
#include "views/send/SendActionRow.h"
#include "views/send/SendLogCards.h"
#include "views/send/SendReadinessCard.h"
#include "views/send/SendStepView.h"

#include <QCoroTask>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

using namespace kestrelay;
using namespace kestrelay::test;
using namespace Qt::StringLiterals;

namespace {

// The label must exist under this name, as the result of findChild is used without a null check.
QString labelText(const QWidget &parent, const QString &name)
{
    return parent.findChild<QLabel *>(name)->text();
}

// Uses isHidden because the progress card tests never show their card: isVisible would then be
// false for all its children, while isHidden does not depend on the parent being shown.
bool shown(const QWidget &parent, const QString &name)
{
    return !parent.findChild<QWidget *>(name)->isHidden();
}

TEST(RunProgressCardTest, DrawsTheRunStateItIsGiven)
{
    struct Case
    {
        const char *name;
        SendRunState state;
        QString count;
        // The bar's value is in thousandths: 1 completed of 4 gives 250. With a total of 0 it
        // stays at 0.
        int bar;
        bool recipientShown;
        bool paused;
        bool errorShown;
    };
    // The states are built as copies, so a case differs only in the fields set after the copy:
    // going extends empty, while paused and handing both extend going.
    SendRunState empty;
    empty.running = true;
    empty.phaseText = u"Förbereder"_s;
    SendRunState going = empty;
    going.completed = 1;
    going.total = 4;
    going.currentRecipientName = u"Ada Lund"_s;
    SendRunState paused = going;
    paused.paused = true;
    paused.phaseText = u"Pausad"_s;
    paused.lastError = u"Mail svarar inte."_s;
    SendRunState handing = going;
    // The name now stands in the phase text, so the separate recipient line has to be hidden
    // although currentRecipientName is still set.
    handing.phaseText = u"Skickar till Ada Lund"_s;
    const QList<Case> cases{
        {"nothing to send", empty, u"0 av 0"_s, 0, false, false, false},
        {"one of four", going, u"1 av 4"_s, 250, true, false, false},
        {"paused with an error", paused, u"1 av 4"_s, 250, true, true, true},
        {"the phase names the recipient", handing, u"1 av 4"_s, 250, false, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        RunProgressCard card;
        card.setRunState(c.state);
        const QString &name = c.state.currentRecipientName;
        // A name within the phase is expected in its isolated form. The empty name is handled
        // apart because QString::replace with an empty search text would insert the replacement
        // around every character; the copy is there because replace changes the string it is
        // called on.
        EXPECT_EQ(labelText(card, u"send-progress-phase"_s),
                  name.isEmpty() ? c.state.phaseText : QString(c.state.phaseText).replace(name, isolatedText(name)));
        EXPECT_EQ(labelText(card, u"send-progress-count"_s), c.count);
        EXPECT_EQ(shown(card, u"send-progress-recipient"_s), c.recipientShown);
        auto *bar = card.findChild<QProgressBar *>(u"send-progress-bar"_s);
        EXPECT_EQ(bar->value(), c.bar);
        EXPECT_EQ(bar->accessibleName(), u"Utskickets förlopp"_s);
        EXPECT_EQ(bar->accessibleDescription(), c.count + u" behandlade"_s);
        // Exactly one of pause and resume is on offer, decided by the paused flag alone.
        EXPECT_EQ(shown(card, u"send-pause"_s), !c.paused);
        EXPECT_EQ(shown(card, u"send-resume"_s), c.paused);
        EXPECT_EQ(shown(card, u"send-progress-error"_s), c.errorShown);
        if (c.errorShown) {
            // The message is taken from the last label in the error area, so a label added after
            // it would break this check.
            EXPECT_EQ(card.findChild<QWidget *>(u"send-progress-error"_s)->findChildren<QLabel *>().last()->text(),
                      *c.state.lastError);
        }
    }
}

TEST(RunProgressCardTest, ShowsARecipientsNameIsolatedAndNeverAsMarkup)
{
    // Each sample carries the raw text in text and the form expected on screen in shown. Plain
    // text format is checked as well, since a QLabel left on automatic format may render a name
    // that looks like markup.
    for (const HostileText &hostile : hostileTexts()) {
        SCOPED_TRACE(hostile.name);
        SendRunState state;
        state.running = true;
        state.total = 2;
        state.currentRecipientName = hostile.text;
        // As the engine words it while a message is handed over, then while it waits for the next.
        state.phaseText = u"Skickar till "_s + hostile.text;
        RunProgressCard card;
        card.setRunState(state);
        // Both labels are looked up once and read again after the second setRunState, so the card
        // has to update them in place rather than build new ones.
        auto *phase = card.findChild<QLabel *>(u"send-progress-phase"_s);
        auto *recipient = card.findChild<QLabel *>(u"send-progress-recipient"_s);
        EXPECT_EQ(phase->textFormat(), Qt::PlainText);
        EXPECT_EQ(phase->text(), u"Skickar till "_s + hostile.shown);
        EXPECT_TRUE(recipient->isHidden()) << "the name is not said twice";

        // The same recipient, but a phase without the name: the recipient line must now come back
        // and carry the name itself.
        state.phaseText = u"Nästa mejl om 12 s"_s;
        card.setRunState(state);
        EXPECT_EQ(recipient->textFormat(), Qt::PlainText);
        EXPECT_EQ(recipient->text(), hostile.shown);
        EXPECT_FALSE(recipient->isHidden());
    }
}

// Tests make their view through showStep only after the sender, the campaign and any other run are
// set up, so that these are in place when the first pass runs. The view is a local of the test and
// is destroyed before the fixture's members.
class SendRunViewTest : public SendStepFixture
{
protected:
    // Returns a view whose first figures are already on screen, so callers can use its cards and
    // buttons at once. The campaign must have been added before, because the model's inputs are
    // built from its id.
    std::unique_ptr<SendStepView> showStep(const QUuid &id)
    {
        SendStepModel::Inputs in = inputs(id);
        // Only records which campaign was asked for. The lambda holds a pointer to the fixture,
        // which outlives the returned view.
        in.showCampaign = [this](const QUuid &shown) { m_shownCampaigns.append(shown); };
        in.announcer = &m_announcer;
        auto view =
            std::make_unique<SendStepView>(SendStepView::Inputs{.model = std::move(in), .accessibility = nullptr});
        view->resize(1000, 700);
        view->show();
        settle();
        // The pass reaches the gate during the settle above and delivers its figures during the
        // one below.
        m_gate.releaseLatest();
        settle();
        return view;
    }

    // Lets the held handoffs go and the run end, as far as no time needs to pass.
    void finishRun()
    {
        // Must come before the wait: a run whose handoff is still held cannot reach its end.
        m_handoffs->set();
        settleUntil([this] { return !m_sending->service().runState().running; });
    }

    // The plain campaign, scheduled at `at` with one earlier approval.
    static Campaign scheduledCampaign(Timestamp at, CampaignScheduleState state,
                                      std::optional<QString> issue = std::nullopt)
    {
        Campaign c = sendableCampaign();
        scheduleAt(c, at);
        // State and message are written straight into the schedule, so a test can begin with a
        // schedule that needs attention without a clock having to pass the start time.
        c.schedule->state = state;
        c.schedule->issueMessage = issue;
        c.schedule->approvedWarningIDs = {u"old-warning"_s};
        return c;
    }

    QList<QUuid> m_shownCampaigns;
};

TEST_F(SendRunViewTest, ANotReadyCampaignsButtonsAreDisabledAndSayWhatIsMissing)
{
    // The mail client of the plain fixture offers no sender.
    const std::unique_ptr<SendStepView> view = showStep(addCampaign(sendableCampaign()));
    SendActionRow *row = view->actionRow();
    ASSERT_NE(row, nullptr);
    const QString guidance = view->readinessCard()->guidance();
    EXPECT_EQ(guidance, u"Gå till Skriv, anslut Apple Mail och kontrollera alla adresser i avsändarplanen."_s);
    for (QPushButton *button : {row->scheduleButton(), row->sendButton()}) {
        EXPECT_FALSE(button->isEnabled());
        EXPECT_EQ(button->toolTip(), guidance);
        EXPECT_EQ(button->accessibleDescription(), guidance);
    }
    // Goes round the disabled button to show that the model refuses the request by itself.
    view->model().requestSendConfirmation();
    EXPECT_FALSE(view->model().confirmsSending()) << "nothing opens for a campaign that is not ready";
}

TEST_F(SendRunViewTest, SendingNowGoesThroughTheConfirmationToAPausableRun)
{
    // The sender has to be there before the view is made, so that the first figures find the
    // campaign ready and the buttons enabled. Holding the handoffs keeps the run at its first
    // message while the steps below are checked.
    offerSenderAndHoldHandoffs();
    const QUuid id = addCampaign(sendableCampaign());
    const std::unique_ptr<SendStepView> view = showStep(id);
    SendActionRow *row = view->actionRow();
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->sendButton()->text(), u"Skicka 2 mejl nu"_s);
    EXPECT_EQ(row->scheduleButton()->text(), u"Schemalägg…"_s);
    ASSERT_TRUE(row->sendButton()->isEnabled()) << view->readinessCard()->title().toStdString();
    EXPECT_EQ(row->sendButton()->toolTip(), u"Öppna bekräftelsen för att skicka utskicket nu"_s);

    row->sendButton()->click();
    settle();
    QMessageBox *alert = view->openAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->objectName(), u"send-confirmation"_s);
    alert->findChild<QPushButton *>(u"send-confirmation-confirm"_s)->click();
    // The run goes on after its saves: the first message is then being handed over.
    settleUntil([&] { return *m_handoffsHeld == 1; });
    EXPECT_TRUE(m_sending->service().runState().isRunning(id));
    RunProgressCard *card = view->progressCard();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(view->findChild<QWidget *>(u"send-progress"_s)->objectName(), u"send-progress"_s);
    view->model().backToReview();
    EXPECT_EQ(stored(id).step, CampaignStep::send) << "a campaign being sent stays in this step";

    card->findChild<QPushButton *>(u"send-pause"_s)->click();
    // Waits for the service's state, not the card's, because the click only passes the request on.
    // From here the card is fetched from the view at each use, so the checks hold even if the view
    // has replaced it.
    settleUntil([&] { return m_sending->service().runState().paused; });
    // The message being handed over completes first; meanwhile the card says the run is paused.
    EXPECT_EQ(labelText(*view->progressCard(), u"send-progress-phase"_s), u"Pausad"_s);
    EXPECT_TRUE(shown(*view->progressCard(), u"send-resume"_s));
    EXPECT_FALSE(shown(*view->progressCard(), u"send-pause"_s));

    // Cancelling while paused clears the pause: the run ends after the message being handed over.
    view->progressCard()->findChild<QPushButton *>(u"send-cancel"_s)->click();
    settleUntil([&] { return !m_sending->service().runState().paused; });
    // The handoff is still held, so the run is cancelled but not yet over, and the card is there
    // to be read. finishRun then lets the message go and the run end.
    EXPECT_EQ(labelText(*view->progressCard(), u"send-progress-phase"_s),
              u"Avslutar säkert efter aktuellt meddelande"_s);
    EXPECT_TRUE(shown(*view->progressCard(), u"send-pause"_s));

    finishRun();
    EXPECT_FALSE(m_sending->service().runState().running);
    EXPECT_EQ(view->progressCard(), nullptr) << "the readiness card is back once the run ended";
}

TEST_F(SendRunViewTest, AStartTheEngineRefusesSaysWhyInAnAlert)
{
    offerSenderAndHoldHandoffs();
    const QUuid id = addCampaign(sendableCampaign());
    const std::unique_ptr<SendStepView> view = showStep(id);
    // The store cannot save: a run could not record what it hands over.
    m_log->failNext({PersistenceError::Kind::fileNotWritten, u"disken är full"_s});
    // Arming the failure is not enough; a save has to run into it before the store counts as
    // unhealthy. The view was prepared earlier, so its send button is still enabled and the
    // refusal comes from the start of the run, after the confirmation.
    QCoro::waitFor(m_store->saveNowAsync());
    ASSERT_FALSE(m_store->isPersistenceHealthy());

    view->actionRow()->sendButton()->click();
    settle();
    ASSERT_NE(view->openAlert(), nullptr);
    view->openAlert()->findChild<QPushButton *>(u"send-confirmation-confirm"_s)->click();
    settle();

    EXPECT_FALSE(m_sending->service().runState().running);
    QMessageBox *refused = view->openAlert();
    ASSERT_NE(refused, nullptr);
    EXPECT_EQ(refused->text(), u"Utskicket kunde inte startas"_s);
    EXPECT_EQ(refused->informativeText(),
              u"Ändringarna kan inte sparas, så utskicket startades inte. Åtgärda lagringsfelet och försök igen."_s);
    ASSERT_EQ(refused->buttons().size(), 1);
    // Closing the alert is what clears the start error in the model, so the error lasts as long as
    // the alert that tells of it.
    refused->buttons().first()->click();
    EXPECT_FALSE(view->model().startError().has_value());
}

TEST_F(SendRunViewTest, AnotherCampaignsRunIsPointedTo)
{
    offerSenderAndHoldHandoffs();
    const QUuid running = addCampaign(sendableCampaign());
    const QUuid waiting = addCampaign(sendableCampaign());
    // Started through the service and before the view exists, so the waiting campaign's step finds
    // the other run already going when it is first drawn.
    QCoro::waitFor(m_sending->service().startRun(running));
    settleUntil([&] { return m_sending->service().runState().isRunning(running); });

    const std::unique_ptr<SendStepView> view = showStep(waiting);
    QWidget *notice = view->findChild<QWidget *>(u"send-another-run"_s);
    ASSERT_NE(notice, nullptr);
    // The recovery table is locked by any run, not only this campaign's.
    view->model().setShowsRecipientStatus(true);
    ASSERT_NE(view->recipientStatusCard()->recoveryView(), nullptr);
    EXPECT_TRUE(view->recipientStatusCard()->recoveryView()->model().isRunning());
    notice->findChild<QPushButton *>(u"send-show-running"_s)->click();
    // The button hands over the id of the running campaign, not of the one this step shows.
    EXPECT_EQ(m_shownCampaigns, QList<QUuid>{running});

    // Cancelled first and released second: the run then ends with the message being handed over
    // instead of going on to the next recipient.
    QCoro::waitFor(m_sending->service().cancelSafely());
    finishRun();
    EXPECT_NE(view->readinessCard(), nullptr) << "the notice goes with the other run";
}

// Gives null when no button has the name, and the tests use the result directly, so the names here
// must match the ones the widgets set.
QPushButton *buttonNamed(const QWidget &parent, const QString &name)
{
    return parent.findChild<QPushButton *>(name);
}

TEST_F(SendRunViewTest, SchedulingPastTheWarningsSavesTheApprovalAndCancellingUndoesIt)
{
    offerSenderAndHoldHandoffs();
    const QUuid id = addCampaign(sendableCampaign());
    const std::unique_ptr<SendStepView> view = showStep(id);
    SendStepModel &model = view->model();
    // Nothing answers the name lookups here: the checks leave warnings.
    const QSet<QString> warnings = ScheduleApproval::warningIDs(model.snapshot());
    ASSERT_FALSE(warnings.isEmpty());

    view->actionRow()->scheduleButton()->click();
    settle();
    QMessageBox *question = view->openAlert();
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->objectName(), u"send-scheduling-warnings"_s);
    EXPECT_EQ(question->text(), u"Schemalägga trots varningarna?"_s);
    // No approval is pending while the question is open. Only the continue button creates one, and
    // it covers exactly the warnings the campaign has now.
    EXPECT_FALSE(model.pendingScheduleApproval().has_value());
    buttonNamed(*question, u"send-scheduling-warnings-continue"_s)->click();
    settle();
    ASSERT_NE(view->scheduleSheet(), nullptr);
    ASSERT_TRUE(model.pendingScheduleApproval().has_value());
    EXPECT_EQ(model.pendingScheduleApproval()->approvedWarningIDs, warnings);

    const Timestamp start = m_clock.now().addingSeconds(3 * 3600);
    // The time is given to the model directly instead of through the sheet's fields. Rejecting the
    // sheet afterwards only closes it: the schedule saved here stays, while the pending approval
    // is dropped.
    model.schedule(start, u"Europe/Stockholm"_s);
    view->scheduleSheet()->reject();
    settle();
    EXPECT_FALSE(model.pendingScheduleApproval().has_value()) << "closing the sheet clears the grant";
    const Campaign scheduled = stored(id);
    ASSERT_TRUE(scheduled.schedule.has_value());
    EXPECT_EQ(scheduled.status, CampaignStatus::scheduled);
    EXPECT_EQ(scheduled.schedule->scheduledAt, start);
    // The approval is a QSet, which has no defined order, while the schedule stores a sorted list;
    // sorting the expected values makes the two comparable.
    QStringList sorted(warnings.cbegin(), warnings.cend());
    sorted.sort();
    EXPECT_EQ(scheduled.schedule->approvedWarningIDs, sorted);
    ASSERT_FALSE(m_announcer.history().isEmpty());
    EXPECT_TRUE(m_announcer.history().last().text.startsWith(u"Utskicket är schemalagt till "_s));

    ScheduledStateCard *card = view->scheduledCard();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->title(), u"Utskicket är schemalagt"_s);
    // The save made the figures stale; the new pass brings them back.
    m_gate.releaseLatest();
    settle();
    const FakeNotificationCenter &notifications = m_sending->notifications();
    // The reminder is filed under the schedule's id as text, the same key the removals are checked
    // by below.
    ASSERT_TRUE(notifications.pending(uuidText(scheduled.schedule->id)).has_value()) << "its start reminder";

    // A new time replaces the schedule, and the old one's reminder goes with it.
    model.continueToScheduling();
    settle();
    ASSERT_TRUE(model.pendingScheduleApproval().has_value());
    model.schedule(start.addingSeconds(3600), u"Europe/Stockholm"_s);
    view->scheduleSheet()->reject();
    settle();
    // Rescheduling gives a new id instead of changing the old schedule, so the removal can name
    // the old reminder and leave the new one alone.
    const QUuid rescheduled = stored(id).schedule->id;
    ASSERT_NE(rescheduled, scheduled.schedule->id);
    EXPECT_EQ(notifications.removals().last(), QStringList{uuidText(scheduled.schedule->id)});
    m_gate.releaseLatest();
    settle();

    buttonNamed(*view->scheduledCard(), u"send-scheduled-cancel"_s)->click();
    settle();
    // Cancelling undoes all that scheduling left behind: the schedule is gone, the status is back
    // from scheduled to ready, and the second reminder is removed.
    EXPECT_FALSE(stored(id).schedule.has_value());
    EXPECT_EQ(stored(id).status, CampaignStatus::ready);
    EXPECT_EQ(notifications.removals().last(), QStringList{uuidText(rescheduled)});
    EXPECT_EQ(m_announcer.history().last().text, u"Schemaläggningen avbokades"_s);
    EXPECT_NE(view->readinessCard(), nullptr);
}

TEST_F(SendRunViewTest, AScheduledCampaignThatIsNotReadyCanOnlyBeCancelled)
{
    // The plain fixture's mail client offers no sender.
    const std::unique_ptr<SendStepView> view =
        showStep(addCampaign(scheduledCampaign(m_clock.now().addingSeconds(3600), CampaignScheduleState::scheduled)));
    ScheduledStateCard *card = view->scheduledCard();
    ASSERT_NE(card, nullptr);
    QPushButton *change = buttonNamed(*card, u"send-scheduled-change"_s);
    EXPECT_FALSE(change->isEnabled());
    EXPECT_EQ(change->toolTip(), u"Gå till Skriv, anslut Apple Mail och kontrollera alla adresser i avsändarplanen."_s);
    EXPECT_TRUE(buttonNamed(*card, u"send-scheduled-cancel"_s)->isEnabled());
    EXPECT_TRUE(buttonNamed(*card, u"send-scheduled-start-now"_s)->isHidden());

    // Neither way into scheduling opens anything here. beginScheduling stops without the sheet or
    // the question, while continueToScheduling also reports the reason, in the same words as the
    // disabled button's tooltip.
    view->model().beginScheduling();
    EXPECT_FALSE(view->model().showsScheduler());
    EXPECT_FALSE(view->model().confirmsSchedulingWithWarnings());
    view->model().continueToScheduling();
    ASSERT_TRUE(view->model().schedulingError().has_value());
    EXPECT_EQ(*view->model().schedulingError(), change->toolTip());
}

TEST_F(SendRunViewTest, AMissedStartCanBeCancelledAndStartedNow)
{
    offerSenderAndHoldHandoffs();
    const QString missed =
        u"Starttiden passerades med mer än 60 minuter. Avboka och välj Starta nu eller boka en ny tid."_s;
    // A start 7200 seconds back is 120 minutes late, past the 60 that the message names.
    const QUuid id = addCampaign(
        scheduledCampaign(m_clock.now().addingSeconds(-7200), CampaignScheduleState::needsAttention, missed));
    const std::unique_ptr<SendStepView> view = showStep(id);
    ScheduledStateCard *card = view->scheduledCard();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->title(), u"Utskicket behöver kontrolleras"_s);
    EXPECT_EQ(card->detail(), missed);
    for (const QString &name :
         {u"send-scheduled-start-now"_s, u"send-scheduled-rebook"_s, u"send-scheduled-cancel-review"_s})
        EXPECT_FALSE(buttonNamed(*card, name)->isHidden()) << name.toStdString();
    EXPECT_TRUE(buttonNamed(*card, u"send-scheduled-change"_s)->isHidden());

    // Starting now first cancels the schedule and then opens the usual confirmation. The schedule
    // is therefore already gone while the box is open, and rejecting the box neither restores it
    // nor starts a run.
    buttonNamed(*card, u"send-scheduled-start-now"_s)->click();
    settle();
    EXPECT_FALSE(stored(id).schedule.has_value());
    QMessageBox *confirmation = view->openAlert();
    ASSERT_NE(confirmation, nullptr);
    EXPECT_EQ(confirmation->objectName(), u"send-confirmation"_s);
    confirmation->reject();
    settle();
    EXPECT_FALSE(stored(id).schedule.has_value()) << "the schedule stays cancelled";
    EXPECT_FALSE(m_sending->service().runState().running);
}

TEST_F(SendRunViewTest, ANeedsAttentionScheduleWithoutAMessageOffersANewTimeOrAReview)
{
    // The same state as a missed start, but with no issue message and a start one hour ahead: the
    // card falls back to a text of its own and offers no immediate start.
    const std::unique_ptr<SendStepView> view = showStep(
        addCampaign(scheduledCampaign(m_clock.now().addingSeconds(3600), CampaignScheduleState::needsAttention)));
    ScheduledStateCard *card = view->scheduledCard();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->detail(), u"Avboka och granska utskicket igen."_s);
    EXPECT_TRUE(buttonNamed(*card, u"send-scheduled-start-now"_s)->isHidden());
    EXPECT_FALSE(buttonNamed(*card, u"send-scheduled-rebook"_s)->isHidden());
    EXPECT_FALSE(buttonNamed(*card, u"send-scheduled-cancel-review"_s)->isHidden());
}

} // namespace
