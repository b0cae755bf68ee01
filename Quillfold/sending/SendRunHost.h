#pragma once

#include "foundation/Timestamp.h"
#include "mail/OutgoingMail.h"
#include "model/DeliveryRecovery.h"

#include <QCoroTask>
#include <QString>

#include <optional>

namespace kestrelay {

class ClockWaits;
struct SendRunState;

// What a send run asks of the engine that drives it: the engine's seams, the flags the user's
// controls set, the waits that read them, and the published fields the run changes as it goes.
// Only the engine implements it, privately, and hands it to the run it starts; nothing else can
// reach these steps. GUI thread only.
class SendRunHost
{
public:
    // What the screens are shown of the run.
    virtual const SendRunState &state() const = 0;
    virtual void setCurrentRecipientName(const QString &name) = 0;
    // A phase the run reaches on its own; kept back while the user's pause or safe cancel is in
    // force, whose own text stays on the screen.
    virtual void setRunPhaseText(const QString &text) = 0;
    virtual void setLastError(const std::optional<QString> &error) = 0;
    virtual void setCompleted(qint64 completed) = 0;

    virtual Timestamp now() const = 0;
    // Every suspension of the run goes through these, so that destroying the engine ends it.
    virtual ClockWaits &waits() = 0;
    // The engine's operations on its mail service: one verified handoff, and the readiness check.
    virtual QCoro::Task<> deliver(OutgoingMail mail) = 0;
    virtual QCoro::Task<MailRecoveryReadiness> probeMailReadiness() = 0;
    // The length of the pause between two messages, drawn from lower … upper.
    virtual qint64 drawPauseSeconds(qint64 lower, qint64 upper) = 0;
    virtual qint64 recoveryDelaySeconds() const = 0;

    // A safe cancel was requested, by the user or by the run itself.
    virtual bool cancellationRequested() const = 0;
    virtual void cancelSafely() = 0;
    // Returns once the run is not paused or a cancel was requested.
    virtual QCoro::Task<> waitWhilePaused() = 0;
    // "<label> om <n> s" for n = seconds … 1, one second each, not counting while paused.
    virtual QCoro::Task<> countdownPause(qint64 seconds, QString label) = 0;
    // Probes the mail client until it is ready, pausing for attention after each "not ready".
    virtual QCoro::Task<> awaitMailReadiness() = 0;
    // Pauses the run and tells the user that the mail client needs them.
    virtual void pauseForAttention() = 0;

    // A failed handoff makes the next item wait for the mail client's readiness first.
    virtual bool needsRecoveryCheck() const = 0;
    virtual qint64 consecutiveFailures() const = 0;
    virtual void noteHandoffSucceeded() = 0;
    virtual void noteHandoffFailed() = 0;

    // Ends the run with what the stored campaign says of it now.
    virtual void finishRun(bool cancelled, bool hasIssues, bool hasRemaining) = 0;

protected:
    ~SendRunHost() = default;
};

} // namespace kestrelay
