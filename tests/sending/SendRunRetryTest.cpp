/*
 * Sends one recipient through SendRun::handleItem while the fake delivery fails on cue, and checks
 * what is retried, how long the waits last and what ends up in the engine state, the stored
 * campaign and the log. Tests queue their failures and probe answers first and then call
 * handleOne, which blocks until the item has its outcome. One table goes through kinds of error,
 * another through retry settings, and single tests cover a successful retry and a mail client that
 * needs attention.
 */
#include "SendingTestSupport.h"

#include "mail/MailServiceError.h"

#include <stdexcept>

using namespace kestrelay;
using namespace kestrelay::sendingtest;
using namespace Qt::StringLiterals;

namespace {

using Access = SendEngineTestAccess;
using Outcome = SendRun::Outcome;

// One item to Anna with the given retry settings, run to its outcome; the lastError values it went
// through are recorded.
class SendRunRetryFixture : public SendEngineFixture
{
protected:
    SendRunRetryFixture()
    {
        // An error that is cleared is recorded as "(none)", so it shows in the list as an entry of
        // its own.
        followField(m_engine, &SendRunState::lastError, &m_engine,
                    [this] { m_errors.append(m_engine.state().lastError.value_or(u"(none)"_s)); });
    }
    SendRun::ItemResult handleOne(std::optional<qint64> maximumRetries, std::optional<qint64> retryDelaySeconds)
    {
        Campaign campaign = campaignTo({recipient(u"anna@exempel.se"_s, RecipientStatus::pending, u"Anna"_s),
                                        recipient(u"bo@exempel.se"_s, RecipientStatus::pending, u"Bo"_s)});
        campaign.settings.maximumRetries = maximumRetries;
        campaign.settings.retryDelaySeconds = retryDelaySeconds;
        storeCampaigns({campaign});
        m_campaignID = campaign.id;
        m_run = beginRun(campaign.id);
        // Phases from setting up the run are dropped, so the expected lists begin with "Förbereder
        // Anna".
        m_phases.clear();
        // Taken after beginRun, so waited() measures handleItem alone.
        m_start = m_clock.monotonicMilliseconds();
        return QCoro::waitFor(m_run->handleItem(0));
    }
    Recipient anna() const { return stored(m_campaignID).recipients.at(0); }
    // Whole seconds divide without rounding, 40000 ms giving 40.0, so EXPECT_EQ can compare the
    // result.
    double waited() const { return double(m_clock.monotonicMilliseconds() - m_start) / 1000.0; }

    QUuid m_campaignID;
    std::unique_ptr<SendRun> m_run;
    QStringList m_errors;
    qint64 m_start = 0;
};

// Builds the phases of one wait, one per second from the full wait down to 1. A wait of 3 gives
// "om 3 s", "om 2 s" and "om 1 s"; a wait of 0 gives an empty list.
QStringList retryCountdown(qint64 attempt, qint64 attempts, qint64 seconds)
{
    QStringList phases;
    for (qint64 left = seconds; left >= 1; --left)
        phases.append(u"Nytt försök %1 av %2 om %3 s"_s.arg(attempt).arg(attempts).arg(left));
    return phases;
}

// --- One row per kind of error ------------------------------------------------------------------

struct ErrorCase
{
    const char *name;
    std::function<void(FakeDelivery &)> failEveryAttempt; // twice at most: two attempts are allowed
    QString description;
    qint64 attempts;
    RecipientStatus status;
    DeliveryLogStatus logStatus;
    bool stopsRun;
    QString logLine;
};

// Queues the same error twice so that a retry fails as well. The lambda keeps its own copy,
// because it is called long after the argument is gone.
template<typename Error>
std::function<void(FakeDelivery &)> failing(Error error)
{
    return [error](FakeDelivery &delivery) {
        delivery.failNext(error);
        delivery.failNext(error);
    };
}

const QString handoffFailed = u"Apple Mail handoff failed: <private>"_s;

// Rejection and unavailability are retried, and the run may go on after them. A timeout is not
// retried because the message may already have left, so the recipient becomes uncertain instead of
// failed. The remaining rows fail at the first attempt and stop the run. An error that is not a
// MailServiceError is described by its what() text and logged with a different line.
const ErrorCase errorCases[] = {
    {"mailRejected", failing(MailServiceError::mailRejected(u"nej"_s)),
     u"Apple Mail kunde inte skicka meddelandet: nej"_s, 2, RecipientStatus::failed, DeliveryLogStatus::failed, false,
     handoffFailed},
    {"unavailable", failing(MailServiceError::unavailable(u"borta"_s)), u"Apple Mail är inte tillgängligt: borta"_s, 2,
     RecipientStatus::failed, DeliveryLogStatus::failed, false, handoffFailed},
    {"timedOut", failing(MailServiceError::timedOut()),
     u"Apple Mail svarade inte i tid. Meddelandet kan ha skickats och får därför osäker status."_s, 1,
     RecipientStatus::uncertain, DeliveryLogStatus::uncertain, false, handoffFailed},
    {"invalidSender", failing(MailServiceError::invalidSender(u"sälj@firma.se"_s)),
     u"Avsändaren sälj@firma.se finns inte bland de aktiva kontona i Apple Mail. Anslut Apple Mail igen och välj en av adresserna i listan."_s,
     1, RecipientStatus::failed, DeliveryLogStatus::failed, true, handoffFailed},
    {"automationDenied", failing(MailServiceError::automationDenied()),
     u"Kestrelay saknar tillåtelse att använda Apple Mail. Öppna Systeminställningar och tillåt automatisering."_s, 1,
     RecipientStatus::failed, DeliveryLogStatus::failed, true, handoffFailed},
    {"accessibilityRequired", failing(MailServiceError::accessibilityRequired()),
     u"För att placera den formaterade texten i rätt skrivfönster behöver Kestrelay tillåtelse under Systeminställningar › Integritet och säkerhet › Hjälpmedel. Tillåt appen där och försök igen."_s,
     1, RecipientStatus::failed, DeliveryLogStatus::failed, true, handoffFailed},
    {"otherError", failing(std::runtime_error("urklippet saknas")), u"urklippet saknas"_s, 1, RecipientStatus::failed,
     DeliveryLogStatus::failed, true, u"Send run failed: <private>"_s},
};

class SendRunOutcomeTest : public SendRunRetryFixture, public ::testing::WithParamInterface<ErrorCase>
{};

} // namespace

