#pragma once

#include "sending/ScheduledCampaignTimerSignature.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUuid>

#include <map>
#include <memory>
#include <optional>

// Starts scheduled campaigns at their time. One coordinator lives on the GUI thread for the life
// of the process, and every member is called there.
//
// It keeps exactly one timer, armed for the earliest pending schedule of all campaigns (a schedule
// that is present and in state `scheduled`), and evaluates the schedules whenever a start may have
// become due: when the timer fires, when a send run ends, when the computer wakes, when the
// application becomes active, and right after configure(). Nothing is armed or evaluated before
// configure(). An evaluation does nothing while a send run is active; the end of the run brings
// it back.
//
// The timer counts monotonic time, which stands still while the computer sleeps, so it is set at
// most an hour ahead: a firing before the schedule's time by the wall clock only sets it again.
//
// The reminder and the notices that go with a scheduled start are notifications of the desktop's
// notification center, keyed by the schedule's id as upper-case UUID text. They only inform: a
// start happens whether or not they could be shown.
//
// The coordinator holds the store, the mail service and the send engine weakly and never keeps
// them alive; the clock, the notification center and the two event sources must outlive it.

namespace kestrelay {

class ApplicationActivation;
struct Campaign;
class CampaignStore;
struct CampaignSchedule;
class Clock;
class ClockAlarm;
class MailService;
class NotificationCenter;
class PowerEvents;
class SendEngine;

class ScheduleCoordinator : public QObject
{
    Q_OBJECT
    Q_PROPERTY(
        std::optional<QUuid> nextScheduledCampaignID READ nextScheduledCampaignID NOTIFY nextScheduledCampaignIDChanged)
    Q_PROPERTY(std::optional<QString> notificationIssue READ notificationIssue NOTIFY notificationIssueChanged)

public:
    // The longest a timer is set ahead of the wall clock's time.
    static constexpr qint64 longestTimerMilliseconds = 3'600'000;
    // A schedule whose time has come or passed fires this long after it is armed.
    static constexpr double pastDueDelaySeconds = 0.2;
    // A start at most this far away gets no reminder.
    static constexpr double shortestReminderSeconds = 1.0;

    // `activation` tells when the application becomes active; the product makes it from the GUI
    // application's state.
    ScheduleCoordinator(Clock &clock, NotificationCenter &notifications, PowerEvents &powerEvents,
                        ApplicationActivation &activation, QObject *parent = nullptr);
    ~ScheduleCoordinator() override;

    // Connects the coordinator to the services, once: a second call changes nothing, even with
    // other services. Arms the timer from the store's campaigns at once and starts the first
    // evaluations on the next turn of the event loop.
    void configure(CampaignStore &store, MailService &mailService, SendEngine &sendEngine);
    bool isConfigured() const { return m_configured; }

    // The campaign whose start the timer is armed for; none when nothing is pending.
    const std::optional<QUuid> &nextScheduledCampaignID() const { return m_nextScheduledCampaignID; }
    // The last problem with a start reminder, in the interface language; none when the last one
    // was set up or was not needed.
    const std::optional<QString> &notificationIssue() const { return m_notificationIssue; }

    // The earliest pending schedule of the campaigns: the earliest time wins, then the campaign
    // id whose upper-case UUID text is smaller, then the campaign first in the list.
    static std::optional<ScheduledCampaignTimerSignature> nextTimerSignature(const QList<Campaign> &campaigns);

    // --- The timer
    // Makes the timer match `signature`: an unchanged signature with a pending timer keeps it;
    // anything else replaces it (none: no timer). Publishes the signature's campaign as
    // nextScheduledCampaignID.
    void armTimer(const std::optional<ScheduledCampaignTimerSignature> &signature);
    // What the timer fires for: does nothing for a signature that is no longer armed, sets the timer
    // again when the wall clock has not reached the schedule's time, else clears the timer and
    // evaluates.
    QCoro::Task<> timerFired(ScheduledCampaignTimerSignature signature);
    const std::optional<ScheduledCampaignTimerSignature> &armedTimerSignature() const { return m_armedTimerSignature; }
    bool hasPendingTimer() const { return m_timer != nullptr; }

    // --- Evaluation
    // Judges the pending schedules by `now`. Returns at once while another evaluation is under
    // way, a service is gone or a send run is active; otherwise ends with finishEvaluation().
    QCoro::Task<> evaluateDueSchedules(Timestamp now);
    // Ends an evaluation and arms the timer from the store's current campaigns.
    void finishEvaluation(CampaignStore &store);
    bool isEvaluating() const { return m_evaluating; }

    // --- Notifications
    // Sets up the reminder shown at a new schedule's start, asking for permission first. The
    // outcome is notificationIssue(); the schedule stays as it is whatever happens.
    QCoro::Task<> scheduleReminder(Campaign campaign, CampaignSchedule schedule);
    // Removes the schedule's start reminder while it has not been shown: when the schedule is
    // started, missed, fails its checks, is replaced or cancelled, or its campaign is deleted or
    // reset.
    void removeStartReminder(const QUuid &scheduleID);
    // The notices shown at once when a scheduled start was missed, when its run started (`schedule`
    // is the one taken for the start), or when the start needs the user's attention (`message`
    // says why). Titles are the campaign's as given.
    void postMissedStart(const Campaign &campaign, const CampaignSchedule &schedule);
    void postRunStarted(const Campaign &campaign, const CampaignSchedule &schedule);
    void postNeedsAttention(const Campaign &campaign, const CampaignSchedule &schedule, const QString &message);

    // Identifiers of the notices, before the schedule key.
    static constexpr char missedPrefix[] = "missed-";
    static constexpr char startedPrefix[] = "started-";
    static constexpr char attentionPrefix[] = "attention-";

signals:
    void nextScheduledCampaignIDChanged();
    void notificationIssueChanged();

private:
    void campaignsChanged();
    void sendEngineRunningChanged();
    // Starts an evaluation with the time of its start on the next turn of the event loop.
    void startEvaluation();
    void setTimer(const ScheduledCampaignTimerSignature &signature);
    void setNextScheduledCampaignID(const std::optional<QUuid> &campaignID);
    void setNotificationIssue(const std::optional<QString> &issue);
    void reportReminderFailure(const QString &description);
    // Adds the reminder for a start `startsAt`; nothing when it is at most a second away.
    QCoro::Task<> addStartReminder(QString identifier, QString campaignTitle, Timestamp startsAt);

    Clock &m_clock;
    NotificationCenter &m_notifications;
    QPointer<PowerEvents> m_powerEvents;
    QPointer<ApplicationActivation> m_activation;

    QPointer<CampaignStore> m_store;
    QPointer<MailService> m_mailService;
    QPointer<SendEngine> m_sendEngine;
    bool m_configured = false;
    bool m_evaluating = false;

    std::optional<QUuid> m_nextScheduledCampaignID;
    std::optional<QString> m_notificationIssue;

    std::unique_ptr<ClockAlarm> m_timer;
    std::optional<ScheduledCampaignTimerSignature> m_armedTimerSignature;
    // The last next signature of the store's campaigns (outer none: none seen yet); only a change
    // of it re-arms the timer.
    std::optional<std::optional<ScheduledCampaignTimerSignature>> m_listSignature;
    // The last running state of the send engine seen; only a change of it counts.
    std::optional<bool> m_engineRunning;
    // Evaluations waiting for the next turn of the event loop.
    std::map<quint64, std::unique_ptr<ClockAlarm>> m_pendingEvaluations;
    quint64 m_nextEvaluationID = 0;
};

} // namespace kestrelay
