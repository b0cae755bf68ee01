#pragma once

#include "foundation/Timestamp.h"
#include "platform/NotificationCenter.h"

#include <QDBusConnection>
#include <QObject>

#include <map>
#include <memory>
#include <optional>

// Notifications through the desktop's notification service (org.freedesktop.Notifications) on
// the given bus, normally the session bus.
//
// The service only shows notifications at once, so reminders wait here, in a table of identifier
// and trigger time, and are sent when their time comes: a reminder exists only while Kestrelay
// runs. The alarms count monotonic time, which stands still while the computer sleeps, so an
// alarm is never set more than an hour ahead and the wall clock decides whether the reminder is
// due; one that is more than a minute late (the computer slept through its time) is dropped
// rather than shown as news.
//
// GUI thread only.

namespace kestrelay {

class Clock;
class ClockAlarm;

class FreedesktopNotificationCenter : public QObject, public NotificationCenter
{
    Q_OBJECT

public:
    static constexpr qint64 longestAlarmMilliseconds = 3'600'000;
    static constexpr double lateReminderLimitSeconds = 60.0;

    FreedesktopNotificationCenter(QDBusConnection connection, Clock &clock, QObject *parent = nullptr);
    ~FreedesktopNotificationCenter() override;

    // Granted when the service is on the bus or the bus can start it. Not granted without a
    // connected bus. Throws NotificationError when the bus itself answers with an error.
    QCoro::Task<bool> requestAuthorization() override;
    // Throws NotificationError when the bus is not connected.
    QCoro::Task<> addReminder(const QString &identifier, const QString &title, const QString &body,
                              double seconds) override;
    void postNow(const QString &identifier, const QString &title, const QString &body) override;
    void removePending(const QStringList &identifiers) override;
    QStringList pendingIdentifiers() const override;

    // When the pending reminder is due by the wall clock; none for an unknown identifier.
    std::optional<Timestamp> triggerTime(const QString &identifier) const;

private:
    struct Reminder
    {
        QString title;
        QString body;
        Timestamp triggerAt;
        std::unique_ptr<ClockAlarm> alarm;
    };

    void arm(const QString &identifier, Reminder &reminder);
    void alarmWentOff(const QString &identifier);
    void notify(const QString &title, const QString &body);

    QDBusConnection m_connection;
    Clock &m_clock;
    std::map<QString, Reminder> m_reminders;
};

} // namespace kestrelay
