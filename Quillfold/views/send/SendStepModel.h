#pragma once

#include "foundation/AbandonableWaits.h"
#include "foundation/CancellationToken.h"
#include "model/Campaign.h"
#include "sending/TxtRecordResolver.h"
#include "views/send/PacingRules.h"
#include "views/send/ScheduleApproval.h"
#include "views/send/SendPreparationRevision.h"
#include "views/send/SendStepDerivedData.h"
#include "views/send/SendStepRules.h"
#include "views/send/SendStepSnapshot.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

// The state of the send step ("Skicka") that all its cards share, worked out from the campaign's
// document, the sending service and the mail service's closings.
//
// Preparation: the figures (SendStepDerivedData) are made by a pass that starts whenever the
// preparation revision changes (the campaign saved, any closing changed, any campaign of the store
// saved) and, before that, once when the screen is first shown. The revision is worked out again
// on those change signals only, never while drawing. A pass looks up the closings and the token
// usage here, then works out the figures on another thread; a newer pass cancels it. Its result
// is applied only when the revision it started from still holds, so a late result never covers a
// newer one. The preparation card may show 0.2 s after a pass started (never during a run of this
// campaign), and says so when a pass failed, until the next one.
//
// Delivery checks run for the current figures whenever their context key changes while the figures
// are current, so after every pass that completes.
//
// Owns the step's delivery pre-flight service. GUI thread only; the services must outlive it.

namespace kestrelay {

class Announcer;
class CampaignDocument;
class Clock;
class ClockAlarm;
class DeliveryPreflightService;
class MailService;
class SendingService;

class SendStepModel : public QObject
{
    Q_OBJECT

public:
    // Runs a pass's work off the GUI thread and hands back its result or its exception.
    using BackgroundRunner = std::function<QCoro::Task<SendStepDerivedData>(std::function<SendStepDerivedData()>)>;
    // Asks where to save the delivery log, proposing a file name; none: the user cancelled.
    using SaveLocation = std::function<std::optional<QString>(const QString &proposedFileName)>;

    // The card's delay after a pass starts.
    static constexpr qint64 preparationRevealMilliseconds = 200;

    struct Inputs
    {
        CampaignDocument &document;
        SendingService &sending;
        MailService &mailService;
        Clock &clock;
        // The system's preferred languages, for a campaign without a language.
        QStringList preferredLanguages;
        SaveLocation saveLocation = {};
        // None: a pool thread.
        BackgroundRunner background = {};
        // The delivery checks' DNS lookups; none: the sending service's.
        TxtRecordResolverFactory resolverFactory = {};
        // Selects a campaign in the application ("Visa pågående"); may be empty.
        std::function<void(const QUuid &campaignID)> showCampaign = {};
        // Where scheduling and cancelling are announced; may be null.
        Announcer *announcer = nullptr;
    };

    explicit SendStepModel(Inputs inputs, QObject *parent = nullptr);
    ~SendStepModel() override;

    const Inputs &inputs() const { return m_inputs; }
    Campaign campaign() const;
    // The applied figures; SendStepDerivedData::empty() before the first.
    const SendStepDerivedData &derived() const;
    bool hasDerivedData() const { return m_cached.has_value(); }
    const SendPreparationRevision &currentRevision() const { return m_currentRevision; }
    const std::optional<SendPreparationRevision> &preparedRevision() const { return m_preparedRevision; }
    bool isPreparationCurrent() const { return m_preparedRevision && *m_preparedRevision == m_currentRevision; }
    bool isRunningThisCampaign() const;
    bool isEngineRunning() const;
    // The dashboard is there (figures exist) and may be used.
    bool isDashboardShown() const { return m_cached.has_value(); }
    bool isDashboardEnabled() const { return isPreparationCurrent() || isRunningThisCampaign(); }
    // The preparation card covers the screen.
    bool isPreparationCardShown() const;
    bool preparationFailed() const { return m_preparationFailed; }
    SendLeftCard leftCard() const;
    QString preflightContextKey() const;
    DeliveryPreflightService &preflight() const { return *m_preflight; }

    // What the readiness, the checklist and the confirmation read, as things are now.
    SendStepSnapshot snapshot() const;
    // The campaign language, normalised: its own, else the user's first preferred one.
    QString languageCode() const;

    // The send confirmation is shown.
    bool confirmsSending() const { return m_confirmsSending; }
    void setConfirmsSending(bool shown);
    // "Skicka N mejl nu": opens the confirmation while the campaign is ready.
    void requestSendConfirmation();
    // Starts the run the confirmation describes, through the sending service, which decides; a
    // refusal raises startError() with its reason.
    void confirmSend();

