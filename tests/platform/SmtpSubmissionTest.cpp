/*
 * Sends mail over SMTP to a test server that can be told to refuse, stall or drop the connection.
 * The fixture's send() supplies a fixed envelope, message and cancel check, so a test varies just
 * the server settings, its rules or the password. Tests look at both ends: the kind and reason of
 * the returned outcome, and the mails the server recorded.
 */
#include "platform/SmtpSubmission.h"

#include "support/MailTestServers.h"

#include <QJsonObject>

#include <thread>

#include <gtest/gtest.h>

using namespace kestrelay;
using namespace kestrelay::test;
using namespace Qt::StringLiterals;

namespace {

// The letters ä and ö make the login depend on how the password is encoded, which a plain ASCII
// password would not show.
const QString rightPassword = u"rätt lösenord"_s;
// SMTP doubles a dot at the start of a line on the wire, because a line with a lone dot ends the
// data. The receiver takes the extra dot off, so ".en rad" must arrive with exactly one.
const QByteArray message =
    "From: anna@firma.se\r\nTo: bo@kund.se\r\nSubject: Hej\r\n\r\nHej Bo!\r\n.en rad med punkt\r\n";

class SmtpSubmissionTest : public SharedServerTest<SmtpTestServer>
{
protected:
    // The addresses here are repeated in the tests: the refuseRecipients rule and the checks on
    // the received mail must name the same ones.
    SmtpOutcome send(const MailServer &server, const QString &password = rightPassword)
    {
        return submitOverSmtp(server, password, {u"anna@firma.se"_s, {u"bo@kund.se"_s}}, message, m_cancelled,
                              {5, 5, 30});
    }

    const TestCertificates &m_certificates = TestCertificates::shared();
    // Atomic because the cancelling test sets it from a second thread while send() is reading it
    // on the first.
    std::atomic_bool m_cancel = false;
    // Reads m_cancel anew at each call, so a change made in the middle of a transfer is seen.
    const SmtpCancelCheck m_cancelled = [this] { return m_cancel.load(); };
};

} // namespace

// The server gets the message byte for byte (a line starting with a dot included), from the
// envelope sender to the envelope recipients.
TEST_F(SmtpSubmissionTest, DeliversTheBytesOverStartTlsWithALogin)
{
    const SmtpOutcome outcome = send(m_server.server());
    EXPECT_EQ(outcome.kind, SmtpOutcome::Kind::accepted) << outcome.reason.toStdString();
    const QList<ReceivedMail> received = m_server.received();
    // An assert, since at(0) below would be out of range on an empty list.
    ASSERT_EQ(received.size(), 1);
    EXPECT_EQ(received.at(0).bytes, message);
    EXPECT_EQ(received.at(0).sender, u"anna@firma.se"_s);
    EXPECT_EQ(received.at(0).recipients, QStringList{u"bo@kund.se"_s});
}

TEST_F(SmtpSubmissionTest, DeliversOverImplicitTls)
{
    SmtpTestServer tls(m_certificates, u"tls"_s);
    ASSERT_EQ(tls.error(), QString());
    EXPECT_EQ(send(tls.server()).kind, SmtpOutcome::Kind::accepted);
    EXPECT_EQ(tls.received().size(), 1);
}

