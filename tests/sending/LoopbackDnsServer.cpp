#include "LoopbackDnsServer.h"

#include <QFileInfo>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace kestrelay {

namespace {

const QString dnsmasqPath = u"/usr/sbin/dnsmasq"_s;
// How long dnsmasq may take to say it started; it normally does at once. A bound on a failure,
// not a pause: the wait ends as soon as its line arrives.
constexpr int startTimeoutMilliseconds = 20'000;
constexpr int startAttempts = 5;

// Binds a socket of `type` to 127.0.0.1:`port` (0: any free port) and returns the bound port, or
// 0 when the port is taken.
quint16 bindLoopback(int type, quint16 port)
{
    const int fd = ::socket(AF_INET, type, 0);
    if (fd < 0)
        return 0;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    socklen_t length = sizeof(address);
    quint16 bound = 0;
    if (::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof(address)) == 0
        && ::getsockname(fd, reinterpret_cast<sockaddr *>(&address), &length) == 0)
        bound = ntohs(address.sin_port);
    ::close(fd);
    return bound;
}

} // namespace

LoopbackDnsServer::LoopbackDnsServer(QList<TxtRecord> records)
    : m_records(std::move(records))
{}

LoopbackDnsServer::~LoopbackDnsServer()
{
    if (m_process.state() != QProcess::NotRunning) {
        m_process.terminate();
        if (!m_process.waitForFinished(5'000))
            m_process.kill();
        m_process.waitForFinished(5'000);
    }
}

quint16 LoopbackDnsServer::freeLoopbackPort()
{
    // dnsmasq listens on UDP and TCP: the port must be free for both.
    for (int attempt = 0; attempt < 20; ++attempt) {
        const quint16 port = bindLoopback(SOCK_DGRAM, 0);
        if (port != 0 && bindLoopback(SOCK_STREAM, port) == port)
            return port;
    }
    return 0;
}

bool LoopbackDnsServer::start()
{
    if (!QFileInfo(dnsmasqPath).isExecutable()) {
        m_error = dnsmasqPath + u" is missing: ./dev installs dnsmasq-base"_s;
        return false;
    }
    // Another test may take the port between our check and dnsmasq's bind: try another one.
    for (int attempt = 0; attempt < startAttempts; ++attempt) {
        const quint16 port = freeLoopbackPort();
        if (port != 0 && startAt(port))
            return true;
    }
    return false;
}

bool LoopbackDnsServer::startAt(quint16 port)
{
    QStringList arguments{u"--no-daemon"_s,
                          u"--no-resolv"_s,
                          u"--no-hosts"_s,
                          u"--conf-file=/dev/null"_s,
                          u"--listen-address=127.0.0.1"_s,
                          u"--bind-interfaces"_s,
                          u"--port=%1"_s.arg(port),
                          u"--log-facility=-"_s};
    for (const TxtRecord &record : std::as_const(m_records))
        arguments.append(u"--txt-record="_s + record.name + u',' + record.strings.join(u','));

    m_process.setProgram(dnsmasqPath);
    m_process.setArguments(arguments);
    m_process.setStandardInputFile(QProcess::nullDevice());
    m_process.setReadChannel(QProcess::StandardError);
    m_process.start();
    if (!m_process.waitForStarted(startTimeoutMilliseconds)) {
        m_error = u"dnsmasq did not start: "_s + m_process.errorString();
        return false;
    }
    // With "--log-facility=-" dnsmasq logs to standard error; it has bound its sockets by the
    // time it logs "started".
    QByteArray log;
    while (!log.contains("started, version")) {
        if (!m_process.waitForReadyRead(startTimeoutMilliseconds)) {
            log += m_process.readAllStandardError();
            m_process.kill();
            m_process.waitForFinished(startTimeoutMilliseconds);
            m_error = u"dnsmasq stopped before it started: "_s + QString::fromUtf8(log);
            return false;
        }
        log += m_process.readAllStandardError();
    }
    m_port = port;
    return true;
}

} // namespace kestrelay
