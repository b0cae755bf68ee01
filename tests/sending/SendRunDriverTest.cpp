/*
 * Drives complete send runs on a simulated clock and compares what happened, in order, with a
 * written-out list. Three hooks feed that list: the engine's phase text, the delivery calls and
 * the readiness checks; the ticks of a countdown are folded into one entry first. A test stores a
 * campaign, scripts failures or user actions, starts the run, waits for its end and then reads the
 * trace, the stored campaign and the engine's state. Times count from m_start, which has to be set
 * before an action is scheduled with at(). Tests with a table of cases reuse one fixture and clear
 * the trace before each case if they compare it.
 */
#include "SendingTestSupport.h"

#include "mail/MailServiceError.h"

#include <QRegularExpression>

using namespace kestrelay;
using namespace kestrelay::sendingtest;
using namespace Qt::StringLiterals;

namespace {

// The four phases that notePhase copies into the trace word for word. A phase that is neither one
// of these nor a countdown leaves no entry, so the expected traces need not list the preparing and
// sending phases.
const QString pausedText = u"Pausad"_s;
const QString resumedText = u"Fortsätter"_s;
const QString attentionText = u"Kontrollera Apple Mail innan du fortsätter"_s;
const QString cancellingText = u"Avslutar säkert efter aktuellt meddelande"_s;
const QString savesUnavailable = u"Ändringarna kan inte sparas. Utskicket är pausat tills sparandet fungerar igen."_s;

// Whole runs started as the send step starts them, told as a trace of what the mail client and the
// user would see: "mail R1" for each handoff, "probe" for each readiness check, "<label> <n> s"
// when a countdown starts (or goes on after a resume), and the pause, resume and cancel phases.
class SendRunDriverTest : public SendEngineFixture
{
protected:
    // The hooks are installed once, before any run, and stay for all runs of a test. A test that
    // wants to act during a handoff sets onMail and leaves m_delivery.during alone, or the "mail"
    // entries would be lost.
    SendRunDriverTest()
    {
        followField(m_engine, &SendRunState::phaseText, &m_engine, [this] { notePhase(m_engine.state().phaseText); });
        // The handoff is noted before onMail runs, so a phase that onMail causes lands after its
        // mail: a cancel in the first handoff gives "mail R1" and then the cancelling phase.
        m_delivery.during = [this](qsizetype call) {
            note(u"mail "_s + m_delivery.mails().last().recipientName);
            if (onMail)
                onMail(call);
        };
        m_probe.during = [this](qsizetype) { note(u"probe"_s); };
    }

    // A campaign to R1 … Rn (r1@exempel.se …), stored; pauses of 12 s (the fixture draws the lower
    // bound of 12–20 s) and no long pause unless `edit` says otherwise.
    QUuid storeCampaignTo(qsizetype count, const std::function<void(Campaign &)> &edit = {})
    {
        QList<Recipient> recipients;
        for (qsizetype i = 1; i <= count; ++i)
            recipients.append(recipient(u"r%1@exempel.se"_s.arg(i), RecipientStatus::pending, u"R%1"_s.arg(i)));
        Campaign campaign = campaignTo(recipients);
        campaign.status = CampaignStatus::ready;
        campaign.settings.longPauseEvery = 1000;
        // Runs after the defaults, so it can override them, and before the campaign is stored, so
        // the run sees the edited values.
        if (edit)
            edit(campaign);
        storeCampaigns({campaign});
        m_campaignID = campaign.id;
        return campaign.id;
    }
    void run()
    {
        // Stamped before the start because elapsed() and at() subtract it. A failed ASSERT below
        // leaves only run(), not the test that called it.
        m_start = m_clock.monotonicMilliseconds();
        ASSERT_TRUE(start(m_campaignID));
        waitForRunEnd();
    }
    // The user resumes `after` seconds after each pause.
    void resumeWhenPaused(double after = 30)
    {
        // Follows changes in both directions, hence the check: only the change to paused schedules
        // a resume. The follower outlasts a single run, so one call serves every later run of the
        // test.
        followField(m_engine, &SendRunState::paused, &m_engine, [this, after] {
            if (m_engine.state().paused)
                at(elapsed() + after, [this] { m_engine.resume(); });
        });
    }
    // Calls `action` once `seconds` after the run's start have passed.
    void at(double seconds, std::function<void()> action)
    {
        // `seconds` is a point in the run, not a wait from now: at(45) called 5 s into the run
        // gives a delay of 45000 - 5000 = 40000 ms.
        const qint64 delay = qint64(seconds * 1000) - (m_clock.monotonicMilliseconds() - m_start);
        // The fixture owns the alarms and drops none before it ends, so an alarm outlives the call
        // that set it.
        m_alarms.push_back(m_clock.callAfter(delay, &m_engine, std::move(action)));
    }
    double elapsed() const { return double(m_clock.monotonicMilliseconds() - m_start) / 1000.0; }
    Campaign campaign() const { return stored(m_campaignID); }
    QList<RecipientStatus> statuses() const
    {
        QList<RecipientStatus> result;
        for (const Recipient &recipient : campaign().recipients)
            result.append(recipient.status);
        return result;
    }
    // Every recipient fails once, with a single attempt each, in the order given; the others are sent.
    void failInTurn(const QList<bool> &fails, const MailServiceError &error = MailServiceError::mailRejected(u"nej"_s))
    {
        // One outcome is queued for each delivery call, not for each recipient. The list matches
        // the recipients only while nobody is tried twice, which is why the callers with several
        // failures set maximumRetries to 1. Calls beyond the end of the list succeed.
        for (const bool fail : fails) {
            if (fail)
                m_delivery.failNext(error);
            else
                m_delivery.succeedNext();
        }
    }

