/*
 * Tests the send engine's controls one at a time: countdown, pause, resume, safe cancel, readiness
 * check and the end of a run. No test here runs a whole send; a run is begun by hand through
 * SendEngineTestAccess, and a single inner step is then awaited. What the user does meanwhile is
 * set beforehand as alarms on the virtual clock, which go off while the step is waiting. Phase
 * texts, announcements and log lines are gathered in order, so the tests compare whole sequences
 * and exact virtual times.
 */
#include "SendingTestSupport.h"

#include <QSignalSpy>

using namespace kestrelay;
using namespace kestrelay::sendingtest;
using namespace Qt::StringLiterals;

namespace {

using Access = SendEngineTestAccess;

// These must agree to the letter with what the engine shows. The cancelling and attention texts
// are also used as announcements.
const QString pausedPhase = u"Pausad"_s;
const QString resumedPhase = u"Fortsätter"_s;
const QString cancellingPhase = u"Avslutar säkert efter aktuellt meddelande"_s;
const QString attentionPhase = u"Kontrollera Apple Mail innan du fortsätter"_s;
const QString probingPhase = u"Kontrollerar om Apple Mail är redo"_s;
// Goes into lastError and not into the phase, so it outlives the pause that came with it.
const QString notReadyError =
    u"Stäng felrutor och kontrollera ofärdiga skrivfönster i Apple Mail. Kontrollera även Utkorgen innan du fortsätter."_s;

// Builds the expected texts from `from` down to `to`, both included: 5 and 3 give "om 5 s", "om 4
// s" and "om 3 s". A start below the end, such as 0 or -2, gives an empty list.
QStringList countdown(const QString &label, qint64 from, qint64 to = 1)
{
    QStringList phases;
    for (qint64 seconds = from; seconds >= to; --seconds)
        phases.append(label + u" om "_s + QString::number(seconds) + u" s"_s);
    return phases;
}

// A run of one campaign with two recipients, begun as a start would.
class SendEngineControlTest : public SendEngineFixture
{
protected:
    SendEngineControlTest()
    {
        // Both recipients are pending, which makes the total of a begun run 2.
        storeCampaigns({campaignTo({recipient(u"anna@exempel.se"_s, RecipientStatus::pending, u"Anna"_s),
                                    recipient(u"bo@exempel.se"_s, RecipientStatus::pending, u"Bo"_s)})});
        m_campaignID = m_store->campaigns().at(0).id;
    }
    // Hides the base version and always takes the fixture's campaign. The phases are cleared
    // afterwards, so a test sees only the texts that follow the beginning.
    void beginRun()
    {
        SendEngineFixture::beginRun(m_campaignID);
        m_phases.clear();
    }
    // The times expected in these tests are whole or quarter seconds, which a double holds
    // exactly, so they can be compared without a tolerance.
    double elapsedSince(qint64 startMilliseconds) const
    {
        return double(m_clock.monotonicMilliseconds() - startMilliseconds) / 1000.0;
    }
    // Calls `action` once `seconds` of virtual time have passed, as the user would act then.
    void at(double seconds, std::function<void()> action)
    {
        // The time counts from this call, not from the start of the awaited step, and 3.5 becomes
        // 3500 ms. callAfter hands over ownership of the alarm, so it is stored here to outlive
        // this method.
        m_alarms.push_back(m_clock.callAfter(qint64(seconds * 1000), &m_engine, std::move(action)));
    }
    CampaignStatus storedStatus() const { return stored(m_campaignID).status; }

    QUuid m_campaignID;
    // Belongs to the derived fixture, so the alarms are destroyed before the base's clock and
    // engine.
    std::vector<std::unique_ptr<ClockAlarm>> m_alarms;
};

} // namespace

