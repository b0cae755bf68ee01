#include "sending/ScheduleCoordinator.h"

#include "foundation/UuidText.h"
#include "mail/MailService.h"
#include "model/Campaign.h"
#include "platform/ApplicationActivation.h"
#include "platform/Clock.h"
#include "platform/PowerEvents.h"
#include "sending/DeliveryPreflightService.h"
#include "sending/SendEngine.h"
#include "store/CampaignStore.h"

#include <algorithm>
#include <cmath>

namespace kestrelay {

namespace {

bool precedes(const ScheduledCampaignTimerSignature &a, const ScheduledCampaignTimerSignature &b)
{
    if (a.scheduledAt != b.scheduledAt)
        return a.scheduledAt < b.scheduledAt;
    return uuidText(a.campaignID) < uuidText(b.campaignID);
}

} // namespace

ScheduleCoordinator::ScheduleCoordinator(Services services, PreflightServiceFactory preflightServiceFactory,
                                         QObject *parent)
    : QObject(parent)
    , m_clock(services.clock)
    , m_notifications(services.notifications)
    , m_announcer(services.announcer)
    , m_powerEvents(&services.powerEvents)
    , m_activation(&services.activation)
    , m_preflightServiceFactory(std::move(preflightServiceFactory))
    , m_store(&services.store)
    , m_mailService(&services.mailService)
    , m_sendEngine(&services.sendEngine)
{
    if (!m_preflightServiceFactory)
        m_preflightServiceFactory = [&clock = m_clock] { return std::make_unique<DeliveryPreflightService>(clock); };
}

std::unique_ptr<DeliveryPreflightService> ScheduleCoordinator::makePreflightService() const
{
    return m_preflightServiceFactory();
}

ScheduleCoordinator::~ScheduleCoordinator() = default;

void ScheduleCoordinator::setActive(bool active)
{
    if (m_active == active)
        return;
    m_active = active;
    ++m_generation;
    if (!active) {
        for (const QMetaObject::Connection &connection : std::as_const(m_followed))
            disconnect(connection);
        m_followed.clear();
        m_pendingEvaluations.clear();
        m_timer.reset();
        m_armedTimerSignature.reset();
        m_listSignature.reset();
        m_engineRunning.reset();
        // An evaluation under way ends at its next wait (it belongs to an earlier generation); a
        // new one may begin once on again.
        m_evaluating = false;
        setNextScheduledCampaignID(std::nullopt);
        return;
    }
    if (m_store) {
        m_followed.append(
            connect(m_store, &CampaignStore::campaignsChanged, this, &ScheduleCoordinator::campaignsChanged));
        // An evaluation asked for while the store loads waited for the campaigns; they are here.
        m_followed.append(
            connect(m_store, &CampaignStore::loadingFinished, this, &ScheduleCoordinator::startEvaluation));
    }
    if (m_sendEngine)
        m_followed.append(
            connect(m_sendEngine, &SendEngine::stateChanged, this, &ScheduleCoordinator::sendEngineRunningChanged));
    if (m_powerEvents)
        m_followed.append(connect(m_powerEvents, &PowerEvents::woke, this, &ScheduleCoordinator::startEvaluation));
    if (m_activation)
        m_followed.append(
            connect(m_activation, &ApplicationActivation::becameActive, this, &ScheduleCoordinator::startEvaluation));

    // The current campaigns and running state count as the first values of each: this arms the
    // timer now and, with the engine idle, starts an evaluation.
    campaignsChanged();
    sendEngineRunningChanged();
    startEvaluation();
}

std::optional<ScheduledCampaignTimerSignature> ScheduleCoordinator::nextTimerSignature(const QList<Campaign> &campaigns)
{
    std::optional<ScheduledCampaignTimerSignature> next;
    for (const Campaign &campaign : campaigns) {
        if (!campaign.schedule || campaign.schedule->state != CampaignScheduleState::scheduled)
            continue;
        const ScheduledCampaignTimerSignature candidate{campaign.id, campaign.schedule->id,
                                                        campaign.schedule->scheduledAt};
        if (!next || precedes(candidate, *next))
            next = candidate;
    }
    return next;
}

void ScheduleCoordinator::armTimer(const std::optional<ScheduledCampaignTimerSignature> &signature)
{
    setNextScheduledCampaignID(signature ? std::optional<QUuid>(signature->campaignID) : std::nullopt);
    if (m_armedTimerSignature == signature && (!signature || m_timer))
        return;
    m_timer.reset();
    m_armedTimerSignature = signature;
    if (signature)
        setTimer(*signature);
}

void ScheduleCoordinator::setTimer(const ScheduledCampaignTimerSignature &signature)
{
    // A time that has come, or is closer than the short delay, fires after the short delay.
    const double seconds = std::max(signature.scheduledAt.secondsSince(m_clock.now()), pastDueDelaySeconds);
    const double milliseconds = std::min(std::ceil(seconds * 1000.0), double(longestTimerMilliseconds));
    const auto delay = static_cast<qint64>(milliseconds);
    // The clock's alarms run from the event loop, so they also fire while a menu or a modal
    // dialog runs its own loop.
    // An evaluation may wait on the mail client; its task runs on by itself.
    m_timer = m_clock.callAfter(delay, this, [this, signature] { timerFired(signature); });
}

QCoro::Task<> ScheduleCoordinator::timerFired(ScheduledCampaignTimerSignature signature)
{
    if (m_armedTimerSignature != signature)
        co_return;
    if (m_clock.now() < signature.scheduledAt) {
        // Set at most an hour ahead, or the wall clock was set back: not yet due.
        setTimer(signature);
        co_return;
    }
    m_timer.reset();
    m_armedTimerSignature.reset();
    co_await evaluateDueSchedules(m_clock.now());
}

void ScheduleCoordinator::finishEvaluation(CampaignStore &store)
{
    m_evaluating = false;
    armTimer(nextTimerSignature(store.campaigns()));
}

void ScheduleCoordinator::campaignsChanged()
{
    if (!m_store)
        return;
    const std::optional<ScheduledCampaignTimerSignature> next = nextTimerSignature(m_store->campaigns());
    if (m_listSignature && *m_listSignature == next)
        return;
    m_listSignature = next;
    armTimer(next);
}

void ScheduleCoordinator::sendEngineRunningChanged()
{
    if (!m_sendEngine)
        return;
    const bool running = m_sendEngine->state().running;
    if (m_engineRunning == running)
        return;
    m_engineRunning = running;
    if (!running)
        startEvaluation();
}

void ScheduleCoordinator::startEvaluation()
{
    // Judged by the time at which it runs; its task runs on by itself.
    const quint64 id = ++m_nextEvaluationID;
    m_pendingEvaluations.emplace(id, m_clock.callAfter(0, this, [this, id] {
        m_pendingEvaluations.erase(id);
        evaluateDueSchedules(m_clock.now());
    }));
}

void ScheduleCoordinator::setNextScheduledCampaignID(const std::optional<QUuid> &campaignID)
{
    if (m_nextScheduledCampaignID == campaignID)
        return;
    m_nextScheduledCampaignID = campaignID;
    emit nextScheduledCampaignIDChanged();
}

} // namespace kestrelay
