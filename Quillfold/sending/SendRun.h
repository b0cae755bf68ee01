#pragma once

#include "mail/OutgoingMail.h"
#include "model/Campaign.h"

#include <QByteArray>
#include <QCoroTask>
#include <QList>
#include <QMap>
#include <QString>

#include <optional>

namespace kestrelay {

class CampaignStore;
class SendRunHost;
struct HandoffRecord;
struct RecipientBeforePreparing;

// What one send run keeps for its whole length, and the handling of one item of its plan: the
// campaign as it stood in the store at the start (rendering, pacing and attachments come from it;
// later edits do not reach the run), its delivery plan, the store that receives every outcome
// (written back by recipient id), and the closings by sender (trimmed, lower-cased address → RTF).
// Its messages reach the mail client through the engine that drives it.
//
// Lives inside the run's coroutine on the GUI thread; the engine and the store must outlive it.
// It changes the engine's published state and counters as the run goes.
class SendRun
{
public:
    // What became of one item, as the run driver sees it.
    enum class Outcome {
        suppressed, // on the suppression list before anything was prepared; no pause follows
        sent,       // handed over; the pause between messages follows
        skipped,    // put on the suppression list while its handoff was retried; no pause follows
        failed,     // recorded as failed or uncertain; the recovery step follows
        // Its preparation could not be saved, so nothing was handed over: the recipient is as it
        // was, the run is paused, and the same item is handled again when it goes on.
        notPrepared,
    };
    struct ItemResult
    {
        Outcome outcome = Outcome::sent;
        // Only for `failed`: the error stops the run, which pauses for attention at once.
        bool stopsRun = false;
        bool operator==(const ItemResult &) const = default;
    };

    SendRun(SendRunHost &host, CampaignStore &store, Campaign campaign, QList<CampaignDeliveryPlanItem> plan,
            QMap<QString, QByteArray> closingsBySender);

    const QUuid &campaignID() const { return m_campaign.id; }
    const Campaign &campaign() const { return m_campaign; }
    const QList<CampaignDeliveryPlanItem> &plan() const { return m_plan; }

    // The run driver: handles the plan's items in order, each followed by what its outcome asks
    // for (the pause between messages, the recovery step, or nothing), until the plan is done or a
    // cancel is requested; then records the end in the store and finishes the run on the engine.
    //
    // Before each item it also makes sure the outcome can be recorded: while the store cannot
    // save, the run pauses for attention; when the campaign is no longer in the store, the run is
    // cancelled safely. (Sending on without a record would let a restored backup mail those
    // recipients a second time.)
    QCoro::Task<> deliverPlan();

    // Handles the plan item at `position` from the suppression check to the recorded outcome, and
    // sets the engine's `completed` to position + 1 for every outcome but `notPrepared`.
    //
    // The recipient is handed over only once its `preparing` status and the message kept for it
    // are on disk: the store's write is awaited first. Otherwise a crash after the handoff would
    // forget that the message left, and a later run would mail the recipient again. When the
    // store cannot save, nothing is handed over: the recipient gets back its status and kept
    // message from before (it was never handed to anyone, so it needs no resend), lastError
    // says why, and the run pauses for attention.
    QCoro::Task<ItemResult> handleItem(qsizetype position);

    // After a successful handoff: nothing after the last item or once a cancel was requested; the
    // long pause after every `longPauseEvery` items (every pause is one below 2); otherwise a pause
    // drawn from minimumDelay … maximumDelay, both included (negative bounds count as 0).
    QCoro::Task<> pauseBeforeNextMessage(qsizetype position);

    // What follows a failed item: nothing after the last item or once a cancel was requested; the
    // pause for attention after the third failure in a row or an error that stops the run;
    // otherwise the recovery pause.
    QCoro::Task<> recoverAfterFailure(qsizetype position, bool stopsRun);

private:
    struct Failure;

    // Waits until the next item may be handled: not paused, the mail client ready when a failure
    // asked for the check, the store saving and the campaign still in it. False when the run must
    // end instead (a cancel was requested, or the campaign was removed).
    QCoro::Task<bool> readyForNextItem();
    bool campaignStillStored() const;
    // The run's campaign as the store has it now; null once it was removed.
    const Campaign *storedCampaign() const;
    // The store's health, asking it to write once more first: the disk may be back.
    QCoro::Task<bool> persistenceRecovered();
    // Records the end in the store (cancelled, completed or ready again) and finishes the run on
    // the engine with what the stored campaign now says.
    void finish();

    // Hands the mail over, retrying what may succeed a second time. True when the recipient was
    // found on the suppression list meanwhile (nothing more may be sent to them; lastError is back
    // to its value from before), false once the mail was handed over. Throws the handoff's last
    // error otherwise.
    QCoro::Task<bool> deliverWithRetries(OutgoingMail mail, SendingSettings settings);

    std::optional<QByteArray> closingFor(const Recipient &recipient) const;
    ItemResult recordSuppressed(qsizetype position, const Recipient &recipient, const QString &message,
                                Outcome outcome);
    ItemResult deferUnsavedPreparation(const RecipientBeforePreparing &before, const QString &description);
    ItemResult recordFailure(qsizetype position, const HandoffRecord &record, const Failure &failure);

    SendRunHost &m_host;
    CampaignStore &m_store;
    const Campaign m_campaign;
    const QList<CampaignDeliveryPlanItem> m_plan;
    const QMap<QString, QByteArray> m_closingsBySender;
};

} // namespace kestrelay
