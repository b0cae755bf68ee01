/*
 * Tests saving a copy of a sent mail in an IMAP mailbox, from encoding mailbox names and picking
 * the right one out of a LIST answer to the append itself. The first two tests call the pure
 * functions; the others talk to a test server whose rules set its mailboxes and failures. The
 * append and the login check go through the same cases, since both log in and look for the
 * mailbox, but only the append may store anything.
 */
#include "platform/ImapSentMailbox.h"

#include "support/MailTestServers.h"

#include <QJsonArray>
#include <QJsonObject>

#include <gtest/gtest.h>

using namespace kestrelay;
using namespace kestrelay::test;
using namespace Qt::StringLiterals;

namespace {

const QString imapPassword = u"rätt lösenord"_s;
const QByteArray sentCopy = "From: anna@firma.se\r\nTo: bo@kund.se\r\nSubject: Hej\r\n\r\nHej Bo!\r\n";

// Builds the server rule as an array of [name, attributes] pairs in the order given. Names are
// written as they appear on the wire, so a non-ASCII mailbox must already be in modified UTF-7.
QJsonObject mailboxRules(const QList<std::pair<QString, QString>> &list)
{
    QJsonArray array;
    for (const auto &[name, attributes] : list)
        array.append(QJsonArray{name, attributes});
    return {{u"mailboxes"_s, array}};
}

class ImapSentMailboxTest : public SharedServerTest<ImapTestServer>
{
protected:
    MailTransferOutcome append(const MailServer &server, const QString &password = imapPassword)
    {
        return appendToSentMailbox(server, password, sentCopy, m_cancelled, {5, 5, 30});
    }
    MailTransferOutcome check(const MailServer &server, const QString &password = imapPassword)
    {
        return checkImapLogin(server, password, m_cancelled, {5, 5, 30});
    }

    // Answers that nothing was cancelled, so the outcomes come from the server and the settings
    // alone.
    const MailCancelCheck m_cancelled = [] { return false; };
};

} // namespace

