#include "SendingTestSupport.h"

#include "foundation/AsyncEvent.h"
#include "foundation/Logging.h"
#include "platform/LocalMailClient.h"
#include "platform/MailPasswords.h"
#include "platform/Pasteboard.h"
#include "support/LocalClientSeams.h"
#include "support/LogCapture.h"
#include "support/MailTestServers.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>

using namespace kestrelay;
using namespace kestrelay::sendingtest;
using namespace Qt::StringLiterals;

namespace {

const QString sender = u"sälj@firma.se"_s;
const QString accountID = u"ACC-1"_s;
const QString rightPassword = u"rätt lösenord"_s;

// Answers once `held` is set (at once without it), as a user who may take their time. Called with
// named values: g++ 12 destroys a temporary passed by value to a coroutine twice.
QCoro::Task<std::optional<PasswordPromptAnswer>> answered(std::shared_ptr<AsyncEvent> held,
                                                          std::optional<PasswordPromptAnswer> answer)
{
    if (held)
        co_await *held;
    co_return answer;
}

// Runs of a campaign through the mail service into the mail client, whose account sends through
// an SMTP server of the test's own: what the server receives, what the client keeps in Sent and
// what the campaign records must agree, whatever the server answers.
class SmtpSendRunTest : public ::testing::Test
{
protected:
    SmtpSendRunTest()
        : m_store(std::make_unique<CampaignStore>(
            m_dir.path(), SettingsStore::inMemory(), m_clock, LocalizationBundle::main(),
            std::make_unique<test::RecordingWriter>(
                m_writes, std::make_unique<StoreFileWriter>(StorePaths::inFolder(m_dir.path()), m_clock))))
        , m_client(m_dir.filePath(u"Mail"_s), m_clock, m_pasteboard)
        , m_mail(test::localClientSeams(m_client, m_pasteboard, m_clock), SettingsStore::inMemory())
        , m_engine(120, SendEngine::mailServiceRecoveryProbe(), SendEngine::mailServiceDelivery(),
                   SendEngine::Services{.store = *m_store,
                                        .mailService = m_mail,
                                        .clock = m_clock,
                                        .activityInhibitor = m_inhibitor,
                                        .announcer = m_announcer,
                                        .random = [](qint64 lower, qint64) { return lower; }})
    {
        LocalMailAccount account{accountID, u"Arbete"_s, u"Sara Lind"_s, QStringList{sender}, true, m_server.server()};
        m_client.setAccounts({account});
        m_secrets.secrets.insert(accountID, rightPassword);
        renewPasswords();
        m_mail.setAttachmentsDirectory(m_store->paths().attachmentsDirectory);
        m_mail.saveClosing(sellerClosing(), sender, u"sv"_s);
    }
    // One server of each kind for the suite; each test starts them over.
    static void SetUpTestSuite()
    {
        s_server = new test::SmtpTestServer(test::TestCertificates::shared(), u"starttls"_s, u"sara"_s, rightPassword);
        s_imap = new test::ImapTestServer(test::TestCertificates::shared(), u"starttls"_s, u"sara"_s, rightPassword);
    }
    static void TearDownTestSuite()
    {
        delete s_server;
        s_server = nullptr;
        delete s_imap;
        s_imap = nullptr;
    }
    void SetUp() override
    {
        ASSERT_EQ(m_server.error(), QString());
        ASSERT_EQ(m_imap.error(), QString());
        m_server.forget();
        m_imap.forget();
        QCoro::waitFor(m_mail.refreshConnection());
    }

    // The account keeps its sent copies on the IMAP server too. The password is read from the
    // store now: a copy's transfer asks the GUI thread for it, which waitForTransfers() blocks.
    void keepCopiesOnTheImapServer()
    {
        LocalMailAccount account = m_client.accounts().at(0);
        account.imap = m_imap.server();
        m_client.setAccounts({account});
        const QString key = imapPasswordKey(accountID);
        m_secrets.secrets.insert(key, rightPassword);
        const MailPasswordRequest request{key, u"Arbete"_s, m_imap.server().displayName(), u"sara"_s, std::nullopt};
        ASSERT_EQ(QCoro::waitFor(m_passwords->password(request)), rightPassword);
        m_client.setDeliveryWarningHandler([this](const QString &warning) {
            QMutexLocker locker(&m_warningsMutex);
            m_warnings.append(warning);
        });
    }
    QStringList warnings() const
    {
        QMutexLocker locker(&m_warningsMutex);
        return m_warnings;
    }
    void TearDown() override { EXPECT_EQ(m_client.unmatchedScripts(), QStringList{}); }