    QUuid m_campaignID;
    qint64 m_start = 0;
    QStringList m_trace;
    // The elapsed seconds of each trace entry.
    QList<double> m_traceTimes;
    // Optional; gets the number of the delivery call, which is 1 for the first. It stays set for
    // later runs until a test replaces it.
    std::function<void(qsizetype call)> onMail;
    std::vector<std::unique_ptr<ClockAlarm>> m_alarms;

private:
    // Both lists grow together, so an index found in the trace is valid in m_traceTimes too, as
    // long as a test does not clear m_trace alone.
    void note(const QString &entry)
    {
        m_trace.append(entry);
        m_traceTimes.append(elapsed());
    }
    // Turns the stream of phase texts into trace entries. "Nästa meddelande om 12 s" becomes
    // "Nästa meddelande 12 s", and the 11, 10, 9 that follow it add nothing.
    void notePhase(const QString &phase)
    {
        static const QRegularExpression countdown(u"^(.*) om (\\d+) s$"_s);
        const QRegularExpressionMatch match = countdown.match(phase);
        if (match.hasMatch()) {
            const QString label = match.captured(1);
            const qint64 seconds = match.captured(2).toLongLong();
            // A tick continues the countdown only with the same label and exactly one second less.
            // Another label or any other number is a new countdown and gets an entry.
            if (label != m_countdownLabel || seconds != m_countdownSeconds - 1)
                note(label + u" "_s + match.captured(2) + u" s"_s);
            m_countdownLabel = label;
            m_countdownSeconds = seconds;
            return;
        }
        // Any other phase ends the countdown. Without this, one that stood at 2 s before a pause
        // and goes on at 1 s after the resume would look unbroken, and its "1 s" entry would be
        // missing.
        m_countdownLabel.clear();
        if (phase == pausedText || phase == resumedText || phase == attentionText || phase == cancellingText)
            note(phase);
    }

    // Empty while no countdown is on screen, so the next one differs in its label and is noted
    // whatever its seconds are.
    QString m_countdownLabel;
    qint64 m_countdownSeconds = 0;
};

// The entries of a run without pauses, both ends included; `from` above `to` gives an empty list.
QStringList mails(int from, int to)
{
    QStringList entries;
    for (int i = from; i <= to; ++i)
        entries.append(u"mail R%1"_s.arg(i));
    return entries;
}

} // namespace

// --- Pacing -------------------------------------------------------------------------------------

