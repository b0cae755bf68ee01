/*
 * Gives mail tests SMTP and IMAP servers on the local machine, the certificates they need, and a
 * secret store in memory. The certificates come first: when making them fails, the server is not
 * started and its error() passes the reason on. After the start, this code and the server scripts
 * work through files in a temporary folder. Rules go in as rules.json, and mails come back as
 * numbered .eml files, each with a .json of the same number, which received() and appended() read.
 */
#include "support/MailTestServers.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace kestrelay::test {

namespace {

// Debian's interpreter: a python3 earlier on PATH may not have Debian's modules.
const QString python = u"/usr/bin/python3"_s;
const QString openssl = u"/usr/bin/openssl"_s;

// Runs the program to its end in the folder, blocking for up to 60 seconds. Returns an empty
// string on success, otherwise the command, the process error and what the program wrote.
QString run(const QString &program, const QStringList &arguments, const QString &folder)
{
    QProcess process;
    process.setWorkingDirectory(folder);
    // Merged, so that readAll() also brings the error output, where a failing tool tends to
    // explain itself.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForFinished(60'000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return program + u" "_s + arguments.join(u' ') + u" failed: "_s + process.errorString() + u"\n"_s
            + QString::fromLocal8Bit(process.readAll());
    return {};
}

// The numbers of the "<n>.eml" files in the folder, in order.
QList<int> numberedFiles(const QDir &folder)
{
    QList<int> numbers;
    for (const QString &name : folder.entryList({u"*.eml"_s}, QDir::Files))
        numbers.append(name.chopped(4).toInt());
    // The folder lists by name, which puts "10.eml" before "2.eml"; sorting the numbers gives 2,
    // 10.
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

} // namespace

const TestCertificates &TestCertificates::shared()
{
    // Made on the first call and kept until the program ends. A failure is kept too: later callers
    // get the same error without a new attempt.
    static const TestCertificates certificates;
    return certificates;
}

TestCertificates::TestCertificates()
{
    const QString folder = m_dir.path();
    QFile extensions(QDir(folder).filePath(u"server.ext"_s));
    if (!extensions.open(QIODevice::WriteOnly)
        || extensions.write("subjectAltName=IP:127.0.0.1,IP:::1,DNS:localhost\n") < 0) {
        m_error = u"cannot write "_s + extensions.fileName();
        return;
    }
    // Closed so that the buffered text is in the file before openssl reads it.
    extensions.close();
    // An authority that signs itself, then the server's key and signing request, then the server's
    // certificate signed by that authority. The last step reads files that both others leave, so
    // it must stay last. The keys get no passphrase (-nodes), as nobody is there to type one, and
    // the certificates last two days.
    const QList<QStringList> steps = {
        {u"req"_s, u"-x509"_s, u"-newkey"_s, u"rsa:2048"_s, u"-nodes"_s, u"-keyout"_s, u"ca.key"_s, u"-out"_s,
         u"ca.pem"_s, u"-days"_s, u"2"_s, u"-subj"_s, u"/CN=Kestrelay Test CA"_s},
        {u"req"_s, u"-newkey"_s, u"rsa:2048"_s, u"-nodes"_s, u"-keyout"_s, u"server.key"_s, u"-out"_s, u"server.csr"_s,
         u"-subj"_s, u"/CN=127.0.0.1"_s},
        {u"x509"_s, u"-req"_s, u"-in"_s, u"server.csr"_s, u"-CA"_s, u"ca.pem"_s, u"-CAkey"_s, u"ca.key"_s,
         u"-CAcreateserial"_s, u"-out"_s, u"server.pem"_s, u"-days"_s, u"2"_s, u"-extfile"_s, u"server.ext"_s},
    };
    for (const QStringList &step : steps) {
        // The first step that fails ends the work and leaves its text as the error; after a full
        // run the string is empty.
        m_error = run(openssl, step, folder);
        if (!m_error.isEmpty())
            return;
    }
}

QString TestCertificates::authorityFile() const
{
    return m_dir.filePath(u"ca.pem"_s);
}

QString TestCertificates::certificateFile() const
{
    return m_dir.filePath(u"server.pem"_s);
}

QString TestCertificates::keyFile() const
{
    return m_dir.filePath(u"server.key"_s);
}

TestServerProcess::TestServerProcess(const TestCertificates &certificates, const QString &script,
                                     const QString &security, const QString &username, const QString &password)
    : m_security(security)
    , m_username(username)
    , m_authorityFile(certificates.authorityFile())
{
    if (!certificates.error().isEmpty()) {
        m_error = u"no certificates: "_s + certificates.error();
        return;
    }
    QDir().mkpath(mailFolder());
    // Written before the start, so that a rules file is already at the path the script is given.
    setRules({});
    // Standard output stays with this object for the port line, while the script's error output
    // appears among the test's own.
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start(python,
                    {QStringLiteral(KESTRELAY_TEST_SUPPORT_DIR "/") + script, u"--folder"_s, mailFolder(),
                     u"--security"_s, security, u"--cert"_s, certificates.certificateFile(), u"--key"_s,
                     certificates.keyFile(), u"--user"_s, username, u"--password"_s, password, u"--rules"_s,
                     m_dir.filePath(u"rules.json"_s)});
    // The server says its port once it listens; its start is real work, not a pause.
    while (m_process.state() != QProcess::NotRunning && !m_process.canReadLine())
        m_process.waitForReadyRead(30'000);
    // A line "port 40123" gives 40123. Other text, or no line because the process ended, leaves
    // the port at 0, which counts as a failed start.
    const QByteArray line = m_process.readLine().trimmed();
    if (line.startsWith("port "))
        m_port = line.mid(5).toInt();
    if (m_port == 0)
        m_error = u"the test server "_s + script + u" did not start ("_s + python + u"): "_s + m_process.errorString()
            + u" "_s + QString::fromUtf8(line);
}

TestServerProcess::~TestServerProcess()
{
    // Closing its standard input ends the server.
    m_process.closeWriteChannel();
    // A server that has not ended by itself within ten seconds is killed, and the last wait lets
    // the process finish before its QProcess is destroyed.
    if (!m_process.waitForFinished(10'000))
        m_process.kill();
    m_process.waitForFinished();
}

QString TestServerProcess::mailFolder() const
{
    return m_dir.filePath(u"mail"_s);
}

MailServer TestServerProcess::server() const
{
    // The port is 0 when the start failed, so a test checks error() first.
    MailServer server;
    server.host = u"127.0.0.1"_s;
    server.port = m_port;
    server.security = m_security;
    server.username = m_username;
    server.caFile = m_authorityFile;
    return server;
}

void TestServerProcess::forget()
{
    QDir(mailFolder()).removeRecursively();
    // The running server was given this path once, at its start, so the folder must exist again
    // under the same name.
    QDir().mkpath(mailFolder());
    setRules({});
}

void TestServerProcess::setRules(const QJsonObject &rules)
{
    // Each call a text of its own, so the server starts its counters again even for the same rules.
    QJsonObject numbered = rules;
    // Counts from 1 with the call in the constructor, and replaces a "generation" the caller may
    // have put in the rules.
    numbered.insert(u"generation"_s, ++m_rulesGeneration);
    // Written under another name and renamed when complete, so that the server does not read half
    // a text under the name it knows.
    QFile file(m_dir.filePath(u"rules.json.part"_s));
    if (file.open(QIODevice::WriteOnly))
        file.write(QJsonDocument(numbered).toJson());
    file.close();
    // QFile::rename() does not overwrite, so with the old file in place the new rules would not
    // take effect.
    QFile::remove(m_dir.filePath(u"rules.json"_s));
    file.rename(m_dir.filePath(u"rules.json"_s));
}

SmtpTestServer::SmtpTestServer(const TestCertificates &certificates, const QString &security, const QString &username,
                               const QString &password)
    : TestServerProcess(certificates, u"smtp_test_server.py"_s, security, username, password)
{}

// Joins two files for each mail: 3.eml holds the message's bytes, and 3.json the envelope's sender
// and recipients, which can differ from the message's headers.
QList<ReceivedMail> SmtpTestServer::received() const
{
    QList<ReceivedMail> mails;
    const QDir folder(mailFolder());
    for (const int n : numberedFiles(folder)) {
        QFile message(folder.filePath(QString::number(n) + u".eml"_s));
        QFile envelope(folder.filePath(QString::number(n) + u".json"_s));
        // A mail lacking either file, or with one that cannot be opened, is left out of the list.
        if (!message.open(QIODevice::ReadOnly) || !envelope.open(QIODevice::ReadOnly))
            continue;
        const QJsonObject object = QJsonDocument::fromJson(envelope.readAll()).object();
        ReceivedMail mail{object.value(u"from"_s).toString(), {}, message.readAll()};
        for (const QJsonValue &to : object.value(u"to"_s).toArray())
            mail.recipients.append(to.toString());
        mails.append(mail);
    }
    return mails;
}

bool SmtpTestServer::isStalled() const
{
    // The sign is a file in the mail folder, so forget() clears it together with the mails.
    return QFile::exists(QDir(mailFolder()).filePath(u"stalled"_s));
}

ImapTestServer::ImapTestServer(const TestCertificates &certificates, const QString &security, const QString &username,
                               const QString &password)
    : TestServerProcess(certificates, u"imap_test_server.py"_s, security, username, password)
{}

QList<AppendedMail> ImapTestServer::appended(const QString &mailbox) const
{
    QList<AppendedMail> mails;
    // Each mailbox is a folder of its own below the mail folder; one that does not exist gives an
    // empty list.
    const QDir folder(QDir(mailFolder()).filePath(mailbox));
    for (const int n : numberedFiles(folder)) {
        QFile message(folder.filePath(QString::number(n) + u".eml"_s));
        QFile flags(folder.filePath(QString::number(n) + u".json"_s));
        if (!message.open(QIODevice::ReadOnly) || !flags.open(QIODevice::ReadOnly))
            continue;
        AppendedMail mail{message.readAll(), {}};
        // A mail whose file names no flags still counts, with an empty list.
        for (const QJsonValue &flag : QJsonDocument::fromJson(flags.readAll()).object().value(u"flags"_s).toArray())
            mail.flags.append(flag.toString());
        mails.append(mail);
    }
    return mails;
}

QCoro::Task<SecretResult> InMemorySecretStore::read(const QString &key)
{
    // Asked before the lookup, so an unavailable store does not reveal even a secret it holds.
    if (unavailable)
        co_return SecretResult{SecretResult::Status::unavailable, {}, u"no secret service"_s};
    // Tested by key rather than by value, so a stored empty secret is found, not missing.
    if (!secrets.contains(key))
        co_return SecretResult{SecretResult::Status::missing, {}, {}};
    co_return SecretResult{SecretResult::Status::found, secrets.value(key), {}};
}

QCoro::Task<SecretResult> InMemorySecretStore::write(const QString &key, const QString &secret)
{
    if (unavailable)
        co_return SecretResult{SecretResult::Status::unavailable, {}, u"no secret service"_s};
    // An earlier secret under the same key is replaced.
    secrets.insert(key, secret);
    // A successful write answers with the status found too, but without the secret.
    co_return SecretResult{SecretResult::Status::found, {}, {}};
}

} // namespace kestrelay::test
