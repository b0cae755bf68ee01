/*
 * Routes each sending request to the part that carries it out: run control goes to the send
 * engine, scheduling to the coordinator, and test mails and drafts straight to the mail service.
 * The engine's state is the shared reference point; run controls, resends and manual confirmations
 * look at its running flag before they act. Changes in the engine and the coordinator are passed
 * on as this object's own signals, while a change in the settings re-reads the terms and switches
 * the coordinator. Failures of the mail service are caught and returned as values.
 */
#include "sending/SendingService.h"

#include "foundation/Error.h"
#include "foundation/SettingsNotifier.h"
#include "foundation/SettingsStore.h"
#include "mail/MailService.h"
#include "model/Campaign.h"
#include "platform/Clock.h"
#include "sending/DeliveryPreflightService.h"
#include "sending/RecipientMail.h"
#include "sending/SendEngine.h"
#include "store/CampaignDocument.h"
#include "store/CampaignMessageEdits.h"
#include "store/CampaignResend.h"
#include "store/CampaignStore.h"

#include <QPointer>

namespace kestrelay {

namespace {

// Moves the random source out of `options`, so it can serve only one engine per options object.
SendEngine::Services engineServices(const SendingService::Services &services, SendingService::Options &options)
{
    RandomSource random = options.random ? std::move(options.random) : RandomSource(&systemRandomInRange);
    return SendEngine::Services{.store = services.store,
                                .mailService = services.mailService,
                                .clock = services.clock,
                                .activityInhibitor = services.activityInhibitor,
                                .announcer = services.announcer,
                                .random = std::move(random)};
}

} // namespace

std::unique_ptr<DeliveryPreflightService> SendingService::makePreflightService() const
{
    return m_coordinator->makePreflightService();
}

SendingService::SendingService(Services services, QObject *parent)
    : SendingService(std::move(services), Options(), parent)
{}

// Only `termsAccepted` is moved out of `services`; the other members are references and stay
// usable in the body.
SendingService::SendingService(Services services, Options options, QObject *parent)
    : QObject(parent)
    , m_store(services.store)
    , m_mailService(services.mailService)
    , m_clock(services.clock)
    , m_settings(services.settings)
    , m_termsAccepted(std::move(services.termsAccepted))
{
    // An empty function object tests false, which selects the mail service's own operation here
    // and for the delivery below.
    SendEngine::RecoveryProbe probe =
        options.recoveryProbe ? std::move(options.recoveryProbe) : SendEngine::mailServiceRecoveryProbe();
    SendEngine::DeliveryOperation delivery =
        options.delivery ? std::move(options.delivery) : SendEngine::mailServiceDelivery();
    m_engine = std::make_unique<SendEngine>(options.recoveryDelaySeconds, std::move(probe), std::move(delivery),
                                            engineServices(services, options));
    // The engine has to exist first because the coordinator is given a reference to it. The
    // members are declared in the same order, so on destruction the coordinator goes before the
    // engine it uses.
    m_coordinator =
        std::make_unique<ScheduleCoordinator>(ScheduleCoordinator::Services{.clock = services.clock,
                                                                            .notifications = services.notifications,
                                                                            .powerEvents = services.powerEvents,
                                                                            .activation = services.activation,
                                                                            .announcer = services.announcer,
                                                                            .store = services.store,
                                                                            .mailService = services.mailService,
                                                                            .sendEngine = *m_engine},
                                              std::move(options.preflightServiceFactory));

    connect(m_engine.get(), &SendEngine::stateChanged, this, &SendingService::runStateChanged);

    connect(m_coordinator.get(), &ScheduleCoordinator::notificationIssueChanged, this,
            &SendingService::notificationIssueChanged);
    connect(&m_settings.notifier(), &SettingsNotifier::changed, this, &SendingService::followTerms);
    // The notifier reports only later changes, so the terms already stored are applied once here.
    followTerms();
}

SendingService::~SendingService()
{
    // Before anything of the service goes: no timer or waiting evaluation may act on it after.
    m_coordinator->setActive(false);
}

bool SendingService::isSchedulingOn() const
{
    return m_coordinator->isActive();
}

void SendingService::followTerms()
{
    // Without a function to read the terms, scheduling stays off.
    m_coordinator->setActive(m_termsAccepted && m_termsAccepted(m_settings));
}

const SendRunState &SendingService::runState() const
{
    return m_engine->state();
}

void SendingService::followRunActivity(QObject *context, std::function<void()> changed)
{
    // The slot keeps its last seen pair behind a shared pointer, so it can update it from one
    // signal to the next. It starts with the present state, so `changed` is not called for a run
    // already active when the caller connects.
    auto seen =
        std::make_shared<std::pair<bool, std::optional<QUuid>>>(runState().running, runState().activeCampaignID);
    connect(this, &SendingService::runStateChanged, context, [this, seen, changed = std::move(changed)] {
        std::pair<bool, std::optional<QUuid>> now{runState().running, runState().activeCampaignID};
        // Progress alone leaves the pair equal: going from 3 to 4 completed items stops here,
        // while running turning from false to true goes on.
        if (now == *seen)
            return;
        *seen = std::move(now);
        // The stored pair is already the new one, so a state signal raised from inside `changed`
        // does not call it again for the same change.
        changed();
    });
}

// --- The run ------------------------------------------------------------------------------------

QCoro::Task<SendStartOutcome> SendingService::startRun(QUuid campaignID, std::optional<ClosingsBySender> lockedClosings,
                                                       bool allowsUnresolvedVariables)
{
    // No check is made here; the engine decides on every refusal, an active run included, and its
    // outcome is returned as it is.
    co_return m_engine->start(campaignID, lockedClosings, allowsUnresolvedVariables);
}

QCoro::Task<SendingOutcome> SendingService::pause()
{
    if (!runState().running || !runState().activeCampaignID)
        co_return SendingOutcome::refused;
    m_engine->pause();
    co_return SendingOutcome::done;
}

QCoro::Task<SendingOutcome> SendingService::resume()
{
    if (!runState().running || !runState().activeCampaignID)
        co_return SendingOutcome::refused;
    m_engine->resume();
    co_return SendingOutcome::done;
}

QCoro::Task<SendingOutcome> SendingService::cancelSafely()
{
    // Only the running flag counts here. The outcome `done` means that the cancel was requested,
    // not that the run has ended.
    if (!runState().running)
        co_return SendingOutcome::refused;
    m_engine->cancelSafely();
    co_return SendingOutcome::done;
}

// --- Scheduling ---------------------------------------------------------------------------------

QCoro::Task<> SendingService::schedule(CampaignDocument &document, CampaignSchedule schedule)
{
    // Copied before the update overwrites it, since the old reminder can be removed only by the
    // old schedule's id.
    const std::optional<CampaignSchedule> previous = document.campaign().schedule;
    document.update([&schedule](Campaign &campaign) {
        campaign.schedule = schedule;
        campaign.status = CampaignStatus::scheduled;
        campaign.step = CampaignStep::send;
    });
    document.saveNow();
    // The old reminder goes before the new one is asked for: two would both fire.
    if (previous)
        m_coordinator->removeStartReminder(previous->id);
    // Asked after the save, so no reminder is set up for a campaign that is no longer there.
    if (!document.exists())
        co_return;
    // A copy: the document may go while the reminder is being set up.
    Campaign campaign = document.campaign();
    // This is the first point where the task can suspend, so `document` must not be used after it.
    co_await m_coordinator->scheduleReminder(std::move(campaign), std::move(schedule));
}

void SendingService::cancelSchedule(CampaignDocument &document)
{
    // The id is read before the schedule is cancelled, because the reminder is removed by it.
    // Without a schedule the document is still cancelled and saved.
    const std::optional<CampaignSchedule> present = document.campaign().schedule;
    if (present)
        m_coordinator->removeStartReminder(present->id);
    document.cancelSchedule();
    document.saveNow();
}

std::optional<QString> SendingService::notificationIssue() const
{
    return m_coordinator->notificationIssue();
}

void SendingService::clearNotificationIssue()
{
    m_coordinator->clearNotificationIssue();
}

// --- Test mails and recovery ---------------------------------------------------------------------

QCoro::Task<TestMailOutcome> SendingService::sendTestMail(QUuid campaignID, OutgoingMail mail, QString variantName)
{
    // The service may be destroyed while the handoff is awaited; this pointer then turns null, and
    // no member may be touched before it is checked.
    const QPointer<SendingService> self(this);
    TestMailOutcome outcome;
    try {
        // The mail is passed without a move because its sender address and log entry are needed
        // after the handoff. The flag `true` sends it at once, where openDraft passes `false`.
        QCoro::Task<> handoff = m_mailService.send(mail, true);
        co_await handoff;
    } catch (...) {
        outcome.failure = std::current_exception();
    }
    // The store outlives the service; with the service gone, the process is ending.
    if (outcome.failure || !self)
        co_return outcome;
    m_store.markTestEmailSent(campaignID, mail.senderAddress);
    // The time is taken after the handoff, so the log tells when the mail was handed over, not
    // when it was asked for.
    const DeliveryLogEntry entry = testMailLogEntry(mail, variantName, m_clock.now());
    m_store.updateCampaign(campaignID, [&entry](Campaign &campaign) { appendDeliveryLogEntry(campaign, entry); });
    co_return outcome;
}

QCoro::Task<DraftOutcome> SendingService::openDraft(OutgoingMail mail)
{
    DraftOutcome outcome;
    try {
        // The mail can be moved here, as nothing reads it later. No guard for the service is
        // needed either: after the wait only the local outcome is used.
        QCoro::Task<> handoff = m_mailService.send(std::move(mail), false);
        co_await handoff;
    } catch (...) {
        outcome.failure = std::current_exception();
    }
    co_return outcome;
}

QCoro::Task<ResendOutcome> SendingService::prepareResend(QUuid campaignID, QSet<QUuid> recipientIDs)
{
    ResendOutcome outcome;
    if (runState().running) {
        // The error is built only for its text and is not thrown.
        outcome.error = DeliveryRecoveryError(DeliveryRecoveryError::Kind::unavailable).description();
        co_return outcome;
    }
    try {
        // The id is set only if the store returns normally; a thrown Error leaves it empty and
        // fills the text instead.
        outcome.campaignID = m_store.resend().prepareResend(campaignID, recipientIDs, m_mailService);
    } catch (const Error &error) {
        outcome.error = error.description();
    }
    co_return outcome;
}

QCoro::Task<SendingOutcome> SendingService::confirmManualSend(QUuid campaignID, QSet<QUuid> recipientIDs)
{
    // Checked before the store is touched, so a refusal leaves the recipients as they were while
    // the run works on its campaign.
    if (runState().running)
        co_return SendingOutcome::refused;
    m_store.resend().confirmManualSend(campaignID, recipientIDs);
    co_return SendingOutcome::done;
}

} // namespace kestrelay
