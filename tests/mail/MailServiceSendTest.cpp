#include "MailHandoffTestSupport.h"

#include "mail/MailService.h"
#include "support/FinishTask.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QStringList>

#include <memory>

using namespace kestrelay;
using namespace kestrelay::test;
using namespace Qt::StringLiterals;

namespace {

using Kind = LocalScriptKind;

// The service over the fixture's local mail client, offering the fixture's sender and trusting
// the client's accessibility answer.
class MailServiceSendTest : public HandoffFixture
{
protected:
    MailServiceSendTest()
    {
        service = makeService();
        m_client.setOutboxDrainDelay(0.0);
    }

    std::unique_ptr<MailService> makeService()
    {
        MailService::Options options;
        options.configuration =
            MailConfiguration{{MailSenderProfile{u"Arbete"_s, u"Ann Ek"_s, senderAddress, u"ACC-1"_s}}};
        const MailHandoff::Collaborators s = seams();
        auto made = std::make_unique<MailService>(s, SettingsStore::inMemory(), options);
        made->setAttachmentsDirectory(s.attachmentsDirectory);
        return made;
    }

    OutgoingMail mailTo(const QString &address, const QString &name)
    {
        OutgoingMail m = mail();
        m.recipientEmail = address;
        m.recipientName = name;
        m.subject = u"Till "_s + name;
        m.body = AttributedText(u"Hej "_s + name + u"!\n\nVälkommen."_s);
        return m;
    }

    // Runs the send, noting its name in `finished` when it returns and its error, if any.
    static QCoro::Task<> sendNoting(MailService &service, OutgoingMail m, QString name, QStringList &finished,
                                    QStringList &failures)
    {
        try {
            co_await service.send(std::move(m), true);
        } catch (const MailServiceError &error) {
            failures.append(name + u": "_s + error.description());
        }
        finished.append(name);
    }

    // A function, not a lambda: the coroutine outlives the statement that starts it.
    static QCoro::Task<> draftNotingCancel(MailService &service, OutgoingMail m, CancellationToken cancellation,
                                           bool &cancelled)
    {
        try {
            co_await service.send(std::move(m), false, std::move(cancellation));
        } catch (const TaskCancelled &) {
            cancelled = true;
        }
    }

    std::unique_ptr<MailService> service;
};

TEST_F(MailServiceSendTest, RunsTwoConcurrentHandoffsOneAfterTheOtherEachWithItsOwnMessage)
{
    const OutgoingMail toBo = mailTo(u"bo@example.se"_s, u"Bo Berg"_s);
    const OutgoingMail toCy = mailTo(u"cy@example.se"_s, u"Cy Dahl"_s);
    QStringList finished;
    QStringList failures;
    QCoro::waitFor([&]() -> QCoro::Task<> {
        // Both start before either has done anything: the second must wait for the first.
        QCoro::Task<> first = sendNoting(*service, toBo, u"bo"_s, finished, failures);
        QCoro::Task<> second = sendNoting(*service, toCy, u"cy"_s, finished, failures);
        EXPECT_TRUE(service->handoffLock().isLocked());
        EXPECT_EQ(service->handoffLock().waiterCount(), 1);
        co_await first;
        co_await second;
    }());

    EXPECT_EQ(failures, QStringList{});
    EXPECT_EQ(finished, (QStringList{u"bo"_s, u"cy"_s}));
    const QList<LocalMailMessage> sent = m_client.sentMessages();
    ASSERT_EQ(sent.size(), 2);
    for (int i = 0; i < 2; ++i) {
        const OutgoingMail &expected = i == 0 ? toBo : toCy;
        SCOPED_TRACE(expected.recipientEmail.toStdString());
        EXPECT_EQ(sent[i].to, (QList<LocalMailRecipient>{{expected.recipientEmail, expected.recipientName}}));
        EXPECT_EQ(sent[i].subject, expected.subject);
        EXPECT_EQ(sent[i].content.text(), expected.body.text());
        EXPECT_EQ(sent[i].attachmentPaths, m_attachments);
    }
    // The second message is not even composed until the first has left the outbox.
    const QList<Kind> oneHandoff{Kind::compose,     Kind::senderAndAttachments, Kind::verification,
                                 Kind::outboxCount, Kind::outboxCount,          Kind::outboxCount};
    EXPECT_EQ(scriptKinds(), oneHandoff + oneHandoff);
    EXPECT_EQ(m_pasteboard.items(), m_userItems);
    EXPECT_FALSE(service->handoffLock().isLocked());
}

TEST_F(MailServiceSendTest, ASendCancelledWhileItWaitsNeverReachesTheClient)
{
    CancellationToken cancellation;
    bool cancelled = false;
    QCoro::waitFor([&]() -> QCoro::Task<> {
        QCoro::Task<> first = service->send(mailTo(u"bo@example.se"_s, u"Bo Berg"_s), true);
        QCoro::Task<> second =
            draftNotingCancel(*service, mailTo(u"cy@example.se"_s, u"Cy Dahl"_s), cancellation, cancelled);
        cancellation.cancel();
        co_await first;
        co_await second;
    }());
    EXPECT_TRUE(cancelled);
    ASSERT_EQ(m_client.sentMessages().size(), 1);
    EXPECT_EQ(m_client.sentMessages().first().to.first().address, u"bo@example.se"_s);
    EXPECT_TRUE(m_client.outgoingMessages().isEmpty()) << "no draft window for the cancelled send";
    EXPECT_EQ(scriptKinds().count(Kind::compose), 1);
}

TEST_F(MailServiceSendTest, TheReadinessProbeWaitsForARunningHandoff)
{
    QStringList finished;
    QStringList failures;
    QCoro::waitFor([&]() -> QCoro::Task<> {
        QCoro::Task<> handoff = sendNoting(*service, mail(), u"send"_s, finished, failures);
        QCoro::Task<MailRecoveryReadiness> probe = service->recoveryReadiness();
        const MailRecoveryReadiness readiness = co_await probe;
        finished.append(u"probe"_s);
        // The message has left and its window closed: the client can take the next one.
        EXPECT_EQ(readiness, MailRecoveryReadiness::ready);
        co_await handoff;
    }());
    EXPECT_EQ(failures, QStringList{});
    EXPECT_EQ(finished, (QStringList{u"send"_s, u"probe"_s}));
}

TEST_F(MailServiceSendTest, RefusesBeforeAnyScriptWhatTheServiceDoesNotAllow)
{
    struct Case
    {
        const char *name;
        QString sender;
        QString attachmentsDirectory;
        MailServiceError::Kind expected;
    };
    const QString attachments = seams().attachmentsDirectory;
    // A sibling whose name starts like the attachments folder's: a prefix test would pass it.
    const QString sibling = attachments + u"-gamla"_s;
    QDir().mkpath(sibling);
    const Case cases[] = {
        {"a sender the configuration does not offer", u"eva@example.com"_s, attachments,
         MailServiceError::Kind::invalidSender},
        // The client's account has this address, but the service was not told about it.
        {"an address only the client knows", u"info@example.com"_s, attachments, MailServiceError::Kind::invalidSender},
        {"attachments while no attachments folder is set", senderAddress, QString(),
         MailServiceError::Kind::unavailable},
        {"attachments outside the attachments folder", senderAddress, sibling, MailServiceError::Kind::unavailable},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        service->setAttachmentsDirectory(c.attachmentsDirectory);
        OutgoingMail m = mail();
        m.senderAddress = c.sender;
        std::optional<MailServiceError> failure;
        QCoro::waitFor([&]() -> QCoro::Task<> {
            try {
                co_await service->send(m, true);
            } catch (const MailServiceError &error) {
                failure = error;
            }
        }());
        ASSERT_TRUE(failure.has_value());
        EXPECT_EQ(failure->kind(), c.expected);
        EXPECT_TRUE(failure->description().contains(u"Mejlet skickades inte."_s)
                    || c.expected == MailServiceError::Kind::invalidSender)
            << failure->description().toStdString();
        EXPECT_TRUE(m_client.scriptRuns().isEmpty());
        EXPECT_FALSE(service->handoffLock().isLocked());
    }
    EXPECT_EQ(m_pasteboard.items(), m_userItems);
}

TEST_F(MailServiceSendTest, LeavesADraftOpenWhenNotSendingImmediately)
{
    QCoro::waitFor(service->send(mail(), false));
    EXPECT_TRUE(m_client.sentMessages().isEmpty());
    const QList<LocalMailMessage> drafts = m_client.outgoingMessages();
    ASSERT_EQ(drafts.size(), 1);
    EXPECT_TRUE(drafts.first().windowOpen);
    EXPECT_FALSE(sendKeyPosted());
}

} // namespace

