#pragma once

#include "foundation/AsyncEvent.h"
#include "mail/MailService.h"
#include "platform/Announcer.h"
#include "support/AbsentMailClient.h"
#include "support/DocumentFixture.h"
#include "support/SendingServiceHarness.h"
#include "views/send/SendStepModel.h"
#include "views/send/SendStepSnapshot.h"

#include <QList>

#include <exception>
#include <functional>
#include <memory>
#include <optional>

namespace kestrelay::test {

// Holds the passes' background work until the test lets each go, with its result or a failure.
class PassGate
{
public:
    struct Pass
    {
        AsyncEvent release;
        std::exception_ptr failure;
    };

    PassGate() = default;
    PassGate(const PassGate &) = delete;
    PassGate &operator=(const PassGate &) = delete;
    // Fails the work still held, so that none of it outlives the test; the models that waited
    // for it are gone by then.
    ~PassGate();

    SendStepModel::BackgroundRunner runner();
    qsizetype heldCount() const { return m_state->passes.size(); }
    // Lets the pass go (its work runs then); `failure` makes it throw instead.
    void release(qsizetype index, std::exception_ptr failure = nullptr);
    void releaseLatest() { release(heldCount() - 1); }

    struct State
    {
        QList<std::shared_ptr<Pass>> passes;
    };

private:
    std::shared_ptr<State> m_state = std::make_shared<State>();
};

// The snapshots the send step's pure rules are tested over.
inline const QString anna = QStringLiteral("anna@work.example");
inline const QString bo = QStringLiteral("bo@work.example");
// A check titled "Titel <id>" with the detail "Detalj <id>".
DeliveryCheck deliveryCheck(const QString &id, DeliveryCheckStatus status);
// Ready in every way: one sender, tested, with a closing, offered by the mail client; two queued
// recipients; the checks passed for the present figures.
SendStepSnapshot readySnapshot();
// The checks complete with these results.
void withChecks(SendStepSnapshot &s, const QList<DeliveryCheck> &checks);

// A store with one campaign in the send step, a mail service with its sender's closing, a
// sending service over both, DNS lookups that find nothing, and the work of every pass held by a
// gate. The clock moves only when the test moves it.
class SendStepFixture : public DocumentFixture
{
protected:
    static inline const QString sender = QStringLiteral("anna@work.example");

    SendStepFixture();
    ~SendStepFixture() override;

    // Ready to send: one sender with a closing, tested, two pending recipients.
    static Campaign sendableCampaign();
    // The campaign scheduled to start at `at`, Stockholm time.
    static void scheduleAt(Campaign &campaign, Timestamp at);
    SendStepModel::Inputs inputs(const QUuid &campaignID);
    std::unique_ptr<SendStepModel> makeModel(const QUuid &campaignID);
    // Runs what the event loop has queued (a pass's yield, a check's lookups).
    static void settle();
    // Turns the event loop until `done` holds: a run goes on after its saves, which report back
    // from the writer thread, so one turn may not see it on a busy machine. The limit only ends a
    // test that already failed.
    static void settleUntil(const std::function<bool()> &done);
    // start(), then the yield, then the held work released.
    void prepare(SendStepModel &model);
    Campaign stored(const QUuid &id) const { return m_store->boundCampaign(id); }
    // The mail client offers the sender, so that a run can start, and every handoff waits until
    // the test sets m_handoffs. Call it before any screen or model is made.
    void offerSenderAndHoldHandoffs();
    // The sender's closing in Swedish, and nothing else preset.
    static MailService::Options mailOptions();

    std::shared_ptr<AsyncEvent> m_handoffs = std::make_shared<AsyncEvent>();
    // How many handoffs have reached the wait for m_handoffs.
    std::shared_ptr<int> m_handoffsHeld = std::make_shared<int>(0);

    AbsentMailClient m_mailClient;
    std::unique_ptr<MailService> m_mail;
    Announcer m_announcer;
    std::unique_ptr<SendingServiceHarness> m_sending;
    PassGate m_gate;
    // Where the export writes; none: the user cancels.
    std::optional<QString> m_savePath;
    QStringList m_proposedNames;
};

} // namespace kestrelay::test
