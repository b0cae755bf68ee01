/*
 * Drives one send run at a time and publishes its progress as a single state value. A start
 * prepares the plan, marks the state as running and launches a coroutine in which SendRun delivers
 * the plan, with the engine as its host. The user's controls work by setting flags that the waits
 * read between steps, so the run pauses or ends at its own points. When the run finishes, the
 * running flag is cleared last, and until then another start is refused.
 */
#include "sending/SendEngine.h"

#include "foundation/Localization.h"
#include "foundation/LocalizedFormat.h"
#include "foundation/Logging.h"
#include "mail/MailService.h"
#include "platform/ActivityInhibitor.h"
#include "platform/Announcer.h"
#include "platform/Clock.h"
#include "sending/SendRun.h"
#include "sending/SendStart.h"
#include "store/CampaignStore.h"

#include <algorithm>
#include <utility>

namespace kestrelay {

namespace {

// The paused run looks at its flags this often: it bounds how long a resume or a cancel takes to
// be noticed.
constexpr double pausePollSeconds = 0.25;

QString readyText()
{
    return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Redo"));
}

// Cancellation outranks the other two: a cancelled run with issues and recipients left still reads
// as cancelled. Otherwise the text combines the remaining recipients with the issues, which gives
// four variants.
QString finalPhaseText(bool cancelled, bool hasIssues, bool hasRemaining)
{
    if (cancelled)
        return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Utskicket avbröts säkert"));
    if (hasRemaining) {
        return hasIssues
            ? uiText(QT_TRANSLATE_NOOP("Kestrelay", "Omgången är klar – fler väntar och några behöver kontrolleras"))
            : uiText(QT_TRANSLATE_NOOP("Kestrelay", "Omgången är klar – fler mottagare väntar"));
    }
    return hasIssues ? uiText(QT_TRANSLATE_NOOP("Kestrelay", "Utskicket är klart med mottagare att kontrollera"))
                     : uiText(QT_TRANSLATE_NOOP("Kestrelay", "Utskicket är klart"));
}

} // namespace

SendEngine::SendEngine(qint64 recoveryDelaySeconds, RecoveryProbe recoveryProbe, DeliveryOperation deliveryOperation,
                       Services services, QObject *parent)
    : QObject(parent)
    , m_store(services.store)
    , m_mailService(services.mailService)
    , m_clock(services.clock)
    , m_activityInhibitor(services.activityInhibitor)
    , m_announcer(services.announcer)
    , m_random(std::move(services.random))
    , m_recoveryProbe(std::move(recoveryProbe))
    , m_deliveryOperation(std::move(deliveryOperation))
    , m_recoveryDelaySeconds(std::max<qint64>(0, recoveryDelaySeconds))
    , m_waits(services.clock, *this)
{
    // Set directly and not through publish(), since nobody can be connected to the signal during
    // construction.
    m_state.phaseText = readyText();
}

SendEngine::~SendEngine()
{
    // The run's coroutines unwind inside abandonAll(); its task's frame goes with the task.
    m_waits.abandonAll();
    m_task.reset();
}

SendEngine::DeliveryOperation SendEngine::mailServiceDelivery()
{
    return [](OutgoingMail mail, MailService &mailService) { return mailService.send(std::move(mail), true); };
}

SendEngine::RecoveryProbe SendEngine::mailServiceRecoveryProbe()
{
    return [](MailService &mailService) { return mailService.recoveryReadiness(); };
}

// --- Start ---------------------------------------------------------------------------------------

SendStartOutcome SendEngine::start(const QUuid &campaignID, const std::optional<ClosingsBySender> &lockedClosings,
                                   bool allowsUnresolvedVariables)
{
    if (m_state.running)
        return {SendStartRefusal::runActive};
    // Nothing has been changed yet at this point, so each refusal below can return without undoing
    // anything.
    SendStartDecision decision =
        prepareSendRun(m_store.campaigns(), campaignID, m_mailService, lockedClosings, allowsUnresolvedVariables);
    if (const SendStartRefusal *refusal = std::get_if<SendStartRefusal>(&decision)) {
        // The one refusal that is also published as the last error; the others reach only the
        // caller, through the outcome.
        if (*refusal == SendStartRefusal::unresolvedVariables)
            setLastError(sendStartRefusalText(*refusal));
        return {*refusal};
    }
    if (!m_store.isPersistenceHealthy()) {
        qCCritical(sendingLogger()) << "Send run not started: changes cannot be saved";
        return {SendStartRefusal::savesUnavailable};
    }

    PreparedSendRun &prepared = std::get<PreparedSendRun>(decision);
    // Read before the plan is moved into the SendRun, because the log line and the announcement
    // need it afterwards.
    const qint64 total = prepared.plan.size();
    enterRun(campaignID, total, prepared.campaign.isResend());
    setPhaseText(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Förbereder utskicket")));
    m_activity = m_activityInhibitor.inhibit(
        uiText(QT_TRANSLATE_NOOP("Kestrelay", "Skickar personliga meddelanden via Apple Mail")));
    qCInfo(sendingLogger()).nospace() << "Send run started with " << total << " queued recipients";
    m_store.markRunStarted(campaignID);
    // The run reaches the engine only through its host's face.
    SendRunHost &host = *this;
    m_task.emplace(
        runDeliveryPlan(*this,
                        std::make_unique<SendRun>(host, m_store, std::move(prepared.campaign), std::move(prepared.plan),
                                                  std::move(prepared.closingsBySender))));
    m_announcer.announce(uiPluralText(QT_TRANSLATE_N_NOOP("Kestrelay", "Utskicket har startat. %n mottagare."), total),
                         AnnouncementPriority::high);
    // An outcome without a refusal means that the run has started.
    return {};
}

void SendEngine::enterRun(const QUuid &campaignID, qint64 total, bool needsRecoveryCheck)
{
    // Published at once, so that a slot of stateChanged() finds every field of the run, and a
    // second start from there is refused.
    m_cancellationRequested = false;
    m_consecutiveFailures = 0;
    // A resend begins by waiting until the mail client is ready.
    m_needsRecoveryCheck = needsRecoveryCheck;
    // Built on the previous state, so the old phase text stays until start() replaces it right
    // after this call.
    SendRunState next = m_state;
    next.running = true;
    next.activeCampaignID = campaignID;
    next.paused = false;
    next.completed = 0;
    next.total = total;
    next.lastError = std::nullopt;
    publish(next);
}

// Static, with the engine as a parameter, and the run is owned by the coroutine's frame: it lives
// exactly as long as the delivery does.
QCoro::Task<> SendEngine::runDeliveryPlan(SendEngine &engine, std::unique_ptr<SendRun> run)
{
    try {
        // A QCoro task begins to run at the call, before start() has stored it in m_task. Waiting
        // for the next turn of the event loop lets start() finish first, and finishRun() depends
        // on finding the task there.
        co_await engine.m_waits.nextEventLoopTurn();
        co_await run->deliverPlan();
    } catch (const WaitsAbandoned &) {
        // The engine is being destroyed: the run ends here, with the store as the run left it.
    }
}

// --- The user's controls ------------------------------------------------------------------------

void SendEngine::pause()
{
    if (!m_state.running || !m_state.activeCampaignID)
        return;
    // Copied, since setPaused() emits stateChanged() and a slot may change the state before the
    // store is told.
    const QUuid campaignID = *m_state.activeCampaignID;
    setPaused(true);
    // Uses setPhaseText() and not setRunPhaseText(), which drops its text once the pause flag is
    // set.
    setPhaseText(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Pausad")));
    qCInfo(sendingLogger()) << "Send run paused";
    m_store.markCampaignPaused(campaignID);
    m_announcer.announce(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Utskicket är pausat")), AnnouncementPriority::high);
}

void SendEngine::resume()
{
    if (!m_state.running || !m_state.activeCampaignID)
        return;
    const QUuid campaignID = *m_state.activeCampaignID;
    // A run held in waitWhilePaused() sees this at its next poll, within about a quarter of a
    // second. An error shown by awaitMailReadiness() stays until a handoff succeeds or a new run
    // begins.
    setPaused(false);
    setPhaseText(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Fortsätter")));
    qCInfo(sendingLogger()) << "Send run resumed";
    m_store.markCampaignRunning(campaignID);
    m_announcer.announce(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Utskicket fortsätter")), AnnouncementPriority::medium);
}

// Needs no active campaign, unlike pause() and resume(). Nothing here interrupts a delivery
// already under way; the run ends when it next reads the flag.
void SendEngine::cancelSafely()
{
    if (!m_state.running)
        return;
    // Set before the pause is lifted: a waiting run then wakes to a cancellation and not to a
    // resume, and setRunPhaseText() can no longer overwrite the text below.
    m_cancellationRequested = true;
    setPaused(false);
    setPhaseText(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Avslutar säkert efter aktuellt meddelande")));
    qCInfo(sendingLogger()) << "Safe cancellation requested";
    m_announcer.announce(m_state.phaseText, AnnouncementPriority::high);
}

// --- Waits of a run -----------------------------------------------------------------------------

QCoro::Task<> SendEngine::waitWhilePaused()
{
    // Returns on a cancellation as well as on a resume, so a caller has to test the cancellation
    // flag afterwards.
    while (m_state.paused && !m_cancellationRequested)
        co_await m_waits.sleep(pausePollSeconds);
}

QCoro::Task<> SendEngine::countdownPause(qint64 seconds, QString label)
{
    if (seconds <= 0 || m_cancellationRequested)
        co_return;
    // The loop has no condition of its own and leaves after the sleep at 1: a pause of 3 shows 3,
    // 2 and 1 and sleeps three times. A user's pause holds the count, so one made while 2 is shown
    // continues with 1 after the resume.
    for (qint64 remaining = seconds;; --remaining) {
        co_await waitWhilePaused();
        if (m_cancellationRequested)
            co_return;
        setRunPhaseText(uiFormat(QT_TRANSLATE_NOOP("Kestrelay", "%@ om %lld s"), {label, remaining}));
        co_await m_waits.sleep(1.0);
        if (remaining == 1 || m_cancellationRequested)
            co_return;
    }
}

// Returns when the mail client is ready or the run is cancelled, and only the first clears
// m_needsRecoveryCheck. Any other answer pauses the run, and the loop then waits for the user to
// resume and probes again.
QCoro::Task<> SendEngine::awaitMailReadiness()
{
    while (!m_cancellationRequested) {
        co_await waitWhilePaused();
        if (m_cancellationRequested)
            co_return;
        setRunPhaseText(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Kontrollerar om Apple Mail är redo")));
        const MailRecoveryReadiness readiness = co_await m_waits.await(probeMailReadiness());
        if (m_cancellationRequested)
            co_return;
        // Paused while the probe ran: its answer may be stale by the time the user resumes.
        if (m_state.paused)
            continue;
        if (readiness == MailRecoveryReadiness::ready) {
            m_needsRecoveryCheck = false;
            co_return;
        }
        // Set before the pause, so the explanation is already in the state when the pause is
        // published.
        setLastError(uiText(QT_TRANSLATE_NOOP(
            "Kestrelay",
            "Stäng felrutor och kontrollera ofärdiga skrivfönster i Apple Mail. Kontrollera även Utkorgen innan du fortsätter.")));
        pauseForAttention();
    }
}

void SendEngine::pauseForAttention()
{
    pause();
    // Replaces the general text that pause() has just set; in the opposite order the reason would
    // be lost.
    setPhaseText(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Kontrollera Apple Mail innan du fortsätter")));
    m_announcer.announce(m_state.phaseText, AnnouncementPriority::high);
}

void SendEngine::noteHandoffSucceeded()
{
    // Leaves m_needsRecoveryCheck alone, since that flag is cleared by a successful probe in
    // awaitMailReadiness().
    m_consecutiveFailures = 0;
    setLastError(std::nullopt);
}

void SendEngine::noteHandoffFailed()
{
    // Counts failures in a row: two failures, a success and one more failure leave the count at 1.
    ++m_consecutiveFailures;
    m_needsRecoveryCheck = true;
}

void SendEngine::finishRun(bool cancelled, bool hasIssues, bool hasRemaining)
{
    m_activity.reset();
    SendRunState ended = m_state;
    // With no active campaign, pause() and resume() do nothing from here on, while running is
    // still true and keeps start() refusing. The completed count, the total and the last error
    // stay visible after the run.
    ended.activeCampaignID = std::nullopt;
    ended.paused = false;
    ended.currentRecipientName = QString();
    ended.phaseText = finalPhaseText(cancelled, hasIssues, hasRemaining);
    publish(ended);
    m_announcer.announce(m_state.phaseText, hasIssues ? AnnouncementPriority::high : AnnouncementPriority::medium);
    qCInfo(sendingLogger()).nospace() << "Send run finished. Cancelled: " << cancelled << ", issues: " << hasIssues
                                      << ", remaining: " << hasRemaining;
    m_cancellationRequested = false;
    // The queued call holds the frame until the event loop runs it, and dropping the call then
    // destroys the frame.
    if (m_task) {
        // finishRun runs inside the task: its frame may only go once the task has returned.
        auto finished = std::make_shared<QCoro::Task<>>(std::move(*m_task));
        m_task.reset();
        QMetaObject::invokeMethod(
            this, [finished] {}, Qt::QueuedConnection);
    }
    // Published last, because a slot may start the next run at once: m_task must be empty by then,
    // or storing the new task would destroy the frame that is still executing this method.
    SendRunState idle = m_state;
    idle.running = false;
    publish(idle);
}

// --- What a run asks of the engine ---------------------------------------------------------------

Timestamp SendEngine::now() const
{
    return m_clock.now();
}

QCoro::Task<> SendEngine::deliver(OutgoingMail mail)
{
    // Not a coroutine itself: it hands the caller the operation's own task, with the mail moved
    // into the operation.
    return m_deliveryOperation(std::move(mail), m_mailService);
}

QCoro::Task<MailRecoveryReadiness> SendEngine::probeMailReadiness()
{
    return m_recoveryProbe(m_mailService);
}

qint64 SendEngine::drawPauseSeconds(qint64 lower, qint64 upper)
{
    return m_random(lower, upper);
}

// --- Published state ----------------------------------------------------------------------------

void SendEngine::publish(const SendRunState &next)
{
    // Equal states emit nothing, so setters can be called freely. The new state is stored before
    // the signal, which lets a slot read it from the engine or call back into it.
    if (next == m_state)
        return;
    m_state = next;
    emit stateChanged();
}

void SendEngine::setPaused(bool paused)
{
    SendRunState next = m_state;
    next.paused = paused;
    publish(next);
}

void SendEngine::setCompleted(qint64 completed)
{
    SendRunState next = m_state;
    next.completed = completed;
    publish(next);
}

void SendEngine::setCurrentRecipientName(const QString &name)
{
    SendRunState next = m_state;
    next.currentRecipientName = name;
    publish(next);
}

void SendEngine::setPhaseText(const QString &text)
{
    SendRunState next = m_state;
    next.phaseText = text;
    publish(next);
}

void SendEngine::setRunPhaseText(const QString &text)
{
    // Keeps a run's progress text from replacing what pause() or cancelSafely() has put on show.
    if (!m_state.paused && !m_cancellationRequested)
        setPhaseText(text);
}

void SendEngine::setLastError(const std::optional<QString> &error)
{
    SendRunState next = m_state;
    next.lastError = error;
    publish(next);
}

} // namespace kestrelay
