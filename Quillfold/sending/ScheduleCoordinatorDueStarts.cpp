// The coordinator's evaluation: due starts with their checks, and missed starts.

#include "sending/ScheduleCoordinator.h"

#include "foundation/Localization.h"
#include "foundation/LocalizedFormat.h"
#include "foundation/OutsideText.h"
#include "mail/MailService.h"
#include "model/Campaign.h"
#include "model/CampaignScheduleIntegrity.h"
#include "platform/Announcer.h"
#include "sending/DeliveryPreflightService.h"
#include "sending/ScheduledStartChecks.h"
#include "sending/SendEngine.h"
#include "store/CampaignRunState.h"
#include "store/CampaignStore.h"
#include "text/DeliveryVariableIssues.h"

#include <algorithm>
#include <utility>

namespace kestrelay {

namespace {

using DuePair = std::pair<Campaign, CampaignSchedule>;

// Copies of the pending schedules, earliest first; equal times keep the store's order.
QList<DuePair> pendingSchedules(const QList<Campaign> &campaigns)
{
    QList<DuePair> pending;
    for (const Campaign &campaign : campaigns) {
        if (campaign.schedule && campaign.schedule->state == CampaignScheduleState::scheduled)
            pending.append({campaign, *campaign.schedule});
    }
    std::stable_sort(pending.begin(), pending.end(),
                     [](const DuePair &a, const DuePair &b) { return a.second.scheduledAt < b.second.scheduledAt; });
    return pending;
}

// A grace period below zero, or not a number, allows no lateness at all.
bool isWithinGracePeriod(const CampaignSchedule &schedule, Timestamp now)
{
    const double allowed = schedule.gracePeriod >= 0.0 ? schedule.gracePeriod : 0.0;
    return now.secondsSince(schedule.scheduledAt) <= allowed;
}

bool approves(const CampaignSchedule &schedule, const QString &warningID)
{
    return schedule.approvedWarningIDs.contains(warningID);
}

bool variableIssuesApproved(const Campaign &campaign, const CampaignSchedule &schedule,
                            const ClosingsBySender &closings)
{
    return approves(schedule, QLatin1String(missingVariableValuesWarningID))
        || deliveryVariableIssues(campaign, campaign.deliveryPlan(), closings).isEmpty();
}

QString changedText()
{
    return uiText(
        QT_TRANSLATE_NOOP("Kestrelay", "Utskicket har ändrats efter schemaläggningen. Avboka och granska det igen."));
}

QString recipientsNotReadyText()
{
    return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Mottagare eller valet för testmejl är inte längre redo."));
}

// The message of the first of the checks on the campaign itself that fails: unchanged since it
// was scheduled, recipients and test mails ready, attachments intact, missing values approved.
std::optional<QString> contentProblem(const Campaign &campaign, const CampaignSchedule &schedule,
                                      const std::optional<ClosingsBySender> &closings,
                                      const QString &attachmentsDirectory)
{
    // No closings when two locked addresses became one: which one was approved cannot be told.
    if (!closings || CampaignScheduleIntegrity::fingerprint(campaign, *closings) != schedule.campaignFingerprint)
        return changedText();
    if (campaign.requiresTestEmailBeforeSending.value_or(true) && !campaign.hasTestedAllSenders())
        return recipientsNotReadyText();
    if (campaign.recipientsForNextRun().isEmpty())
        return recipientsNotReadyText();
    for (const AttachmentRecord &attachment : campaign.attachments) {
        if (!isAttachmentIntact(attachment, attachmentsDirectory))
            return uiText(QT_TRANSLATE_NOOP("Kestrelay", "En eller flera bilagor saknas eller har ändrat storlek."));
    }
    if (!variableIssuesApproved(campaign, schedule, *closings)) {
        return uiText(QT_TRANSLATE_NOOP(
            "Kestrelay",
            "Mottagare saknar variabelvärden som inte har godkänts. Öppna utskicket och granska dem före start."));
    }
    return std::nullopt;
}

// The mail client is connected, after a connection check when it was not, and offers every
// active sender of the campaign.
QCoro::Task<bool> mailAndSendersAvailable(QPointer<MailService> mailService, Campaign campaign)
{
    using State = MailService::ConnectionState;
    if (mailService->connectionState() != State::connected()) {
        QCoro::Task<> refresh = mailService->refreshConnection();
        co_await refresh;
    }
    if (!mailService || mailService->connectionState() != State::connected())
        co_return false;
    const QList<CampaignSender> senders = campaign.activeSenders();
    co_return std::all_of(senders.begin(), senders.end(), [&](const CampaignSender &sender) {
        return mailService->configuration().senderProfile(sender.address).has_value();
    });
}

// The store's campaign, while it still has the schedule `scheduleID` in state scheduled; null
// otherwise.
const Campaign *campaignWithID(const CampaignStore &store, const QUuid &campaignID)
{
    const auto found = std::find_if(store.campaigns().cbegin(), store.campaigns().cend(),
                                    [&](const Campaign &campaign) { return campaign.id == campaignID; });
    return found == store.campaigns().cend() ? nullptr : &*found;
}

const Campaign *campaignStillScheduled(const CampaignStore &store, const QUuid &campaignID, const QUuid &scheduleID)
{
    for (const Campaign &campaign : store.campaigns()) {
        if (campaign.id != campaignID)
            continue;
        const bool pending = campaign.schedule && campaign.schedule->id == scheduleID
            && campaign.schedule->state == CampaignScheduleState::scheduled;
        return pending ? &campaign : nullptr;
    }
    return nullptr;
}

} // namespace

QCoro::Task<> ScheduleCoordinator::evaluateDueSchedules(Timestamp now)
{
    if (!m_active || m_evaluating)
        co_return;
    const quint64 generation = m_generation;
    const QPointer<CampaignStore> store = m_store;
    const QPointer<MailService> mailService = m_mailService;
    const QPointer<SendEngine> sendEngine = m_sendEngine;
    if (!store || !mailService || !sendEngine)
        co_return;
    // What the store holds while it loads is not the user's data, and an edit made to it now would
    // be replaced by the load: the end of loading evaluates again.
    if (sendEngine->state().running || store->isLoading())
        co_return;
    m_evaluating = true;
    const QPointer<ScheduleCoordinator> self(this);
    // Copies: the checks use them and the titles in the texts come from them.
    const QList<DuePair> pending = pendingSchedules(store->campaigns());
    for (const DuePair &pair : pending) {
        if (now < pair.second.scheduledAt)
            continue;
        if (!isWithinGracePeriod(pair.second, now)) {
            markMissed(pair.first, pair.second);
            continue;
        }
        // The rest wait for the end of this run, which evaluates again.
        // Named first: g++ 12 may destroy a temporary that shares a full expression with co_await.
        QCoro::Task<bool> start = startDueCampaign(pair.first, pair.second, now);
        const bool started = co_await start;
        if (!self || m_generation != generation)
            co_return;
        if (started)
            break;
    }
    if (store)
        finishEvaluation(*store);
    else
        m_evaluating = false;
}

QCoro::Task<bool> ScheduleCoordinator::startDueCampaign(Campaign campaign, CampaignSchedule schedule, Timestamp now)
{
    const QPointer<ScheduleCoordinator> self(this);
    const QPointer<CampaignStore> store = m_store;
    const QPointer<MailService> mailService = m_mailService;
    const QPointer<SendEngine> sendEngine = m_sendEngine;
    if (!m_active || !store || !mailService || !sendEngine)
        co_return false;
    const quint64 generation = m_generation;

    const std::optional<ClosingsBySender> closings = lockedClosings(schedule.closingRTFBySender);
    std::optional<QString> problem = contentProblem(campaign, schedule, closings, store->paths().attachmentsDirectory);
    if (!problem) {
        QCoro::Task<bool> mailCheck = mailAndSendersAvailable(mailService, campaign);
        const bool available = co_await mailCheck;
        if (!self || m_generation != generation || !store || !mailService || !sendEngine)
            co_return false;
        if (!available)
            problem =
                uiText(QT_TRANSLATE_NOOP("Kestrelay", "Apple Mail eller en vald avsändaradress är inte tillgänglig."));
    }
    if (!problem) {
        QCoro::Task<bool> deliveryCheck = hasNewDeliveryWarnings(campaign, schedule, now);
        const bool newWarnings = co_await deliveryCheck;
        if (!self || m_generation != generation || !store || !mailService || !sendEngine)
            co_return false;
        if (newWarnings) {
            problem = uiText(QT_TRANSLATE_NOOP(
                "Kestrelay", "Leveranskontrollen har nya varningar. Öppna utskicket och kontrollera dem före start."));
        }
    }

    // The user may have cancelled, rescheduled or edited the campaign while the checks waited:
    // only the schedule that was judged may be marked or taken, and only what was approved sent.
    const Campaign *current = campaignStillScheduled(*store, campaign.id, schedule.id);
    if (!current)
        co_return false;
    if (!problem && CampaignScheduleIntegrity::fingerprint(*current, *closings) != schedule.campaignFingerprint)
        problem = changedText();
    if (problem) {
        markNeedsAttention(campaign, schedule, *problem);
        co_return false;
    }

    std::optional<CampaignSchedule> taken;
    try {
        QCoro::Task<std::optional<CampaignSchedule>> taking = store->takeSchedule(campaign.id);
        taken = co_await taking;
    } catch (const StorePersistenceGone &) {
        co_return false;
    }
    if (!taken || !store)
        co_return false;
    // The write was awaited, and the user or the app went on meanwhile. A campaign deleted or
    // scheduled anew keeps what the user did; otherwise the schedule goes back when the start
    // cannot go on: as it was when the coordinator was switched off (the next evaluation judges
    // it again), flagged when the campaign is no longer the one judged.
    const Campaign *afterWrite = campaignWithID(*store, campaign.id);
    if (!afterWrite || afterWrite->schedule)
        co_return false;
    if (!self || m_generation != generation || !mailService || !sendEngine) {
        store->updateCampaign(campaign.id, [&](Campaign &stored) { applySchedule(stored, *taken); });
        co_return false;
    }
    if (CampaignScheduleIntegrity::fingerprint(*afterWrite, *closings) != schedule.campaignFingerprint) {
        store->updateCampaign(campaign.id, [&](Campaign &stored) { applySchedule(stored, *taken); });
        markNeedsAttention(campaign, schedule, changedText());
        co_return false;
    }
    removeStartReminder(taken->id);
    // The checks passed, so the missing values, if any, were approved.
    if (sendEngine->start(campaign.id, closings, true)) {
        postRunStarted(campaign, *taken);
        co_return true;
    }
    const QString refused =
        uiText(QT_TRANSLATE_NOOP("Kestrelay", "Utskicket kunde inte startas. Kontrollera innehållet och försök igen."));
    store->updateCampaign(campaign.id, [&](Campaign &stored) { applyScheduleNeedsAttention(stored, *taken, refused); });
    co_return false;
}

QCoro::Task<bool> ScheduleCoordinator::hasNewDeliveryWarnings(Campaign campaign, CampaignSchedule schedule,
                                                              Timestamp now)
{
    // Kept by this frame: the checks may outlive the coordinator.
    const std::unique_ptr<DeliveryPreflightService> preflight = m_preflightServiceFactory();
    const QList<Campaign> campaigns = m_store ? m_store->campaigns() : QList<Campaign>();
    const DeliveryPreflightService::SenderCounts sent = sentInLast24Hours(campaigns, now);
    const QString contextKey = scheduledPreflightContextKey(campaign.id, now);
    QCoro::Task<> checks =
        preflight->runChecks(campaign.activeSenders(), queuedCountsBySender(campaign), sent, contextKey);
    co_await checks;
    const std::optional<DeliveryPreflightReport> &report = preflight->state().report();
    if (preflight->state().kind() != DeliveryPreflightService::State::Kind::complete || !report)
        co_return false;
    const QList<DeliveryCheck> nonPassing = report->nonPassingChecks();
    co_return std::any_of(nonPassing.begin(), nonPassing.end(),
                          [&](const DeliveryCheck &check) { return !approves(schedule, check.id); });
}

void ScheduleCoordinator::markMissed(const Campaign &campaign, const CampaignSchedule &schedule)
{
    if (!m_store || !campaignStillScheduled(*m_store, campaign.id, schedule.id))
        return;
    m_store->markScheduleNeedsAttention(campaign.id, missedStartMessage());
    m_announcer.announce(uiFormat(QT_TRANSLATE_NOOP("Kestrelay", "Schemalagd start missades. %@ behöver kontrolleras."),
                                  {outsideText(campaign.title)}),
                         AnnouncementPriority::high);
    removeStartReminder(schedule.id);
    postMissedStart(campaign, schedule);
}

void ScheduleCoordinator::markNeedsAttention(const Campaign &campaign, const CampaignSchedule &schedule,
                                             const QString &message)
{
    if (m_store)
        m_store->markScheduleNeedsAttention(campaign.id, message);
    m_announcer.announce(uiFormat(QT_TRANSLATE_NOOP("Kestrelay", "Utskicket %@ behöver kontrolleras. %@"),
                                  {outsideText(campaign.title), message}),
                         AnnouncementPriority::high);
    removeStartReminder(schedule.id);
    postNeedsAttention(campaign, schedule, message);
}

} // namespace kestrelay
