#pragma once

#include "mail/OutgoingMail.h"
#include "model/DeliveryRecovery.h"
#include "sending/RandomSource.h"
#include "sending/ScheduleCoordinator.h"
#include "sending/SendRunState.h"
#include "sending/SendStart.h"
#include "text/DeliveryVariableIssues.h"

#include <QCoroTask>
#include <QObject>
#include <QSet>
#include <QString>
#include <QUuid>

#include <exception>
#include <functional>
#include <memory>
#include <optional>

// The one owner of sending in the process: the send engine's runs, the schedule coordinator, test
// mails and drafts, resend preparation and manual confirmation. Screens reach sending only through it; what
// they show of a run is one value, runState(), behind one change signal.
//
// Each request is one task with an outcome value; none throws. Requests that only change flags or
// the store complete before they return; a test mail or a draft completes once the mail client has it.
//
// Scheduled starts follow the terms of use: the coordinator is switched on while they are accepted
// and off otherwise, and evaluates nothing while off. Destroying the service switches it off
// first, so no evaluation or timer of it acts afterwards. The services given to it must outlive
// it; an active run is the engine's and keeps its own rule (the application keeps the service
// for the life of the process). GUI thread only.

namespace kestrelay {

class ActivityInhibitor;
class Announcer;
class ApplicationActivation;
class CampaignDocument;
class CampaignStore;
class DeliveryPreflightService;
class Clock;
class MailService;
class NotificationCenter;
class PowerEvents;
class SendEngine;
class SettingsStore;

// How a request ended: it took effect, or nothing changed (no run to act on, a run already active,
// the checks of a start failed, or the store refused).
enum class SendingOutcome { done, refused };

// A test mail: no failure once it was handed over and recorded in the store; else the mail
// service's error, and nothing recorded.
struct TestMailOutcome
{
    std::exception_ptr failure;
};

// A draft: no failure once the mail client shows it; else the mail service's error.
struct DraftOutcome
{
    std::exception_ptr failure;
};

// A prepared resend: the new campaign's id, or the text of the refusal with nothing changed.
struct ResendOutcome
{
    std::optional<QUuid> campaignID;
    std::optional<QString> error;
};

class SendingService : public QObject
{
    Q_OBJECT

public:
    struct Services
    {
        CampaignStore &store;
        MailService &mailService;
        Clock &clock;
        Announcer &announcer;
        ActivityInhibitor &activityInhibitor;
        NotificationCenter &notifications;
        PowerEvents &powerEvents;
        ApplicationActivation &activation;
        // Where the terms' acceptance is kept, and how to read it; every change of a setting asks
        // again.
        const SettingsStore &settings;
        std::function<bool(const SettingsStore &)> termsAccepted;
    };

    // The send engine's two operations on the mail client (its own types).
    using DeliveryOperation = std::function<QCoro::Task<>(OutgoingMail mail, MailService &mailService)>;
    using RecoveryProbe = std::function<QCoro::Task<MailRecoveryReadiness>(MailService &mailService)>;

    // The parts a test replaces; what is left empty is the product's.
    struct Options
    {
        // The engine waits this long after a failed handoff before it probes the mail client.
        qint64 recoveryDelaySeconds = 120;
        // None: the mail service's readiness check and its verified handoff, sent at once.
        RecoveryProbe recoveryProbe;
        DeliveryOperation delivery;
        // None: the system's generator.
        RandomSource random;
        // The pre-flight service of each due scheduled start; none: the system's DNS lookups.
        ScheduleCoordinator::PreflightServiceFactory preflightServiceFactory;
    };

    SendingService(Services services, Options options, QObject *parent = nullptr);
    explicit SendingService(Services services, QObject *parent = nullptr);
    ~SendingService() override;

    const SendRunState &runState() const;
    // Calls `changed` whenever a run starts or ends or its campaign changes, and not for its
    // progress: what the screens that lock the running campaign follow. Stops with `context`.
    void followRunActivity(QObject *context, std::function<void()> changed);

    // Starts a run of the stored campaign with this id, or says why not: refused while a run is
    // active, when the campaign may not be sent, or while the store cannot save; unresolved
    // variables without approval also set the state's lastError. `lockedClosings` are the
    // closings approved with a schedule (none: the mail service's); `allowsUnresolvedVariables`
    // sends missing values as empty text.
    QCoro::Task<SendStartOutcome> startRun(QUuid campaignID,
                                           std::optional<ClosingsBySender> lockedClosings = std::nullopt,
                                           bool allowsUnresolvedVariables = false);
    // The active run's controls, acting on the run's own campaign; refused while no run is
    // active. A pause or a cancel takes effect at the run's next check point, so a message being
    // handed over always completes.
    QCoro::Task<SendingOutcome> pause();
    QCoro::Task<SendingOutcome> resume();
    QCoro::Task<SendingOutcome> cancelSafely();

    // Hands a test of the campaign to the mail client at once and, once it is sent, marks the
    // sender tested and logs it under `variantName`. Recorded whatever became of the screen that
    // asked; not recorded when the service went meanwhile.
    QCoro::Task<TestMailOutcome> sendTestMail(QUuid campaignID, OutgoingMail mail, QString variantName);
    // Leaves the mail as a visible, filled-in draft in the mail client, for the user to look at
    // or send; nothing is recorded.
    QCoro::Task<DraftOutcome> openDraft(OutgoingMail mail);
    // Prepares a resend campaign of the chosen recipients (the store's rules, with the mail
    // service's closings). Refused while a run is active.
    QCoro::Task<ResendOutcome> prepareResend(QUuid campaignID, QSet<QUuid> recipientIDs);
    // Records that the chosen failed or uncertain recipients were found sent by hand. Refused
    // while a run is active.
    QCoro::Task<SendingOutcome> confirmManualSend(QUuid campaignID, QSet<QUuid> recipientIDs);

    // A campaign has at most one schedule and one start reminder. Schedules the document's
    // campaign with `schedule` (already checked and locked by the caller): status and step set,
    // saved at once, the previous schedule's reminder removed and the new one asked for. The
    // store is written before the task first waits; it completes once the reminder was asked
    // for, whose trouble is notificationIssue(). The document need not outlive the call.
    QCoro::Task<> schedule(CampaignDocument &document, CampaignSchedule schedule);
    // Cancels the document's schedule: its reminder removed, the campaign back to ready, saved.
    void cancelSchedule(CampaignDocument &document);
    // Why the last start reminder could not be set up, until cleared.
    std::optional<QString> notificationIssue() const;
    void clearNotificationIssue();
    // A fresh pre-flight service that looks names up as the scheduled starts do; the send step
    // owns one while it is shown.
    std::unique_ptr<DeliveryPreflightService> makePreflightService() const;
    // The scheduled starts are evaluated: the terms are accepted.
    bool isSchedulingOn() const;

signals:
    void runStateChanged();
    void notificationIssueChanged();

private:
    void followTerms();

    CampaignStore &m_store;
    MailService &m_mailService;
    Clock &m_clock;
    const SettingsStore &m_settings;
    std::function<bool(const SettingsStore &)> m_termsAccepted;
    std::unique_ptr<SendEngine> m_engine;
    std::unique_ptr<ScheduleCoordinator> m_coordinator;
};

} // namespace kestrelay