TEST(ImapMailboxNameTest, WritesModifiedUtf7)
{
    struct Case
    {
        const char *name;
        QString mailbox;
        QByteArray encoded;
    };
    // An ampersand opens an encoded run, so a literal one becomes "&-". The letter å is U+00E5:
    // its 16 bits, padded to 18, split into 0, 14 and 20, which are A, O and U in Base64, giving
    // "&AOU-". The alphabet has a comma in place of the slash, as in "&U,BTFw-", and the separator
    // between folders stays outside the encoded runs.
    const Case cases[] = {
        {"ascii-unchanged", u"Sent Items"_s, "Sent Items"},
        {"ampersand-escaped", u"Jobb & fritid"_s, "Jobb &- fritid"},
        {"swedish-letters", u"Skickat/Två"_s, "Skickat/Tv&AOU-"},
        // RFC 3501's own example.
        {"japanese", u"~peter/mail/\u53f0\u5317/\u65e5\u672c\u8a9e"_s, "~peter/mail/&U,BTFw-/&ZeVnLIqe-"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(imapMailboxName(c.mailbox), c.encoded);
    }
}

TEST(ImapMailboxNameTest, FindsSentByNameThenSpecialUseThenName)
{
    const QByteArray listing = "* LIST (\\HasNoChildren) \"/\" INBOX\r\n"
                               "* LIST (\\HasNoChildren \\Sent) \"/\" \"Skickade objekt\"\r\n"
                               "* LIST () \"/\" \"Sent\"\r\n"
                               "* LIST () \"/\" \"Arkiv/R&AOQ-kningar\"\r\n";
    const QByteArray plain = "* LIST () \"/\" INBOX\r\n* LIST () \"/\" Sent\r\n";
    struct Case
    {
        const char *name;
        QByteArray listing;
        std::optional<QString> named;
        std::optional<QByteArray> found;
    };
    // The result is the name as the server wrote it, still encoded, ready to be sent back: "inbox"
    // finds "INBOX", and "Räkningar" finds "R&AOQ-kningar". A named mailbox that is missing gives
    // nothing, even though the listing has one marked \Sent, so a copy does not land somewhere the
    // user did not choose.
    const Case cases[] = {
        {"special-use-wins-over-the-name-sent", listing, std::nullopt, "Skickade objekt"},
        {"named-mailbox", listing, u"Sent"_s, "Sent"},
        {"named-non-ascii-mailbox", listing, u"Arkiv/Räkningar"_s, "Arkiv/R&AOQ-kningar"},
        {"named-inbox-any-case", listing, u"inbox"_s, "INBOX"},
        {"named-missing", listing, u"Skickat"_s, std::nullopt},
        {"sent-by-name-without-special-use", plain, std::nullopt, "Sent"},
        {"no-sent-at-all", "* LIST () \"/\" INBOX\r\n", std::nullopt, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(sentMailboxIn(c.listing, c.named), c.found);
    }
}

// The copy is the very bytes given, flagged \Seen, in the mailbox the server marks \Sent.
TEST_F(ImapSentMailboxTest, AppendsTheBytesSeenToTheSpecialUseMailbox)
{
    // A plain mailbox called Sent stands beside the marked one, so choosing by name alone would
    // put the copy in the wrong place.
    m_server.setRules(mailboxRules({{u"INBOX"_s, u""_s}, {u"Sent"_s, u""_s}, {u"Skickat"_s, u"\\Sent"_s}}));
    const MailTransferOutcome outcome = append(m_server.server());
    EXPECT_EQ(outcome.kind, MailTransferOutcome::Kind::accepted) << outcome.reason.toStdString();
    const QList<AppendedMail> appended = m_server.appended(u"Skickat"_s);
    ASSERT_EQ(appended.size(), 1);
    EXPECT_EQ(appended.at(0).bytes, sentCopy);
    EXPECT_EQ(appended.at(0).flags, QStringList{u"\\Seen"_s});
    EXPECT_TRUE(m_server.appended(u"Sent"_s).isEmpty());
}

TEST_F(ImapSentMailboxTest, AppendsToTheNamedMailboxOverImplicitTls)
{
    ImapTestServer tls(TestCertificates::shared(), u"tls"_s);
    ASSERT_EQ(tls.error(), QString());
    // The server lists the encoded name while the setting below holds the readable one, so the
    // match has to bridge the two. Sent carries \Sent here, yet the named mailbox must win.
    tls.setRules(mailboxRules({{u"INBOX"_s, u""_s}, {u"Sent"_s, u"\\Sent"_s}, {u"Utg&AOU-ende"_s, u""_s}}));
    MailServer server = tls.server();
    server.sentMailbox = u"Utgående"_s;
    EXPECT_EQ(append(server).kind, MailTransferOutcome::Kind::accepted);
    EXPECT_EQ(tls.appended(u"Utg&AOU-ende"_s).size(), 1);
}

// Each way an append or a check fails, with what the outcome must say; no text holds the password.
TEST_F(ImapSentMailboxTest, EachFailureSaysWhatHappened)
{
    // The rules change how the server behaves, while the change function alters only the client's
    // settings. One expected kind and text serve both the append and the check.
    struct Case
    {
        const char *name;
        QJsonObject rules;
        std::function<void(MailServer &)> change;
        QString password;
        MailTransferOutcome::Kind kind;
        QString reasonPart;
    };
    // A second authority that did not sign the server's certificate; trusting only this one makes
    // verification fail.
    TestCertificates other;
    ASSERT_EQ(other.error(), QString());
    const Case cases[] = {
        {"refused-append",
         {{u"refuseAppend"_s, 1}},
         {},
         imapPassword,
         MailTransferOutcome::Kind::refused,
         u"NO [SERVERBUG]"_s},
        {"no-sent-mailbox",
         mailboxRules({{u"INBOX"_s, u""_s}}),
         {},
         imapPassword,
         MailTransferOutcome::Kind::refused,
         u"Ingen brevlåda för skickade meddelanden"_s},
        {"named-mailbox-missing",
         {},
         [](MailServer &s) { s.sentMailbox = u"Skickat"_s; },
         imapPassword,
         MailTransferOutcome::Kind::refused,
         u"Skickat"_s},
        {"wrong-password",
         {},
         {},
         u"fel lösenord"_s,
         MailTransferOutcome::Kind::authenticationFailed,
         u"AUTHENTICATIONFAILED"_s},
        {"untrusted-certificate",
         {},
         [&](MailServer &s) { s.caFile = other.authorityFile(); },
         imapPassword,
         MailTransferOutcome::Kind::unusable,
         u"Certifikatet från"_s},
        {"unencrypted-elsewhere",
         {},
         [](MailServer &s) {
             // With a host elsewhere and no encryption the connection is refused as unusable.
             s.host = u"imap.example.com"_s;
             s.security = u"none"_s;
         },
         imapPassword,
         MailTransferOutcome::Kind::unusable,
         u"kryptering"_s},
        {"nobody-listening",
         {},
         [](MailServer &s) { s.port = 1; },
         imapPassword,
         MailTransferOutcome::Kind::transient,
         u""_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        m_server.setRules(c.rules);
        MailServer server = m_server.server();
        // An empty std::function throws when called, so cases without a change must skip it.
        if (c.change)
            c.change(server);
        const MailTransferOutcome appended = append(server, c.password);
        EXPECT_EQ(appended.kind, c.kind) << appended.reason.toStdString();
        EXPECT_TRUE(appended.reason.contains(c.reasonPart)) << appended.reason.toStdString();
        EXPECT_FALSE(appended.reason.contains(c.password)) << appended.reason.toStdString();
        // The check does not append, so a refused append cannot show up in it.
        if (c.rules.contains(u"refuseAppend"_s))
            continue;
        m_server.setRules(c.rules);
        const MailTransferOutcome checked = check(server, c.password);
        EXPECT_EQ(checked.kind, c.kind) << checked.reason.toStdString();
        EXPECT_TRUE(checked.reason.contains(c.reasonPart)) << checked.reason.toStdString();
    }
    // None of the failures may leave a copy behind, including those where the login succeeded.
    EXPECT_TRUE(m_server.appended(u"Sent"_s).isEmpty());
}

TEST_F(ImapSentMailboxTest, TheCheckLogsInAndFindsSentWithoutAppending)
{
    // With the server's own rules the check accepts, which needs both a valid login and a mailbox
    // to be found.
    const MailTransferOutcome outcome = check(m_server.server());
    EXPECT_EQ(outcome.kind, MailTransferOutcome::Kind::accepted) << outcome.reason.toStdString();
    EXPECT_TRUE(m_server.appended(u"Sent"_s).isEmpty());
}
