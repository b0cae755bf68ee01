#pragma once

#include "mail/OutgoingMail.h"
#include "model/DeliveryRecovery.h"
#include "platform/ClockWaits.h"
#include "sending/RandomSource.h"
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
struct Campaign;

// The single owner of send runs: one campaign's delivery plan handed to the mail client message by
// message, every outcome recorded in the store, and the progress published for the send step.
// One engine lives on the GUI thread for the life of the process; every member is called there.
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
// The published fields keep their last values after a run until the next one starts: completed,
// total and lastError still show the last run's figures and problem.
class SendEngine : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool running READ isRunning NOTIFY runningChanged)
    Q_PROPERTY(bool paused READ isPaused NOTIFY pausedChanged)
    Q_PROPERTY(qint64 completed READ completed NOTIFY completedChanged)
    Q_PROPERTY(qint64 total READ total NOTIFY totalChanged)
    Q_PROPERTY(double progress READ progress NOTIFY progressChanged)
    Q_PROPERTY(QString currentRecipientName READ currentRecipientName NOTIFY currentRecipientNameChanged)
    Q_PROPERTY(QString phaseText READ phaseText NOTIFY phaseTextChanged)
    Q_PROPERTY(std::optional<QString> lastError READ lastError NOTIFY lastErrorChanged)
    Q_PROPERTY(std::optional<QUuid> activeCampaignID READ activeCampaignID NOTIFY activeCampaignIDChanged)

public:
    // Hands one message to the mail client. Returns only once the message was handed over and sent
    // as far as the mail service can verify; otherwise throws, as a rule a MailServiceError, whose
    // kind decides retries and outcome. Any other exception stops the run.
    using DeliveryOperation = std::function<QCoro::Task<>(OutgoingMail mail, MailService &mailService)>;
    // Whether the mail client can take the next message. Never throws.
    using RecoveryProbe = std::function<QCoro::Task<MailRecoveryReadiness>(MailService &mailService)>;

    // The operations the application gives the engine: the mail service's verified handoff, sent
    // at once, and its readiness check. They capture nothing; the run passes its mail service in.
    static DeliveryOperation mailServiceDelivery();
    static RecoveryProbe mailServiceRecoveryProbe();

    // What the engine needs of the world; all must outlive the engine.
    struct Seams
    {
        Clock &clock;
        ActivityInhibitor &activityInhibitor;
        Announcer &announcer;
        RandomSource random;
    };

    // A recovery delay below 1 is kept as 0. The operations are kept for the engine's lifetime and
    // given the run's mail service on every call.
    SendEngine(qint64 recoveryDelaySeconds, RecoveryProbe recoveryProbe, DeliveryOperation deliveryOperation,
               Seams seams, QObject *parent = nullptr);
    ~SendEngine() override;

    // A run is active, from a successful start until it finished.
    bool isRunning() const { return m_running; }
    // The active run waits for the user to resume (the user's pause or a pause for attention).
    bool isPaused() const { return m_paused; }
    // Plan items finished in this run, whatever their outcome.
    qint64 completed() const { return m_completed; }
    qint64 total() const { return m_total; }
    // completed / total; 0 while total is 0.
    double progress() const;
    // Display name of the recipient being handled.
    const QString &currentRecipientName() const { return m_currentRecipientName; }
    // One line telling what the engine does now, in the interface language.
    const QString &phaseText() const { return m_phaseText; }
    // The last problem to show the user.
    const std::optional<QString> &lastError() const { return m_lastError; }
    const std::optional<QUuid> &activeCampaignID() const { return m_activeCampaignID; }
    qint64 recoveryDelaySeconds() const { return m_recoveryDelaySeconds; }

    // Starts a run of the campaign with the id of `campaign` (the rest of it is not used: the
    // campaign is read again from the store), or refuses with nothing changed and says why.
    // Refuses while a run is active, when the checks of prepareSendRun() fail, and while the store
    // cannot save (a run must record every handoff before the next one, or a crash could make a
    // later run mail people twice). The refusal for unresolved variables also sets lastError.
    //
    // `lockedClosings` are the closings approved with a schedule (trimmed, lower-cased sender →
    // RTF); the send step passes none and the mail service's closings are used. With
    // `allowsUnresolvedVariables` the user has confirmed that missing values go out as empty text.
    //
    // The run is announced before it does anything: its first step waits for the event loop. The
    // store and the mail service must outlive the engine.
    [[nodiscard]] SendStartOutcome start(const Campaign &campaign, CampaignStore &store, MailService &mailService,
                                         const std::optional<ClosingsBySender> &lockedClosings,
                                         bool allowsUnresolvedVariables);

    // The send step's controls. Each does nothing at all while no run is active. A pause takes
    // effect at the run's next check point: a handoff in progress completes first, a countdown
    // stops before its next tick. Pausing twice repeats everything a pause does.
    void pause(const QUuid &campaignID, CampaignStore &store);
    void resume(const QUuid &campaignID, CampaignStore &store);
    // Ends the run after the message being handed over, if any; the recipients it did not reach
    // stay pending. Does not touch the store.
    void cancelSafely();

