#pragma once

#include "platform/MailServer.h"
#include "platform/SecretStore.h"

#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace kestrelay::test {

// A certificate authority and a server certificate for 127.0.0.1 and localhost, made with
// openssl in a folder of their own. error() says why they could not be made.
class TestCertificates
{
public:
    TestCertificates();
    // One set for the whole test program: making them is the slow part of a mail test's set-up.
    static const TestCertificates &shared();

    QString error() const { return m_error; }
    QString authorityFile() const;
    QString certificateFile() const;
    QString keyFile() const;

private:
    QTemporaryDir m_dir;
    QString m_error;
};

struct ReceivedMail
{
    QString sender;
    QStringList recipients;
    QByteArray bytes;
};

// A mail server of the test's own on 127.0.0.1, a script of tests/support run by Debian's python3,
// with STARTTLS or implicit TLS over `certificates` and a login, keeping what it takes in a folder.
// Its behaviour can be changed while it runs through rules (see the script).
class TestServerProcess
{
public:
    // Empty once the server listens; otherwise why it does not.
    QString error() const { return m_error; }
    int port() const { return m_port; }
    // The account's server, trusting the test's authority.
    MailServer server() const;
    void setRules(const QJsonObject &rules);
    // Back to a server that took nothing and has no rules, for the next test that shares it.
    void forget();

protected:
    TestServerProcess(const TestCertificates &certificates, const QString &script, const QString &security,
                      const QString &username, const QString &password);
    ~TestServerProcess();
    QString mailFolder() const;

private:
    QTemporaryDir m_dir;
    QProcess m_process;
    QString m_security;
    QString m_username;
    QString m_authorityFile;
    QString m_error;
    int m_port = 0;
    int m_rulesGeneration = 0;
};

// aiosmtpd (smtp_test_server.py).
class SmtpTestServer : public TestServerProcess
{
public:
    SmtpTestServer(const TestCertificates &certificates, const QString &security = QStringLiteral("starttls"),
                   const QString &username = QStringLiteral("anna"),
                   const QString &password = QStringLiteral("rätt lösenord"));
    // In the order the server accepted them.
    QList<ReceivedMail> received() const;
    // Whether the server holds back its answer to a whole message (the rule "stallData").
    bool isStalled() const;
};

struct AppendedMail
{
    QByteArray bytes;
    QStringList flags;
};

// An IMAP server over mailboxes in a folder (imap_test_server.py).
class ImapTestServer : public TestServerProcess
{
public:
    ImapTestServer(const TestCertificates &certificates, const QString &security = QStringLiteral("starttls"),
                   const QString &username = QStringLiteral("anna"),
                   const QString &password = QStringLiteral("rätt lösenord"));
    // In the order the server took them.
    QList<AppendedMail> appended(const QString &mailbox) const;
};

// The desktop's secret store as a table in memory.
class InMemorySecretStore : public SecretStore
{
public:
    QCoro::Task<SecretResult> read(const QString &key) override;
    QCoro::Task<SecretResult> write(const QString &key, const QString &secret) override;

    QHash<QString, QString> secrets;
    // As a desktop without a secret service answers.
    bool unavailable = false;
};

// A suite with one server of the kind for all its tests, which each start it over: its start is
// real work, done once.
template<typename Server>
class SharedServerTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { s_server = new Server(TestCertificates::shared()); }
    static void TearDownTestSuite()
    {
        delete s_server;
        s_server = nullptr;
    }
    void SetUp() override
    {
        ASSERT_EQ(m_server.error(), QString());
        m_server.forget();
    }

    static inline Server *s_server = nullptr;
    Server &m_server = *s_server;
};

} // namespace kestrelay::test
