/*
 * Holds the state behind the send step and turns changes in the document and the mail service into
 * fresh figures. A new revision makes startPass cancel the pass under way; preparePass then has
 * the figures worked out in the background and stores them with the revision they belong to, after
 * which updateChecks starts the delivery checks. No pass runs before start is called. snapshot
 * gathers the state that the readiness and scheduling rules judge, and the actions pass runs and
 * schedules on to the sending service, keeping refusals as error texts with signals of their own.
 */
#include "views/send/SendStepModel.h"

#include "foundation/Detached.h"
#include "foundation/Localization.h"
#include "foundation/LocalizedFormat.h"
#include "mail/MailService.h"
#include "model/CampaignLanguage.h"
#include "platform/Announcer.h"
#include "platform/Clock.h"
#include "richtext/RichTextConversion.h"
#include "sending/DeliveryLogDocument.h"
#include "sending/DeliveryPreflightService.h"
#include "sending/ScheduledStartChecks.h"
#include "sending/SendingService.h"
#include "store/CampaignDocument.h"
#include "views/send/SendReadiness.h"
#include "views/send/TimeZoneCatalog.h"

#include <QPointer>
#include <QTimeZone>

namespace kestrelay {

namespace {

// `work` is taken by value so that the coroutine's frame owns it while the task is suspended.
QCoro::Task<SendStepDerivedData> onPoolThread(std::function<SendStepDerivedData()> work)
{
    co_return co_await detached(work);
}

} // namespace

SendStepModel::SendStepModel(Inputs inputs, QObject *parent)
    : QObject(parent)
    , m_inputs(std::move(inputs))
    , m_preflight(m_inputs.resolverFactory
                      ? std::make_unique<DeliveryPreflightService>(m_inputs.clock, m_inputs.resolverFactory)
                      : m_inputs.sending.makePreflightService())
{
    if (!m_inputs.background)
        m_inputs.background = onPoolThread;
    // Baselines for later comparison: revisionMayHaveChanged measures against the first,
    // runStateChanged against the second, so a run already under way is noticed when it ends.
    m_currentRevision = presentRevision();
    m_engineWasRunning = isEngineRunning();

    connect(&m_inputs.document, &CampaignDocument::changed, this, [this](CampaignParts parts) {
        // Other parts skip building and comparing a revision. When the revision did change,
        // `changed` is emitted there as well as below.
        if (parts & (everyCampaignPart | CampaignPart::otherCampaigns | CampaignPart::removed))
            revisionMayHaveChanged();
        // The state column draws the campaign itself: its schedule, its senders.
        emit changed();
    });
    connect(&m_inputs.mailService, &MailService::senderClosingsChanged, this, &SendStepModel::revisionMayHaveChanged);
    // The readiness reads the senders the mail client offers.
    connect(&m_inputs.mailService, &MailService::configurationChanged, this, &SendStepModel::changed);
    connect(&m_inputs.sending, &SendingService::runStateChanged, this, &SendStepModel::runStateChanged);
    connect(&m_inputs.sending, &SendingService::notificationIssueChanged, this,
            &SendStepModel::notificationIssueChanged);
    connect(m_preflight.get(), &DeliveryPreflightService::stateChanged, this, &SendStepModel::changed);
}

SendStepModel::~SendStepModel()
{
    // The background work can outlive the model. It holds a copy of this token and learns from it
    // that its result is no longer wanted.
    m_passCancellation.cancel();
    // The pass and the reveal unwind here, before anything they use goes.
    m_waits.abandonAll();
}

Campaign SendStepModel::campaign() const
{
    return m_inputs.document.campaign();
}

// While a newer pass runs, this still gives the last finished figures. The reference reads
// m_cached itself, so what it shows changes when the next pass finishes; copy it to keep a fixed
// state, as snapshot does.
const SendStepDerivedData &SendStepModel::derived() const
{
    return m_cached ? *m_cached : SendStepDerivedData::empty();
}

bool SendStepModel::isRunningThisCampaign() const
{
    return m_inputs.sending.runState().isRunning(m_inputs.document.campaignID());
}

bool SendStepModel::isEngineRunning() const
{
    return m_inputs.sending.runState().running;
}

bool SendStepModel::isPreparationCardShown() const
{
    // m_showsPreparation is set only once the reveal delay has run out or a pass has failed, so
    // stale figures alone do not bring up the card.
    return !isPreparationCurrent() && m_showsPreparation && !isRunningThisCampaign();
}

SendLeftCard SendStepModel::leftCard() const
{
    return leftCardKind(isRunningThisCampaign(), campaign().isScheduled(), isEngineRunning());
}

QString SendStepModel::preflightContextKey() const
{
    return kestrelay::preflightContextKey(campaign(), derived());
}

SendPreparationRevision SendStepModel::presentRevision() const
{
    return SendPreparationRevision::of(campaign(), m_inputs.mailService.senderClosings(),
                                       m_inputs.document.campaigns());
}

SendStepSnapshot SendStepModel::snapshot() const
{
    SendStepSnapshot snapshot;
    snapshot.campaign = campaign();
    snapshot.derived = derived();
    snapshot.isPreparationCurrent = isPreparationCurrent();
    snapshot.preflightState = m_preflight->state();
    snapshot.preflightKey = m_preflight->contextKey();
    // Made from the campaign and figures just copied, so the key fits this snapshot's contents. A
    // report made for other figures shows by a different preflightKey.
    snapshot.contextKey = kestrelay::preflightContextKey(snapshot.campaign, snapshot.derived);
    snapshot.configuration = m_inputs.mailService.configuration();
    snapshot.languageCode = languageCode();
    // One entry per active sender, in the same order; a sender without a closing adds an empty
    // optional, so that positions keep matching.
    for (const CampaignSender &sender : snapshot.campaign.activeSenders()) {
        const std::optional<QByteArray> rtf = m_inputs.mailService.closingRTF(sender.address, snapshot.languageCode);
        snapshot.closingTexts.append(rtf ? std::optional<QString>(plainTextFromRTF(*rtf)) : std::nullopt);
    }
    snapshot.engineRunning = isEngineRunning();
    return snapshot;
}

QString SendStepModel::languageCode() const
{
    const Campaign value = campaign();
    return value.languageCode ? CampaignLanguage::normalizedCode(*value.languageCode)
                              : CampaignLanguage::defaultCode(m_inputs.preferredLanguages);
}

void SendStepModel::setConfirmsSending(bool shown)
{
    if (m_confirmsSending == shown)
        return;
    m_confirmsSending = shown;
    emit changed();
}

void SendStepModel::requestSendConfirmation()
{
    if (SendReadiness::isReadyToSend(snapshot()))
        setConfirmsSending(true);
}

// Goes straight to the scheduler only when there is no warning to approve; otherwise it asks
// first, and continueToScheduling takes over after the answer. Both leave a grant, made of the
// approved warning ids and the safety key of the snapshot judged, which schedule later hands to
// buildSchedule.
void SendStepModel::beginScheduling()
{
    const SendStepSnapshot now = snapshot();
    if (!SendReadiness::isReadyToSend(now))
        return;
    // Dropped before the warnings are looked at, so a flow that stops at the question leaves no
    // earlier grant behind.
    m_grant.reset();
    if (!ScheduleApproval::warningIDs(now).isEmpty()) {
        setConfirmsSchedulingWithWarnings(true);
        return;
    }
    QSet<QString> approved;
    // Approvals stored with an existing schedule carry over when it is changed.
    if (now.campaign.schedule)
        approved = QSet<QString>(now.campaign.schedule->approvedWarningIDs.cbegin(),
                                 now.campaign.schedule->approvedWarningIDs.cend());
    m_grant = ScheduleApprovalGrant{approved, ScheduleApproval::safetyContextKey(now)};
    setShowsScheduler(true);
}

void SendStepModel::continueToScheduling()
{
    const SendStepSnapshot now = snapshot();
    // Tested again because the state may have changed while the question was open. Here a refusal
    // is shown as an error, since the user has already answered.
    if (!SendReadiness::isReadyToSend(now)) {
        m_schedulingError = SendReadiness::readinessRow(now).guidance;
        emit schedulingErrorChanged();
        return;
    }
    // The grant is the union of both sets: present warnings {a, b} and stored approvals {b, c}
    // give {a, b, c}.
    QSet<QString> approved = ScheduleApproval::warningIDs(now);
    if (now.campaign.schedule) {
        for (const QString &id : now.campaign.schedule->approvedWarningIDs)
            approved.insert(id);
    }
    m_grant = ScheduleApprovalGrant{approved, ScheduleApproval::safetyContextKey(now)};
    setShowsScheduler(true);
}

void SendStepModel::schedule(Timestamp scheduledAt, const QString &timeZoneIdentifier)
{
    const SendStepSnapshot now = snapshot();
    ScheduleApproval::ScheduleInput input;
    // Only a pointer is passed, so `now` must live until buildSchedule has returned.
    input.snapshot = &now;
    input.grant = m_grant;
    input.storedCampaigns = m_inputs.document.campaigns();
    for (const CampaignSender &sender : now.campaign.activeSenders())
        input.closings.append({sender.address, m_inputs.mailService.closingRTF(sender.address, now.languageCode)});
    input.now = m_inputs.clock.now();
    input.scheduledAt = scheduledAt;
    input.timeZoneIdentifier = timeZoneIdentifier;
    const std::variant<CampaignSchedule, QString> built = ScheduleApproval::buildSchedule(input);
    // The variant holds either the finished schedule or the text of the refusal; on a refusal
    // nothing reaches the sending service.
    if (const QString *refused = std::get_if<QString>(&built)) {
        m_schedulingError = *refused;
        emit schedulingErrorChanged();
        return;
    }
    QCoro::connect(m_inputs.sending.schedule(m_inputs.document, std::get<CampaignSchedule>(built)), this, [] {});
    if (m_inputs.announcer) {
        // The time is announced in the zone chosen for the schedule, so a start at 08:00 UTC is
        // read as 10:00 in a zone two hours ahead. A name the catalogue does not know falls back
        // to the system's zone.
        const QTimeZone zone = TimeZoneCatalog::namesZone(timeZoneIdentifier) ? QTimeZone(timeZoneIdentifier.toUtf8())
                                                                              : QTimeZone::systemTimeZone();
        const QDateTime at = scheduledAt.toDateTime().toTimeZone(zone);
        const QString when = QLocale().toString(at.date(), QLocale::LongFormat) + u' '
            + QLocale().toString(at.time(), QLocale::ShortFormat);
        m_inputs.announcer->announce(
            uiFormat(QT_TRANSLATE_NOOP("Kestrelay", "Utskicket är schemalagt till %@"), {when}),
            AnnouncementPriority::high);
    }
}

void SendStepModel::clearPendingScheduleApproval()
{
    m_grant.reset();
}

void SendStepModel::cancelSchedule()
{
    m_inputs.sending.cancelSchedule(m_inputs.document);
    if (m_inputs.announcer)
        m_inputs.announcer->announce(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Schemaläggningen avbokades")),
                                     AnnouncementPriority::medium);
}

// No run starts here: the schedule is cancelled and the send question opened.
void SendStepModel::cancelScheduleAndStartNow()
{
    cancelSchedule();
    setConfirmsSending(true);
}

// needsAttention alone does not tell why, so the stored message must also equal the missed start
// text exactly.
bool SendStepModel::isMissedStart() const
{
    const Campaign present = campaign();
    return present.schedule && present.schedule->state == CampaignScheduleState::needsAttention
        && present.schedule->issueMessage == missedStartMessage();
}

void SendStepModel::setConfirmsSchedulingWithWarnings(bool shown)
{
    if (m_confirmsSchedulingWithWarnings == shown)
        return;
    m_confirmsSchedulingWithWarnings = shown;
    emit changed();
}

void SendStepModel::setShowsScheduler(bool shown)
{
    if (m_showsScheduler == shown)
        return;
    m_showsScheduler = shown;
    emit changed();
}

void SendStepModel::setShowsPreflightDetails(bool shown)
{
    if (m_showsPreflightDetails == shown)
        return;
    m_showsPreflightDetails = shown;
    emit changed();
}

void SendStepModel::pauseRun()
{
    QCoro::connect(m_inputs.sending.pause(), this, [](SendingOutcome) {});
}

void SendStepModel::resumeRun()
{
    QCoro::connect(m_inputs.sending.resume(), this, [](SendingOutcome) {});
}

void SendStepModel::cancelRunSafely()
{
    QCoro::connect(m_inputs.sending.cancelSafely(), this, [](SendingOutcome) {});
}

void SendStepModel::showRunningCampaign()
{
    const std::optional<QUuid> running = m_inputs.sending.runState().activeCampaignID;
    if (running && m_inputs.showCampaign)
        m_inputs.showCampaign(*running);
}

void SendStepModel::confirmSend()
{
    // Taken from the figures at the moment of confirming: no variable issue gives false, one or
    // more give true.
    const bool approves = !derived().variableIssues.isEmpty();
    QCoro::connect(m_inputs.sending.startRun(m_inputs.document.campaignID(), std::nullopt, approves), this,
                   [this](SendStartOutcome outcome) {
                       // An outcome without a refusal needs no message here; the run itself
                       // reports through runStateChanged.
                       if (!outcome.refusal)
                           return;
                       m_startError = sendStartRefusalText(*outcome.refusal);
                       emit startErrorChanged();
                   });
}

// --- The preparation pass

void SendStepModel::start()
{
    // Later calls do nothing. Changes before the first call still update m_currentRevision, so the
    // first pass works for the newest revision.
    if (m_started)
        return;
    m_started = true;
    startPass();
}

void SendStepModel::revisionMayHaveChanged()
{
    SendPreparationRevision present = presentRevision();
    // A change that leaves the revision equal costs no pass and leaves the figures in use.
    if (present == m_currentRevision)
        return;
    m_currentRevision = std::move(present);
    // No debounce: every new revision starts its pass at once and cancels the one under way.
    if (m_started)
        startPass();
    updateChecks();
    emit changed();
}

void SendStepModel::startPass()
{
    // Cancel before replacing: the earlier pass holds a copy of the old token and would otherwise
    // never hear of it. The new pass needs a token that has not been cancelled.
    m_passCancellation.cancel();
    m_passCancellation = CancellationToken();
    m_reveal.reset();
    QCoro::connect(prepare(m_currentRevision, m_passCancellation), this, [] {});
}

QCoro::Task<> SendStepModel::prepare(SendPreparationRevision revision, CancellationToken cancellation)
{
    try {
        co_await preparePass(std::move(revision), std::move(cancellation));
    } catch (const WaitsAbandoned &) {
        // The model is being destroyed: the pass ends here and shows nothing.
    }
}

// Both parameters are taken by value because the coroutine goes on after startPass has returned,
// and m_currentRevision may change meanwhile.
QCoro::Task<> SendStepModel::preparePass(SendPreparationRevision revision, CancellationToken cancellation)
{
    m_showsPreparation = false;
    m_preparationFailed = false;
    emit changed();
    // The card is held back for this delay, so a pass that finishes sooner does not make it flash
    // up.
    m_reveal = m_inputs.clock.callAfter(preparationRevealMilliseconds, this, [this] {
        m_showsPreparation = true;
        emit changed();
    });
    // Lets the change that started the pass finish first.
    co_await m_waits.nextEventLoopTurn();
    // Several changes in one turn each start a pass; the superseded ones end here, before the
    // store is copied.
    if (cancellation.isCancelled())
        co_return;

    // The closings and the token usage are looked up here, on the GUI thread, where the mail
    // service lives; the work gets copies.
    const Campaign campaign = m_inputs.document.campaign();
    const ClosingsBySender closings =
        sendStepClosings(campaign, m_inputs.mailService.senderClosings(), m_inputs.preferredLanguages);
    const CampaignTokenUsage usage = campaignTokenUsage(campaign, closings);
    const QList<Campaign> campaigns = m_inputs.document.campaigns();
    const Timestamp now = m_inputs.clock.now();
    // The token is captured as well, so a cancellation on the GUI thread reaches the work the next
    // time make asks.
    const std::function<SendStepDerivedData()> work = [campaign, campaigns, usage, now, cancellation] {
        return SendStepDerivedData::make(campaign, campaigns, usage, now,
                                         [cancellation] { return cancellation.isCancelled(); });
    };
    std::optional<SendStepDerivedData> result;
    bool failed = false;
    // Abandoned waits are passed on to prepare, a cancelled pass ends silently, and anything else
    // is noted as a failure and dealt with below. The catch-all must stay last, or it would turn
    // the other two into failures.
    try {
        // The work runs on by itself when the model goes; only the model stops waiting for it.
        result = co_await m_waits.await(m_inputs.background(work));
    } catch (const WaitsAbandoned &) {
        throw;
    } catch (const TaskCancelled &) {
        co_return;
    } catch (...) {
        failed = true;
    }
    // The work may have finished before it noticed the cancellation, so its result is refused here
    // too. This must come before the reset below: after a cancellation m_reveal belongs to the
    // newer pass.
    if (cancellation.isCancelled())
        co_return;
    m_reveal.reset();
    if (!(m_currentRevision == revision))
        co_return; // the pass for the newer revision is due already
    if (failed) {
        // The earlier figures and their revision stay as they were, and the card shows at once,
        // without the delay.
        m_preparationFailed = true;
        m_showsPreparation = true;
        emit changed();
        co_return;
    }
    // Must be read before m_cached is filled: it is true only when no figures were there, so later
    // passes do not repeat the steps of the first appearance. The figures and their revision are
    // then stored together, because updateChecks relies on both.
    const bool appeared = !m_cached;
    m_cached = std::move(result);
    m_preparedRevision = std::move(revision);
    m_showsPreparation = false;
    updateChecks();
    emit changed();
    if (appeared)
        dashboardAppeared();
}

void SendStepModel::dashboardAppeared()
{
    if (opensRecipientStatus(isEngineRunning(), campaign()))
        setShowsRecipientStatus(true);
    // A reveal requested before there were figures was only remembered by setRevealRunLimit; it is
    // carried out now.
    if (m_revealRunLimit)
        QCoro::connect(revealRunLimit(), this, [] {});
}

// --- Delivery checks

void SendStepModel::updateChecks()
{
    std::optional<QString> key;
    if (isPreparationCurrent())
        key = preflightContextKey();
    // Keeps a repeated call for the same key from running the checks again. While the preparation
    // is not current the key is empty, and that is remembered too, so the checks run anew after
    // the next pass even if it arrives at the same key as before.
    if (key == m_checkKey)
        return;
    m_checkKey = key;
    if (!key)
        return;
    const SendStepDerivedData &figures = derived();
    QCoro::connect(m_preflight->runChecks(campaign().activeSenders(), figures.queuedBySender,
                                          figures.sentLast24HoursBySender, *key),
                   this, [] {});
}

// --- The run

void SendStepModel::runStateChanged()
{
    const bool running = isEngineRunning();
    // True only on the change from running to not running; signals during a run, or while idle, do
    // not count.
    const bool ended = m_engineWasRunning && !running;
    m_engineWasRunning = running;
    // The field is set directly because `changed` follows anyway; the setter would emit it a
    // second time.
    if (ended && isDashboardShown() && opensRecipientStatus(running, campaign()))
        m_showsRecipientStatus = true;
    emit changed();
}

// --- Actions

bool SendStepModel::canGoBackToReview() const
{
    return !campaign().isScheduled() && !isRunningThisCampaign();
}

void SendStepModel::backToReview()
{
    Campaign value = campaign();
    // The edited copy is written back whole, so it must be the campaign the document names.
    if (value.id != m_inputs.document.campaignID() || !canGoBackToReview())
        return;
    value.step = CampaignStep::review;
    m_inputs.document.setCampaign(value);
}

void SendStepModel::commitPacing(PacingRow::Field field, qint64 value)
{
    Campaign edited = campaign();
    const SendingSettings settings = PacingRules::committed(edited.settings, field, value);
    // A value that leaves the settings equal is not written, which spares the document a change.
    if (settings == edited.settings)
        return;
    edited.settings = settings;
    m_inputs.document.setCampaign(edited);
}

void SendStepModel::setShowsAdvancedSettings(bool shown)
{
    if (m_showsAdvancedSettings == shown)
        return;
    m_showsAdvancedSettings = shown;
    emit changed();
}

void SendStepModel::setShowsRecipientStatus(bool shown)
{
    if (m_showsRecipientStatus == shown)
        return;
    m_showsRecipientStatus = shown;
    emit changed();
}

void SendStepModel::setRevealRunLimit(bool requested)
{
    if (m_revealRunLimit == requested)
        return;
    m_revealRunLimit = requested;
    // Without the dashboard there is nothing to scroll yet; the stored request waits for
    // dashboardAppeared.
    if (requested && isDashboardShown())
        QCoro::connect(revealRunLimit(), this, [] {});
}

QCoro::Task<> SendStepModel::revealRunLimit()
{
    // A second request during the wait below joins the reveal under way instead of starting
    // another.
    if (m_revealing)
        co_return;
    m_revealing = true;
    setShowsAdvancedSettings(true);
    // The expanded settings are laid out before the screen scrolls to them.
    try {
        co_await m_waits.nextEventLoopTurn();
    } catch (const WaitsAbandoned &) {
        co_return; // the model is being destroyed
    }
    m_revealing = false;
    // setRevealRunLimit(false) during the wait withdraws the request; the settings stay open, but
    // nothing scrolls.
    if (!m_revealRunLimit)
        co_return;
    emit runLimitRevealRequested();
    // Cleared between the two signals, so whoever hears runLimitRevealed can ask for a new reveal
    // and is not taken for a repeat.
    m_revealRunLimit = false;
    emit runLimitRevealed();
}

void SendStepModel::exportLog()
{
    const Campaign value = campaign();
    if (!m_inputs.saveLocation)
        return;
    const std::optional<QString> path = m_inputs.saveLocation(DeliveryLogDocument::suggestedFileName(value.title));
    // No path means no place was chosen, which ends the export without an error.
    if (!path)
        return;
    // Built from the log as it is when the user chose the place.
    const DeliveryLogDocument document{
        DeliveryLogDocument::csvData(campaign().deliveryLog.value_or(QList<DeliveryLogEntry>()))};
    // A failed write comes back as a value, and its description is kept until dismissExportError.
    if (const std::optional<DeliveryLogWriteError> error = document.write(*path)) {
        m_exportError = error->description();
        emit exportErrorChanged();
    }
}

void SendStepModel::dismissExportError()
{
    // With no error to clear, no signal goes out; the other two dismiss methods with a stored text
    // do the same.
    if (!m_exportError)
        return;
    m_exportError.reset();
    emit exportErrorChanged();
}

void SendStepModel::dismissSchedulingError()
{
    if (!m_schedulingError)
        return;
    m_schedulingError.reset();
    emit schedulingErrorChanged();
}

void SendStepModel::dismissStartError()
{
    if (!m_startError)
        return;
    m_startError.reset();
    emit startErrorChanged();
}

std::optional<QString> SendStepModel::notificationIssue() const
{
    return m_inputs.sending.notificationIssue();
}

void SendStepModel::dismissNotificationIssue()
{
    m_inputs.sending.clearNotificationIssue();
}

} // namespace kestrelay
