#pragma once

#include "sending/ScheduledCampaignTimerSignature.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUuid>

#include <functional>
#include <map>
#include <memory>
#include <optional>

// Starts scheduled campaigns at their time. One coordinator lives on the GUI thread for the life
// of the process, and every member is called there.
//
// It keeps exactly one timer, armed for the earliest pending schedule of all campaigns (a schedule
// that is present and in state `scheduled`), and evaluates the schedules whenever a start may have
// become due: when the timer fires, when a send run ends, when the computer wakes, when the
// application becomes active, and right after it is switched on. Nothing is armed or evaluated
// while it is off. An evaluation does nothing while a send run is active or the store is still
// loading; the end of the run, or of the loading, brings it back.
//
// The timer counts monotonic time, which stands still while the computer sleeps, so it is set at
// most an hour ahead: a firing before the schedule's time by the wall clock only sets it again.
//
// The reminder and the notices that go with a scheduled start are notifications of the desktop's
// notification center, keyed by the schedule's id as upper-case UUID text. They only inform: a
// start happens whether or not they could be shown.
//
// An evaluation starts the schedules whose time has come and that are at most their grace period
// late, each only after checking again what the user approved when scheduling (the campaign and
// its locked closings unchanged, recipients and test mails ready, attachments intact, missing
// values approved, the mail client and every sender available, no new delivery warning). A start
// that fails a check, or was missed, keeps its schedule flagged with the reason; it is announced
// and notified, and never evaluated again until the user acts.
//
// The sending service owns it beside the send engine and switches it on while the terms of use are
// accepted. The store, the mail service and the engine are held weakly and never kept alive; the
// clock, the notification center, the announcer and the two event sources must outlive it. An
// evaluation that waits (for the mail client, for the DNS) when the coordinator is switched off or
// destroyed ends there, without marking or starting anything.

namespace kestrelay {

class Announcer;
class ApplicationActivation;
struct Campaign;
class DeliveryPreflightService;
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

    // Makes the pre-flight service of one due start; each start gets a new one.
    using PreflightServiceFactory = std::function<std::unique_ptr<DeliveryPreflightService>()>;

    struct Services
    {
        Clock &clock;
        NotificationCenter &notifications;
        // Wake events of the computer.
        PowerEvents &powerEvents;
        // Tells when the application becomes active; the product makes it from the GUI
        // application's state.
        ApplicationActivation &activation;
        // Speaks missed and blocked starts.
        Announcer &announcer;
        CampaignStore &store;
        MailService &mailService;
        SendEngine &sendEngine;
    };

    // Starts switched off. Without a factory, each due start runs the system's DNS lookups.
    explicit ScheduleCoordinator(Services services, PreflightServiceFactory preflightServiceFactory = {},
                                 QObject *parent = nullptr);
    ~ScheduleCoordinator() override;

    // Switched on, the coordinator follows the store, the engine, wakes and activations: it arms
    // the timer from the store's campaigns at once and starts an evaluation on the next turn of
    // the event loop. Switched off, it follows nothing, drops its timer and the evaluations still
    // waiting for their turn, and an evaluation under way ends at its next wait. Switching to the
    // state it is in changes nothing.
    void setActive(bool active);
    bool isActive() const { return m_active; }

    // The campaign whose start the timer is armed for; none when nothing is pending.
    const std::optional<QUuid> &nextScheduledCampaignID() const { return m_nextScheduledCampaignID; }
    // The last problem with a start reminder, in the interface language; none when the last one
    // was set up or was not needed.
    const std::optional<QString> &notificationIssue() const { return m_notificationIssue; }
    // A fresh pre-flight service with the coordinator's lookups, for a screen of its own.
    std::unique_ptr<DeliveryPreflightService> makePreflightService() const;
    // The user saw the problem: it is no longer shown.
    void clearNotificationIssue() { setNotificationIssue(std::nullopt); }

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
    // Judges the pending schedules by `now`, earliest first: starts the first one that is due and
    // passes its checks (the others wait for the end of its run, which evaluates again), marks a
    // due one that fails them and every missed one. Returns at once while the coordinator is off,
    // another evaluation is under way, a service is gone or a send run is active; otherwise ends
    // with finishEvaluation().
    QCoro::Task<> evaluateDueSchedules(Timestamp now);
    // Checks a due start of `campaign` (a copy taken by the evaluation) and, when every check
    // passes, takes the schedule from the store and starts the run with the locked closings. True
    // when the run started. A failed check marks the schedule (markNeedsAttention); an engine that
    // refuses gets the schedule back, flagged, without a notice. Nothing is marked or taken once
    // the store's schedule is no longer this one, still pending: the user may cancel, reschedule
    // or edit while the checks wait for the mail client and the DNS.
    QCoro::Task<bool> startDueCampaign(Campaign campaign, CampaignSchedule schedule, Timestamp now);
    // Flags the schedule with `message` in the store, announces it and replaces the start
    // reminder with the needs-attention notice.
    void markNeedsAttention(const Campaign &campaign, const CampaignSchedule &schedule, const QString &message);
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
    // Flags a start found more than its grace period late, announces it and replaces the start
    // reminder with the missed-start notice.
    void markMissed(const Campaign &campaign, const CampaignSchedule &schedule);
    // Runs the delivery checks for the campaign's next run on a new pre-flight service; true when
    // the report has a warning or unknown check the user did not approve. Checks that did not
    // complete count as passed.
    QCoro::Task<bool> hasNewDeliveryWarnings(Campaign campaign, CampaignSchedule schedule, Timestamp now);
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
    Announcer &m_announcer;
    QPointer<PowerEvents> m_powerEvents;
    QPointer<ApplicationActivation> m_activation;
    PreflightServiceFactory m_preflightServiceFactory;

    QPointer<CampaignStore> m_store;
    QPointer<MailService> m_mailService;
    QPointer<SendEngine> m_sendEngine;
    bool m_active = false;
    // Counts the switches on and off: an evaluation that finds another number after a wait was
    // overtaken by one and ends.
    quint64 m_generation = 0;
    bool m_evaluating = false;
    // What the coordinator follows while it is on.
    QList<QMetaObject::Connection> m_followed;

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