// Each way a submission fails, with what the outcome must say; no outcome text holds the password.
TEST_F(SmtpSubmissionTest, EachFailureSaysWhatHappened)
{
    // A case breaks either the server's side, through `rules`, or the client's settings, through
    // `change`. An empty reasonContains is found in any text, so those cases check only the kind.
    struct Case
    {
        const char *name;
        QJsonObject rules;
        std::function<void(MailServer &)> change;
        QString password;
        SmtpOutcome::Kind kind;
        QString reasonContains;
    };
    const auto keep = [](MailServer &) {};
    // An authority that did not sign the server's certificate. It is captured by reference below
    // and has to live until the loop is done.
    TestCertificates otherAuthority;
    ASSERT_EQ(otherAuthority.error(), QString());
    const Case cases[] = {
        {"recipient refused",
         {{u"refuseRecipients"_s, QJsonObject{{u"bo@kund.se"_s, u"550 5.1.1 No such recipient"_s}}}},
         keep,
         rightPassword,
         SmtpOutcome::Kind::refused,
         u"550 5.1.1 No such recipient"_s},
        {"sender refused",
         {{u"refuseMail"_s, u"553 5.7.1 Sender not allowed"_s}},
         keep,
         rightPassword,
         SmtpOutcome::Kind::refused,
         u"553 5.7.1"_s},
        {"try again later",
         {{u"transientData"_s, 1}},
         keep,
         rightPassword,
         SmtpOutcome::Kind::transient,
         u"451 4.3.0"_s},
        {"connection lost halfway through the data",
         {{u"dropMidData"_s, 1}},
         keep,
         rightPassword,
         SmtpOutcome::Kind::transient,
         {}},
        {"wrong password", {}, keep, u"fel lösenord"_s, SmtpOutcome::Kind::authenticationFailed, u"535"_s},
        {"certificate of another authority",
         {},
         [&](MailServer &s) { s.caFile = otherAuthority.authorityFile(); },
         rightPassword,
         SmtpOutcome::Kind::unusable,
         u"Certifikatet från 127.0.0.1:"_s},
        {"certificate not trusted by the system",
         {},
         [](MailServer &s) { s.caFile.reset(); },
         rightPassword,
         SmtpOutcome::Kind::unusable,
         u"kunde inte verifieras"_s},
        {"no encryption to another machine",
         {},
         [](MailServer &s) {
             // An address from a range reserved for documentation, so no real host is meant. It is
             // not a loopback address, which is what makes "none" unacceptable here.
             s.host = u"192.0.2.1"_s;
             s.security = u"none"_s;
         },
         rightPassword,
         SmtpOutcome::Kind::unusable,
         u"kan bara användas med kryptering"_s},
        {"unknown security",
         {},
         [](MailServer &s) { s.security = u"ssl"_s; },
         rightPassword,
         SmtpOutcome::Kind::unusable,
         u"okänd säkerhet"_s},
        {"nothing listens", {}, [](MailServer &s) { s.port = 1; }, rightPassword, SmtpOutcome::Kind::transient, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        m_server.setRules(c.rules);
        // A fresh copy for each case, so that a changed host, port or CA file does not carry over
        // to the next.
        MailServer server = m_server.server();
        c.change(server);
        const SmtpOutcome outcome = send(server, c.password);
        EXPECT_EQ(outcome.kind, c.kind) << outcome.reason.toStdString();
        EXPECT_TRUE(outcome.reason.contains(c.reasonContains)) << outcome.reason.toStdString();
        // Looks for the password this case used, the wrong one included. It must not be empty in
        // any case, as an empty text is contained in every reason.
        EXPECT_FALSE(outcome.reason.contains(c.password));
        EXPECT_EQ(m_server.received().size(), 0);
    }
}

TEST_F(SmtpSubmissionTest, NoEncryptionIsAllowedToThisMachine)
{
    SmtpTestServer plain(m_certificates, u"none"_s);
    ASSERT_EQ(plain.error(), QString());
    EXPECT_EQ(send(plain.server()).kind, SmtpOutcome::Kind::accepted);
    for (const char *host : {"127.0.0.1", "127.1.2.3", "::1", "[::1]", "localhost", "LOCALHOST"})
        EXPECT_TRUE(isLoopbackHost(QString::fromLatin1(host))) << host;
    // The whole host has to match, not just its beginning: "127.0.0.1.example.com" is a name that
    // can lead to another machine, and "127.0.0" has only three parts.
    for (const char *host : {"192.0.2.1", "127.0.0.1.example.com", "128.0.0.1", "localhost.example.com", "127.0.0", ""})
        EXPECT_FALSE(isLoopbackHost(QString::fromLatin1(host))) << host;
}

// A transfer cancelled while the server holds back its answer ends at once, unsent.
TEST_F(SmtpSubmissionTest, CancellingEndsATransferThatWaits)
{
    m_server.setRules({{u"stallData"_s, true}});
    std::atomic_bool done = false;
    // send() blocks the test's own thread, so the cancelling has to come from another.
    std::thread canceller([this, &done] {
        // Cancels once the server has the whole message and holds back its answer.
        while (!m_server.isStalled() && !done.load())
            std::this_thread::yield();
        m_cancel = true;
    });
    const SmtpOutcome outcome = send(m_server.server());
    // Releases the canceller if send() returned without the server ever stalling; without it,
    // join() would wait for ever.
    done = true;
    canceller.join();
    EXPECT_EQ(outcome.kind, SmtpOutcome::Kind::cancelled);
    EXPECT_EQ(m_server.received().size(), 0);
}

TEST_F(SmtpSubmissionTest, TheLoginCheckSendsNothing)
{
    // For a login check `accepted` means that the server took the password, not that it took a
    // mail.
    EXPECT_EQ(checkSmtpLogin(m_server.server(), rightPassword, m_cancelled).kind, SmtpOutcome::Kind::accepted);
    EXPECT_EQ(checkSmtpLogin(m_server.server(), u"fel"_s, m_cancelled).kind, SmtpOutcome::Kind::authenticationFailed);
    EXPECT_EQ(m_server.received().size(), 0);
}

// An address from a contact file that would end its command and begin another is refused before
// anything goes out, for the sender as for a recipient.
TEST_F(SmtpSubmissionTest, AnAddressThatWouldEndItsCommandIsRefused)
{
    // Three ways out of the address: CR LF in the second recipient, which shows that checking the
    // first is not enough, a bare LF in the sender, and a closing ">" with no line break at all.
    // One bad address refuses the whole submission, the good recipient included.
    const SmtpEnvelope envelopes[] = {
        {u"anna@firma.se"_s, {u"bo@kund.se"_s, u"cilla@kund.se\r\nRCPT TO:<dold@annan.se>"_s}},
        {u"anna@firma.se>\nRSET"_s, {u"bo@kund.se"_s}},
        {u"anna@firma.se"_s, {u"bo@kund.se>"_s}},
    };
    for (const SmtpEnvelope &envelope : envelopes) {
        SCOPED_TRACE(envelope.recipients.join(u',').toStdString() + " from " + envelope.sender.toStdString());
        // Called directly because send() has a fixed envelope; the time limits are left at their
        // defaults.
        const SmtpOutcome outcome = submitOverSmtp(m_server.server(), rightPassword, envelope, message, m_cancelled);
        EXPECT_EQ(outcome.kind, SmtpOutcome::Kind::refused);
        EXPECT_TRUE(outcome.reason.contains(u"kan inte skickas till en server"_s)) << outcome.reason.toStdString();
    }
    EXPECT_EQ(m_server.received().size(), 0);
}
