#pragma once

#include "views/send/SendDashboardGeometry.h"
#include "views/send/SendStepModel.h"

#include <QPointer>
#include <QWidget>

class QDialog;
class QBoxLayout;
class QLabel;
class QMessageBox;
class QScrollArea;
class QVBoxLayout;

// The screen of the "Skicka" step ("send-step"). Two layers: the dashboard ("send-dashboard"),
// there once the first figures are in and usable only while they are current (or while this
// campaign is being sent), and over it the preparation card, which shows when a pass takes longer
// than 0.2 s or failed. The dashboard scrolls; its two columns ("send-left-column",
// "send-right-column") stand side by side or stacked by SendDashboardGeometry, with the recipient
// status card under them.
//
// The left column holds the one state card SendStepModel::leftCard() names; the right column the
// delivery checks, the summary strip, the pacing card and the delivery log. The state is the
// model's; this widget only shows it and raises the alerts its values ask for.
//
// Made for one campaign; GUI thread only; the services must outlive the screen.

namespace kestrelay {

class AccessibilityPreferences;
class AppCard;
class DeliveryLogCard;
class RecipientStatusCard;
class SendPreparationCard;
class DeliveryCheckCard;
class PacingEditorCard;
class RunProgressCard;
class ScheduleSendSheet;
class ScheduledStateCard;
class SendActionRow;
class SendReadinessCard;
class SendSummaryStrip;

class SendStepView : public QWidget
{
    Q_OBJECT

public:
    struct Inputs
    {
        SendStepModel::Inputs model;
        // May be null (no increased contrast).
        const AccessibilityPreferences *accessibility = nullptr;
    };

    explicit SendStepView(Inputs inputs, QWidget *parent = nullptr);
    ~SendStepView() override;

    SendStepModel &model() const { return *m_model; }
    const SendDashboardGeometry &geometry() const { return m_geometry; }
    QScrollArea *dashboard() const { return m_dashboard; }
    SendPreparationCard *preparationCard() const { return m_card; }
    SendSummaryStrip *summaryStrip() const { return m_summary; }
    RecipientStatusCard *recipientStatusCard() const { return m_recipientStatus; }
    // The alert shown now, if any.
    QMessageBox *openAlert() const { return m_alert; }
    // The readiness card while the state column shows it.
    SendReadinessCard *readinessCard() const { return m_readiness; }
    SendActionRow *actionRow() const { return m_actions; }
    // The run progress card while the state column shows it.
    RunProgressCard *progressCard() const { return m_progress; }
    ScheduledStateCard *scheduledCard() const { return m_scheduled; }
    // The schedule sheet while it is open.
    ScheduleSendSheet *scheduleSheet() const;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *makeDashboardContent();
    void applyGeometry();
    void refresh();
    // Disables or enables the dashboard; the focus it held comes back to the same control.
    void setDashboardEnabled(bool enabled);
    void rebuildLeftCard();
    void refreshLeftCard();
    void refreshRightColumn();
    void centreRunLimit();
    void showAlert(const QString &title, const QString &message, std::function<void()> dismissed);
    void exportErrorChanged();
    void schedulingErrorChanged();
    void startErrorChanged();
    void notificationIssueChanged();
    void showConfirmation();
    void showSchedulingWarnings();
    void showScheduler();

    SendStepModel *m_model;
    const AccessibilityPreferences *m_accessibility;
    SendDashboardGeometry m_geometry;
    QScrollArea *m_dashboard = nullptr;
    QWidget *m_content = nullptr;
    QVBoxLayout *m_contentLayout = nullptr;
    QBoxLayout *m_columns = nullptr;
    QWidget *m_left = nullptr;
    QWidget *m_right = nullptr;
    AppCard *m_leftCard = nullptr;
    std::optional<SendLeftCard> m_leftKind;
    bool m_leftFills = false;
    SendReadinessCard *m_readiness = nullptr;
    SendActionRow *m_actions = nullptr;
    RunProgressCard *m_progress = nullptr;
    ScheduledStateCard *m_scheduled = nullptr;
    QPointer<QDialog> m_sheet;
    DeliveryCheckCard *m_checks = nullptr;
    SendSummaryStrip *m_summary = nullptr;
    QWidget *m_pacing = nullptr;
    QWidget *m_runLimit = nullptr;
    PacingEditorCard *m_pacingEditor = nullptr;
    DeliveryLogCard *m_log = nullptr;
    RecipientStatusCard *m_recipientStatus = nullptr;
    SendPreparationCard *m_card = nullptr;
    QPointer<QMessageBox> m_alert;
    // The control that had the focus when the figures went stale.
    QPointer<QWidget> m_focusWhileStale;
};

} // namespace kestrelay
