/*
 * Keeps reminders in memory and shows each through the desktop's notification service when its
 * time comes. addReminder() stores an entry and arm() sets its alarm; alarmWentOff() then waits
 * on, shows the reminder or drops it. Due times are wall time while alarms run on monotonic time,
 * so lateness is worked out afresh at each alarm. Pending reminders go with this object.
 */
#include "platform/FreedesktopNotificationCenter.h"

#include "platform/Clock.h"

#include <QCoroDBusPendingCall>
#include <QDBusMessage>
#include <QVariantMap>

#include <algorithm>
#include <cmath>

namespace kestrelay {

namespace {

const QString notificationsService = QStringLiteral("org.freedesktop.Notifications");

QDBusMessage busCall(const QString &method)
{
    return QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"),
                                          QStringLiteral("/org/freedesktop/DBus"),
                                          QStringLiteral("org.freedesktop.DBus"), method);
}

// The first argument of a successful reply; an error reply becomes a NotificationError.
QVariant replyValue(const QDBusMessage &reply)
{
    // A reply without arguments counts as a failure too, as there would be no first value to
    // return.
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        throw NotificationError(reply.errorMessage());
    return reply.arguments().constFirst();
}

} // namespace

FreedesktopNotificationCenter::FreedesktopNotificationCenter(QDBusConnection connection, Clock &clock, QObject *parent)
    : QObject(parent)
    , m_connection(std::move(connection))
    , m_clock(clock)
{}

FreedesktopNotificationCenter::~FreedesktopNotificationCenter() = default;

// Answers whether a notification service can be reached, without asking the user. False means no
// bus or no such service; a failed bus call throws NotificationError instead.
QCoro::Task<bool> FreedesktopNotificationCenter::requestAuthorization()
{
    if (!m_connection.isConnected())
        co_return false;

    QDBusMessage hasOwner = busCall(QStringLiteral("NameHasOwner"));
    hasOwner << notificationsService;
    const QDBusPendingCall ownerCall = m_connection.asyncCall(hasOwner);
    const QDBusMessage ownerReply = co_await ownerCall;
    if (replyValue(ownerReply).toBool())
        co_return true;

    // No service is running, but the bus may be able to start one when the first notification is
    // sent, which is good enough.
    const QDBusPendingCall activatableCall = m_connection.asyncCall(busCall(QStringLiteral("ListActivatableNames")));
    const QDBusMessage activatableReply = co_await activatableCall;
    co_return replyValue(activatableReply).toStringList().contains(notificationsService);
}

// There is no co_await in the body, so it runs through within the call and the reference
// parameters are not used after a suspension.
QCoro::Task<> FreedesktopNotificationCenter::addReminder(const QString &identifier, const QString &title,
                                                         const QString &body, double seconds)
{
    if (!m_connection.isConnected()) {
        const QString message = m_connection.lastError().message();
        throw NotificationError(message.isEmpty() ? QStringLiteral("Not connected to D-Bus server") : message);
    }
    Reminder &reminder = m_reminders[identifier];
    // Overwriting an entry with the same identifier destroys its old alarm, which cancels the
    // earlier call. A negative delay counts as zero: the reminder is due now but still goes
    // through an alarm.
    reminder = Reminder{title, body, m_clock.now().addingSeconds(std::max(0.0, seconds)), nullptr};
    arm(identifier, reminder);
    co_return;
}

void FreedesktopNotificationCenter::postNow(const QString &identifier, const QString &title, const QString &body)
{
    // A pending reminder with this identifier is dropped, so it does not show again later.
    m_reminders.erase(identifier);
    notify(title, body);
}

void FreedesktopNotificationCenter::removePending(const QStringList &identifiers)
{
    for (const QString &identifier : identifiers)
        m_reminders.erase(identifier);
}

QStringList FreedesktopNotificationCenter::pendingIdentifiers() const
{
    QStringList identifiers;
    for (const auto &entry : m_reminders)
        identifiers.append(entry.first);
    return identifiers;
}

std::optional<Timestamp> FreedesktopNotificationCenter::triggerTime(const QString &identifier) const
{
    const auto it = m_reminders.find(identifier);
    if (it == m_reminders.end())
        return std::nullopt;
    return it->second.triggerAt;
}

void FreedesktopNotificationCenter::arm(const QString &identifier, Reminder &reminder)
{
    const double remaining = reminder.triggerAt.secondsSince(m_clock.now());
    // Rounded up so that the alarm does not go off just before the due time: 0.0004 seconds
    // remaining becomes 1 millisecond, not 0.
    const qint64 milliseconds = remaining > 0.0 ? static_cast<qint64>(std::ceil(remaining * 1000.0)) : 0;
    // A reminder further off than the longest alarm is reached in several steps. Each step reads
    // the wall clock again, so a changed system time is noticed at the next alarm at the latest.
    reminder.alarm = m_clock.callAfter(std::min(milliseconds, longestAlarmMilliseconds), this,
                                       [this, identifier] { alarmWentOff(identifier); });
}

void FreedesktopNotificationCenter::alarmWentOff(const QString &identifier)
{
    const auto it = m_reminders.find(identifier);
    if (it == m_reminders.end())
        return;
    const double lateness = m_clock.now().secondsSince(it->second.triggerAt);
    if (lateness < 0.0) {
        // An alarm set at most an hour ahead, or the wall clock was set back: wait on.
        arm(identifier, it->second);
        return;
    }
    // The entry leaves the map before the notification is sent, so the reminder is no longer
    // listed as pending and cannot show twice.
    const Reminder reminder = std::move(it->second);
    m_reminders.erase(it);
    // A reminder found later than the limit, as after the wall clock was set far forward, is
    // dropped without being shown.
    if (lateness <= lateReminderLimitSeconds)
        notify(reminder.title, reminder.body);
}

void FreedesktopNotificationCenter::notify(const QString &title, const QString &body)
{
    // The D-Bus signature follows from the C++ types, so the order and the explicit uint and int
    // matter. Zero replaces no earlier notification, and -1 leaves the display time to the server.
    QDBusMessage message =
        QDBusMessage::createMethodCall(notificationsService, QStringLiteral("/org/freedesktop/Notifications"),
                                       notificationsService, QStringLiteral("Notify"));
    const QVariantMap hints{{QStringLiteral("sound-name"), QStringLiteral("message-new-instant")}};
    // The body is plain text, but a notification server may read it as markup (the "body-markup"
    // capability): escaped, a campaign title such as "<b>" or "&amp;" reads as it was written.
    message << QStringLiteral("Kestrelay") << uint(0) << QString() << title << body.toHtmlEscaped() << QStringList()
            << hints << int(-1);
    // Nobody waits for the answer: a notification that cannot be shown changes nothing.
    m_connection.send(message);
}

} // namespace kestrelay