TEST_F(SendRunDriverTest, ThePauseBetweenMessages)
{
    struct Case
    {
        const char *name;
        qsizetype recipients;
        std::function<void(SendingSettings &)> settings;
        bool drawUpper;
        QStringList suppressed;
        QStringList trace;
        // The bounds passed to each random draw, in order. A long pause has a fixed length and
        // draws nothing, so a case with only long pauses expects an empty list.
        QList<std::pair<qint64, qint64>> draws;
    };
    const auto pacing = [](qint64 minimum, qint64 maximum, qint64 every, qint64 longSeconds) {
        // Captures by value because the returned function is called after pacing() has returned.
        return [=](SendingSettings &s) {
            s.minimumDelay = minimum;
            s.maximumDelay = maximum;
            s.longPauseEvery = every;
            s.longPauseSeconds = longSeconds;
        };
    };
    const QString next = u"Nästa meddelande 2 s"_s;
    const QString longPause = u"Längre paus 9 s"_s;
    // In the first case 11 recipients leave 10 gaps; those after R5 and R10 are long, so 8 draws
    // remain. Bounds are clamped before the draw: 30 and 10 are drawn as {10, 10}, -5 and -1 as
    // {0, 0}. A draw of 0 starts no countdown, so the trace then holds only mails.
    const Case cases[] = {
        {"a long pause after every fifth message",
         11,
         pacing(2, 4, 5, 9),
         false,
         {},
         {u"mail R1"_s, next,         u"mail R2"_s, next,         u"mail R3"_s,  next,         u"mail R4"_s,
          next,         u"mail R5"_s, longPause,    u"mail R6"_s, next,          u"mail R7"_s, next,
          u"mail R8"_s, next,         u"mail R9"_s, next,         u"mail R10"_s, longPause,    u"mail R11"_s},
         QList<std::pair<qint64, qint64>>(8, {2, 4})},
        {"every 0: every pause is long",
         3,
         pacing(2, 4, 0, 9),
         false,
         {},
         {u"mail R1"_s, longPause, u"mail R2"_s, longPause, u"mail R3"_s},
         {}},
        {"every 1: every pause is long",
         3,
         pacing(2, 4, 1, 9),
         false,
         {},
         {u"mail R1"_s, longPause, u"mail R2"_s, longPause, u"mail R3"_s},
         {}},
        {"the upper bound can be drawn",
         2,
         pacing(2, 4, 1000, 9),
         true,
         {},
         {u"mail R1"_s, u"Nästa meddelande 4 s"_s, u"mail R2"_s},
         {{2, 4}}},
        {"a minimum above the maximum gives the maximum",
         2,
         pacing(30, 10, 1000, 9),
         false,
         {},
         {u"mail R1"_s, u"Nästa meddelande 10 s"_s, u"mail R2"_s},
         {{10, 10}}},
        {"negative bounds give no pause", 3, pacing(-5, -1, 1000, 9), false, {}, mails(1, 3), {{0, 0}, {0, 0}}},
        // Positions count every item: R5 was suppressed, so no long pause follows R4 or R5.
        {"a suppressed recipient is followed by no pause",
         6,
         pacing(2, 4, 5, 9),
         false,
         {u"r1@exempel.se"_s, u"r5@exempel.se"_s},
         {u"mail R2"_s, next, u"mail R3"_s, next, u"mail R4"_s, next, u"mail R6"_s},
         QList<std::pair<qint64, qint64>>(3, {2, 4})},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Trace and draws would otherwise carry over from the case before and shift every
        // comparison.
        m_trace.clear();
        m_draws.clear();
        m_drawUpper = c.drawUpper;
        storeCampaignTo(c.recipients, [&](Campaign &campaign) { c.settings(campaign.settings); });
        for (const QString &address : c.suppressed)
            suppress(address);
        run();
        EXPECT_EQ(m_trace, c.trace);
        EXPECT_EQ(m_draws, c.draws);
        EXPECT_EQ(campaign().status, CampaignStatus::completed);
    }
}

TEST_F(SendRunDriverTest, ASafeCancelDuringAHandoffEndsTheRunAfterIt)
{
    storeCampaignTo(3);
    // The cancel comes from inside the first delivery call, when R1's message can no longer be
    // held back. It has to be recorded as sent, while R2 and R3 are left for another run.
    onMail = [this](qsizetype call) {
        if (call == 1)
            m_engine.cancelSafely();
    };
    run();
    EXPECT_EQ(m_trace, (QStringList{u"mail R1"_s, cancellingText}));
    // No countdown starts once the cancel is requested, so the simulated clock has not moved at
    // all.
    EXPECT_EQ(elapsed(), 0.0);
    EXPECT_EQ(
        statuses(),
        (QList<RecipientStatus>{RecipientStatus::sentViaMail, RecipientStatus::pending, RecipientStatus::pending}));
    EXPECT_EQ(campaign().status, CampaignStatus::cancelled);
    EXPECT_EQ(m_engine.state().phaseText, u"Utskicket avbröts säkert"_s);
    // Progress stands where the cancel left it, 1 of 3; the total is not cut down to the
    // recipients reached.
    EXPECT_EQ(m_engine.state().completed, 1);
    EXPECT_EQ(m_engine.state().total, 3);
}

