/*
 * Puts the two fake services on a D-Bus connection and appends the arguments of each incoming call
 * to a list, which a test reads afterwards.
 */
#include "FakeDesktopServices.h"

namespace kestrelay::test {

bool FakeNotificationsService::registerOn(QDBusConnection connection)
{
    // The object comes before the name, so a client that sees the name appear finds the object in
    // place. If the name cannot be registered, the object stays exported.
    return connection.registerObject(QStringLiteral("/org/freedesktop/Notifications"), this,
                                     QDBusConnection::ExportAllSlots)
        && connection.registerService(QStringLiteral("org.freedesktop.Notifications"));
}

QStringList FakeNotificationsService::summaries() const
{
    QStringList summaries;
    for (const Call &call : m_calls)
        summaries.append(call.summary);
    return summaries;
}

uint FakeNotificationsService::Notify(const QString &appName, uint replacesId, const QString &appIcon,
                                      const QString &summary, const QString &body, const QStringList &actions,
                                      const QVariantMap &hints, int expireTimeout)
{
    m_calls.append({appName, replacesId, appIcon, summary, body, actions, hints, expireTimeout});
    emit notified();
    // The count after appending is the id: 1, 2, 3, never 0, and a new one even when replacesId
    // names an earlier notification.
    return uint(m_calls.size());
}

bool FakeFileManagerService::registerOn(QDBusConnection connection)
{
    return connection.registerObject(QStringLiteral("/org/freedesktop/FileManager1"), this,
                                     QDBusConnection::ExportAllSlots)
        && connection.registerService(QStringLiteral("org.freedesktop.FileManager1"));
}

void FakeFileManagerService::ShowItems(const QStringList &uris, const QString &startupId)
{
    m_calls.append({uris, startupId});
}

} // namespace kestrelay::test