    // Passwords that know nothing of this session yet, as at a start: the connection check of
    // SetUp() logged in and keeps the password it used.
    void renewPasswords()
    {
        m_client.setPasswords(nullptr);
        m_passwords.emplace(m_secrets);
        m_passwords->setPrompt([this](PasswordPromptRequest request) {
            m_prompts.append(request);
            const std::optional<PasswordPromptAnswer> answer = m_promptAnswers.isEmpty()
                ? std::nullopt
                : std::optional(PasswordPromptAnswer{m_promptAnswers.takeFirst()});
            const std::shared_ptr<AsyncEvent> held = m_promptHeld;
            return answered(held, answer);
        });
        m_client.setPasswords(&*m_passwords);
    }

    // Runs a ready campaign from the account to these addresses, to its end.
    QList<Recipient> run(const QStringList &addresses)
    {
        QList<Recipient> recipients;
        for (const QString &address : addresses)
            recipients.append(recipient(address, RecipientStatus::pending, address.section(u'@', 0, 0)));
        Campaign campaign = campaignTo(recipients);
        campaign.status = CampaignStatus::ready;
        campaign.settings.retryDelaySeconds = 0;
        campaign.settings.maximumRetries = 1;
        CampaignStoredState state;
        state.campaigns = {campaign};
        m_store->applyLoadedState(state);
        EXPECT_TRUE(m_engine.start(m_store->campaigns().at(0).id, std::nullopt, false))
            << m_engine.state().lastError.value_or(QString()).toStdString();
        waitForRunEnd(m_engine, m_clock);
        m_store->finishPendingWrites();
        return m_store->campaigns().at(0).recipients;
    }
    QList<QByteArray> sentFiles() const
    {
        QList<QByteArray> files;
        const QDir folder(m_client.sentFolder());
        for (const QString &name : folder.entryList(QDir::Files, QDir::Name)) {
            QFile file(folder.filePath(name));
            EXPECT_TRUE(file.open(QIODevice::ReadOnly));
            files.append(file.readAll());
        }
        return files;
    }
    qsizetype draftFiles() const { return QDir(m_client.draftsFolder()).entryList(QDir::Files).size(); }

    QTemporaryDir m_dir;
    VirtualClock m_clock;
    std::shared_ptr<test::RecordingWriter::Log> m_writes = std::make_shared<test::RecordingWriter::Log>();
    std::unique_ptr<CampaignStore> m_store;
    ProcessPasteboard m_pasteboard;
    static inline test::SmtpTestServer *s_server = nullptr;
    static inline test::ImapTestServer *s_imap = nullptr;
    test::SmtpTestServer &m_server = *s_server;
    test::ImapTestServer &m_imap = *s_imap;
    mutable QMutex m_warningsMutex;
    QStringList m_warnings;
    test::InMemorySecretStore m_secrets;
    std::optional<MailPasswords> m_passwords;
    QList<PasswordPromptRequest> m_prompts;
    QStringList m_promptAnswers;
    // While set and not yet set off, the user has not answered the password question.
    std::shared_ptr<AsyncEvent> m_promptHeld;
    LocalMailClient m_client;
    MailService m_mail;
    FakeActivityInhibitor m_inhibitor;
    Announcer m_announcer;
    SendEngine m_engine;
};

QList<RecipientStatus> statuses(const QList<Recipient> &recipients)
{
    QList<RecipientStatus> list;
    for (const Recipient &r : recipients)
        list.append(r.status);
    return list;
}

} // namespace

// Each message reaches the server as the very bytes the client keeps in Sent, from the sender to
// its one recipient, and only then counts as sent.
TEST_F(SmtpSendRunTest, ARunOfThreeArrivesAsTheSentFiles)
{
    const QStringList addresses = {u"anna@kund.se"_s, u"bo@kund.se"_s, u"cilla@kund.se"_s};
    const QList<Recipient> recipients = run(addresses);
    EXPECT_EQ(statuses(recipients), QList<RecipientStatus>(3, RecipientStatus::sentViaMail));
    const QList<test::ReceivedMail> received = m_server.received();
    const QList<QByteArray> sent = sentFiles();
    ASSERT_EQ(received.size(), 3);
    ASSERT_EQ(sent.size(), 3);
    for (qsizetype i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(received.at(i).sender, sender);
        EXPECT_EQ(received.at(i).recipients, QStringList{addresses.at(i)});
        EXPECT_TRUE(sent.contains(received.at(i).bytes));
        EXPECT_FALSE(received.at(i).bytes.contains("\r\nBcc:"));
    }
    EXPECT_TRUE(m_prompts.isEmpty());
}

