/*
 * Drives one message through the mail client as a coroutine, from the sender check to an empty
 * outbox or a prepared draft. run() sets a step before each stage, awaits scripts through the
 * runner and awaits accessibility work through detached. The marker given to the compose script
 * leads to one ComposeTarget, which the later window steps reuse. A PasteboardRestorer lives from
 * the paste to the end of run(), and checkCopyBack tells it which writes are the handoff's own.
 * Failures travel as exceptions: run() records the failed step and rethrows.
 */
#include "mail/MailHandoff.h"

#include "foundation/Detached.h"
#include "foundation/Localization.h"
#include "foundation/LocalizedFormat.h"
#include "foundation/Logging.h"
#include "foundation/OutsideText.h"
#include "foundation/TextRules.h"
#include "foundation/UuidText.h"
#include "mail/CopyBackText.h"
#include "mail/MailScripts.h"
#include "mail/MailServiceError.h"
#include "platform/Clock.h"
#include "platform/Workspace.h"

#include <QDir>
#include <QFileInfo>
#include <QUuid>

using namespace Qt::StringLiterals;

namespace kestrelay {

namespace {

// Three attempts with about 0.8 s of polling each and a 0.2 s pause between them: 3 × 0.8 + 2 ×
// 0.2 = 2.8 s, plus the time the copy steps themselves take.
constexpr int copyAttempts = 3;
constexpr double copyWaitSeconds = 0.8;
constexpr double copyPollSeconds = 0.05;
constexpr double copyRetryPauseSeconds = 0.2;
// Twenty polls with a 0.25 s sleep after each give about 5 s plus script time. Success needs three
// complete polls in a row, so it comes no sooner than the third poll, after two sleeps.
constexpr int outboxPolls = 20;
constexpr int outboxCompletePolls = 3;
constexpr double outboxPollSeconds = 0.25;

const char *const copyMismatchText = QT_TRANSLATE_NOOP(
    "Kestrelay", "Apple Mail kopierade tillbaka en text som inte exakt motsvarade mejlet. Mejlet skickades inte.");
const char *const copyMissingText =
    QT_TRANSLATE_NOOP("Kestrelay", "Apple Mail hann inte slutföra textkontrollen. Mejlet skickades inte.");

} // namespace

// Puts the user's pasteboard back when the handoff leaves, however it leaves, unless someone
// else wrote to the pasteboard after the handoff's own last write (then that content stays).
class MailHandoff::PasteboardRestorer
{
public:
    PasteboardRestorer(Pasteboard &pasteboard, const PasteboardBodyWrite &write)
        : m_pasteboard(pasteboard)
        , m_snapshot(write.snapshot)
        , m_expectedCount(write.changeCount)
    {}
    ~PasteboardRestorer() { restore(); }
    PasteboardRestorer(const PasteboardRestorer &) = delete;
    PasteboardRestorer &operator=(const PasteboardRestorer &) = delete;