TEST_P(SendRunOutcomeTest, RecordsTheOutcomeOfEachKindOfError)
{
    const ErrorCase &c = GetParam();
    c.failEveryAttempt(m_delivery);

    // Two attempts allowed, no wait between them.
    EXPECT_EQ(handleOne(2, 0), (SendRun::ItemResult{Outcome::failed, c.stopsRun}));
    EXPECT_EQ(m_delivery.calls(), c.attempts);
    EXPECT_EQ(anna().status, c.status);
    EXPECT_EQ(anna().statusMessage, c.description);
    EXPECT_EQ(m_engine.state().lastError, c.description);
    EXPECT_EQ(m_engine.state().completed, 1);
    // One failure per item, whether it took one attempt or two, and an uncertain outcome counts as
    // well.
    EXPECT_EQ(Access::consecutiveFailures(m_engine), 1);
    EXPECT_TRUE(Access::needsRecoveryCheck(m_engine));
    const QList<DeliveryLogEntry> log = stored(m_campaignID).deliveryLog.value_or(QList<DeliveryLogEntry>());
    // The log gets one entry per item, not per attempt: mailRejected takes two deliveries and
    // still leaves one. An absent log reads as empty and stops the test here, before at(0).
    ASSERT_EQ(log.size(), 1);
    EXPECT_EQ(log.at(0).status, c.logStatus);
    EXPECT_EQ(log.at(0).message, c.description);
    EXPECT_EQ(m_log.lines().last(), (SendingLogRecorder::Line{QtCriticalMsg, c.logLine}));
    // The description never reaches the log in clear.
    EXPECT_FALSE(m_log.texts().join(u'\n').contains(c.description));
}

INSTANTIATE_TEST_SUITE_P(ErrorKinds, SendRunOutcomeTest, ::testing::ValuesIn(errorCases),
                         [](const auto &info) { return std::string(info.param.name); });

// --- Attempts and waits -------------------------------------------------------------------------

namespace {

struct RetryCase
{
    const char *name;
    // Counts the first attempt too: 5 means five deliveries, 0 and 1 both mean one, and no value
    // means three.
    std::optional<qint64> maximumRetries;
    std::optional<qint64> retryDelaySeconds;
    qint64 attempts;
    // Seconds before each retry. With a single attempt it has no effect, as the total is (1 - 1) *
    // wait = 0.
    qint64 wait;
};

const RetryCase retryCases[] = {
    {"defaults", std::nullopt, std::nullopt, 3, 20},
    {"defaultAttemptsNoWait", std::nullopt, 0, 3, 0},
    {"defaultAttemptsWait7", std::nullopt, 7, 3, 7},
    {"zeroAttempts", 0, std::nullopt, 1, 20},
    {"zeroAttemptsNoWait", 0, 0, 1, 0},
    {"zeroAttemptsWait7", 0, 7, 1, 7},
    {"oneAttempt", 1, std::nullopt, 1, 20},
    {"oneAttemptNoWait", 1, 0, 1, 0},
    {"oneAttemptWait7", 1, 7, 1, 7},
    {"fiveAttempts", 5, std::nullopt, 5, 20},
    {"fiveAttemptsNoWait", 5, 0, 5, 0},
    {"fiveAttemptsWait7", 5, 7, 5, 7},
};

class SendRunRetriesTest : public SendRunRetryFixture, public ::testing::WithParamInterface<RetryCase>
{};

} // namespace