namespace {

// Where a handoff stands when its service is destroyed: each a timed wait on the GUI thread, held
// there by time standing still.
struct AbandonedHandoffCase
{
    const char *name;
    SimulatedMailFault fault;
    // The last key the handoff posts before it waits.
    KeyChord lastKey;
    // The body is on the user's pasteboard then.
    bool pasteboardTaken;
};

TEST_F(MailServiceSendTest, DestroyingTheServiceEndsAHandoffWhereItStands)
{
    const AbandonedHandoffCase cases[] = {
        {"copy_check", SimulatedMailFault::copyIgnored, keyChords::copy, true},
        {"outbox_wait", SimulatedMailFault::outboxStuck, keyChords::sendMessage, false},
    };
    m_clock.setAutoAdvance(false);
    for (const AbandonedHandoffCase &c : cases) {
        SCOPED_TRACE(c.name);
        service = makeService();
        m_client.clearFaults();
        m_client.setFault(c.fault);
        const int chordsBefore = chordCount(c.lastKey);

        bool ended = false;
        std::exception_ptr failure;
        QCoro::Task<> handoff = noteEnd(service->send(mail(), true), ended, failure);
        QDeadlineTimer limit(10'000);
        while (!(chordCount(c.lastKey) > chordsBefore && m_clock.pendingSleepCount() == 1) && !limit.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        ASSERT_EQ(m_clock.pendingSleepCount(), 1) << "the handoff never got to its wait";
        EXPECT_EQ(m_pasteboard.items() != m_userItems, c.pasteboardTaken);
        const qsizetype scriptsBefore = m_client.scriptRuns().size();
        const qsizetype sentBefore = m_client.sentMessages().size();

        service.reset();

        // The handoff unwound at once: its wait is disarmed, the user's pasteboard is back, and
        // the caller hears that nothing can be said of the message.
        EXPECT_TRUE(ended);
        EXPECT_EQ(m_clock.pendingSleepCount(), 0);
        EXPECT_EQ(m_pasteboard.items(), m_userItems);
        bool abandoned = false;
        try {
            if (failure)
                std::rethrow_exception(failure);
        } catch (const WaitsAbandoned &) {
            abandoned = true;
        } catch (...) {}
        EXPECT_TRUE(abandoned);

        // Nothing of it acts afterwards, however much time passes.
        m_clock.advance(3600);
        QCoreApplication::processEvents();
        EXPECT_EQ(m_client.scriptRuns().size(), scriptsBefore);
        EXPECT_EQ(m_client.sentMessages().size(), sentBefore);
    }
}

} // namespace
