/*
 * Runs a dbus-daemon for the tests and hands out named connections to it. The constructor writes
 * the configuration, starts the daemon and reads the address from its first line of output;
 * connect() then uses that address. A step that fails ends the start early and puts a text in
 * m_error instead of throwing, so callers check the address first. The destructor closes the
 * connections before it stops the daemon.
 */
#include "PrivateBus.h"

#include <QCoroDBusPendingCall>
#include <QCoroTask>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <csignal>
#include <sys/prctl.h>

namespace kestrelay::test {

namespace {

// Long enough for a loaded machine; the daemon prints its address as soon as it listens.
constexpr int startTimeoutMilliseconds = 30'000;

// The size is compared in UTF-8 bytes, not in QString units: "å" is one unit but two bytes.
bool writeFile(const QString &path, const QString &text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text.toUtf8()) == text.toUtf8().size();
}

} // namespace

PrivateBus::PrivateBus(const QStringList &activatableServices)
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
    if (program.isEmpty()) {
        m_error = QStringLiteral("dbus-daemon is not installed");
        return;
    }
    if (!m_folder.isValid() || !writeConfiguration(activatableServices)) {
        m_error = QStringLiteral("the bus configuration could not be written");
        return;
    }
    m_daemon.setProgram(program);
    // With --nofork the daemon stays the very process QProcess started, so its state, terminate()
    // and the death signal below all apply to it.
    m_daemon.setArguments({QStringLiteral("--config-file=") + m_folder.filePath(QStringLiteral("bus.conf")),
                           QStringLiteral("--nofork"), QStringLiteral("--print-address")});
    // Keeps warnings on standard error out of the line read as the address, and leaves them for
    // the error text.
    m_daemon.setProcessChannelMode(QProcess::SeparateChannels);
    // A test that crashes must not leave its bus running.
    m_daemon.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
    m_daemon.start();
    if (!m_daemon.waitForStarted(startTimeoutMilliseconds)) {
        m_error = m_daemon.errorString();
        return;
    }
    const QDeadlineTimer deadline(startTimeoutMilliseconds);
    // Output may arrive in pieces, so this waits for a whole line. One deadline covers all rounds,
    // and a daemon that exits ends the wait early.
    while (!m_daemon.canReadLine() && m_daemon.state() == QProcess::Running && !deadline.hasExpired())
        m_daemon.waitForReadyRead(int(deadline.remainingTime()));
    m_address = QString::fromUtf8(m_daemon.readLine()).trimmed();
    if (m_address.isEmpty())
        m_error =
            QStringLiteral("dbus-daemon printed no address: ") + QString::fromUtf8(m_daemon.readAllStandardError());
}

PrivateBus::~PrivateBus()
{
    // Qt holds named connections in a process-wide table until they are disconnected; this frees
    // the names for the next test.
    for (const QString &name : std::as_const(m_connectionNames))
        QDBusConnection::disconnectFromBus(name);
    if (m_daemon.state() != QProcess::NotRunning) {
        m_daemon.terminate();
        if (!m_daemon.waitForFinished(startTimeoutMilliseconds))
            m_daemon.kill();
        m_daemon.waitForFinished(startTimeoutMilliseconds);
    }
}

QDBusMessage pingAndWait(QDBusConnection connection, const QString &service)
{
    const QDBusMessage ping = QDBusMessage::createMethodCall(
        service, QStringLiteral("/"), QStringLiteral("org.freedesktop.DBus.Peer"), QStringLiteral("Ping"));
    const QDBusPendingCall call = connection.asyncCall(ping);
    // waitFor() runs an event loop, so signals queued for this thread are delivered while the
    // reply is awaited.
    return QCoro::waitFor(qCoro(call).waitForFinished());
}

QDBusConnection PrivateBus::connect(const QString &name)
{
    m_connectionNames.append(name);
    return QDBusConnection::connectToBus(m_address, name);
}

bool PrivateBus::writeConfiguration(const QStringList &activatableServices)
{
    const QString services = m_folder.filePath(QStringLiteral("services"));
    if (!QDir().mkpath(services))
        return false;
    for (const QString &service : activatableServices) {
        const QString file = QStringLiteral("[D-BUS Service]\nName=%1\nExec=/bin/false\n").arg(service);
        if (!writeFile(services + u'/' + service + QStringLiteral(".service"), file))
            return false;
    }
    // The two-argument arg() fills both places in one pass, so a "%2" within the folder path is
    // not replaced. The open policy lets a test own a name such as org.freedesktop.login1.
    const QString configuration =
        QStringLiteral(R"(<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:dir=%1</listen>
  <auth>EXTERNAL</auth>
  <servicedir>%2</servicedir>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
)")
            .arg(m_folder.path(), services);
    return writeFile(m_folder.filePath(QStringLiteral("bus.conf")), configuration);
}

} // namespace kestrelay::test
