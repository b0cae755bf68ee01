#pragma once

#include "foundation/CancellationToken.h"
#include "mail/ComposeWindowLocator.h"
#include "mail/MailClientSeams.h"
#include "mail/MailScriptRunner.h"
#include "mail/OutgoingMail.h"
#include "mail/PasteboardSnapshot.h"
#include "mail/SyntheticInput.h"
#include "platform/ClockWaits.h"

#include <QCoroTask>
#include <QString>

#include <functional>

namespace kestrelay {

// The verified handoff of one message to the mail client. Four channels, each checked before
// the next is trusted: a script makes the message with a unique marker as its whole body; the
// accessibility tree finds the compose window showing that marker and synthetic keys paste the
// formatted body over it; a second script sets the sender's mailbox and the attachments; then,
// when sending, a copy-back of the body, a verification script (one recipient, no CC or BCC,
// sender, subject) and a refocus precede ⇧⌘D, and the outbox is polled until the message has
// left it and its window has closed.
//
// Every wait is bounded. Any failure before the send keystroke says the message was not sent;
// only timedOut after it leaves the outcome open. Nothing is cleaned up in the mail client on
// failure: a window that was made stays open for the user. The user's pasteboard comes back on
// every exit, unless the user copied something meanwhile.
//
// One object per handoff, run once on the GUI thread; the accessibility and input work runs on
// pool threads that run() awaits. It takes no lock: two handoffs share one pasteboard and one
// keyboard focus, so the owner (the mail service) lets only one run at a time.
class MailHandoff
{
public:
    // The mail client's seams, and what the mail service decides.
    struct Collaborators : MailClientSeams
    {
        // Whether the mail service offers the address as a sender.
        std::function<bool(const QString &)> isKnownSender;
        // Only files inside this folder are attached (the store's attachments).
        QString attachmentsDirectory;
        // The body's RTF for the pasteboard; the standard conversion when none is given.
        BodyRtfConversion bodyRtf = {};
    };

    enum class Step {
        notStarted,
        checkingSender,
        composing,
        findingWindow,
        pasting,
        checkingCopy,
        settingSender,
        verifying,
        sending,
        waitingForOutbox,
        handedOver,
        draftReady,
        failed,
    };
    static QString toString(Step step);

    static inline const QString markerPrefix = QStringLiteral("Kestrelay-RTF-");

    // Every suspension of the handoff goes through `waits`, so that their owner can end a handoff
    // in progress at once (see AbandonableWaits): run() then throws WaitsAbandoned, once any step
    // under way on another thread has finished, and leaves the mail client as it stands. The
    // waits outlive the handoff.
    MailHandoff(Collaborators collaborators, OutgoingMail mail, bool sendImmediately, ClockWaits &waits);

    // Sending: returns once the message has left the outbox. As a draft: returns once the
    // compose window is prepared (no check, no keystroke, window left open). Throws
    // MailServiceError; TaskCancelled only from the copy-back check, when the
    // token is cancelled; WaitsAbandoned when its waits were abandoned.
    QCoro::Task<> run(CancellationToken cancellation = {});

    Step step() const { return m_step; }
    const QString &marker() const { return m_marker; }

private:
    class PasteboardRestorer;

    QList<QUrl> checkedAttachments() const;
    qint64 mailProcessIdentifier() const;
    QCoro::Task<> checkCopyBack(const ComposeTarget &target, PasteboardRestorer &restorer,
                                const CancellationToken &cancellation);
    QCoro::Task<> waitForOutbox(const ComposeTarget &target, const CancellationToken &cancellation);
    void setStep(Step step);

    Collaborators m_seams;
    ClockWaits &m_waits;
    MailScriptRunner m_runner;
    SyntheticInput m_input;
    OutgoingMail m_mail;
    bool m_sendImmediately;
    Step m_step = Step::notStarted;
    QString m_marker;
    qint64 m_messageId = 0;
};

// The message identifier in a compose script's result: a decimal integer with an optional sign,
// white space and line ends around it allowed.
std::optional<qint64> parseMessageIdentifier(const QString &result);

} // namespace kestrelay
