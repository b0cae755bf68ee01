#pragma once

#include "mail/OutgoingMail.h"
#include "model/DeliveryRecovery.h"
#include "platform/ClockWaits.h"
#include "sending/RandomSource.h"
#include "sending/SendRunHost.h"
#include "sending/SendRunState.h"
#include "sending/SendStart.h"
#include "text/DeliveryVariableIssues.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QUuid>

#include <functional>
#include <memory>
#include <optional>

namespace kestrelay {

class ActivityInhibition;
class ActivityInhibitor;
class Announcer;
class CampaignStore;
class Clock;
class MailService;
class SendRun;

// The single owner of send runs: one campaign's delivery plan handed to the mail client message by
// message, every outcome recorded in the store, and the progress published for the send step.
// One engine lives on the GUI thread for the life of the process; every member is called there.
// It works on one store and one mail service, given when it is made.
//
// A run is one coroutine on the GUI thread (a SendRun holds what it captured). Its waits are
// sleeps on the clock: one-second ticks of a countdown, and 0.25-second polls while paused. The
// user's pause, resume and safe cancel only set flags, which the run reads at fixed check points
// between those waits and the handoffs; nothing ever cancels the run from outside, so a message is
// never cut in half.
//
// Destroying the engine ends an active run where it stands, as if the process had stopped there:
// its coroutines unwind at once, and nothing of the run writes to the store, announces or calls
// back afterwards. A handoff or save in progress goes on in its own service, unrecorded by the run
// (the recipient stays `preparing`, as after a crash); the mail service ends its handoff in turn
// when it is destroyed.
//
// The published state keeps its last values after a run until the next one starts: completed,
// total and lastError still show the last run's figures and problem.
class SendEngine : public QObject, private SendRunHost
{
    Q_OBJECT

public:
    // Hands one message to the mail client. Returns only once the message was handed over and sent
    // as far as the mail service can verify; otherwise throws, as a rule a MailServiceError, whose
    // kind decides retries and outcome. Any other exception stops the run.
    using DeliveryOperation = std::function<QCoro::Task<>(OutgoingMail mail, MailService &mailService)>;
    // Whether the mail client can take the next message. Never throws.
    using RecoveryProbe = std::function<QCoro::Task<MailRecoveryReadiness>(MailService &mailService)>;

    // The operations the application gives the engine: the mail service's verified handoff, sent
    // at once, and its readiness check. They capture nothing; the engine passes its mail service in.
    static DeliveryOperation mailServiceDelivery();
    static RecoveryProbe mailServiceRecoveryProbe();

    // What the engine works with; all must outlive the engine. Every run reads its campaign from
    // the store and records every outcome there, and hands its messages to the mail service.
    struct Services
    {
        CampaignStore &store;
        MailService &mailService;
        Clock &clock;
        ActivityInhibitor &activityInhibitor;
        Announcer &announcer;
        RandomSource random;
    };

    // A recovery delay below 1 is kept as 0. The operations are kept for the engine's lifetime and
    // given its mail service on every call.
    SendEngine(qint64 recoveryDelaySeconds, RecoveryProbe recoveryProbe, DeliveryOperation deliveryOperation,
               Services services, QObject *parent = nullptr);
    ~SendEngine() override;

    // What the screens show of sending, published whole: stateChanged() follows every change.
    const SendRunState &state() const override { return m_state; }
    qint64 recoveryDelaySeconds() const override { return m_recoveryDelaySeconds; }

    // Starts a run of the stored campaign with this id, read once from the store, or refuses with
    // nothing changed and says why. Refuses while a run is active, when the checks of
    // prepareSendRun() fail, and while the store cannot save (a run must record every handoff
    // before the next one, or a crash could make a later run mail people twice). The refusal for
    // unresolved variables also sets lastError.
    //
    // `lockedClosings` are the closings approved with a schedule (trimmed, lower-cased sender →
    // RTF); the send step passes none and the mail service's closings are used. With
    // `allowsUnresolvedVariables` the user has confirmed that missing values go out as empty text.
    //
    // The run is announced before it does anything: its first step waits for the event loop.
    [[nodiscard]] SendStartOutcome start(const QUuid &campaignID, const std::optional<ClosingsBySender> &lockedClosings,
                                         bool allowsUnresolvedVariables);