// --- Failures -----------------------------------------------------------------------------------

TEST_F(SendRunDriverTest, FailuresInARow)
{
    // After a failure this longer wait takes the place of the usual 12 s pause, and a readiness
    // check follows it before the next recipient.
    const QString recovery = u"Återhämtningspaus – nästa mottagare 120 s"_s;
    const QString next = u"Nästa meddelande 12 s"_s;
    // What a pause for attention adds to the trace, from the pause to the readiness check after
    // the resume. No recovery countdown runs before or after it.
    const QStringList attention{pausedText, attentionText, resumedText, u"probe"_s};
    struct Case
    {
        const char *name;
        QList<bool> fails;
        QStringList trace;
    };
    // The count of failures goes up with each failed recipient and only a success sets it back. In
    // the third case it is 3 at the first pause and stays 3 through the resume, so R4's failure
    // makes it 4 and pauses again without a recovery wait.
    const Case cases[] = {
        {"the third failure in a row pauses for attention",
         {true, true, true, false},
         QStringList{u"mail R1"_s, recovery, u"probe"_s, u"mail R2"_s, recovery, u"probe"_s, u"mail R3"_s} + attention
             + QStringList{u"mail R4"_s}},
        {"a success in between starts the count again",
         {true, true, false, true, true, false},
         {u"mail R1"_s, recovery, u"probe"_s, u"mail R2"_s, recovery, u"probe"_s, u"mail R3"_s, next, u"mail R4"_s,
          recovery, u"probe"_s, u"mail R5"_s, recovery, u"probe"_s, u"mail R6"_s}},
        {"a resume does not: the next failure pauses again at once",
         {true, true, true, true, false},
         QStringList{u"mail R1"_s, recovery, u"probe"_s, u"mail R2"_s, recovery, u"probe"_s, u"mail R3"_s} + attention
             + QStringList{u"mail R4"_s} + attention + QStringList{u"mail R5"_s}},
        {"a failure of the last item is followed by nothing", {false, true}, {u"mail R1"_s, next, u"mail R2"_s}},
    };
    // Installed once, outside the loop: a call for each case would add another follower each time
    // and schedule several resumes for one pause.
    resumeWhenPaused();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        m_trace.clear();
        storeCampaignTo(c.fails.size(), [](Campaign &campaign) { campaign.settings.maximumRetries = 1; });
        failInTurn(c.fails);
        run();
        EXPECT_EQ(m_trace, c.trace);
        // Every case contains at least one failure, so all of them end with the same phase, and
        // the campaign still counts as completed because nobody is left to mail.
        EXPECT_EQ(m_engine.state().phaseText, u"Utskicket är klart med mottagare att kontrollera"_s);
        EXPECT_EQ(campaign().status, CampaignStatus::completed);
    }
}

TEST_F(SendRunDriverTest, AnErrorThatStopsTheRunPausesAtOnceAndTheNextRecipientWaitsForTheReadinessCheck)
{
    storeCampaignTo(3);
    // One failure is enough here, although three in a row are needed for an ordinary error. Only
    // R1's outcome is scripted; R2 and R3 succeed.
    failInTurn({true}, MailServiceError::invalidSender(u"sälj@firma.se"_s));
    resumeWhenPaused(45);
    run();
    EXPECT_EQ(m_trace,
              (QStringList{u"mail R1"_s, pausedText, attentionText, resumedText, u"probe"_s, u"mail R2"_s,
                           u"Nästa meddelande 12 s"_s, u"mail R3"_s}));
    // The pause lasted until the resume; the readiness check took no time.
    EXPECT_EQ(m_traceTimes.at(5), 45.0);
    EXPECT_EQ(
        statuses(),
        (QList<RecipientStatus>{RecipientStatus::failed, RecipientStatus::sentViaMail, RecipientStatus::sentViaMail}));
}

