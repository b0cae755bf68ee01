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
                       Seams seams, QObject *parent)
    : QObject(parent)
    , m_clock(seams.clock)
    , m_activityInhibitor(seams.activityInhibitor)
    , m_announcer(seams.announcer)
    , m_random(std::move(seams.random))
    , m_recoveryProbe(std::move(recoveryProbe))
    , m_deliveryOperation(std::move(deliveryOperation))
    , m_recoveryDelaySeconds(std::max<qint64>(0, recoveryDelaySeconds))
    , m_phaseText(readyText())
    , m_waits(seams.clock, *this)
{}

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

double SendEngine::progress() const
{
    return m_total == 0 ? 0.0 : double(m_completed) / double(m_total);
}

// --- Start ---------------------------------------------------------------------------------------

SendStartOutcome SendEngine::start(const Campaign &campaign, CampaignStore &store, MailService &mailService,
                                   const std::optional<ClosingsBySender> &lockedClosings,
                                   bool allowsUnresolvedVariables)
{
    if (m_running)
        return {SendStartRefusal::runActive};
    SendStartDecision decision =
        prepareSendRun(store.campaigns(), campaign.id, mailService, lockedClosings, allowsUnresolvedVariables);
    if (const SendStartRefusal *refusal = std::get_if<SendStartRefusal>(&decision)) {
        if (*refusal == SendStartRefusal::unresolvedVariables)
            setLastError(sendStartRefusalText(*refusal));
        return {*refusal};
    }
    if (!store.isPersistenceHealthy()) {
        qCCritical(sendingLogger()) << "Send run not started: changes cannot be saved";
        return {SendStartRefusal::savesUnavailable};
    }

    PreparedSendRun &prepared = std::get<PreparedSendRun>(decision);
    const qint64 total = prepared.plan.size();
    enterRun(campaign.id, total, prepared.campaign.isResend());
    setPhaseText(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Förbereder utskicket")));
    m_activity = m_activityInhibitor.inhibit(
        uiText(QT_TRANSLATE_NOOP("Kestrelay", "Skickar personliga meddelanden via Apple Mail")));
    qCInfo(sendingLogger()).nospace() << "Send run started with " << total << " queued recipients";
    store.markRunStarted(campaign.id);
    m_task.emplace(
        runDeliveryPlan(*this,
                        std::make_unique<SendRun>(*this, store, mailService, std::move(prepared.campaign),
                                                  std::move(prepared.plan), std::move(prepared.closingsBySender))));
    m_announcer.announce(uiPluralText(QT_TRANSLATE_N_NOOP("Kestrelay", "Utskicket har startat. %n mottagare."), total),
                         AnnouncementPriority::high);
    return {};
}

void SendEngine::enterRun(const QUuid &campaignID, qint64 total, bool needsRecoveryCheck)
{
    // Raised at once, so that nothing called from a signal below can start a second run, and
    // announced last, so that a slot of runningChanged() finds every published field of the run.
    m_running = true;
    setActiveCampaignID(campaignID);
    setPaused(false);
    m_cancellationRequested = false;
    setCompleted(0);
    setTotal(total);
    setLastError(std::nullopt);
    m_consecutiveFailures = 0;
    // A resend begins by waiting until the mail client is ready.
    m_needsRecoveryCheck = needsRecoveryCheck;
    emit runningChanged();
}

QCoro::Task<> SendEngine::runDeliveryPlan(SendEngine &engine, std::unique_ptr<SendRun> run)
{
    try {
        co_await engine.m_waits.nextEventLoopTurn();
        co_await run->deliverPlan();
    } catch (const WaitsAbandoned &) {
        // The engine is being destroyed: the run ends here, with the store as the run left it.
    }
}

// --- The user's controls ------------------------------------------------------------------------

void SendEngine::pause(const QUuid &campaignID, CampaignStore &store)
{
    if (!m_running)
        return;
    setPaused(true);
    setPhaseText(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Pausad")));
    qCInfo(sendingLogger()) << "Send run paused";
    store.markCampaignPaused(campaignID);
    m_announcer.announce(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Utskicket är pausat")), AnnouncementPriority::high);
}

void SendEngine::resume(const QUuid &campaignID, CampaignStore &store)
{
    if (!m_running)
        return;
    setPaused(false);
    setPhaseText(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Fortsätter")));
    qCInfo(sendingLogger()) << "Send run resumed";
    store.markCampaignRunning(campaignID);
    m_announcer.announce(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Utskicket fortsätter")), AnnouncementPriority::medium);
}

void SendEngine::cancelSafely()
{
    if (!m_running)
        return;
    m_cancellationRequested = true;
    setPaused(false);
    setPhaseText(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Avslutar säkert efter aktuellt meddelande")));
    qCInfo(sendingLogger()) << "Safe cancellation requested";
    m_announcer.announce(m_phaseText, AnnouncementPriority::high);
}

// --- Waits of a run -----------------------------------------------------------------------------

QCoro::Task<> SendEngine::waitWhilePaused()
{
    while (m_paused && !m_cancellationRequested)
        co_await m_waits.sleep(pausePollSeconds);
}

QCoro::Task<> SendEngine::countdownPause(qint64 seconds, QString label)
{
    if (seconds <= 0 || m_cancellationRequested)
        co_return;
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

QCoro::Task<> SendEngine::awaitMailReadiness(QUuid campaignID, CampaignStore &store, MailService &mailService)
{
    while (!m_cancellationRequested) {
        co_await waitWhilePaused();
        if (m_cancellationRequested)
            co_return;
        setRunPhaseText(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Kontrollerar om Apple Mail är redo")));
        const MailRecoveryReadiness readiness = co_await m_waits.await(m_recoveryProbe(mailService));
        if (m_cancellationRequested)
            co_return;
        // Paused while the probe ran: its answer may be stale by the time the user resumes.
        if (m_paused)
            continue;
        if (readiness == MailRecoveryReadiness::ready) {
            m_needsRecoveryCheck = false;
            co_return;
        }
        setLastError(uiText(QT_TRANSLATE_NOOP(
            "Kestrelay",
            "Stäng felrutor och kontrollera ofärdiga skrivfönster i Apple Mail. Kontrollera även Utkorgen innan du fortsätter.")));
        pauseForAttention(campaignID, store);
    }
}

void SendEngine::pauseForAttention(const QUuid &campaignID, CampaignStore &store)
{
    pause(campaignID, store);
    setPhaseText(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Kontrollera Apple Mail innan du fortsätter")));
    m_announcer.announce(m_phaseText, AnnouncementPriority::high);
}

void SendEngine::finishRun(bool cancelled, bool hasIssues, bool hasRemaining)
{
    m_activity.reset();
    setActiveCampaignID(std::nullopt);
    setPaused(false);
    setCurrentRecipientName(QString());
    setPhaseText(finalPhaseText(cancelled, hasIssues, hasRemaining));
    m_announcer.announce(m_phaseText, hasIssues ? AnnouncementPriority::high : AnnouncementPriority::medium);
    qCInfo(sendingLogger()).nospace() << "Send run finished. Cancelled: " << cancelled << ", issues: " << hasIssues
                                      << ", remaining: " << hasRemaining;
    m_cancellationRequested = false;
    if (m_task) {
        // finishRun runs inside the task: its frame may only go once the task has returned.
        auto finished = std::make_shared<QCoro::Task<>>(std::move(*m_task));
        m_task.reset();
        QMetaObject::invokeMethod(
            this, [finished] {}, Qt::QueuedConnection);
    }
    setRunning(false);
}

// --- Published fields ---------------------------------------------------------------------------

void SendEngine::setRunning(bool running)
{
    if (std::exchange(m_running, running) != running)
        emit runningChanged();
}

void SendEngine::setPaused(bool paused)
{
    if (std::exchange(m_paused, paused) != paused)
        emit pausedChanged();
}

void SendEngine::setCompleted(qint64 completed)
{
    const double before = progress();
    if (std::exchange(m_completed, completed) != completed)
        emit completedChanged();
    notifyProgressSince(before);
}

void SendEngine::setTotal(qint64 total)
{
    const double before = progress();
    if (std::exchange(m_total, total) != total)
        emit totalChanged();
    notifyProgressSince(before);
}

void SendEngine::notifyProgressSince(double before)
{
    if (progress() != before)
        emit progressChanged();
}

void SendEngine::setCurrentRecipientName(const QString &name)
{
    if (std::exchange(m_currentRecipientName, name) != name)
        emit currentRecipientNameChanged();
}

void SendEngine::setPhaseText(const QString &text)
{
    if (std::exchange(m_phaseText, text) != text)
        emit phaseTextChanged();
}

void SendEngine::setRunPhaseText(const QString &text)
{
    if (!m_paused && !m_cancellationRequested)
        setPhaseText(text);
}

void SendEngine::setLastError(const std::optional<QString> &error)
{
    if (std::exchange(m_lastError, error) != error)
        emit lastErrorChanged();
}

void SendEngine::setActiveCampaignID(const std::optional<QUuid> &campaignID)
{
    if (std::exchange(m_activeCampaignID, campaignID) != campaignID)
        emit activeCampaignIDChanged();
}

} // namespace kestrelay