TEST_F(SendEngineControlTest, ANewEngineIsIdleAndReady)
{
    EXPECT_FALSE(m_engine.state().running);
    EXPECT_FALSE(m_engine.state().paused);
    EXPECT_EQ(m_engine.state().phaseText, u"Redo"_s);
    // Dividing 0 by 0 items would give NaN, which equals nothing and would fail here.
    EXPECT_EQ(m_engine.state().progress(), 0.0);
    EXPECT_EQ(m_engine.state().activeCampaignID, std::nullopt);
    EXPECT_EQ(m_engine.state().lastError, std::nullopt);

    // Negative delays are raised to 0 and the others are kept: -5 becomes 0, 120 stays 120.
    const std::pair<qint64, qint64> delays[] = {{-5, 0}, {0, 0}, {1, 1}, {120, 120}};
    for (const auto &[given, kept] : delays) {
        SCOPED_TRACE(given);
        // The delay is given to the constructor, so each value needs an engine of its own beside
        // the fixture's.
        const SendEngine engine(given, m_probe.operation(), m_delivery.operation(),
                                SendEngine::Services{.store = *m_store,
                                                     .mailService = m_mail,
                                                     .clock = m_clock,
                                                     .activityInhibitor = m_inhibitor,
                                                     .announcer = m_announcer,
                                                     .random = systemRandomInRange});
        EXPECT_EQ(engine.recoveryDelaySeconds(), kept);
    }
}

TEST_F(SendEngineControlTest, ProgressIsTheShareOfItemsFinished)
{
    qsizetype progressChanges = 0;
    double progress = m_engine.state().progress();
    QObject::connect(&m_engine, &SendEngine::stateChanged, &m_engine, [&] {
        const double now = m_engine.state().progress();
        // exchange() stores the new value and returns the old one, so a stateChanged that came
        // from another field is not counted.
        if (std::exchange(progress, now) != now)
            ++progressChanges;
    });
    // The share follows the number of items given here and not the campaign's two recipients: 2 of
    // 4 makes 0.5.
    Access::beginRun(m_engine, m_campaignID, 4);
    EXPECT_EQ(m_engine.state().progress(), 0.0);
    // Beginning a run changes other fields, but the progress was 0 before and still is.
    EXPECT_EQ(progressChanges, 0);
    Access::setCompleted(m_engine, 2);
    EXPECT_EQ(m_engine.state().progress(), 0.5);
    EXPECT_EQ(progressChanges, 1);
}

TEST_F(SendEngineControlTest, CountdownShowsEverySecondAndTakesThatLong)
{
    beginRun();
    // Zero and a negative number must show nothing and take no time, while 3 shows three texts
    // over three seconds.
    for (const qint64 seconds : {qint64(0), qint64(-2), qint64(3)}) {
        SCOPED_TRACE(seconds);
        m_phases.clear();
        const qint64 start = m_clock.monotonicMilliseconds();
        QCoro::waitFor(Access::countdownPause(m_engine, seconds, u"Nästa meddelande"_s));
        EXPECT_EQ(m_phases, countdown(u"Nästa meddelande"_s, seconds));
        EXPECT_EQ(elapsedSince(start), double(std::max<qint64>(0, seconds)));
    }
}

TEST_F(SendEngineControlTest, APauseHoldsTheCountdownAndAResumeGoesOnWithTheSecondsLeft)
{
    beginRun();
    // "om 7 s" shows from 3 s to 4 s; the pause comes in that tick, which still counts.
    at(3.5, [&] { m_engine.pause(); });
    // Checked inside the alarm because the campaign is running again by the time the countdown
    // returns.
    at(9.0, [&] {
        EXPECT_EQ(m_engine.state().phaseText, pausedPhase);
        EXPECT_EQ(storedStatus(), CampaignStatus::paused);
        m_engine.resume();
    });
    const qint64 start = m_clock.monotonicMilliseconds();
    QCoro::waitFor(Access::countdownPause(m_engine, 10, u"Nästa meddelande"_s));

    // The tick showing 7 is over at 4 s and is not repeated, so the countdown goes on with 6 after
    // the resume: four texts before the pause and six after it make the ten.
    const QStringList expected = countdown(u"Nästa meddelande"_s, 10, 7) + QStringList{pausedPhase, resumedPhase}
        + countdown(u"Nästa meddelande"_s, 6);
    EXPECT_EQ(m_phases, expected);
    // Ten counted seconds plus the five paused ones from 4 s to 9 s.
    EXPECT_EQ(elapsedSince(start), 15.0);
    EXPECT_EQ(storedStatus(), CampaignStatus::running);
}

