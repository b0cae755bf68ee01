/*
 * Runs one mail handoff to its end against simulated collaborators and leaves a record a test can
 * check. Scripts and input events pass through two thin wrappers to the same local client, so a
 * test can replace outbox answers or act between a key chord and the handoff's next step. `mail()`
 * builds the message from the fixture's current sender and attachments, `seams()` gathers the
 * collaborators, and `hand()` runs the handoff and returns its error. The client's logged input
 * events and script runs then show what happened. Call the setters first: `mail()` and `seams()`
 * read the fixture at the moment of the call.
 */
#pragma once

#include "mail/MailHandoff.h"
#include "mail/MailServiceError.h"
#include "platform/Clock.h"
#include "platform/ClockWaits.h"
#include "platform/LocalMailClient.h"
#include "platform/Pasteboard.h"

#include <QCoroTask>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

// A local mail client over a temporary folder and a virtual clock, a user pasteboard with
// something of the user's on it, and an attachments folder with two files: what every handoff
// test starts from.

namespace kestrelay {

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// error type; without it a failed comparison would not show the error's text.
inline void PrintTo(const MailServiceError &error, std::ostream *os)
{
    *os << error.what() << " \"" << error.text().toStdString() << '"';
}

} // namespace kestrelay

namespace kestrelay::test {

// Shared by the simulated account, the known-sender check and the default `m_sender`, so a mail
// comes from a known address unless a test calls `setMailSender`.
inline const QString senderAddress = QStringLiteral("ann@example.com");

// Scripts go to the client, except the outbox count while answers are queued: lets a test
// play the outbox through any sequence.
class OutboxScriptedEngine : public ScriptEngine
{
public:
    explicit OutboxScriptedEngine(ScriptEngine &client)
        : m_client(client)
    {}
    // Taken from the front, one per outbox count; once the list is empty the count goes to the
    // client again.
    QStringList answers;
    // Includes the counts that the client answered.
    int outboxPolls = 0;
    // Called before each outbox answer.
    std::function<void()> onOutboxPoll;

    ScriptOutcome run(const QString &source) override
    {
        // The outbox count is recognised by a fragment of its text. If that script is reworded,
        // this fragment has to follow, or queued answers are left unused and the client answers
        // instead.
        if (source.contains(QStringLiteral("(count of (outgoing messages whose id is"))) {
            ++outboxPolls;
            // Runs before the queue is looked at, so the callback can still append the answer to
            // this very poll.
            if (onOutboxPoll)
                onOutboxPoll();
            if (!answers.isEmpty())
                return ScriptOutcome::success(answers.takeFirst());
        }
        return m_client.run(source);
    }

private:
    ScriptEngine &m_client;
};

// Input goes to the client; a test may act as the user right after a chord was posted.
class WatchedEventPoster : public EventPoster
{
public:
    explicit WatchedEventPoster(EventPoster &client)
        : m_client(client)
    {}
    std::function<void(KeyChord)> afterKey;

    void postMouseClick(QPointF point) override { m_client.postMouseClick(point); }
    void postKeyChord(KeyChord chord) override
    {
        // The client gets the chord first, so `afterKey` sees its effect, and what the callback
        // changes is in place before the handoff goes on.
        m_client.postKeyChord(chord);
        if (afterKey)
            afterKey(chord);
    }

private:
    EventPoster &m_client;
};

class HandoffFixture : public ::testing::Test
{
public:
    LocalMailClient &client() { return m_client; }
    ProcessPasteboard &pasteboard() { return m_pasteboard; }
    OutboxScriptedEngine &scripts() { return m_scripts; }
    WatchedEventPoster &events() { return m_events; }
    QString folder() const { return m_folder.path(); }
    void setMailSender(const QString &address) { m_sender = address; }
    void setBodyRtf(BodyRtfConversion conversion) { m_bodyRtf = std::move(conversion); }
    // These follow the two standard files in `mail()`. The path is not checked here, so it may
    // name a file that does not exist.
    void addAttachment(const QString &path) { m_extraAttachments.append(path); }

