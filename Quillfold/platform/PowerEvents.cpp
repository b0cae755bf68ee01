/*
 * Subscribes to logind's sleep signal over D-Bus and passes on only the wake-up half as woke().
 */
#include "platform/PowerEvents.h"

namespace kestrelay {

PowerEvents::PowerEvents(QObject *parent)
    : PowerEvents(QDBusConnection::systemBus(), parent)
{}

PowerEvents::PowerEvents(const QDBusConnection &connection, QObject *parent)
    : QObject(parent)
{
    if (!connection.isConnected())
        return;
    // QDBusConnection::connect is not const, and the copy shares the connection.
    QDBusConnection bus = connection;
    // The slot is looked up by its text at run time: renaming prepareForSleep() or changing its
    // parameter still compiles, but connect() then returns false.
    m_listening = bus.connect(QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
                              QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("PrepareForSleep"), this,
                              SLOT(prepareForSleep(bool)));
}

void PowerEvents::prepareForSleep(bool starting)
{
    if (!starting)
        emit woke();
}

} // namespace kestrelay