TEST_F(SendEngineControlTest, ACancelEndsTheCountdownWhenTheRunningTickEnds)
{
    beginRun();
    // At 2.5 s the third tick is on, showing 3. The cancelling text appears at once, but the
    // countdown returns only when that tick ends at 3.0 s.
    at(2.5, [&] { m_engine.cancelSafely(); });
    const qint64 start = m_clock.monotonicMilliseconds();
    QCoro::waitFor(Access::countdownPause(m_engine, 5, u"Längre paus"_s));
    EXPECT_EQ(m_phases, countdown(u"Längre paus"_s, 5, 3) + QStringList{cancellingPhase});
    EXPECT_EQ(elapsedSince(start), 3.0);

    // Once cancelled, a countdown does not start at all.
    QCoro::waitFor(Access::countdownPause(m_engine, 5, u"Längre paus"_s));
    // Unchanged since the first countdown: three ticks and the cancelling text.
    EXPECT_EQ(m_phases.size(), 4);
}

TEST_F(SendEngineControlTest, ACancelEndsAWaitWhilePausedWithinAPoll)
{
    beginRun();
    m_engine.pause();
    at(1.1, [&] { m_engine.cancelSafely(); });
    const qint64 start = m_clock.monotonicMilliseconds();
    QCoro::waitFor(Access::waitWhilePaused(m_engine));
    // The wait looks at the flags at intervals and is not woken by the cancel. A cancel at 1.1 s
    // is seen at 1.25 s, which fits a look each quarter of a second.
    EXPECT_EQ(elapsedSince(start), 1.25);
    EXPECT_FALSE(m_engine.state().paused);
    EXPECT_TRUE(Access::cancellationRequested(m_engine));
    // A safe cancel leaves the campaign's status to the end of the run.
    EXPECT_EQ(storedStatus(), CampaignStatus::paused);
}

// No run is begun, so the three calls must leave the screen state, the announcements, the log and
// the stored campaign as they were.
TEST_F(SendEngineControlTest, ControlsWhileIdleDoNothing)
{
    const QString phaseBefore = m_engine.state().phaseText;
    const Campaign before = stored(m_campaignID);
    m_engine.pause();
    m_engine.resume();
    m_engine.cancelSafely();

    EXPECT_EQ(m_engine.state().phaseText, phaseBefore);
    EXPECT_TRUE(m_phases.isEmpty());
    EXPECT_FALSE(m_engine.state().paused);
    EXPECT_FALSE(Access::cancellationRequested(m_engine));
    EXPECT_TRUE(announcements().isEmpty());
    EXPECT_TRUE(m_log.lines().isEmpty());
    EXPECT_EQ(stored(m_campaignID), before);
    // An equal campaign alone would not show a needless write waiting to go to disk.
    EXPECT_FALSE(m_store->hasPendingSave());
}

