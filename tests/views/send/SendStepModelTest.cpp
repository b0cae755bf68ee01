/*
 * Tests the send step's model without a view: how a preparation pass starts, applies its figures,
 * goes stale or fails, and how the checks, the run limit reveal, the recipient status, the way
 * back to review and the log export behave. Order is controlled by a clock moved by hand and a
 * gate that holds the work of a pass. Starting and settling bring the work to the gate, advancing
 * the clock passes the card's delay, and a release applies the figures unless the campaign has
 * changed meanwhile. Tests that only need current figures call prepare instead.
 */
#include "SendStepTestSupport.h"

#include "richtext/RichTextConversion.h"
#include "sending/DeliveryPreflightService.h"
#include "sending/SendingService.h"
#include "store/CampaignDocument.h"
#include "support/RecordBuilders.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>

#include <stdexcept>

using namespace kestrelay;
using namespace kestrelay::test;
using namespace Qt::StringLiterals;

namespace {

// Keeps a second campaign because a save of another campaign also makes the figures stale. The
// model is made but not started, so each test decides when, or whether, its first pass begins.
class SendStepModelTest : public SendStepFixture
{
protected:
    SendStepModelTest()
    {
        m_id = addCampaign(sendableCampaign());
        m_other = addCampaign(titledCampaign(u"Höst"_s));
        m_model = makeModel(m_id);
    }