TEST_F(SendRunDriverTest, AResendBeginsWithTheReadinessCheck)
{
    // makeResend is passed as the edit, so the campaign is already a resend when it is stored.
    storeCampaignTo(2, makeResend);
    run();
    // The check comes before R1 although nothing has failed yet, and is not repeated before R2.
    EXPECT_EQ(m_trace, (QStringList{u"probe"_s, u"mail R1"_s, u"Nästa meddelande 12 s"_s, u"mail R2"_s}));
    EXPECT_EQ(m_delivery.mails().at(0).subject, u"Hej igen"_s);
}

TEST_F(SendRunDriverTest, HowARunEnds)
{
    struct Case
    {
        const char *name;
        qsizetype recipients;
        // With 3 recipients and a limit of 2 one stays pending, so the campaign goes back to ready
        // instead of completed.
        qint64 maximumPerRun;
        QList<bool> fails;
        bool cancel;
        QString phase;
        AnnouncementPriority priority;
        CampaignStatus status;
    };
    // Two questions decide the closing text: whether anyone failed and whether anyone is left. A
    // failure also raises the announcement from medium to high; a cancel does not.
    const Case cases[] = {
        {"all sent",
         2,
         200,
         {},
         false,
         u"Utskicket är klart"_s,
         AnnouncementPriority::medium,
         CampaignStatus::completed},
        {"more than the limit per run",
         3,
         2,
         {},
         false,
         u"Omgången är klar – fler mottagare väntar"_s,
         AnnouncementPriority::medium,
         CampaignStatus::ready},
        {"a failure and nobody left",
         2,
         200,
         {false, true},
         false,
         u"Utskicket är klart med mottagare att kontrollera"_s,
         AnnouncementPriority::high,
         CampaignStatus::completed},
        {"a failure and more left",
         3,
         2,
         {false, true},
         false,
         u"Omgången är klar – fler väntar och några behöver kontrolleras"_s,
         AnnouncementPriority::high,
         CampaignStatus::ready},
        {"cancelled",
         3,
         200,
         {},
         true,
         u"Utskicket avbröts säkert"_s,
         AnnouncementPriority::medium,
         CampaignStatus::cancelled},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        storeCampaignTo(c.recipients, [&](Campaign &campaign) {
            campaign.settings.maximumPerRun = c.maximumPerRun;
            campaign.settings.maximumRetries = 1;
        });
        failInTurn(c.fails);
        // Replaced in every pass because it refers to the case at hand. It asks for a cancel at
        // each handoff, but the first one already ends the run.
        onMail = [&](qsizetype) {
            if (c.cancel)
                m_engine.cancelSafely();
        };
        run();
        EXPECT_EQ(m_engine.state().phaseText, c.phase);
        EXPECT_EQ(announcements().last(), (Announcement{c.phase, c.priority, announcementLevel(c.priority)}));
        EXPECT_EQ(campaign().status, c.status);
        EXPECT_FALSE(m_engine.state().running);
        // The activity has to be released however the run ends, the cancel included.
        EXPECT_EQ(m_inhibitor.held(), 0);
    }
}

// --- Time, as the user acts -------------------------------------------------------------------