    // Folders in `relativePath` must exist already, since opening a QFile creates none. If opening
    // fails the test is marked as failed, but the path is still returned.
    QString writeFile(const QString &relativePath, const QByteArray &bytes)
    {
        const QString path = QDir(m_folder.path()).filePath(relativePath);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

protected:
    HandoffFixture()
        : m_client(m_folder.path(), m_clock, m_pasteboard)
        , m_scripts(m_client)
        , m_events(m_client)
    {
        LocalMailAccount account;
        account.identifier = QStringLiteral("ACC-1");
        account.name = QStringLiteral("Arbete");
        account.fullName = QStringLiteral("Ann Ek");
        account.emailAddresses = QStringList{senderAddress, QStringLiteral("info@example.com")};
        account.enabled = true;
        m_client.setAccounts({account});

        QDir(m_folder.path()).mkpath(QStringLiteral("Attachments"));
        m_attachments = {writeFile(QStringLiteral("Attachments/program.pdf"), "%PDF-1.4 program"),
                         writeFile(QStringLiteral("Attachments/karta.png"), "\x89PNG karta")};
        // Kept beside the pasteboard so a test can compare the two after a handoff; the image
        // entry makes a restore of plain text alone show up as a difference.
        m_userItems = {PasteboardItem{
            {{pasteboardType::plainText, "användarens text"}, {QStringLiteral("public.png"), "\x89PNG bild"}}}};
        m_pasteboard.setItems(m_userItems);
    }

    void TearDown() override
    {
        // A script the client does not know is a fault of the bridge.
        EXPECT_TRUE(m_client.unmatchedScripts().isEmpty())
            << m_client.unmatchedScripts().join(QStringLiteral("\n---\n")).toStdString();
    }

    MailHandoff::Collaborators seams() { return seams(m_scripts); }
    // The same, with `scripts` answering the scripts.
    MailHandoff::Collaborators seams(ScriptEngine &scripts)
    {
        const auto isKnownSender = [](const QString &address) {
            return QStringList{senderAddress, QStringLiteral("info@example.com")}.contains(address.trimmed().toLower());
        };
        // Filled by position. The client takes two places itself, while scripts and input events
        // go through the wrappers.
        MailHandoff::Collaborators seams{{scripts, m_client, m_client, m_events, m_pasteboard, m_clock},
                                         isKnownSender,
                                         QDir(m_folder.path()).filePath(QStringLiteral("Attachments")),
                                         m_bodyRtf};
        return seams;
    }

    OutgoingMail mail() const
    {
        // The quotes in the subject would end an AppleScript string literal early if they were not
        // escaped or encoded.
        OutgoingMail m;
        m.recipientEmail = QStringLiteral("bo@example.se");
        m.recipientName = QStringLiteral("Bo Berg");
        m.senderAddress = m_sender;
        m.subject = QStringLiteral("Välkommen, Bo \"Björn\"");
        m.body = AttributedText(QStringLiteral("Hej Bo!\n\nVälkommen till oss.\nAnn"));
        for (const QString &path : m_attachments + m_extraAttachments)
            m.attachments.append(QUrl::fromLocalFile(path));
        return m;
    }

    // The error the handoff ended with; none when it succeeded.
    std::optional<MailServiceError> hand(const OutgoingMail &m, bool sendImmediately,
                                         CancellationToken cancellation = {})
    {
        MailHandoff handoff(seams(), m, sendImmediately, m_waits);
        std::optional<MailServiceError> failure;
        // The lambda and its by-reference captures live until `waitFor` returns, which is after
        // the task has ended, so they stay valid while the handoff is suspended.
        QCoro::waitFor([&]() -> QCoro::Task<> {
            try {
                co_await handoff.run(cancellation);
            } catch (const MailServiceError &error) {
                // Other exception types are not turned into a return value.
                failure = error;
            }
        }());
        // Read after success and failure alike, so a test can tell how far a failed handoff got.
        m_lastStep = handoff.step();
        return failure;
    }

    // How often the handoff posted the chord.
    int chordCount(KeyChord chord) const
    {
        int count = 0;
        for (const LocalMailInputEvent &event : m_client.inputEvents()) {
            if (event.kind == LocalMailInputEvent::Kind::key && event.chord == chord)
                ++count;
        }
        return count;
    }

    // True means the chord was posted at some time since the fixture was made, not that a mail
    // left.
    bool sendKeyPosted() const
    {
        for (const LocalMailInputEvent &event : m_client.inputEvents()) {
            if (event.kind == LocalMailInputEvent::Kind::key && event.chord == keyChords::sendMessage)
                return true;
        }
        return false;
    }

    // In the order they ran. Runs without a kind are left out, and outbox counts answered from
    // `answers` are absent because they never reach the client.
    QList<LocalScriptKind> scriptKinds() const
    {
        QList<LocalScriptKind> kinds;
        for (const LocalScriptRun &run : m_client.scriptRuns()) {
            if (run.kind)
                kinds.append(*run.kind);
        }
        return kinds;
    }

    // The order of these members matters: the client is built from the folder, clock and
    // pasteboard, the wrappers from the client, and `m_waits` from the clock and its context.
    // Destruction runs the other way.
    QTemporaryDir m_folder;
    VirtualClock m_clock;
    ProcessPasteboard m_pasteboard;
    LocalMailClient m_client;
    OutboxScriptedEngine m_scripts;
    WatchedEventPoster m_events;
    QStringList m_attachments;
    QList<PasteboardItem> m_userItems;
    QString m_sender = senderAddress;
    QStringList m_extraAttachments;
    BodyRtfConversion m_bodyRtf;
    MailHandoff::Step m_lastStep = MailHandoff::Step::notStarted;
    // What a mail service gives its handoffs; no test here abandons them.
    QObject m_waitContext;
    ClockWaits m_waits{m_clock, m_waitContext};
};

} // namespace kestrelay::test
