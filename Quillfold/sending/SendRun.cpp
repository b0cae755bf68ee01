/*
 * Drives a send run through its delivery plan and turns the result of each item into a stored
 * outcome. deliverPlan first lets readyForNextItem hold the run until it may go on, then
 * handleItem marks, renders, saves, hands over and records one recipient, and the outcome it
 * returns selects the pause or recovery step. Text and pacing come from the campaign captured at
 * the start, while results are written to the stored campaign by recipient id. Pause, cancel,
 * failure count and progress live in the host, so they are read again after waits, when they may
 * have changed.
 */
#include "sending/SendRun.h"

#include "foundation/Localization.h"
#include "foundation/LocalizedFormat.h"
#include "foundation/Logging.h"
#include "foundation/TextRules.h"
#include "mail/MailServiceError.h"
#include "platform/Clock.h"
#include "platform/ClockWaits.h"
#include "sending/RecipientMail.h"
#include "sending/RecipientOutcomes.h"
#include "sending/SendRunHost.h"
#include "sending/SendRunState.h"
#include "store/CampaignStore.h"
#include "text/MessageRenderer.h"

#include <algorithm>
#include <exception>

namespace kestrelay {

namespace {

// Fallback for a skipped recipient when the lookup in handleItem finds no message on the
// suppression list.
QString skippedAsSuppressedText()
{
    return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Adressen finns i listan Skicka inte"));
}

// The store could not write, and did not say why (saves blocked after a failed load).
QString savesUnavailableText()
{
    return uiText(QT_TRANSLATE_NOOP("Kestrelay",
                                    "Ändringarna kan inte sparas. Utskicket är pausat tills sparandet fungerar igen."));
}

// Only these may succeed on a second try; every other error is final at once.
bool isRetryable(MailServiceError::Kind kind)
{
    return kind == MailServiceError::Kind::mailRejected || kind == MailServiceError::Kind::unavailable;
}

} // namespace

// A handoff that ended without the message handed over.
struct SendRun::Failure
{
    QString description;
    // None for an error that does not come from the mail service, which always stops the run.
    std::optional<MailServiceError::Kind> mailKind;

