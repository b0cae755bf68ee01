#include "sending/SendingService.h"

#include "foundation/Error.h"
#include "foundation/SettingsNotifier.h"
#include "foundation/SettingsStore.h"
#include "mail/MailService.h"
#include "model/Campaign.h"
#include "platform/Clock.h"
#include "sending/RecipientMail.h"
#include "sending/SendEngine.h"
#include "store/CampaignDocument.h"
#include "store/CampaignMessageEdits.h"
#include "store/CampaignResend.h"
#include "store/CampaignStore.h"

#include <QPointer>

namespace kestrelay {

namespace {

SendEngine::Seams engineSeams(const SendingService::Services &services, SendingService::Options &options)
{
    RandomSource random = options.random ? std::move(options.random) : RandomSource(&systemRandomInRange);
    return SendEngine::Seams{services.clock, services.activityInhibitor, services.announcer, std::move(random)};
}

} // namespace

std::unique_ptr<DeliveryPreflightService> SendingService::makePreflightService() const
{
    return m_coordinator->makePreflightService();
}

SendingService::SendingService(Services services, QObject *parent)
    : SendingService(std::move(services), Options(), parent)
{}

SendingService::SendingService(Services services, Options options, QObject *parent)
    : QObject(parent)
    , m_store(services.store)
    , m_mailService(services.mailService)
    , m_clock(services.clock)
    , m_settings(services.settings)
    , m_termsAccepted(std::move(services.termsAccepted))
{
    SendEngine::RecoveryProbe probe =
        options.recoveryProbe ? std::move(options.recoveryProbe) : SendEngine::mailServiceRecoveryProbe();
    SendEngine::DeliveryOperation delivery =
        options.delivery ? std::move(options.delivery) : SendEngine::mailServiceDelivery();
    m_engine = std::make_unique<SendEngine>(options.recoveryDelaySeconds, std::move(probe), std::move(delivery),
                                            engineSeams(services, options));
    m_coordinator = std::make_unique<ScheduleCoordinator>(
        ScheduleCoordinator::Services{services.clock, services.notifications, services.powerEvents, services.activation,
                                      services.announcer, services.store, services.mailService, *m_engine},
        std::move(options.preflightServiceFactory));

    m_runState.phaseText = m_engine->phaseText();
    for (auto signal :
         {&SendEngine::runningChanged, &SendEngine::pausedChanged, &SendEngine::completedChanged,
          &SendEngine::totalChanged, &SendEngine::currentRecipientNameChanged, &SendEngine::phaseTextChanged,
          &SendEngine::lastErrorChanged, &SendEngine::activeCampaignIDChanged})
        connect(m_engine.get(), signal, this, &SendingService::updateRunState);

    connect(m_coordinator.get(), &ScheduleCoordinator::notificationIssueChanged, this,
            &SendingService::notificationIssueChanged);
    connect(&m_settings.notifier(), &SettingsNotifier::changed, this, &SendingService::followTerms);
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
    m_coordinator->setActive(m_termsAccepted && m_termsAccepted(m_settings));
}

void SendingService::updateRunState()
{
    const SendEngine &engine = *m_engine;
    SendRunState state;
    state.running = engine.isRunning();
    state.paused = engine.isPaused();
    state.completed = engine.completed();
    state.total = engine.total();
    state.currentRecipientName = engine.currentRecipientName();
    state.phaseText = engine.phaseText();
    state.lastError = engine.lastError();
    state.activeCampaignID = engine.activeCampaignID();
    if (state == m_runState)
        return;
    m_runState = std::move(state);
    emit runStateChanged();
}

void SendingService::followRunActivity(QObject *context, std::function<void()> changed)
{
    auto seen =
        std::make_shared<std::pair<bool, std::optional<QUuid>>>(m_runState.running, m_runState.activeCampaignID);
    connect(this, &SendingService::runStateChanged, context, [this, seen, changed = std::move(changed)] {
        std::pair<bool, std::optional<QUuid>> now{m_runState.running, m_runState.activeCampaignID};
        if (now == *seen)
            return;
        *seen = std::move(now);
        changed();
    });
}

// --- The run ------------------------------------------------------------------------------------

QCoro::Task<SendStartOutcome> SendingService::startRun(QUuid campaignID, std::optional<ClosingsBySender> lockedClosings,
                                                       bool allowsUnresolvedVariables)
{
    // The engine reads the campaign again from the store; only its id counts.
    Campaign campaign;
    campaign.id = campaignID;
    co_return m_engine->start(campaign, m_store, m_mailService, lockedClosings, allowsUnresolvedVariables);
}

QCoro::Task<SendingOutcome> SendingService::pause()
{
    const std::optional<QUuid> campaignID = m_engine->activeCampaignID();
    if (!m_engine->isRunning() || !campaignID)
        co_return SendingOutcome::refused;
    m_engine->pause(*campaignID, m_store);
    co_return SendingOutcome::done;
}

QCoro::Task<SendingOutcome> SendingService::resume()
{
    const std::optional<QUuid> campaignID = m_engine->activeCampaignID();
    if (!m_engine->isRunning() || !campaignID)
        co_return SendingOutcome::refused;
    m_engine->resume(*campaignID, m_store);
    co_return SendingOutcome::done;
}

QCoro::Task<SendingOutcome> SendingService::cancelSafely()
{
    if (!m_engine->isRunning())
        co_return SendingOutcome::refused;
    m_engine->cancelSafely();
    co_return SendingOutcome::done;
}

// --- Scheduling ---------------------------------------------------------------------------------

QCoro::Task<> SendingService::schedule(CampaignDocument &document, CampaignSchedule schedule)
{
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
    if (!document.exists())
        co_return;
    // A copy: the document may go while the reminder is being set up.
    Campaign campaign = document.campaign();
    co_await m_coordinator->scheduleReminder(std::move(campaign), std::move(schedule));
}

void SendingService::cancelSchedule(CampaignDocument &document)
{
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
    const QPointer<SendingService> self(this);
    TestMailOutcome outcome;
    try {
        QCoro::Task<> handoff = m_mailService.send(mail, true);
        co_await handoff;
    } catch (...) {
        outcome.failure = std::current_exception();
    }
    // The store outlives the service; with the service gone, the process is ending.
    if (outcome.failure || !self)
        co_return outcome;
    m_store.markTestEmailSent(campaignID, mail.senderAddress);
    const DeliveryLogEntry entry = testMailLogEntry(mail, variantName, m_clock.now());
    m_store.updateCampaign(campaignID, [&entry](Campaign &campaign) { appendDeliveryLogEntry(campaign, entry); });
    co_return outcome;
}

QCoro::Task<DraftOutcome> SendingService::openDraft(OutgoingMail mail)
{
    DraftOutcome outcome;
    try {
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
    if (m_engine->isRunning()) {
        outcome.error = DeliveryRecoveryError(DeliveryRecoveryError::Kind::unavailable).description();
        co_return outcome;
    }
    try {
        outcome.campaignID = m_store.resend().prepareResend(campaignID, recipientIDs, m_mailService);
    } catch (const Error &error) {
        outcome.error = error.description();
    }
    co_return outcome;
}

QCoro::Task<SendingOutcome> SendingService::confirmManualSend(QUuid campaignID, QSet<QUuid> recipientIDs)
{
    if (m_engine->isRunning())
        co_return SendingOutcome::refused;
    m_store.resend().confirmManualSend(campaignID, recipientIDs);
    co_return SendingOutcome::done;
}

} // namespace kestrelay