TEST_F(SendEngineControlTest, PauseResumeAndCancelAnnounceLogAndMarkTheCampaign)
{
    beginRun();
    m_engine.pause();
    EXPECT_TRUE(m_engine.state().paused);
    EXPECT_EQ(storedStatus(), CampaignStatus::paused);
    // A second pause repeats everything but the unchanged fields.
    m_engine.pause();
    m_engine.resume();
    EXPECT_FALSE(m_engine.state().paused);
    EXPECT_EQ(storedStatus(), CampaignStatus::running);
    m_engine.pause();
    // Cancelling while paused has to lift the pause as well, or the run would go on waiting for a
    // resume and not reach its end.
    m_engine.cancelSafely();
    EXPECT_FALSE(m_engine.state().paused);
    EXPECT_TRUE(Access::cancellationRequested(m_engine));
    EXPECT_EQ(m_engine.state().phaseText, cancellingPhase);

    // One entry for each of the five calls, in order. High priority goes with level 90 and medium
    // with 50.
    const QList<Announcement> expected{
        {u"Utskicket är pausat"_s, AnnouncementPriority::high, 90},
        {u"Utskicket är pausat"_s, AnnouncementPriority::high, 90},
        {u"Utskicket fortsätter"_s, AnnouncementPriority::medium, 50},
        {u"Utskicket är pausat"_s, AnnouncementPriority::high, 90},
        {cancellingPhase, AnnouncementPriority::high, 90},
    };
    EXPECT_EQ(announcements(), expected);
    EXPECT_EQ(m_log.texts(),
              (QStringList{u"Send run paused"_s, u"Send run paused"_s, u"Send run resumed"_s, u"Send run paused"_s,
                           u"Safe cancellation requested"_s}));
    for (const SendingLogRecorder::Line &line : m_log.lines())
        EXPECT_EQ(line.type, QtInfoMsg);
}

// The normal pause comes first and the attention text then takes its place, so both texts are
// shown and both are announced.
TEST_F(SendEngineControlTest, APauseForAttentionPostsTwoHighAnnouncements)
{
    beginRun();
    Access::pauseForAttention(m_engine);
    EXPECT_TRUE(m_engine.state().paused);
    EXPECT_EQ(m_phases, (QStringList{pausedPhase, attentionPhase}));
    EXPECT_EQ(storedStatus(), CampaignStatus::paused);
    const QList<Announcement> expected{{u"Utskicket är pausat"_s, AnnouncementPriority::high, 90},
                                       {attentionPhase, AnnouncementPriority::high, 90}};
    EXPECT_EQ(announcements(), expected);
}

TEST_F(SendEngineControlTest, TheReadinessCheckPausesUntilTheMailClientIsReady)
{
    beginRun();
    Access::setNeedsRecoveryCheck(m_engine, true);
    // Only the first answer is set to a bad one. The probe's next answer lets the check finish, so
    // there are two calls in all.
    m_probe.answerNext(MailRecoveryReadiness::needsAttention);
    at(30.0, [&] { m_engine.resume(); });
    QCoro::waitFor(Access::awaitMailReadiness(m_engine));

    EXPECT_EQ(m_probe.calls(), 2);
    EXPECT_EQ(m_phases, (QStringList{probingPhase, pausedPhase, attentionPhase, resumedPhase, probingPhase}));
    // The message is still there after the client has become ready: a passed check does not clear
    // it.
    EXPECT_EQ(m_engine.state().lastError, notReadyError);
    EXPECT_FALSE(m_engine.state().paused);
    EXPECT_FALSE(Access::needsRecoveryCheck(m_engine));
}

TEST_F(SendEngineControlTest, AnAnswerGivenWhileThePauseWasOnIsNotUsed)
{
    beginRun();
    Access::setNeedsRecoveryCheck(m_engine, true);
    // The pause arrives while the first probe is under way. The state of the mail client may
    // change during a pause, so that answer is dropped and the probe asked again after the resume,
    // which gives two calls.
    m_probe.during = [&](qsizetype call) {
        if (call == 1)
            m_engine.pause();
    };
    at(5.0, [&] { m_engine.resume(); });
    QCoro::waitFor(Access::awaitMailReadiness(m_engine));
    EXPECT_EQ(m_probe.calls(), 2);
    // The dropped answer was not a bad one, as that would have left an error; even a good one is
    // not used.
    EXPECT_EQ(m_engine.state().lastError, std::nullopt);
    EXPECT_FALSE(Access::needsRecoveryCheck(m_engine));
}