// A recipient the server refuses is not delivered, however often it is asked; the others are. The
// refused message is withdrawn into Drafts once nobody waits for it, and its recipient stays
// uncertain: after the send keystroke the mail service cannot tell a refusal from a slow outbox.
TEST_F(SmtpSendRunTest, ARefusedRecipientIsNeverDeliveredAndTheOthersAre)
{
    m_server.setRules(
        {{u"refuseRecipients"_s, QJsonObject{{u"bo@kund.se"_s, u"550 5.1.1 <bo@kund.se>: No such user"_s}}}});
    const test::LogCapture log;
    const QList<Recipient> recipients = run({u"anna@kund.se"_s, u"bo@kund.se"_s, u"cilla@kund.se"_s});
    // The log tells the server's verdict, but not whom it concerned.
    const QString logged = log.messages(QString::fromLatin1(loggerCategoryName("Sending"))).join(u'\n');
    EXPECT_TRUE(logged.contains(u"550 5.1.1"_s)) << logged.toStdString();
    EXPECT_FALSE(logged.contains(u"bo@kund.se"_s)) << logged.toStdString();
    EXPECT_EQ(statuses(recipients),
              (QList<RecipientStatus>{RecipientStatus::sentViaMail, RecipientStatus::uncertain,
                                      RecipientStatus::sentViaMail}));
    EXPECT_EQ(m_server.received().size(), 2);
    EXPECT_EQ(sentFiles().size(), 2);
    m_clock.advance(10);
    (void)m_client.sentMessages();
    EXPECT_EQ(draftFiles(), 1);
    EXPECT_EQ(m_server.received().size(), 2);
}

// "Try again later" once, then accepted: the outbox tries again and the message arrives once.
// A connection lost halfway through the data is tried again the same way.
TEST_F(SmtpSendRunTest, ATransientFailureIsTriedAgainAndArrivesOnce)
{
    for (const char *rule : {"transientData", "dropMidData"}) {
        SCOPED_TRACE(rule);
        m_server.setRules({{QString::fromLatin1(rule), 1}});
        const qsizetype before = m_server.received().size();
        const QList<Recipient> recipients = run({u"anna@kund.se"_s});
        EXPECT_EQ(statuses(recipients), QList<RecipientStatus>{RecipientStatus::sentViaMail});
        EXPECT_EQ(m_server.received().size(), before + 1);
    }
}

// A server that keeps saying "later" outlasts the mail service's wait: the recipient is uncertain
// and the message is withdrawn, never delivered when the server comes back; sending to the
// recipient again delivers one copy.
TEST_F(SmtpSendRunTest, AMessageGivenUpOnIsNeverDeliveredLater)
{
    m_server.setRules({{u"refuseMail"_s, u"451 4.3.2 System not accepting network messages"_s}});
    EXPECT_EQ(statuses(run({u"anna@kund.se"_s})), QList<RecipientStatus>{RecipientStatus::uncertain});
    m_server.setRules({});
    m_clock.advance(120);
    EXPECT_TRUE(m_client.sentMessages().isEmpty());
    EXPECT_EQ(draftFiles(), 1);
    EXPECT_TRUE(m_server.received().isEmpty());

    EXPECT_EQ(statuses(run({u"anna@kund.se"_s})), QList<RecipientStatus>{RecipientStatus::sentViaMail});
    m_clock.advance(120);
    EXPECT_EQ(m_server.received().size(), 1);
}

// A password missing from the secret store, or refused by the server, is asked for once, naming
// the account and server; the one that works is kept in the store.
TEST_F(SmtpSendRunTest, AWrongPasswordIsAskedForAgainAndTheRightOneKept)
{
    m_secrets.secrets.insert(accountID, u"gammalt lösenord"_s);
    m_promptAnswers = {rightPassword};
    renewPasswords();
    EXPECT_EQ(statuses(run({u"anna@kund.se"_s})), QList<RecipientStatus>{RecipientStatus::sentViaMail});
    ASSERT_EQ(m_prompts.size(), 1);
    EXPECT_EQ(m_prompts.at(0).accountName, u"Arbete"_s);
    EXPECT_EQ(m_prompts.at(0).server, m_server.server().displayName());
    EXPECT_TRUE(m_prompts.at(0).refused);
    EXPECT_FALSE(m_prompts.at(0).sessionOnly);
    EXPECT_EQ(m_secrets.secrets.value(accountID), rightPassword);
    EXPECT_EQ(m_server.received().size(), 1);
}