    // The send step's controls, acting on the run's own campaign. Each does nothing at all while no
    // run is active. A pause takes effect at the run's next check point: a handoff in progress
    // completes first, a countdown stops before its next tick. Pausing twice repeats everything a
    // pause does.
    void pause();
    void resume();
    // Ends the run after the message being handed over, if any; the recipients it did not reach
    // stay pending. Does not touch the store.
    void cancelSafely() override;

signals:
    // The published state changed; state() has the new value.
    void stateChanged();

private:
    // Lets tests drive a run's waits and steps one at a time.
    friend class SendEngineTestAccess;

    // Sets the fields of a run that begins now, as a start does.
    void enterRun(const QUuid &campaignID, qint64 total, bool needsRecoveryCheck);
    // The run task: lets the event loop turn once, so that start() returns and announces before
    // the run does anything, then drives the run; ends quietly when the engine abandons the run.
    static QCoro::Task<> runDeliveryPlan(SendEngine &engine, std::unique_ptr<SendRun> run);

    // What a run asks of the engine (see SendRunHost).
    void setCurrentRecipientName(const QString &name) override;
    void setRunPhaseText(const QString &text) override;
    void setLastError(const std::optional<QString> &error) override;
    void setCompleted(qint64 completed) override;
    Timestamp now() const override;
    ClockWaits &waits() override { return m_waits; }
    QCoro::Task<> deliver(OutgoingMail mail) override;
    QCoro::Task<MailRecoveryReadiness> probeMailReadiness() override;
    qint64 drawPauseSeconds(qint64 lower, qint64 upper) override;
    bool cancellationRequested() const override { return m_cancellationRequested; }
    // Returns at once for 0 seconds or less, or after a cancel request (at the end of the running
    // tick), without touching the phase.
    QCoro::Task<> countdownPause(qint64 seconds, QString label) override;
    QCoro::Task<> waitWhilePaused() override;
    // Returns when the mail client is ready (clearing needsRecoveryCheck) or a cancel was requested.
    QCoro::Task<> awaitMailReadiness() override;
    // pause(), then the phase and a high-priority announcement that the mail client needs the user.
    void pauseForAttention() override;
    bool needsRecoveryCheck() const override { return m_needsRecoveryCheck; }
    qint64 consecutiveFailures() const override { return m_consecutiveFailures; }
    void noteHandoffSucceeded() override;
    void noteHandoffFailed() override;
    // Ends the run: releases the activity, resets the run's fields, sets and announces the final
    // phase, logs the three flags and lets go of the run task. The running flag falls last, so a
    // start from a slot of stateChanged() finds the engine wholly idle and nothing of the ended
    // run is written over the new one.
    void finishRun(bool cancelled, bool hasIssues, bool hasRemaining) override;

    // Makes `next` the published state, announcing it when it differs.
    void publish(const SendRunState &next);
    void setPaused(bool paused);
    void setPhaseText(const QString &text);

    CampaignStore &m_store;
    MailService &m_mailService;
    Clock &m_clock;
    ActivityInhibitor &m_activityInhibitor;
    Announcer &m_announcer;
    RandomSource m_random;
    RecoveryProbe m_recoveryProbe;
    DeliveryOperation m_deliveryOperation;
    const qint64 m_recoveryDelaySeconds;

    SendRunState m_state;

    // Every suspension of a run goes through these, so that destroying the engine ends the run.
    ClockWaits m_waits;
    // The active run's task. Released by a queued call once the run has finished, never from inside
    // the run itself.
    std::optional<QCoro::Task<>> m_task;
    // Set by a safe cancel, read at every check point of the run.
    bool m_cancellationRequested = false;
    // Held from the start of a run to its end, so the machine does not idle-sleep meanwhile.
    std::unique_ptr<ActivityInhibition> m_activity;
    // Failed handoffs since the last successful one.
    qint64 m_consecutiveFailures = 0;
    // The next item must first wait until the mail client is ready.
    bool m_needsRecoveryCheck = false;
};

} // namespace kestrelay