    // --- Scheduling
    // "Schemalägg…", "Ändra tid…", "Boka ny tid…": nothing unless ready; with warnings in force
    // the question about them, else the sheet with a grant of the present schedule's approvals.
    void beginScheduling();
    // "Fortsätt till schemaläggning": the warnings in force (and the present schedule's) accepted,
    // then the sheet; while not ready the guidance as the scheduling error.
    void continueToScheduling();
    // The sheet's "Schemalägg": saves the schedule built from the grant, or sets the scheduling
    // error and changes nothing.
    void schedule(Timestamp scheduledAt, const QString &timeZoneIdentifier);
    void clearPendingScheduleApproval();
    // "Avboka", "Avboka och granska": the schedule, its reminder gone, saved, announced.
    void cancelSchedule();
    // "Avboka och starta nu": cancelled, then the send confirmation.
    void cancelScheduleAndStartNow();
    // The schedule needs attention because its start was missed.
    bool isMissedStart() const;
    const std::optional<ScheduleApprovalGrant> &pendingScheduleApproval() const { return m_grant; }
    bool confirmsSchedulingWithWarnings() const { return m_confirmsSchedulingWithWarnings; }
    void setConfirmsSchedulingWithWarnings(bool shown);
    bool showsScheduler() const { return m_showsScheduler; }
    void setShowsScheduler(bool shown);

    // The running campaign's controls, through the sending service.
    void pauseRun();
    void resumeRun();
    void cancelRunSafely();
    // "Visa pågående": selects the campaign being sent.
    void showRunningCampaign();

    // The first pass, unless one ran already: the screen calls it when it is first shown.
    void start();

    // "Tillbaka till Granska": only while the campaign is neither scheduled nor being sent, which
    // keep it in this step; otherwise nothing happens.
    bool canGoBackToReview() const;
    void backToReview();

    // A pacing field committed: the value clamped into its row's range and stored.
    void commitPacing(PacingRow::Field field, qint64 value);

    bool showsAdvancedSettings() const { return m_showsAdvancedSettings; }
    void setShowsAdvancedSettings(bool shown);
    bool showsPreflightDetails() const { return m_showsPreflightDetails; }
    void setShowsPreflightDetails(bool shown);
    bool showsRecipientStatus() const { return m_showsRecipientStatus; }
    void setShowsRecipientStatus(bool shown);

    // The workspace's request to show the run limit. Carried out (advanced settings expanded,
    // runLimitRevealRequested(), then runLimitRevealed()) once the dashboard is shown.
    void setRevealRunLimit(bool requested);

    // Asks where to save and writes the campaign's delivery log there; a failed write raises
    // exportError().
    void exportLog();

    // The alerts' values; dismissing one clears it.
    const std::optional<QString> &exportError() const { return m_exportError; }
    void dismissExportError();
    const std::optional<QString> &schedulingError() const { return m_schedulingError; }
    void dismissSchedulingError();
    const std::optional<QString> &startError() const { return m_startError; }
    void dismissStartError();
    std::optional<QString> notificationIssue() const;
    void dismissNotificationIssue();

signals:
    // Anything the screen shows changed: the figures, the preparation, the run, the flags.
    void changed();
    // The screen should bring "send-run-limit" to the middle of its view.
    void runLimitRevealRequested();
    // The run-limit request was carried out; the workspace clears its flag.
    void runLimitRevealed();
    void exportErrorChanged();
    void schedulingErrorChanged();
    void startErrorChanged();
    void notificationIssueChanged();

private:
    QCoro::Task<> prepare(SendPreparationRevision revision, CancellationToken cancellation);
    QCoro::Task<> preparePass(SendPreparationRevision revision, CancellationToken cancellation);
    QCoro::Task<> revealRunLimit();
    void revisionMayHaveChanged();
    void startPass();
    void passEnded();
    void runStateChanged();
    void dashboardAppeared();
    void updateChecks();
    SendPreparationRevision presentRevision() const;

    Inputs m_inputs;
    std::unique_ptr<DeliveryPreflightService> m_preflight;
    SendPreparationRevision m_currentRevision;
    std::optional<SendStepDerivedData> m_cached;
    std::optional<SendPreparationRevision> m_preparedRevision;
    bool m_started = false;
    bool m_showsPreparation = false;
    bool m_preparationFailed = false;
    bool m_showsAdvancedSettings = false;
    bool m_showsRecipientStatus = false;
    bool m_showsPreflightDetails = false;
    bool m_revealRunLimit = false;
    bool m_revealing = false;
    bool m_confirmsSending = false;
    bool m_confirmsSchedulingWithWarnings = false;
    bool m_showsScheduler = false;
    std::optional<ScheduleApprovalGrant> m_grant;
    bool m_engineWasRunning = false;
    std::optional<QString> m_exportError;
    std::optional<QString> m_schedulingError;
    std::optional<QString> m_startError;
    // The running pass's; cancelled by the next one and by the model going away.
    CancellationToken m_passCancellation;
    // The running pass's delayed card; replaced by the next pass.
    std::unique_ptr<ClockAlarm> m_reveal;
    // The key the checks last ran for; none while the figures are not current.
    std::optional<QString> m_checkKey;
    // Every wait of the pass and the reveal; abandoned when the model goes.
    AbandonableWaits m_waits{*this};
};

} // namespace kestrelay