TEST_F(SmtpSendRunTest, APasswordRefusedTwiceSendsNothing)
{
    m_secrets.secrets.insert(accountID, u"gammalt lösenord"_s);
    m_promptAnswers = {u"också fel"_s, rightPassword};
    renewPasswords();
    EXPECT_EQ(statuses(run({u"anna@kund.se"_s})), QList<RecipientStatus>{RecipientStatus::uncertain});
    EXPECT_EQ(m_prompts.size(), 1);
    EXPECT_TRUE(m_server.received().isEmpty());
    EXPECT_EQ(m_secrets.secrets.value(accountID), u"också fel"_s);
}

// The user answers the password question only after the mail service gave up on the message: the
// transfer has ended and the message is withdrawn, never sent with the late password; the next
// send uses that password without asking again.
TEST_F(SmtpSendRunTest, AMessageWhosePasswordCameTooLateIsNeverDelivered)
{
    m_secrets.secrets.clear();
    m_promptAnswers = {rightPassword};
    renewPasswords();
    m_promptHeld = std::make_shared<AsyncEvent>();
    EXPECT_EQ(statuses(run({u"anna@kund.se"_s})), QList<RecipientStatus>{RecipientStatus::uncertain});
    ASSERT_EQ(m_prompts.size(), 1);
    m_clock.advance(10);
    m_client.waitForTransfers();
    m_promptHeld->set();
    EXPECT_TRUE(m_client.sentMessages().isEmpty());
    EXPECT_EQ(draftFiles(), 1);
    EXPECT_TRUE(m_server.received().isEmpty());

    EXPECT_EQ(statuses(run({u"anna@kund.se"_s})), QList<RecipientStatus>{RecipientStatus::sentViaMail});
    EXPECT_EQ(m_prompts.size(), 1);
    EXPECT_EQ(m_server.received().size(), 1);
    EXPECT_EQ(m_secrets.secrets.value(accountID), rightPassword);
}

// An alias from the address manager goes out through the server of the account chosen for it,
// not through the first account, which here has no server and would only keep a file.
TEST_F(SmtpSendRunTest, AnAliasSendsThroughTheServerOfItsAccount)
{
    const LocalMailAccount local{u"ACC-0"_s, u"Privat"_s, u"Sara Lind"_s, QStringList{u"sara@hem.se"_s}, true, {}};
    const LocalMailAccount work{accountID, u"Arbete"_s,      u"Sara Lind"_s, QStringList{u"sara@firma.se"_s},
                                true,      m_server.server()};
    m_client.setAccounts({local, work});
    QCoro::waitFor(m_mail.refreshConnection());
    const QList<MailSenderProfile> accounts = m_mail.mailAccounts();
    const auto chosen = std::find_if(accounts.cbegin(), accounts.cend(),
                                     [](const MailSenderProfile &p) { return p.accountIdentifier == accountID; });
    ASSERT_NE(chosen, accounts.cend());
    m_mail.addSenderAlias(sender, u"Sälj"_s, *chosen);
    m_client.setSenderAliases({{sender, u"Sälj"_s, accountID}});

    EXPECT_EQ(statuses(run({u"anna@kund.se"_s})), QList<RecipientStatus>{RecipientStatus::sentViaMail});
    const QList<test::ReceivedMail> received = m_server.received();
    ASSERT_EQ(received.size(), 1);
    EXPECT_EQ(received.at(0).sender, sender);
    EXPECT_EQ(sentFiles(), QList<QByteArray>{received.at(0).bytes});
}

// Once the server took a message, its copy goes into the account's Sent mailbox: the very bytes
// kept in Sent, marked as read.
TEST_F(SmtpSendRunTest, EachSentMessageIsCopiedIntoTheSentMailbox)
{
    keepCopiesOnTheImapServer();
    EXPECT_EQ(statuses(run({u"anna@kund.se"_s, u"bo@kund.se"_s, u"cilla@kund.se"_s})),
              QList<RecipientStatus>(3, RecipientStatus::sentViaMail));
    m_client.waitForTransfers();
    const QList<test::AppendedMail> copies = m_imap.appended(u"Sent"_s);
    ASSERT_EQ(copies.size(), 3);
    QList<QByteArray> copied;
    for (const test::AppendedMail &copy : copies) {
        EXPECT_EQ(copy.flags, QStringList{u"\\Seen"_s});
        copied.append(copy.bytes);
    }
    EXPECT_EQ(copied, sentFiles());
    EXPECT_TRUE(m_client.pendingSentCopies().isEmpty());
    EXPECT_TRUE(warnings().isEmpty());
}