    // The missing kind is tested first, which makes the dereferences after it valid. A timeout or
    // a rejected mail is not listed, so it fails one recipient and lets the run go on to recovery.
    bool stopsRun() const
    {
        return !mailKind || *mailKind == MailServiceError::Kind::invalidSender
            || *mailKind == MailServiceError::Kind::automationDenied
            || *mailKind == MailServiceError::Kind::accessibilityRequired;
    }
};

SendRun::SendRun(SendRunHost &host, CampaignStore &store, Campaign campaign, QList<CampaignDeliveryPlanItem> plan,
                 QMap<QString, QByteArray> closingsBySender)
    : m_host(host)
    , m_store(store)
    , m_campaign(std::move(campaign))
    , m_plan(std::move(plan))
    , m_closingsBySender(std::move(closingsBySender))
{}

QCoro::Task<SendRun::ItemResult> SendRun::handleItem(qsizetype position)
{
    // A copy held in the coroutine's frame, so the reference to its recipient stays valid across
    // the waits below.
    const CampaignDeliveryPlanItem item = m_plan.at(position);
    const Recipient &recipient = item.recipient;
    const QString name = recipientDisplayName(recipient);
    m_host.setCurrentRecipientName(name);

    if (const std::optional<QString> suppression = m_store.suppression().message(recipient.email))
        co_return recordSuppressed(position, recipient, *suppression, Outcome::suppressed);

    m_host.setRunPhaseText(uiFormat(QT_TRANSLATE_NOOP("Kestrelay", "Förbereder %@"), {name}));
    // Captured before the two updates below overwrite the status and the kept message;
    // deferUnsavedPreparation needs these values to put the recipient back.
    RecipientBeforePreparing before;
    if (const Campaign *storedNow = storedCampaign())
        before = recipientBeforePreparing(*storedNow, recipient.id);
    const Timestamp attemptedAt = m_host.now();
    m_store.updateRecipientOutcome(campaignID(), recipient.id, [&](Campaign &campaign) {
        return markRecipientPreparing(campaign, recipient.id, attemptedAt);
    });

    // Rendered from the captured campaign, not the stored one, so an edit made during the run
    // cannot change the wording between recipients.
    const RenderedMessage rendered = renderMessage(m_campaign, recipient, item.variantIndex, closingFor(recipient));
    const OutgoingMail mail = makeOutgoingMail(m_campaign, recipient, rendered.subject, rendered.body);
    const DeliveryMessageSnapshot snapshot = makeDeliveryMessageSnapshot(m_campaign, item, mail, rendered);
    m_store.updateRecipientOutcome(campaignID(), recipient.id, [&](Campaign &campaign) {
        return storeDeliveryMessage(campaign, recipient.id, snapshot);
    });
    const HandoffRecord record{recipient.id,       name,         recipient.email,
                               mail.senderAddress, mail.subject, snapshot.variantName};

    // This one save covers both updates above. Either sign of trouble blocks the handoff: an error
    // from the save itself, or a store that reports itself unhealthy without one, in which case
    // the general text stands in for the description.
    const std::optional<PersistenceError> saveFailure = co_await m_host.waits().await(m_store.saveOutcomesAsync());
    if (saveFailure || !m_store.isPersistenceHealthy())
        co_return deferUnsavedPreparation(before, saveFailure ? saveFailure->description() : savesUnavailableText());

    m_host.setRunPhaseText(uiFormat(QT_TRANSLATE_NOOP("Kestrelay", "Skickar till %@"), {name}));
    // The handlers below just note what went wrong, so one path after the try block records it.
    // When something was thrown, `skipped` is still false.
    std::optional<Failure> failure;
    bool skipped = false;
    try {
        skipped = co_await deliverWithRetries(mail, m_campaign.settings);
    } catch (const WaitsAbandoned &) {
        throw;
    } catch (const MailServiceError &error) {
        failure = Failure{error.description(), error.kind()};
    } catch (const std::exception &error) {
        failure = Failure{QString::fromUtf8(error.what()), std::nullopt};
    } catch (...) {
        // Not from any code of ours; it must still be recorded, or the run would stop for good.
        failure = Failure{uiText(QT_TRANSLATE_NOOP("Kestrelay", "Okänt fel")), std::nullopt};
    }
    if (failure)
        co_return recordFailure(position, record, *failure);
    if (skipped)
        co_return recordSuppressed(position, recipient,
                                   m_store.suppression().message(recipient.email).value_or(skippedAsSuppressedText()),
                                   Outcome::skipped);

    m_host.noteHandoffSucceeded();
    const Timestamp handedAt = m_host.now();
    m_store.updateRecipientOutcome(campaignID(), record.recipientID,
                                   [&](Campaign &campaign) { return markRecipientSent(campaign, record, handedAt); });
    // Progress counts plan positions, not sent mails: the item at position 4 sets 5, whether it
    // was sent, failed or suppressed.
    m_host.setCompleted(position + 1);
    co_return ItemResult{Outcome::sent};
}

// Tries the handoff up to `attempts` times. With 3 attempts, a retryable failure of the first
// leads to a wait labelled 2 of 3, the second to 3 of 3, and the third throws its error without
// another wait. Mail and settings are taken by value, so they live in this coroutine's frame
// across the waits.
QCoro::Task<bool> SendRun::deliverWithRetries(OutgoingMail mail, SendingSettings settings)
{
    const std::optional<QString> entryError = m_host.state().lastError;
    const qint64 attempts = settings.attemptCount();
    const qint64 retryWait = settings.retryWaitSeconds();
    // Restoring the entry value removes a retry message set further down, which would otherwise
    // stay on screen for a recipient who did not fail.
    const auto suppressedNow = [&] {
        if (!m_store.suppression().message(mail.recipientEmail))
            return false;
        m_host.setLastError(entryError);
        return true;
    };

    // Asked again although handleItem checked at its start, because the list may have changed
    // while the save was awaited.
    if (suppressedNow())
        co_return true;
    for (qint64 attempt = 1;; ++attempt) {
        // Carries the error out of the handler, since C++ does not allow co_await inside a catch
        // block. Other exceptions are not caught here and go on to handleItem.
        std::optional<MailServiceError> error;
        try {
            co_await m_host.waits().await(m_host.deliver(mail));
            co_return false;
        } catch (const MailServiceError &failure) {
            error = failure;
        }
        // The message may have left: sending it again could mail the recipient twice.
        if (error->kind() == MailServiceError::Kind::timedOut)
            throw *error;
        // Placed before the test for a final error, so a recipient who was suppressed meanwhile
        // ends as skipped even when the error could not be retried.
        if (suppressedNow())
            co_return true;
        if (!isRetryable(error->kind()) || attempt >= attempts)
            throw *error;
        // A mail client that needs the user would not recover by waiting, so the handoff's own
        // error is thrown at once. The probe is repeated after the countdown because the client's
        // state may have changed by then.
        if (co_await m_host.waits().await(m_host.probeMailReadiness()) == MailRecoveryReadiness::needsAttention)
            throw *error;
        m_host.setLastError(
            uiFormat(QT_TRANSLATE_NOOP("Kestrelay", "Försök %lld misslyckades: %@"), {attempt, error->description()}));
        // Named first: g++ 12 cannot build a braced list inside a co_await expression.
        const QString label =
            uiFormat(QT_TRANSLATE_NOOP("Kestrelay", "Nytt försök %lld av %lld"), {attempt + 1, attempts});
        co_await m_host.countdownPause(retryWait, label);
        // The countdown also returns early on a cancel. Throwing here records the failed attempt,
        // so the recipient is not left as `preparing`.
        if (m_host.cancellationRequested())
            throw *error;
        if (co_await m_host.waits().await(m_host.probeMailReadiness()) == MailRecoveryReadiness::needsAttention)
            throw *error;
        if (suppressedNow())
            co_return true;
    }
}

QCoro::Task<> SendRun::deliverPlan()
{
    for (qsizetype position = 0; position < m_plan.size(); ++position) {
        if (!co_await readyForNextItem())
            break;
        const ItemResult result = co_await handleItem(position);
        // The decrement cancels the loop's increment. At position 0 it gives -1 and then 0 again,
        // which needs the signed qsizetype. The pause set by deferUnsavedPreparation holds the
        // repeat back in readyForNextItem.
        if (result.outcome == Outcome::notPrepared)
            --position; // the same recipient again, once the run goes on
        else if (result.outcome == Outcome::sent)
            co_await pauseBeforeNextMessage(position);
        else if (result.outcome == Outcome::failed)
            co_await recoverAfterFailure(position, result.stopsRun);
    }
    // Reached after the last item and after a stop alike, but not when the waits are abandoned, as
    // that exception leaves the loop directly.
    finish();
}

// After a wait for the store or the mail client the loop starts over, because a pause, a cancel or
// a removal may have come in meanwhile. True is returned just after a pass in which no check
// objected.
QCoro::Task<bool> SendRun::readyForNextItem()
{
    for (;;) {
        if (m_host.cancellationRequested())
            co_return false;
        co_await m_host.waitWhilePaused();
        if (m_host.cancellationRequested())
            co_return false;
        if (!campaignStillStored()) {
            qCInfo(sendingLogger()) << "Campaign of the send run was removed";
            // Sets the cancel flag that finish() reads, so a run whose campaign is gone ends as
            // cancelled, not as completed.
            m_host.cancelSafely();
            co_return false;
        }
        if (!m_store.isPersistenceHealthy()) {
            // Pausing is what keeps this loop from spinning on a failing disk: the next pass stops
            // in waitWhilePaused, and the save is tried again after the user resumes.
            if (!co_await persistenceRecovered()) {
                m_host.setLastError(savesUnavailableText());
                m_host.pauseForAttention();
            }
            continue;
        }
        if (m_host.needsRecoveryCheck()) {
            co_await m_host.awaitMailReadiness();
            continue;
        }
        co_return true;
    }
}

bool SendRun::campaignStillStored() const
{
    return storedCampaign() != nullptr;
}

// Callers look the campaign up afresh and use the pointer at once. Do not keep it across a
// co_await, as the campaign may be removed during the wait.
const Campaign *SendRun::storedCampaign() const
{
    for (const Campaign &campaign : m_store.campaigns()) {
        if (campaign.id == campaignID())
            return &campaign;
    }
    return nullptr;
}

QCoro::Task<bool> SendRun::persistenceRecovered()
{
    // The result of the save is not used; the store's health afterwards is the answer.
    co_await m_host.waits().await(m_store.saveNowAsync());
    co_return m_store.isPersistenceHealthy();
}

QCoro::Task<> SendRun::pauseBeforeNextMessage(qsizetype position)
{
    // A pause asked for during the handoff is served before any countdown starts. The cancel check
    // comes after it because a cancel may arrive while paused.
    co_await m_host.waitWhilePaused();
    if (position + 1 >= m_plan.size() || m_host.cancellationRequested())
        co_return;
    const SendingSettings &settings = m_campaign.settings;
    // With a setting of 10, the long pause follows a sent item that brings `completed` to 10 or
    // 20. If the tenth item was suppressed instead, no pause follows it. A setting of 0 or 1 gives
    // 1, so the remainder is always 0 and the random pause below is not reached.
    const qint64 every = settings.longPauseEvery >= 2 ? settings.longPauseEvery : 1;
    if (m_host.state().completed % every == 0) {
        co_await m_host.countdownPause(settings.longPauseSeconds,
                                       uiText(QT_TRANSLATE_NOOP("Kestrelay", "Längre paus")));
        co_return;
    }
    // Keeps 0 ≤ lower ≤ upper for the draw. Bounds of -3 and 8 give 0 to 8; a minimum of 20 with a
    // maximum of 5 gives 5 to 5.
    const qint64 lower = std::max<qint64>(0, std::min(settings.minimumDelay, settings.maximumDelay));
    const qint64 upper = std::max(lower, settings.maximumDelay);
    co_await m_host.countdownPause(m_host.drawPauseSeconds(lower, upper),
                                   uiText(QT_TRANSLATE_NOOP("Kestrelay", "Nästa meddelande")));
}

void SendRun::finish()
{
    // Read before finishRun, which resets the run's fields. The counts below are taken after the
    // end is marked, and a removed campaign reports neither issues nor remaining recipients.
    const bool cancelled = m_host.cancellationRequested();
    m_store.markRunFinished(campaignID(), cancelled);
    const Campaign *campaign = storedCampaign();
    const bool hasIssues = campaign && campaign->problemCount() > 0;
    const bool hasRemaining = campaign && campaign->pendingCount() > 0;
    m_host.finishRun(cancelled, hasIssues, hasRemaining);
}

QCoro::Task<> SendRun::recoverAfterFailure(qsizetype position, bool stopsRun)
{
    if (position + 1 >= m_plan.size() || m_host.cancellationRequested())
        co_return;
    // The count already includes the present failure, since recordFailure notes it first. The
    // pause is only set here; the waiting happens in readyForNextItem.
    if (m_host.consecutiveFailures() >= 3 || stopsRun) {
        m_host.pauseForAttention();
        co_return;
    }
    co_await m_host.countdownPause(m_host.recoveryDelaySeconds(),
                                   uiText(QT_TRANSLATE_NOOP("Kestrelay", "Återhämtningspaus – nästa mottagare")));
}

std::optional<QByteArray> SendRun::closingFor(const Recipient &recipient) const
{
    const std::optional<QString> sender = m_campaign.resolvedSenderAddress(recipient);
    if (!sender)
        return std::nullopt;
    // The map's keys are trimmed and lower-cased, so the sender must be normalized the same way or
    // its closing would not be found.
    const auto closing = m_closingsBySender.constFind(normalizedEmail(*sender));
    if (closing == m_closingsBySender.constEnd())
        return std::nullopt;
    return *closing;
}

// Serves both the suppressed and the skipped outcome. It notes neither a success nor a failure
// with the host, so a row of failed handoffs is not broken by a suppressed recipient.
SendRun::ItemResult SendRun::recordSuppressed(qsizetype position, const Recipient &recipient, const QString &message,
                                              Outcome outcome)
{
    m_host.setRunPhaseText(message);
    m_store.updateRecipientOutcome(campaignID(), recipient.id, [&](Campaign &campaign) {
        return markRecipientSuppressed(campaign, recipient.id, message);
    });
    m_host.setCompleted(position + 1);
    return {outcome};
}

// Leaves `completed` alone, because the same item is handled again.
SendRun::ItemResult SendRun::deferUnsavedPreparation(const RecipientBeforePreparing &before, const QString &description)
{
    m_store.updateRecipientOutcome(campaignID(), before.recipientID,
                                   [&](Campaign &campaign) { return undoRecipientPreparing(campaign, before); });
    m_host.setLastError(description);
    qCCritical(sendingLogger()).noquote().nospace()
        << "Send run paused: a preparation was not saved: " << privateValue(description);
    m_host.pauseForAttention();
    return {Outcome::notPrepared};
}

SendRun::ItemResult SendRun::recordFailure(qsizetype position, const HandoffRecord &record, const Failure &failure)
{
    // An empty kind compares unequal to `timedOut`, so an error from outside the mail service is
    // recorded as a plain failure. After a timeout the message may have left, hence uncertain.
    const bool uncertain = failure.mailKind == MailServiceError::Kind::timedOut;
    const Timestamp now = m_host.now();
    m_store.updateRecipientOutcome(campaignID(), record.recipientID, [&](Campaign &campaign) {
        return markRecipientFailed(campaign, record, uncertain, failure.description, now);
    });
    m_host.setLastError(failure.description);
    if (failure.mailKind) {
        qCCritical(sendingLogger()).noquote().nospace()
            << "Apple Mail handoff failed: " << privateValue(failure.description);
    } else {
        qCCritical(sendingLogger()).noquote().nospace() << "Send run failed: " << privateValue(failure.description);
    }
    m_host.setCompleted(position + 1);
    m_host.noteHandoffFailed();
    return {Outcome::failed, failure.stopsRun()};
}

} // namespace kestrelay
