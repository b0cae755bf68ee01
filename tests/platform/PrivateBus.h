#pragma once

#include <QDBusConnection>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

// A message bus of the test's own: a dbus-daemon started with a configuration written into a
// temporary folder, so no test ever reaches the user's session bus or the system bus, and no
// service installed on the machine can be started by it. Stopped when destroyed.

namespace kestrelay::test {

class PrivateBus
{
public:
    // `activatableServices` get service files that the bus lists as activatable (their program
    // is /bin/false: nothing is really started).
    explicit PrivateBus(const QStringList &activatableServices = {});
    ~PrivateBus();

    PrivateBus(const PrivateBus &) = delete;
    PrivateBus &operator=(const PrivateBus &) = delete;

    // Empty when the bus could not be started; error() says why.
    const QString &address() const { return m_address; }
    const QString &error() const { return m_error; }

    // A new connection of its own to the bus, closed when the bus is destroyed.
    QDBusConnection connect(const QString &name);

private:
    bool writeConfiguration(const QStringList &activatableServices);

    QTemporaryDir m_folder;
    QProcess m_daemon;
    QString m_address;
    QString m_error;
    QStringList m_connectionNames;
};

// Pings `service` over the connection and waits for the answer. Messages on one connection are
// handled in order, so once the answer is back, everything the connection sent or received before
// has been handled too. The answer, or the error that came instead.
QDBusMessage pingAndWait(QDBusConnection connection, const QString &service);

} // namespace kestrelay::test