    QUuid m_id;
    QUuid m_other;
    std::unique_ptr<SendStepModel> m_model;
};

TEST_F(SendStepModelTest, APassFinishedWithinTheDelayNeverShowsTheCard)
{
    m_model->start();
    settle();
    m_clock.advance(0.1);
    EXPECT_FALSE(m_model->isPreparationCardShown());
    m_gate.releaseLatest();
    // In all 0.4 seconds have now passed, more than the 0.2 second delay, so a card still waiting
    // for its time after the pass ended would show up here.
    m_clock.advance(0.3);

    EXPECT_FALSE(m_model->isPreparationCardShown());
    EXPECT_TRUE(m_model->isPreparationCurrent());
    EXPECT_TRUE(m_model->isDashboardShown());
    EXPECT_EQ(m_model->derived().queuedRecipients.size(), 2);
}

TEST_F(SendStepModelTest, ALongerPassShowsTheCardAfterTheDelayAndHidesItWhenDone)
{
    m_model->start();
    settle();
    EXPECT_FALSE(m_model->isDashboardShown()) << "nothing but the card before the first figures";
    // The two steps add up to exactly 0.2 seconds: the card must still be away just before the
    // limit and be there on it.
    m_clock.advance(0.199);
    EXPECT_FALSE(m_model->isPreparationCardShown());
    m_clock.advance(0.001);
    EXPECT_TRUE(m_model->isPreparationCardShown());
    m_clock.advance(0.1);

    // No settle follows, so the figures have to be applied by the time the release returns.
    m_gate.releaseLatest();

    EXPECT_FALSE(m_model->isPreparationCardShown());
    EXPECT_TRUE(m_model->isDashboardEnabled());
}

TEST_F(SendStepModelTest, AModelDestroyedMidPassEndsThePassAndLeavesItsWorkNothingToReport)
{
    struct Case
    {
        const char *name;
        bool workStarted; // destroyed while the work runs, else before the pass's first turn
    };
    for (const Case c : {Case{"BeforeTheFirstTurn", false}, Case{"WhileTheWorkRuns", true}}) {
        SCOPED_TRACE(c.name);
        // The gate's count includes work already released, so the checks compare with the count at
        // the start of each case instead of expecting a fixed number.
        const qsizetype heldBefore = m_gate.heldCount();
        std::unique_ptr<SendStepModel> model = makeModel(m_id);
        QSignalSpy changes(model.get(), &SendStepModel::changed);
        model->start();
        // Without this settle the pass is still waiting for its first turn and has brought nothing
        // to the gate.
        if (c.workStarted)
            settle();
        EXPECT_EQ(m_gate.heldCount() - heldBefore, c.workStarted ? 1 : 0);
        const qsizetype changesBefore = changes.size();

        // The spy remains readable after its sender is gone, so a change signalled during
        // destruction would be counted.
        model.reset();
        EXPECT_EQ(changes.size(), changesBefore) << "the pass shows nothing while its model goes";
        // The turn the pass waited for, and its work ending, find no pass to resume.
        settle();
        if (c.workStarted)
            m_gate.releaseLatest();
        settle();
        EXPECT_EQ(m_gate.heldCount() - heldBefore, c.workStarted ? 1 : 0)
            << "a pass that never had its turn starts no work";
    }
}

TEST_F(SendStepModelTest, ARevisionChangedMidPassAppliesNothingAndTheNextPassAppliesItsOwn)
{
    m_model->start();
    settle();
    ASSERT_EQ(m_gate.heldCount(), 1);
    document(m_id).update([](Campaign &c) { c.recipients.append(recipient(u"cy@kund.example"_s)); });
    settle();
    ASSERT_EQ(m_gate.heldCount(), 2) << "a new revision starts its pass at once";

    // Index 0 is the old pass and 1 the new one. The new one is still held at this point, so any
    // figures appearing now could only come from the outdated revision.
    m_gate.release(0);
    settle();
    EXPECT_FALSE(m_model->hasDerivedData()) << "the old pass was cancelled";

    m_gate.release(1);
    settle();
    EXPECT_TRUE(m_model->isPreparationCurrent());
    // The two recipients from the start plus the one added mid-pass, which shows that the figures
    // come from the second pass.
    EXPECT_EQ(m_model->derived().queuedRecipients.size(), 3);
}

TEST_F(SendStepModelTest, TheFiguresGoStaleOnAnyClosingOrAnotherCampaignsSaveAndStayVisibleDisabled)
{
    prepare(*m_model);
    ASSERT_TRUE(m_model->isPreparationCurrent());

    // A closing of a sender this campaign does not use.
    m_mail->saveClosing(rtfDataFromPlainText(u"Hej då"_s, MailTextStyle()), u"nobody@work.example"_s, u"en"_s);
    EXPECT_FALSE(m_model->isPreparationCurrent());
    EXPECT_TRUE(m_model->isDashboardShown());
    EXPECT_FALSE(m_model->isDashboardEnabled());
    settle();
    m_gate.releaseLatest();
    settle();
    ASSERT_TRUE(m_model->isPreparationCurrent());

    m_clock.advance(5);
    document(m_other).update([](Campaign &c) { c.title = u"Höst i år"_s; });
    EXPECT_FALSE(m_model->isPreparationCurrent());
    // The new pass is not released, so it is still unfinished when the delay is over.
    m_clock.advance(0.2);
    EXPECT_TRUE(m_model->isPreparationCardShown()) << "the card covers the old figures after the delay";
}

TEST_F(SendStepModelTest, AFailedPassShowsTheFailedCardUntilTheNextChange)
{
    m_model->start();
    settle();
    // Ends the work with an exception instead of a result; the model must turn it into the failed
    // state rather than let it escape.
    m_gate.release(0, std::make_exception_ptr(std::runtime_error("disk")));
    settle();
    EXPECT_TRUE(m_model->preparationFailed());
    EXPECT_TRUE(m_model->isPreparationCardShown()) << "at once, not after the delay";

    document(m_id).update([](Campaign &c) { c.title = u"Vårbrev 2"_s; });
    settle();
    EXPECT_FALSE(m_model->preparationFailed());
    // The clock has not moved since the change, so the new pass is still within its delay and
    // shows no card although it is unfinished.
    EXPECT_FALSE(m_model->isPreparationCardShown());
}

TEST_F(SendStepModelTest, TheChecksRunForTheCurrentFiguresKey)
{
    prepare(*m_model);
    settle();
    EXPECT_EQ(m_model->preflightContextKey(), u"anna@work.example|2|0"_s);
    // The checks must carry the key of the current figures; otherwise a completed result could
    // belong to earlier ones.
    EXPECT_EQ(m_model->preflight().contextKey(), m_model->preflightContextKey());
    EXPECT_EQ(m_model->preflight().state().kind(), DeliveryPreflightService::State::Kind::complete);
}

TEST_F(SendStepModelTest, TheRunLimitIsRevealedOnceTheDashboardIsThereAndOnlyOnce)
{
    QSignalSpy requested(m_model.get(), &SendStepModel::runLimitRevealRequested);
    QSignalSpy revealed(m_model.get(), &SendStepModel::runLimitRevealed);
    // Asked for before any pass has started, so the model has to remember the request until the
    // dashboard is shown.
    m_model->setRevealRunLimit(true);
    settle();
    EXPECT_TRUE(requested.isEmpty()) << "nothing before the dashboard comes into view";

    prepare(*m_model);
    settle();
    EXPECT_TRUE(m_model->showsAdvancedSettings());
    EXPECT_EQ(requested.size(), 1);
    EXPECT_EQ(revealed.size(), 1);

    // The workspace clears its flag; asked again while shown, the reveal runs again.
    m_model->setRevealRunLimit(false);
    m_model->setShowsAdvancedSettings(false);
    m_model->setRevealRunLimit(true);
    settle();
    EXPECT_TRUE(m_model->showsAdvancedSettings());
    // No new pass was needed this time: the dashboard is already shown, so setting the flag is
    // enough.
    EXPECT_EQ(requested.size(), 2);
}

TEST_F(SendStepModelTest, TheRecipientStatusOpensByItselfForACampaignWithProblems)
{
    document(m_id).update([](Campaign &c) { c.recipients[0].status = RecipientStatus::uncertain; });
    // Both models belong to the same campaign. The status opens when the figures arrive, so only
    // the model that goes through prepare shows it.
    auto model = makeModel(m_id);
    prepare(*model);
    EXPECT_TRUE(model->showsRecipientStatus());

    EXPECT_FALSE(m_model->showsRecipientStatus()) << "made before, but not prepared: nothing opens";
}

TEST_F(SendStepModelTest, BackToReviewMovesTheCampaignToTheReviewStepUnlessItIsScheduled)
{
    EXPECT_TRUE(m_model->canGoBackToReview());
    m_model->backToReview();
    EXPECT_EQ(stored(m_id).step, CampaignStep::review);

    // A scheduled campaign keeps to this step until its schedule is cancelled.
    Campaign scheduled = sendableCampaign();
    scheduleAt(scheduled, m_clock.now().addingSeconds(3600));
    const QUuid id = addCampaign(scheduled);
    const std::unique_ptr<SendStepModel> model = makeModel(id);
    EXPECT_FALSE(model->canGoBackToReview());
    // Called although canGoBackToReview is false, because the model must keep a scheduled campaign
    // in place even if a caller does not ask first.
    model->backToReview();
    EXPECT_EQ(stored(id).step, CampaignStep::send);
}

TEST_F(SendStepModelTest, TheLogIsExportedUnderTheCleanedTitleAndAFailedWriteRaisesTheError)
{
    document(m_id).update([](Campaign &c) {
        c.title = u"A/B: test"_s;
        DeliveryLogEntry entry;
        entry.recipientName = u"Ada"_s;
        entry.status = DeliveryLogStatus::sent;
        c.deliveryLog = QList<DeliveryLogEntry>{entry};
    });
    // What the save panel answers: a path accepts the proposal, an empty optional cancels it. In
    // the proposed name the slash and the colon of the title each become a hyphen, so "A/B: test"
    // gives "A-B- test".
    m_savePath = QDir(m_dir.path()).filePath(u"logg.csv"_s);
    m_model->exportLog();
    EXPECT_EQ(m_proposedNames, QStringList{u"A-B- test – utskickslogg.csv"_s});
    QFile written(*m_savePath);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_TRUE(written.readAll().contains("Ada"));
    EXPECT_FALSE(m_model->exportError().has_value());

    QSignalSpy errors(m_model.get(), &SendStepModel::exportErrorChanged);
    // The folder does not exist, so the file cannot be opened for writing and the export fails.
    m_savePath = QDir(m_dir.path()).filePath(u"no-such-folder/logg.csv"_s);
    m_model->exportLog();
    ASSERT_TRUE(m_model->exportError().has_value());
    EXPECT_FALSE(m_model->exportError()->isEmpty());
    m_model->dismissExportError();
    EXPECT_FALSE(m_model->exportError().has_value());
    // One signal for raising the error and one for dismissing it; the successful export came
    // before the spy was made.
    EXPECT_EQ(errors.size(), 2);

    m_savePath.reset();
    m_model->exportLog();
    EXPECT_FALSE(m_model->exportError().has_value()) << "a cancelled panel changes nothing";
}

} // namespace