// A mailbox that refuses the copy never un-sends the message: the recipient stays sent, the user
// hears of it once, and the copy goes in once, at a later try.
TEST_F(SmtpSendRunTest, ARefusedCopyLeavesTheMessageSentAndGoesInOnceLater)
{
    keepCopiesOnTheImapServer();
    m_imap.setRules({{u"refuseAppend"_s, 2}});
    EXPECT_EQ(statuses(run({u"anna@kund.se"_s})), QList<RecipientStatus>{RecipientStatus::sentViaMail});
    m_client.waitForTransfers();
    EXPECT_TRUE(m_imap.appended(u"Sent"_s).isEmpty());
    EXPECT_EQ(m_client.pendingSentCopies().size(), 1);
    ASSERT_EQ(warnings().size(), 1);
    EXPECT_TRUE(warnings().at(0).contains(u"SERVERBUG"_s)) << warnings().at(0).toStdString();

    // Not before its pause is over; then refused again, without a second warning.
    QCoro::waitFor(m_mail.refreshConnection());
    m_client.waitForTransfers();
    m_clock.advance(61);
    QCoro::waitFor(m_mail.refreshConnection());
    m_client.waitForTransfers();
    EXPECT_TRUE(m_imap.appended(u"Sent"_s).isEmpty());
    EXPECT_EQ(warnings().size(), 1);

    m_clock.advance(121);
    QCoro::waitFor(m_mail.refreshConnection());
    m_client.waitForTransfers();
    m_clock.advance(3600);
    QCoro::waitFor(m_mail.refreshConnection());
    m_client.waitForTransfers();
    const QList<test::AppendedMail> copies = m_imap.appended(u"Sent"_s);
    ASSERT_EQ(copies.size(), 1);
    EXPECT_EQ(sentFiles(), QList<QByteArray>{copies.at(0).bytes});
    EXPECT_TRUE(m_client.pendingSentCopies().isEmpty());
}

// Copies still waiting when the program ends go in at its next start.
TEST_F(SmtpSendRunTest, ACopyLeftWaitingGoesInAtTheNextStart)
{
    keepCopiesOnTheImapServer();
    m_imap.setRules({{u"refuseAppend"_s, 1}});
    EXPECT_EQ(statuses(run({u"anna@kund.se"_s})), QList<RecipientStatus>{RecipientStatus::sentViaMail});
    m_client.waitForTransfers();
    ASSERT_EQ(m_client.pendingSentCopies().size(), 1);

    LocalMailClient restarted(m_dir.filePath(u"Mail"_s), m_clock, m_pasteboard);
    EXPECT_EQ(restarted.pendingSentCopies(), m_client.pendingSentCopies());
    restarted.setPasswords(&*m_passwords);
    restarted.waitForTransfers();
    EXPECT_EQ(m_imap.appended(u"Sent"_s).size(), 1);
    EXPECT_TRUE(restarted.pendingSentCopies().isEmpty());
}

// A waiting copy whose message the user deleted from Sent leaves the queue at its next try, in
// this session or the next, with a line in the log and no second word to the user: there is
// nothing to fix.
TEST_F(SmtpSendRunTest, ACopyWhoseMessageWasDeletedLeavesTheQueueQuietly)
{
    keepCopiesOnTheImapServer();
    for (const bool restart : {false, true}) {
        SCOPED_TRACE(restart ? "at-the-next-start" : "at-the-next-try");
        m_imap.forget();
        m_imap.setRules({{u"refuseAppend"_s, 1}});
        EXPECT_EQ(statuses(run({u"anna@kund.se"_s})), QList<RecipientStatus>{RecipientStatus::sentViaMail});
        m_client.waitForTransfers();
        const QStringList pending = m_client.pendingSentCopies();
        ASSERT_EQ(pending.size(), 1);
        const qsizetype warned = warnings().size();
        ASSERT_TRUE(QFile::remove(QDir(m_client.sentFolder()).filePath(pending.at(0))));

        const test::LogCapture log;
        m_clock.advance(3600);
        if (restart) {
            LocalMailClient restarted(m_dir.filePath(u"Mail"_s), m_clock, m_pasteboard);
            restarted.setPasswords(&*m_passwords);
            restarted.waitForTransfers();
            EXPECT_TRUE(restarted.pendingSentCopies().isEmpty());
        } else {
            QCoro::waitFor(m_mail.refreshConnection());
            m_client.waitForTransfers();
            EXPECT_TRUE(m_client.pendingSentCopies().isEmpty());
        }
        const QStringList logged = log.messages(QString::fromLatin1(loggerCategoryName("Sending")));
        EXPECT_EQ(logged.filter(u"no longer in Sent"_s).size(), 1) << logged.join(u'\n').toStdString();
        EXPECT_TRUE(logged.filter(u"tried again"_s).isEmpty()) << logged.join(u'\n').toStdString();
        EXPECT_EQ(warnings().size(), warned);
        EXPECT_TRUE(m_imap.appended(u"Sent"_s).isEmpty());
    }
}