TEST_F(SendEngineControlTest, ACancelEndsTheReadinessCheck)
{
    beginRun();
    Access::setNeedsRecoveryCheck(m_engine, true);
    m_probe.answerNext(MailRecoveryReadiness::needsAttention);
    at(10.0, [&] { m_engine.cancelSafely(); });
    QCoro::waitFor(Access::awaitMailReadiness(m_engine));
    // The cancel ends the wait for a resume without asking the mail client again.
    EXPECT_EQ(m_probe.calls(), 1);
    // The check ended without a ready answer, so the need for it remains.
    EXPECT_TRUE(Access::needsRecoveryCheck(m_engine));
    EXPECT_EQ(m_engine.state().phaseText, cancellingPhase);
}

TEST_F(SendEngineControlTest, FinishingARunResetsItAndTellsHowItEnded)
{
    struct Case
    {
        const char *name;
        bool cancelled, hasIssues, hasRemaining;
        QString phase;
        AnnouncementPriority priority;
        QString logLine;
    };
    // A cancelled run has one text whatever the other two flags say. The priority depends on
    // issues alone: high with them, medium without.
    const Case cases[] = {
        {"done", false, false, false, u"Utskicket är klart"_s, AnnouncementPriority::medium,
         u"Send run finished. Cancelled: false, issues: false, remaining: false"_s},
        {"done with problems", false, true, false, u"Utskicket är klart med mottagare att kontrollera"_s,
         AnnouncementPriority::high, u"Send run finished. Cancelled: false, issues: true, remaining: false"_s},
        {"more waiting", false, false, true, u"Omgången är klar – fler mottagare väntar"_s,
         AnnouncementPriority::medium, u"Send run finished. Cancelled: false, issues: false, remaining: true"_s},
        {"more waiting and problems", false, true, true,
         u"Omgången är klar – fler väntar och några behöver kontrolleras"_s, AnnouncementPriority::high,
         u"Send run finished. Cancelled: false, issues: true, remaining: true"_s},
        {"cancelled", true, false, true, u"Utskicket avbröts säkert"_s, AnnouncementPriority::medium,
         u"Send run finished. Cancelled: true, issues: false, remaining: true"_s},
        {"cancelled with problems", true, true, false, u"Utskicket avbröts säkert"_s, AnnouncementPriority::high,
         u"Send run finished. Cancelled: true, issues: true, remaining: false"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one engine, so something left over from the case before would show up in
        // the next.
        beginRun();
        Access::setCompleted(m_engine, 1);
        Access::setLastError(m_engine, u"Något gick fel"_s);
        m_engine.pause();
        // The request is made in each case, even where the run is then finished as not cancelled.
        // The outcome must therefore come from the arguments of finishRun, which also has to clear
        // the request.
        m_engine.cancelSafely();
        m_announcer.clearHistory();
        // The earlier log lines are kept, so their number is remembered and only the lines after
        // it are compared.
        const qsizetype logLines = m_log.lines().size();
        // A begun run holds one activity, and finishing must give it back. Without this check the
        // 0 below could also mean that none was taken.
        ASSERT_EQ(m_inhibitor.held(), 1);

        Access::finishRun(m_engine, c.cancelled, c.hasIssues, c.hasRemaining);
        EXPECT_FALSE(m_engine.state().running);
        EXPECT_FALSE(m_engine.state().paused);
        EXPECT_EQ(m_engine.state().activeCampaignID, std::nullopt);
        EXPECT_EQ(m_engine.state().currentRecipientName, QString());
        EXPECT_FALSE(Access::cancellationRequested(m_engine));
        EXPECT_EQ(m_inhibitor.held(), 0);
        EXPECT_EQ(m_engine.state().phaseText, c.phase);
        EXPECT_EQ(announcements(), (QList<Announcement>{{c.phase, c.priority, announcementLevel(c.priority)}}));
        EXPECT_EQ(m_log.lines().mid(logLines), (QList<SendingLogRecorder::Line>{{QtInfoMsg, c.logLine}}));
        // The figures and the problem of the run stay for the screen.
        EXPECT_EQ(m_engine.state().completed, 1);
        EXPECT_EQ(m_engine.state().total, 2);
        EXPECT_EQ(m_engine.state().lastError, u"Något gick fel"_s);
    }
}
