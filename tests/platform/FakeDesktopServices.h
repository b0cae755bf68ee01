#pragma once

#include <QDBusConnection>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QVariantMap>

// Services of the desktop, played in-process on a test's private bus.

namespace kestrelay::test {

// org.freedesktop.Notifications: records each Notify call with its arguments.
class FakeNotificationsService : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    struct Call
    {
        QString appName;
        uint replacesId = 0;
        QString appIcon;
        QString summary;
        QString body;
        QStringList actions;
        QVariantMap hints;
        int expireTimeout = 0;
    };

    // Owns the service name on `connection`; false when that failed.
    bool registerOn(QDBusConnection connection);

    const QList<Call> &calls() const { return m_calls; }
    QStringList summaries() const;

public slots:
    uint Notify(const QString &appName, uint replacesId, const QString &appIcon, const QString &summary,
                const QString &body, const QStringList &actions, const QVariantMap &hints, int expireTimeout);

signals:
    void notified();

private:
    QList<Call> m_calls;
};

// org.freedesktop.FileManager1: records the items of each ShowItems call.
class FakeFileManagerService : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.FileManager1")

public:
    struct Call
    {
        QStringList uris;
        QString startupId;
    };

    // Owns the service name on `connection`; false when that failed.
    bool registerOn(QDBusConnection connection);

    const QList<Call> &calls() const { return m_calls; }

public slots:
    void ShowItems(const QStringList &uris, const QString &startupId);

private:
    QList<Call> m_calls;
};

} // namespace kestrelay::test