// The connection check logs in to every server of an account, sending nothing: a wrong password,
// a server nobody answers at, an untrusted certificate and a missing Sent mailbox each fail it
// with their reason, as a connection that cannot be used, before any run.
TEST_F(SmtpSendRunTest, TheConnectionCheckLogsInToEachServer)
{
    test::TestCertificates other;
    ASSERT_EQ(other.error(), QString());
    struct Case
    {
        const char *name;
        std::function<void(LocalMailAccount &, QHash<QString, QString> &, QJsonObject &)> change;
        QString reasonPart;
    };
    const QString imapKey = imapPasswordKey(accountID);
    const Case cases[] = {
        {"both-servers-log-in", {}, {}},
        {"smtp-wrong-password",
         [&](LocalMailAccount &, QHash<QString, QString> &secrets, QJsonObject &) {
             secrets.insert(accountID, u"fel"_s);
         },
         u"535"_s},
        {"imap-wrong-password",
         [&](LocalMailAccount &, QHash<QString, QString> &secrets, QJsonObject &) {
             secrets.insert(imapKey, u"fel"_s);
         },
         u"AUTHENTICATIONFAILED"_s},
        {"smtp-nobody-answers",
         [](LocalMailAccount &account, QHash<QString, QString> &, QJsonObject &) { account.smtp->port = 1; },
         u"127.0.0.1:1"_s},
        {"imap-untrusted-certificate",
         [&](LocalMailAccount &account, QHash<QString, QString> &, QJsonObject &) {
             account.imap->caFile = other.authorityFile();
         },
         u"Certifikatet från"_s},
        {"imap-without-sent",
         [](LocalMailAccount &, QHash<QString, QString> &, QJsonObject &rules) {
             rules.insert(u"mailboxes"_s, QJsonArray{QJsonArray{u"INBOX"_s, u""_s}});
         },
         u"Ingen brevlåda"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        LocalMailAccount account{accountID, u"Arbete"_s,       u"Sara Lind"_s, QStringList{sender},
                                 true,      m_server.server(), m_imap.server()};
        test::InMemorySecretStore secrets;
        secrets.secrets = {{accountID, rightPassword}, {imapKey, rightPassword}};
        QJsonObject rules;
        if (c.change)
            c.change(account, secrets.secrets, rules);
        m_imap.setRules(rules);
        m_client.setAccounts({account});
        // A password of its own for each case; no one answers the question for another.
        MailPasswords passwords(secrets);
        m_client.setPasswords(&passwords);
        QCoro::waitFor(m_mail.refreshConnection());
        m_client.setPasswords(&*m_passwords);
        const MailService::ConnectionState state = m_mail.connectionState();
        if (c.reasonPart.isEmpty()) {
            EXPECT_EQ(state, MailService::ConnectionState::connected()) << state.failureReason.toStdString();
        } else {
            EXPECT_EQ(state.kind, MailService::ConnectionState::Kind::failed);
            // Nothing was sent, so nothing "could not be sent": the connection is what fails.
            EXPECT_TRUE(state.failureReason.startsWith(u"Apple Mail är inte tillgängligt: "_s))
                << state.failureReason.toStdString();
            EXPECT_TRUE(state.failureReason.contains(c.reasonPart)) << state.failureReason.toStdString();
            EXPECT_FALSE(state.failureReason.contains(u"fel"_s)) << state.failureReason.toStdString();
        }
    }
    EXPECT_TRUE(m_server.received().isEmpty());
    EXPECT_TRUE(m_imap.appended(u"Sent"_s).isEmpty());
}