signals:
    void runningChanged();
    void pausedChanged();
    void completedChanged();
    void totalChanged();
    void progressChanged();
    void currentRecipientNameChanged();
    void phaseTextChanged();
    void lastErrorChanged();
    void activeCampaignIDChanged();

private:
    // The run context drives the steps below and keeps the run's counters here.
    friend class SendRun;
    // Lets tests drive a run's waits and steps one at a time.
    friend class SendEngineTestAccess;

    // Sets the fields of a run that begins now, as a start does.
    void enterRun(const QUuid &campaignID, qint64 total, bool needsRecoveryCheck);
    // The run task: lets the event loop turn once, so that start() returns and announces before
    // the run does anything, then drives the run; ends quietly when the engine abandons the run.
    static QCoro::Task<> runDeliveryPlan(SendEngine &engine, std::unique_ptr<SendRun> run);

    // Returns once the run is not paused or a cancel was requested.
    QCoro::Task<> waitWhilePaused();
    // Shows "<label> om <n> s" for n = seconds … 1, one second each, not counting while paused.
    // Returns at once for 0 seconds or less, or after a cancel request (at the end of the running
    // tick), without touching the phase.
    QCoro::Task<> countdownPause(qint64 seconds, QString label);
    // Probes the mail client until it is ready, pausing for attention after each "not ready";
    // returns when it is ready (clearing needsRecoveryCheck) or a cancel was requested.
    QCoro::Task<> awaitMailReadiness(QUuid campaignID, CampaignStore &store, MailService &mailService);
    // pause(), then the phase and a high-priority announcement that the mail client needs the user.
    void pauseForAttention(const QUuid &campaignID, CampaignStore &store);
    // Ends the run: releases the activity, resets the run's fields, sets and announces the final
    // phase, logs the three flags and lets go of the run task. The running flag falls last, so a
    // start from a slot of runningChanged() finds the engine wholly idle and nothing of the ended
    // run is written over the new one.
    void finishRun(bool cancelled, bool hasIssues, bool hasRemaining);

    void setRunning(bool running);
    void setPaused(bool paused);
    void setCompleted(qint64 completed);
    void setTotal(qint64 total);
    void setCurrentRecipientName(const QString &name);
    void setPhaseText(const QString &text);
    // A phase the run reaches on its own. While the user's pause or safe cancel is in force its
    // text stays: the message in progress still ends, but the screen goes on saying what comes next.
    void setRunPhaseText(const QString &text);
    void setLastError(const std::optional<QString> &error);
    void setActiveCampaignID(const std::optional<QUuid> &campaignID);
    // Emits progressChanged when the two counters give another progress than `before`.
    void notifyProgressSince(double before);

    Clock &m_clock;
    ActivityInhibitor &m_activityInhibitor;
    Announcer &m_announcer;
    RandomSource m_random;
    RecoveryProbe m_recoveryProbe;
    DeliveryOperation m_deliveryOperation;
    const qint64 m_recoveryDelaySeconds;

    bool m_running = false;
    bool m_paused = false;
    qint64 m_completed = 0;
    qint64 m_total = 0;
    QString m_currentRecipientName;
    QString m_phaseText;
    std::optional<QString> m_lastError;
    std::optional<QUuid> m_activeCampaignID;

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
