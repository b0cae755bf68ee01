#pragma once

#include "foundation/AsyncEvent.h"
#include "foundation/SettingsStore.h"
#include "mail/MailService.h"
#include "platform/ActivityInhibitor.h"
#include "platform/Announcer.h"
#include "platform/Clock.h"
#include "platform/ScriptEngine.h"
#include "sending/SendEngine.h"
#include "sending/SendRun.h"
#include "store/CampaignStore.h"
#include "support/AbsentMailClient.h"
#include "support/RecordBuilders.h"
#include "support/RecordingWriter.h"
#include "support/TestFiles.h"
#include "support/TextPrinting.h"

#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <deque>
#include <exception>
#include <functional>
#include <memory>

namespace kestrelay {

// Reaches the engine's private steps, for tests of one wait or one item at a time.
class SendEngineTestAccess
{
public:
    // Puts the engine into a run as a start does, without a run task: the test drives the steps.
    static void beginRun(SendEngine &engine, const QUuid &campaignID, qint64 total,
                         std::unique_ptr<ActivityInhibition> activity = nullptr)
    {
        engine.enterRun(campaignID, total, false);
        engine.m_activity = std::move(activity);
    }
    static QCoro::Task<> waitWhilePaused(SendEngine &engine) { return engine.waitWhilePaused(); }
    static QCoro::Task<> countdownPause(SendEngine &engine, qint64 seconds, const QString &label)
    {
        return engine.countdownPause(seconds, label);
    }
    static QCoro::Task<> awaitMailReadiness(SendEngine &engine) { return engine.awaitMailReadiness(); }
    static void pauseForAttention(SendEngine &engine) { engine.pauseForAttention(); }
    static void finishRun(SendEngine &engine, bool cancelled, bool hasIssues, bool hasRemaining)
    {
        engine.finishRun(cancelled, hasIssues, hasRemaining);
    }
    static void setCompleted(SendEngine &engine, qint64 completed) { engine.setCompleted(completed); }
    static void setLastError(SendEngine &engine, const std::optional<QString> &error) { engine.setLastError(error); }
    static bool cancellationRequested(const SendEngine &engine) { return engine.m_cancellationRequested; }
    static qint64 consecutiveFailures(const SendEngine &engine) { return engine.m_consecutiveFailures; }
    static void setConsecutiveFailures(SendEngine &engine, qint64 count) { engine.m_consecutiveFailures = count; }
    static bool needsRecoveryCheck(const SendEngine &engine) { return engine.m_needsRecoveryCheck; }
    // A run context driven by the engine, as a start makes one.
    static std::unique_ptr<SendRun> makeRun(SendEngine &engine, Campaign campaign, QList<CampaignDeliveryPlanItem> plan,
                                            QMap<QString, QByteArray> closings)
    {
        SendRunHost &host = engine;
        return std::make_unique<SendRun>(host, engine.m_store, std::move(campaign), std::move(plan),
                                         std::move(closings));
    }
    static void setNeedsRecoveryCheck(SendEngine &engine, bool needed) { engine.m_needsRecoveryCheck = needed; }
};

namespace sendingtest {

// Calls `changed` each time the engine publishes another value of `field`, as a signal of that
// field alone would; stops with `context`.
template<typename Field>
void followField(SendEngine &engine, Field SendRunState::*field, QObject *context, std::function<void()> changed)
{
    auto last = std::make_shared<Field>(engine.state().*field);
    QObject::connect(&engine, &SendEngine::stateChanged, context, [&engine, field, last, changed] {
        if (engine.state().*field == *last)
            return;
        *last = engine.state().*field;
        changed();
    });
}

// The mail client's handoff as a script: each call records its mail, runs the test's hook (which
// acts "during" the handoff), waits while held open, then ends as the next scripted outcome says
// (success when nothing is scripted).
class FakeDelivery
{
public:
    void succeedNext() { m_outcomes.push_back(nullptr); }
    template<typename Error>
    void failNext(const Error &error)
    {
        m_outcomes.push_back(std::make_exception_ptr(error));
    }
    // The next call waits until release(); entered() is set once it is waiting.
    void holdNext()
    {
        m_release = std::make_shared<AsyncEvent>();
        m_entered = std::make_shared<AsyncEvent>();
        m_holdNext = true;
    }
    AsyncEvent &entered() { return *m_entered; }
    void release() { m_release->set(); }

    // Runs inside each call with the call's number (from 1).
    std::function<void(qsizetype call)> during;
    const QList<OutgoingMail> &mails() const { return m_mails; }
    qsizetype calls() const { return m_mails.size(); }

    SendEngine::DeliveryOperation operation()
    {
        return [this](OutgoingMail mail, MailService &) { return deliver(std::move(mail)); };
    }

private:
    QCoro::Task<> deliver(OutgoingMail mail)
    {
        m_mails.append(mail);
        const qsizetype call = m_mails.size();
        if (during)
            during(call);
        if (std::exchange(m_holdNext, false)) {
            const std::shared_ptr<AsyncEvent> release = m_release;
            m_entered->set();
            co_await *release;
        }
        std::exception_ptr outcome;
        if (!m_outcomes.empty()) {
            outcome = m_outcomes.front();
            m_outcomes.pop_front();
        }
        if (outcome)
            std::rethrow_exception(outcome);
    }