TEST_F(SendRunDriverTest, PauseResumeAndCancelAtTheirTimes)
{
    storeCampaignTo(3, [](Campaign &campaign) {
        campaign.settings.minimumDelay = 4;
        campaign.settings.maximumDelay = 4;
    });
    // Done here and not through run(), since the three at() calls below need the start time before
    // the run begins.
    m_start = m_clock.monotonicMilliseconds();
    at(3, [this] { m_engine.pause(); });
    at(10, [this] { m_engine.resume(); });
    at(12, [this] { m_engine.cancelSafely(); });
    QList<CampaignStatus> storedStatuses;
    // The signal also comes for changes that leave the status alone, such as a recipient's
    // outcome, so repeats in a row are dropped and only the transitions remain.
    QObject::connect(m_store.get(), &CampaignStore::campaignsChanged, &m_engine, [&] {
        const CampaignStatus status = campaign().status;
        if (storedStatuses.isEmpty() || storedStatuses.last() != status)
            storedStatuses.append(status);
    });
    ASSERT_TRUE(start(m_campaignID));
    waitForRunEnd();

    // The tick running at 3 s still counts: after the resume one second is left.
    EXPECT_EQ(m_trace,
              (QStringList{u"mail R1"_s, u"Nästa meddelande 4 s"_s, pausedText, resumedText, u"Nästa meddelande 1 s"_s,
                           u"mail R2"_s, u"Nästa meddelande 4 s"_s, cancellingText}));
    EXPECT_EQ(m_traceTimes, (QList<double>{0, 0, 3, 10, 10, 11, 11, 12}));
    // The second countdown began at 11 s and would have lasted until 15 s; the cancel ends it at
    // 12 s.
    EXPECT_EQ(elapsed(), 12.0);
    EXPECT_EQ(
        statuses(),
        (QList<RecipientStatus>{RecipientStatus::sentViaMail, RecipientStatus::sentViaMail, RecipientStatus::pending}));
    // The stored time moves with the simulated clock: R2 was handed over 11 s after the starting
    // time of 787000000.
    EXPECT_EQ(campaign().recipients.at(1).handedToMailAt, Timestamp(787000000.0).addingSeconds(11));
    EXPECT_EQ(storedStatuses,
              (QList<CampaignStatus>{CampaignStatus::running, CampaignStatus::paused, CampaignStatus::running,
                                     CampaignStatus::cancelled}));
    EXPECT_EQ(m_engine.state().phaseText, u"Utskicket avbröts säkert"_s);
}

// --- What a run needs to record its outcomes ----------------------------------------------------

TEST_F(SendRunDriverTest, WhileTheStoreCannotSaveTheRunPausesBeforeTheNextRecipient)
{
    storeCampaignTo(2);
    QStringList errors;
    // Clearing the error is recorded as "(none)", so the list shows that the message appeared once
    // and went away again.
    followField(m_engine, &SendRunState::lastError, &m_engine,
                [&] { errors.append(m_engine.state().lastError.value_or(u"(none)"_s)); });
    // During R1's handoff the disk fills up for four writes: one made there and then, R1's outcome,
    // the run's own try before R2 and the paused status.
    onMail = [this](qsizetype call) {
        if (call != 1)
            return;
        for (int i = 0; i < 4; ++i)
            m_writes->failNext({PersistenceError::Kind::fileNotWritten, u"disken är full"_s});
        // Uses up the first of the four failures at once. The other three are spent in the order
        // given above, and the first save after the resume succeeds.
        m_store->saveNow();
    };
    resumeWhenPaused(60);
    run();

    EXPECT_EQ(
        m_trace,
        (QStringList{u"mail R1"_s, u"Nästa meddelande 12 s"_s, pausedText, attentionText, resumedText, u"mail R2"_s}));
    // 12 s of countdown and 60 s of pause. Entry 5 is R2's mail, with no readiness check before
    // it: the mail client had not failed, only the store.
    EXPECT_EQ(m_traceTimes.at(5), 72.0);
    EXPECT_EQ(errors, (QStringList{savesUnavailable, u"(none)"_s}));
    EXPECT_EQ(statuses(), (QList<RecipientStatus>{RecipientStatus::sentViaMail, RecipientStatus::sentViaMail}));
    EXPECT_TRUE(m_store->isPersistenceHealthy());
}

TEST_F(SendRunDriverTest, ACampaignRemovedDuringTheRunEndsItSafely)
{
    storeCampaignTo(3);
    // The campaign disappears while R1 is being handed over, so there is nothing left to record
    // the outcome in. The run goes on into its countdown and then cancels itself instead of
    // mailing R2.
    onMail = [this](qsizetype call) {
        if (call == 1)
            m_store->deleteCampaign(m_campaignID);
    };
    run();
    EXPECT_EQ(m_trace, (QStringList{u"mail R1"_s, u"Nästa meddelande 12 s"_s, cancellingText}));
    EXPECT_EQ(m_delivery.calls(), 1);
    EXPECT_EQ(m_engine.state().phaseText, u"Utskicket avbröts säkert"_s);
    EXPECT_TRUE(m_log.texts().contains(u"Campaign of the send run was removed"_s));
    EXPECT_EQ(announcements().last(), (Announcement{u"Utskicket avbröts säkert"_s, AnnouncementPriority::medium, 50}));
}