TEST_P(SendRunRetriesTest, RetriesARejectedMessageWithinItsAttempts)
{
    const RetryCase &c = GetParam();
    // Five failures cover the longest rows; shorter ones leave the rest queued. The number in the
    // text tells which attempt an error came from.
    for (qint64 attempt = 1; attempt <= 5; ++attempt)
        m_delivery.failNext(MailServiceError::mailRejected(u"nej %1"_s.arg(attempt)));

    EXPECT_EQ(handleOne(c.maximumRetries, c.retryDelaySeconds), (SendRun::ItemResult{Outcome::failed, false}));
    EXPECT_EQ(m_delivery.calls(), c.attempts);
    // One probe before each retry wait and one after it.
    EXPECT_EQ(m_probe.calls(), 2 * (c.attempts - 1));
    // Waits lie between attempts, so there is one fewer: the defaults give (3 - 1) * 20 = 40 s.
    EXPECT_EQ(waited(), double((c.attempts - 1) * c.wait));

    QStringList phases{u"Förbereder Anna"_s, u"Skickar till Anna"_s};
    QStringList errors;
    for (qint64 attempt = 1; attempt < c.attempts; ++attempt) {
        // The countdown names the attempt to come, while the error names the one that failed.
        phases += retryCountdown(attempt + 1, c.attempts, c.wait);
        errors.append(u"Försök %1 misslyckades: Apple Mail kunde inte skicka meddelandet: nej %1"_s.arg(attempt));
    }
    // The final error has no "Försök" prefix, as no attempt follows it. With one attempt the loop
    // is skipped and this is the sole entry.
    const QString last = u"Apple Mail kunde inte skicka meddelandet: nej %1"_s.arg(c.attempts);
    errors.append(last);
    EXPECT_EQ(m_phases, phases);
    EXPECT_EQ(m_errors, errors);
    EXPECT_EQ(anna().statusMessage, last);
}

INSTANTIATE_TEST_SUITE_P(Settings, SendRunRetriesTest, ::testing::ValuesIn(retryCases),
                         [](const auto &info) { return std::string(info.param.name); });

namespace {
class SendRunRetryTest : public SendRunRetryFixture
{};
} // namespace

TEST_F(SendRunRetryTest, TheDefaultCountdownReadsAsTheScreenShowsIt)
{
    m_delivery.failNext(MailServiceError::unavailable(u"upptaget"_s));
    EXPECT_EQ(handleOne(std::nullopt, std::nullopt), SendRun::ItemResult{Outcome::sent});
    // Preparing and sending give two phases and the wait gives 20, so the countdown takes indexes
    // 2 to 21.
    ASSERT_EQ(m_phases.size(), 22);
    EXPECT_EQ(m_phases.at(2), u"Nytt försök 2 av 3 om 20 s"_s);
    EXPECT_EQ(m_phases.at(21), u"Nytt försök 2 av 3 om 1 s"_s);
}

TEST_F(SendRunRetryTest, ASuccessfulRetryClearsTheErrorAndTheFailureCount)
{
    m_delivery.failNext(MailServiceError::mailRejected(u"nej"_s));
    // Set above zero so that the 0 expected below is a visible change.
    Access::setConsecutiveFailures(m_engine, 2);
    const SendRun::ItemResult result = handleOne(std::nullopt, 0);
    EXPECT_EQ(result, SendRun::ItemResult{Outcome::sent});
    EXPECT_EQ(m_delivery.calls(), 2);
    EXPECT_EQ(m_engine.state().lastError, std::nullopt);
    EXPECT_EQ(Access::consecutiveFailures(m_engine), 0);
    EXPECT_EQ(anna().status, RecipientStatus::sentViaMail);
}

TEST_F(SendRunRetryTest, AMailClientThatNeedsAttentionEndsTheRetries)
{
    // Before the wait, or after it: either answer ends the retries with the error as it was.
    for (const qsizetype notReadyAt : {1, 2}) {
        SCOPED_TRACE(notReadyAt);
        m_delivery.failNext(MailServiceError::mailRejected(u"nej"_s));
        // Both rounds share one fixture, so probes and deliveries are counted as differences.
        const qsizetype probesBefore = m_probe.calls();
        // In round 2 the first probe says ready, so the wait runs and the probe after it gets the
        // needsAttention answer. In round 1 the probe before the wait gets it.
        if (notReadyAt == 2)
            m_probe.answerNext(MailRecoveryReadiness::ready);
        m_probe.answerNext(MailRecoveryReadiness::needsAttention);
        const qsizetype callsBefore = m_delivery.calls();

        EXPECT_EQ(handleOne(std::nullopt, 3), (SendRun::ItemResult{Outcome::failed, false}));
        EXPECT_EQ(m_delivery.calls() - callsBefore, 1);
        EXPECT_EQ(m_probe.calls() - probesBefore, notReadyAt);
        EXPECT_EQ(anna().statusMessage, u"Apple Mail kunde inte skicka meddelandet: nej"_s);
    }
}
