// The coordinator's notifications: the reminder at a schedule's start and the notices shown at once.

#include "sending/ScheduleCoordinator.h"

#include "foundation/Localization.h"
#include "foundation/LocalizedFormat.h"
#include "foundation/Logging.h"
#include "foundation/OutsideText.h"
#include "foundation/UuidText.h"
#include "model/Campaign.h"
#include "platform/Clock.h"
#include "platform/NotificationCenter.h"

namespace kestrelay {

// The campaign and schedule are taken by value because the coroutine waits for the user's answer
// to the permission request, and the caller's objects may be gone by then. A failure here never
// touches the schedule itself: it is shown as the notification issue and logged, and the start
// stays booked.
QCoro::Task<> ScheduleCoordinator::scheduleReminder(Campaign campaign, CampaignSchedule schedule)
{
    const QPointer<ScheduleCoordinator> self(this);
    bool granted = false;
    try {
        granted = co_await m_notifications.requestAuthorization();
    } catch (const NotificationError &error) {
        // The coordinator may have been destroyed during the wait, so members are reached only
        // after this check.
        if (self)
            reportReminderFailure(error.description());
        co_return;
    }
    if (!self)
        co_return;
    if (!granted) {
        setNotificationIssue(uiText(KESTRELAY_DESKTOP_TEXT(
            "Kestrelay",
            "Notiser är avstängda. Utskicket är fortfarande schemalagt, men macOS visar ingen påminnelse.")));
        qCCritical(schedulingLogger()) << "Notification permission was not granted";
        co_return;
    }
    // The bare schedule id is the reminder's key, and removeStartReminder() builds the same text
    // to take it away again. A changed format in one place would leave the reminder pending.
    const QString key = uuidText(schedule.id);
    try {
        co_await addStartReminder(key, campaign.title, schedule.scheduledAt);
    } catch (const NotificationError &error) {
        if (self)
            reportReminderFailure(error.description());
        co_return;
    }
    // Also reached when addStartReminder() found the start too near and added nothing: that counts
    // as success and clears an earlier issue.
    if (self)
        setNotificationIssue(std::nullopt);
}

QCoro::Task<> ScheduleCoordinator::addStartReminder(QString identifier, QString campaignTitle, Timestamp startsAt)
{
    // Measured after the permission request has been answered, so time spent on that question is
    // already taken off. A start that has passed gives a negative interval and ends at the next
    // check.
    const double interval = startsAt.secondsSince(m_clock.now());
    if (interval <= shortestReminderSeconds)
        co_return;
    // Named first: g++ 12 cannot build temporaries of this kind inside a co_await expression.
    const QString title = uiText(QT_TRANSLATE_NOOP("Kestrelay", "Schemalagd start i Kestrelay"));
    const QString body =
        uiFormat(KESTRELAY_DESKTOP_TEXT("Kestrelay", "%@ ska starta nu. Kestrelay och Macen behöver vara igång."),
                 {outsideText(campaignTitle)});
    // The last use of a member: nothing after the wait touches the coordinator, which may be gone
    // by then.
    co_await m_notifications.addReminder(identifier, title, body, interval);
}

void ScheduleCoordinator::reportReminderFailure(const QString &description)
{
    setNotificationIssue(uiFormat(
        QT_TRANSLATE_NOOP("Kestrelay", "Påminnelsen kunde inte skapas. Utskicket är fortfarande schemalagt. %@"),
        {description}));
    // The description is wrapped in privateValue() for the log, while the issue text above shows
    // it in full.
    qCCritical(schedulingLogger()).noquote().nospace()
        << "A schedule notification could not be created: " << privateValue(description);
}

// Called both when a start succeeds and when a schedule is flagged, so that no reminder announces
// a start that has already been dealt with.
void ScheduleCoordinator::removeStartReminder(const QUuid &scheduleID)
{
    m_notifications.removePending({uuidText(scheduleID)});
}

// The prefix keeps this notice's identifier apart from the pending reminder's, which is the
// schedule id alone.
void ScheduleCoordinator::postMissedStart(const Campaign &campaign, const CampaignSchedule &schedule)
{
    m_notifications.postNow(QLatin1String(missedPrefix) + uuidText(schedule.id),
                            uiText(QT_TRANSLATE_NOOP("Kestrelay", "Schemalagd start missades")),
                            uiFormat(QT_TRANSLATE_NOOP("Kestrelay", "%@ behöver kontrolleras i Kestrelay."),
                                     {outsideText(campaign.title)}));
}

void ScheduleCoordinator::postRunStarted(const Campaign &campaign, const CampaignSchedule &schedule)
{
    m_notifications.postNow(
        QLatin1String(startedPrefix) + uuidText(schedule.id),
        uiText(QT_TRANSLATE_NOOP("Kestrelay", "Utskicket har startat")),
        uiFormat(QT_TRANSLATE_NOOP("Kestrelay",
                                   "%@ skickas nu via Apple Mail. Låt datorn arbeta ostört tills utskicket är klart."),
                 {outsideText(campaign.title)}));
}

void ScheduleCoordinator::postNeedsAttention(const Campaign &campaign, const CampaignSchedule &schedule,
                                             const QString &message)
{
    m_notifications.postNow(QLatin1String(attentionPrefix) + uuidText(schedule.id),
                            uiText(QT_TRANSLATE_NOOP("Kestrelay", "Utskicket behöver kontrolleras")),
                            uiFormat(QT_TRANSLATE_NOOP("Kestrelay", "%@: %@"), {outsideText(campaign.title), message}));
}

void ScheduleCoordinator::setNotificationIssue(const std::optional<QString> &issue)
{
    // An unchanged issue emits nothing, so repeated successes, each passing none, do not wake the
    // listeners.
    if (m_notificationIssue == issue)
        return;
    m_notificationIssue = issue;
    emit notificationIssueChanged();
}

} // namespace kestrelay