    void restore() const { m_snapshot.restore(m_pasteboard, m_expectedCount); }
    // The pasteboard now holds what the handoff itself had copied there.
    void adoptCurrentContent() { m_expectedCount = m_pasteboard.changeCount(); }
    // When someone else wrote to the pasteboard since the handoff's own last write, that content
    // is now the user's: it, not the older snapshot, is what a later restore gives back.
    void takeForeignContent()
    {
        if (m_pasteboard.changeCount() == m_expectedCount)
            return;
        m_snapshot = PasteboardSnapshot::capture(m_pasteboard);
        m_expectedCount = m_pasteboard.changeCount();
    }

private:
    Pasteboard &m_pasteboard;
    PasteboardSnapshot m_snapshot;
    // The change count after the handoff's own last write, or after foreign content was taken
    // over. Another count on the pasteboard means someone wrote since.
    qint64 m_expectedCount;
};

namespace {

// Ends the folder with a slash so that whole folder names are compared: for /a/b, the path /a/b/x
// is inside, but /a/bc/x and /a/b itself are not. An empty folder holds nothing. Only text is
// compared, so both paths must already be canonical.
bool isInside(const QString &path, const QString &folder)
{
    return !folder.isEmpty() && path.startsWith(folder.endsWith(u'/') ? folder : folder + u'/');
}

} // namespace

QString MailHandoff::toString(Step step)
{
    switch (step) {
    case Step::notStarted:
        return u"notStarted"_s;
    case Step::checkingSender:
        return u"checkingSender"_s;
    case Step::composing:
        return u"composing"_s;
    case Step::findingWindow:
        return u"findingWindow"_s;
    case Step::pasting:
        return u"pasting"_s;
    case Step::checkingCopy:
        return u"checkingCopy"_s;
    case Step::settingSender:
        return u"settingSender"_s;
    case Step::verifying:
        return u"verifying"_s;
    case Step::sending:
        return u"sending"_s;
    case Step::waitingForOutbox:
        return u"waitingForOutbox"_s;
    case Step::handedOver:
        return u"handedOver"_s;
    case Step::draftReady:
        return u"draftReady"_s;
    case Step::failed:
        return u"failed"_s;
    }
    return QString();
}

// A 42 with a line end after it gives 42 and -7 gives -7, while an empty text, a lone sign, 4 2
// and 42a give none. So does 9223372036854775808, one above the qint64 maximum, where the
// conversion clears ok.
std::optional<qint64> parseMessageIdentifier(const QString &result)
{
    const QString text = trimmed(result);
    if (text.isEmpty())
        return std::nullopt;
    const qsizetype digitsFrom = (text.front() == u'-' || text.front() == u'+') ? 1 : 0;
    if (digitsFrom == text.size())
        return std::nullopt;
    for (qsizetype i = digitsFrom; i < text.size(); ++i) {
        if (text.at(i) < u'0' || text.at(i) > u'9')
            return std::nullopt;
    }
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

// The runner and the input are built from m_seams, not from the moved parameter, so m_seams must
// stay declared before them in the class.
MailHandoff::MailHandoff(Collaborators collaborators, OutgoingMail mail, bool sendImmediately, ClockWaits &waits)
    : m_seams(std::move(collaborators))
    , m_waits(waits)
    , m_runner(m_seams.scripts, waits)
    , m_input(m_seams.accessibility, m_seams.events, m_seams.clock)
    , m_mail(std::move(mail))
    , m_sendImmediately(sendImmediately)
{}

void MailHandoff::setStep(Step step)
{
    m_step = step;
}

// Returns the attachments as canonical local files in their given order, or throws at the first
// one refused, so no partial list gets out. When the folder is unset or does not exist, any
// attachment is refused, yet a mail without attachments still passes.
QList<QUrl> MailHandoff::checkedAttachments() const
{
    const QString folder = m_seams.attachmentsDirectory.isEmpty()
        ? QString()
        : QFileInfo(m_seams.attachmentsDirectory).canonicalFilePath();
    QList<QUrl> checked;
    for (const QUrl &url : m_mail.attachments) {
        // The canonical path (links resolved) is what gets attached, so a link that points out
        // of the folder, or is swapped after this check, cannot smuggle another file in.
        const QString path = url.isLocalFile() ? QFileInfo(url.toLocalFile()).canonicalFilePath() : QString();
        if (path.isEmpty() || !isInside(path, folder) || !QFileInfo(path).isFile()) {
            qCWarning(sendingLogger) << "attachment refused" << privateValue(url.toString());
            failUnavailable(QT_TRANSLATE_NOOP("Kestrelay", "En bilaga saknas. Mejlet skickades inte."));
        }
        checked.append(QUrl::fromLocalFile(path));
    }
    return checked;
}

qint64 MailHandoff::mailProcessIdentifier() const
{
    const std::optional<RunningApplication> mail = runningApplication(m_seams.workspace, mailClientBundleIdentifier);
    if (!mail)
        failUnavailable(QT_TRANSLATE_NOOP("Kestrelay", "Apple Mail kunde inte hittas."));
    // Best effort: every step that needs the client in front finds its window and checks it.
    (void)m_seams.workspace.activate(mail->processIdentifier, activationOptions::allWindows);
    return mail->processIdentifier;
}

QCoro::Task<> MailHandoff::run(CancellationToken cancellation)
{
    try {
        setStep(Step::checkingSender);
        // An unset function counts as an unknown sender; calling an empty std::function would
        // throw std::bad_function_call instead of the mail error.
        if (!m_seams.isKnownSender || !m_seams.isKnownSender(m_mail.senderAddress))
            throw MailServiceError::invalidSender(m_mail.senderAddress);
        if (!m_seams.accessibility.isProcessTrusted())
            throw MailServiceError::accessibilityRequired();
        // Checked before the compose script, so a refused attachment stops the handoff while no
        // message has been made. The list is used only later, together with the sender.
        const QList<QUrl> attachments = checkedAttachments();

        setStep(Step::composing);
        m_marker = markerPrefix + uuidText(QUuid::createUuid());
        const QString composed = co_await m_runner.execute(composeScript(m_mail, m_marker));
        const std::optional<qint64> messageId = parseMessageIdentifier(composed);
        if (!messageId)
            failUnavailable(QT_TRANSLATE_NOOP(
                "Kestrelay", "Apple Mail returnerade inget meddelande-ID. Meddelandet kunde inte slutföras."));
        m_messageId = *messageId;
        const qint64 processIdentifier = mailProcessIdentifier();

        setStep(Step::findingWindow);
        SyntheticInput *input = &m_input;
        const QString marker = m_marker;
        const QString subject = m_mail.subject;
        // Awaited away from this coroutine's thread, so it holds copies of the marker and subject,
        // and a pointer to m_input, which lives as long as the handoff. The marker tells this
        // window from another one titled with the same subject.
        const auto findTarget = [input, processIdentifier, marker, subject] {
            ComposeWindowLocator &locator = input->locator();
            const std::optional<ComposeElementFrame> match =
                locator.findComposeTarget(processIdentifier, {marker}, subject);
            if (!match)
                failUnavailable(
                    QT_TRANSLATE_NOOP("Kestrelay", "Det nya skrivfönstret kunde inte hittas i Apple Mail."));
            const AccessibilityElement body = locator.composeBodyElement(match->element).value_or(match->element);
            return ComposeTarget{match->window, match->element, body, processIdentifier};
        };
        const ComposeTarget target = co_await detached(m_waits, findTarget);

        setStep(Step::pasting);
        Pasteboard &pasteboard = m_seams.pasteboard;
        const PasteboardBodyWrite write = writeBodyToPasteboard(m_mail.body, pasteboard, m_seams.bodyRtf);
        // Created before the paste, so an exception from here on gives the pasteboard back through
        // the destructor. Unwinding does that before the catch block below runs.
        PasteboardRestorer restorer(pasteboard, write);
        const auto paste = [input, target, marker] {
            input->pasteBody(target.window, target.pasteElement, target.mailProcessIdentifier, marker);
        };
        co_await detached(m_waits, paste);

        if (m_sendImmediately) {
            setStep(Step::checkingCopy);
            co_await checkCopyBack(target, restorer, cancellation);
        } else {
            // A draft is left to the user: their pasteboard is back before anything else runs.
            restorer.restore();
        }

        setStep(Step::settingSender);
        const QString senderAddress = m_mail.senderAddress;
        const auto lookUpDisplayName = [input, target, senderAddress] {
            return input->locator().senderDisplayName(target.window, senderAddress);
        };
        const std::optional<QString> displayName = co_await detached(m_waits, lookUpDisplayName);
        co_await m_runner.execute(senderAndAttachmentsScript(m_messageId, senderAddress, displayName, attachments));
        if (!m_sendImmediately) {
            // On this thread: the desktop's handler is started from the GUI thread.
            const Workspace::DraftShowing showing = m_seams.workspace.showDraft(m_messageId);
            // Three outcomes: a shown draft ends in draftReady, one not shown but saved throws an
            // error naming its file, and one with neither throws that it could not be saved.
            if (!showing.shown && showing.file.isEmpty())
                failUnavailable(QT_TRANSLATE_NOOP("Kestrelay", "Utkastet kunde inte sparas som fil."));
            // Where the draft is, so that it can be opened by hand.
            if (!showing.shown)
                throw MailServiceError::unavailable(
                    uiText(QT_TRANSLATE_NOOP("Kestrelay", "Utkastet skapades, men inget e-postprogram kunde visa det."))
                    + u' '
                    + uiFormat(QT_TRANSLATE_NOOP("Kestrelay", "Det finns i %@."),
                               {outsideText(QDir::toNativeSeparators(showing.file))}));
            setStep(Step::draftReady);
            co_return;
        }

        setStep(Step::verifying);
        const QString verdict = co_await m_runner.execute(verificationScript(m_messageId, m_mail));
        // Any answer but exactly OK, an empty one included, stops the handoff before the message
        // is sent.
        if (verdict != u"OK"_s)
            throw MailServiceError::invalidSender(senderAddress);

        setStep(Step::sending);
        const auto pressSend = [input, target] {
            input->sendComposedMessage(target.window, target.bodyElement, target.mailProcessIdentifier);
        };
        co_await detached(m_waits, pressSend);

        setStep(Step::waitingForOutbox);
        co_await waitForOutbox(target, cancellation);
        setStep(Step::handedOver);
    } catch (...) {
        // Also reached for cancellation and abandoned waits. step() then gives failed, not the
        // stage that was under way; the rethrown exception carries the reason.
        setStep(Step::failed);
        throw;
    }
}

// Each attempt copies the body, then polls the pasteboard until it matches or time is up. A normal
// return means a match was seen; every other exit is an exception, so run() goes on only after a
// match.
QCoro::Task<> MailHandoff::checkCopyBack(const ComposeTarget &target, PasteboardRestorer &restorer,
                                         const CancellationToken &cancellation)
{
    const auto throwIfCancelled = [&] {
        if (cancellation.isCancelled())
            throw TaskCancelled();
    };
    throwIfCancelled();
    Pasteboard &pasteboard = m_seams.pasteboard;
    Clock &clock = m_seams.clock;
    const QString expected = m_mail.body.text();
    SyntheticInput *input = &m_input;
    const auto copy = [input, target] {
        input->copyComposedText(target.window, target.bodyElement, target.mailProcessIdentifier);
    };
    // Kept across attempts because it picks the final message: a mismatch in the first attempt and
    // nothing in the next two still reports a differing text, not a late copy.
    bool mismatchSeen = false;
    for (int attempt = 0;; ++attempt) {
        // A copy the user made since the handoff last wrote (during the paste, or right after an
        // earlier attempt's copy) is about to be overwritten by this attempt's copy: keep it to
        // give back instead.
        restorer.takeForeignContent();
        // Read after takeForeignContent and before the copy, afresh in each attempt: with an older
        // count, an earlier attempt's copy could pass for this one's.
        const qint64 kept = pasteboard.changeCount();
        co_await detached(m_waits, copy);

        // The copy may arrive late; a mismatch seen on the way stays noted for this attempt.
        bool mismatchInAttempt = false;
        const qint64 deadline = clock.monotonicMilliseconds() + qint64(copyWaitSeconds * 1000.0);
        CopyBackVerdict verdict = CopyBackVerdict::nothing;
        while (clock.monotonicMilliseconds() < deadline) {
            verdict = copyBackVerdict(expected, m_marker, kept, pasteboard);
            if (verdict == CopyBackVerdict::match)
                break;
            mismatchInAttempt = mismatchInAttempt || verdict == CopyBackVerdict::mismatch;
            if (!co_await m_waits.sleep(copyPollSeconds, cancellation))
                throw TaskCancelled();
        }
        // One more look after the deadline: the last sleep can end past it, with a copy that
        // arrived meanwhile and that the loop did not see.
        if (verdict != CopyBackVerdict::match)
            verdict = copyBackVerdict(expected, m_marker, kept, pasteboard);
        // With kept at 7, a count of 8 is adopted. A count of 9 leaves the expected count alone,
        // so a next attempt's takeForeignContent captures what is there.
        if (pasteboard.changeCount() == kept + 1) {
            // One write since the copy keystroke: the client's copy, made for the check. It is the
            // handoff's own: the user's content must come back over it, also when the check
            // fails. A second write came from someone else, and stays.
            restorer.adoptCurrentContent();
        }
        if (verdict == CopyBackVerdict::match) {
            restorer.restore();
            co_return;
        }
        const bool mismatch = verdict == CopyBackVerdict::mismatch || mismatchInAttempt;
        if (attempt == copyAttempts - 1)
            failUnavailable(mismatch || mismatchSeen ? copyMismatchText : copyMissingText);
        mismatchSeen = mismatchSeen || mismatch;
        if (!co_await m_waits.sleep(copyRetryPauseSeconds, cancellation))
            throw TaskCancelled();
        throwIfCancelled();
    }
}

// Returns only after enough complete polls in a row. Cancellation gives timedOut here, not
// TaskCancelled, because the send step has already run and the outcome is open.
QCoro::Task<> MailHandoff::waitForOutbox(const ComposeTarget &target, const CancellationToken &cancellation)
{
    SyntheticInput *input = &m_input;
    const auto lookForWindow = [input, target] {
        return input->locator().composeWindowPresence(target.window, target.mailProcessIdentifier);
    };
    int completeInRow = 0;
    for (int poll = 0; poll < outboxPolls; ++poll) {
        QString count;
        try {
            count = co_await m_runner.execute(outboxCountScript(m_messageId));
        } catch (const WaitsAbandoned &) {
            // Passed on unchanged, so that a handoff ended through its waits is not reported as a
            // timeout.
            throw;
        } catch (...) {
            // After the keystroke nothing can say the message was not sent.
            throw MailServiceError::timedOut();
        }
        bool complete = false;
        // The window is looked for only when the count is exactly 0. Any other answer, or a window
        // that is present or unknown, leaves the poll incomplete.
        if (count == u"0"_s) {
            const ComposeWindowPresence presence = co_await detached(m_waits, lookForWindow);
            complete = presence == ComposeWindowPresence::absent;
        }
        // One incomplete poll starts the row again: complete, complete, incomplete, complete gives
        // 1, 2, 0, 1.
        completeInRow = complete ? completeInRow + 1 : 0;
        if (completeInRow == outboxCompletePolls)
            co_return;
        if (!co_await m_waits.sleep(outboxPollSeconds, cancellation))
            throw MailServiceError::timedOut();
    }
    throw MailServiceError::timedOut();
}

} // namespace kestrelay