    QList<OutgoingMail> m_mails;
    std::deque<std::exception_ptr> m_outcomes;
    bool m_holdNext = false;
    std::shared_ptr<AsyncEvent> m_release;
    std::shared_ptr<AsyncEvent> m_entered = std::make_shared<AsyncEvent>();
};

// The readiness probe as a script: answers in the order given, then `ready`.
class ScriptedProbe
{
public:
    void answerNext(MailRecoveryReadiness readiness) { m_answers.push_back(readiness); }
    // Runs inside each probe with the probe's number (from 1).
    std::function<void(qsizetype call)> during;
    qsizetype calls() const { return m_calls; }

    SendEngine::RecoveryProbe operation()
    {
        return [this](MailService &) { return probe(); };
    }

private:
    QCoro::Task<MailRecoveryReadiness> probe()
    {
        ++m_calls;
        if (during)
            during(m_calls);
        MailRecoveryReadiness answer = MailRecoveryReadiness::ready;
        if (!m_answers.empty()) {
            answer = m_answers.front();
            m_answers.pop_front();
        }
        co_return answer;
    }

    qsizetype m_calls = 0;
    std::deque<MailRecoveryReadiness> m_answers;
};

// Counts the inhibitions it hands out and how many are still held.
class FakeActivityInhibitor : public ActivityInhibitor
{
public:
    QStringList reasons;
    int held() const { return *m_held; }

    std::unique_ptr<ActivityInhibition> inhibit(const QString &reason) override
    {
        reasons.append(reason);
        return std::make_unique<Held>(m_held);
    }

private:
    class Held : public ActivityInhibition
    {
    public:
        explicit Held(std::shared_ptr<int> count)
            : m_count(std::move(count))
        {
            ++*m_count;
        }
        ~Held() override { --*m_count; }

    private:
        std::shared_ptr<int> m_count;
    };
    std::shared_ptr<int> m_held = std::make_shared<int>(0);
};

// The lines written to the "Sending" log while it exists, with their level.
class SendingLogRecorder
{
public:
    struct Line
    {
        QtMsgType type;
        QString text;
        bool operator==(const Line &) const = default;
    };

    SendingLogRecorder();
    ~SendingLogRecorder();
    const QList<Line> &lines() const { return m_lines; }
    QStringList texts() const;

private:
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &message);
    QList<Line> m_lines;
    QtMessageHandler m_previous = nullptr;
};

// Awaits the end of the engine's active run, and of any run started as it ended. A run still going
// after `limitSeconds` of the clock's time fails the test and is cancelled, so a fault cannot hang
// the test.
void waitForRunEnd(SendEngine &engine, Clock &clock, double limitSeconds = 24 * 3600);

// A running campaign from "sälj@firma.se" to the recipients (made pending), "Hej {{Förnamn}}"
// over "Kära {{Namn}}", in Swedish, without required test mails.
Campaign campaignTo(const QList<Recipient> &recipients);
// The records every test folder builds alike.
using test::attachment;
using test::recipient;
// Makes the campaign a resend: each recipient has the message kept from the earlier run, "Hej igen"
// from "sälj@firma.se".
void makeResend(Campaign &campaign);

// An engine with scripted delivery and probe over a real store in a temporary folder, whose writes
// are recorded, on a virtual clock. The announcer's history and the phases are recorded from the
// start of each test.
class SendEngineFixture : public ::testing::Test
{
protected:
    // `mailOptions` preset the mail service (by default it knows no configuration and runs no
    // script).
    explicit SendEngineFixture(MailService::Options mailOptions = {});
    ~SendEngineFixture() override;

    // Stores the campaigns (and the suppressed addresses) as the store's whole state.
    void storeCampaigns(const QList<Campaign> &campaigns, const QStringList &suppressed = {});
    // The campaign as the store has it now.
    Campaign stored(const QUuid &campaignID) const;
    Recipient storedRecipient(const QUuid &campaignID, const QUuid &recipientID) const;
    // Puts the engine into a run of the stored campaign's delivery plan and returns its context.
    std::unique_ptr<SendRun> beginRun(const QUuid &campaignID, const QMap<QString, QByteArray> &closings = {});
    // Starts a run of the stored campaign as the send step does, with the mail service's closings.
    bool start(const QUuid &campaignID, bool allowsUnresolvedVariables = false,
               const std::optional<ClosingsBySender> &lockedClosings = std::nullopt);
    // Awaits the end of the active run, and of any run started as it ended. A run still going after `limitSeconds` of virtual time
    // fails the test and is cancelled, so a fault cannot hang the test.
    void waitForRunEnd(double limitSeconds = 24 * 3600);
    void suppress(const QString &address);
    const QList<Announcement> &announcements() const { return m_announcer.history(); }

    QTemporaryDir m_dir;
    VirtualClock m_clock;
    Announcer m_announcer;
    std::shared_ptr<kestrelay::test::RecordingWriter::Log> m_writes =
        std::make_shared<kestrelay::test::RecordingWriter::Log>();
    std::unique_ptr<CampaignStore> m_store;
    test::AbsentMailClient m_mailClient;
    MailService m_mail;
    FakeDelivery m_delivery;
    ScriptedProbe m_probe;
    FakeActivityInhibitor m_inhibitor;
    SendEngine m_engine;
    QStringList m_phases;
    SendingLogRecorder m_log;
    // Every draw of a pause's length as (lower, upper); each draw answers the lower bound, or the
    // upper one with m_drawUpper.
    QList<std::pair<qint64, qint64>> m_draws;
    bool m_drawUpper = false;
};

// "Hälsningar, Sälj" as the closing the fixture's mail service keeps for "sälj@firma.se" in Swedish.
QByteArray sellerClosing();

} // namespace sendingtest
} // namespace kestrelay
