/*
 * Builds the send step's screen over a SendStepModel and keeps the widgets in step with it. The
 * constructor makes the model first, then a scrolling dashboard with the preparation card in the
 * same grid cell. Button presses go to the model's methods, and its changed() signal comes back to
 * refresh(), which refills the widgets and opens the confirmation, the warnings question or the
 * scheduling sheet whose flag is up. Closing one of these reports back to the model so that its
 * flag drops. Viewport resizes go through applyGeometry(), which shares the left card and its kind
 * with refresh().
 */
#include "views/send/SendStepView.h"

#include "foundation/Localization.h"
#include "foundation/LocalizedFormat.h"
#include "platform/Clock.h"
#include "sending/DeliveryPreflightService.h"
#include "sending/SendingService.h"
#include "views/components/AppCard.h"
#include "views/components/AppFonts.h"
#include "views/components/FileChooser.h"
#include "views/send/DeliveryCheckCard.h"
#include "views/send/PacingEditorCard.h"
#include "views/send/RunProgressCard.h"
#include "views/send/ScheduleApproval.h"
#include "views/send/ScheduleSendSheet.h"
#include "views/send/ScheduledStateCard.h"
#include "views/send/SendActionRow.h"
#include "views/send/SendConfirmation.h"
#include "views/send/SendLogCards.h"
#include "views/send/SendPreparationCard.h"
#include "views/send/SendReadinessCard.h"
#include "views/send/SendSummaryStrip.h"
#include "views/send/TimeZoneCatalog.h"
#include "views/send/TimeZonePickerPopup.h"

#include <QBoxLayout>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace kestrelay {

namespace {

// The column that a card of its own fills.
QWidget *column(const QString &name, QWidget *parent)
{
    auto *widget = new QWidget(parent);
    widget->setObjectName(name);
    auto *layout = new QVBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(16);
    return widget;
}

// Replaces the common "send-alert" name on the reminder alert, so that showEvent() can tell that
// this very alert is already open.
const QString notificationAlertName = u"send-notification-issue"_s;

const char *leftCardName(SendLeftCard kind)
{
    switch (kind) {
    case SendLeftCard::progress:
        return "send-progress";
    case SendLeftCard::scheduled:
        return "send-scheduled";
    case SendLeftCard::readiness:
        return "send-readiness";
    case SendLeftCard::anotherRun:
        return "send-another-run";
    }
    // The switch names every enumerator; this return covers a value outside them, which a function
    // returning a pointer must still answer.
    return "send-readiness";
}

} // namespace

SendStepView::SendStepView(Inputs inputs, QWidget *parent)
    : QWidget(parent)
    , m_accessibility(inputs.accessibility)
{
    setObjectName(u"send-step"_s);
    // A caller's own chooser wins. The fallback captures this view as the dialog's parent, which
    // holds because the model that calls it is the view's child and goes away with it.
    if (!inputs.model.saveLocation) {
        inputs.model.saveLocation = [this](const QString &proposed) -> std::optional<QString> {
            FileChooser::Request request;
            request.proposedFileName = proposed;
            request.nameFilters = {u"CSV (*.csv)"_s};
            return DialogFileChooser(this).saveFile(request);
        };
    }
    // Made before the dashboard, since makeDashboardContent() connects its widgets to the model
    // and reads its inputs. The inputs are moved from here on, so later code asks
    // m_model->inputs() instead.
    m_model = new SendStepModel(std::move(inputs.model), this);

    auto *layers = new QGridLayout(this);
    layers->setContentsMargins(0, 0, 0, 0);
    m_dashboard = new QScrollArea(this);
    m_dashboard->setObjectName(u"send-dashboard"_s);
    m_dashboard->setFrameShape(QFrame::NoFrame);
    m_dashboard->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // With the bar permanently there, the viewport's width does not depend on how tall the content
    // is, so a card growing or shrinking cannot switch the column layout that applyGeometry()
    // derives from that width.
    m_dashboard->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_dashboard->setWidgetResizable(true);
    m_dashboard->setWidget(makeDashboardContent());
    m_dashboard->viewport()->installEventFilter(this);
    layers->addWidget(m_dashboard, 0, 0);
    m_card = new SendPreparationCard(this);
    m_card->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Maximum);
    // Shares the dashboard's cell and is created after it, so it lies on top, centred and no
    // larger than its size hint. Both can be visible at once, when old figures are still shown
    // behind a new pass.
    layers->addWidget(m_card, 0, 0, Qt::AlignCenter);

    connect(m_card, &SendPreparationCard::backToReviewPressed, m_model, &SendStepModel::backToReview);
    connect(m_model, &SendStepModel::changed, this, &SendStepView::refresh);
    connect(m_model, &SendStepModel::runLimitRevealRequested, this, &SendStepView::centreRunLimit);
    connect(m_model, &SendStepModel::exportErrorChanged, this, &SendStepView::exportErrorChanged);
    connect(m_model, &SendStepModel::schedulingErrorChanged, this, &SendStepView::schedulingErrorChanged);
    connect(m_model, &SendStepModel::startErrorChanged, this, &SendStepView::startErrorChanged);
    connect(m_model, &SendStepModel::notificationIssueChanged, this, &SendStepView::notificationIssueChanged);
    // Sizes the columns first; refresh() then builds the left card if applyGeometry() has not,
    // because an empty m_leftKind differs from every kind. Swapped, the card could be built for
    // one layout and rebuilt at once for the other.
    applyGeometry();
    refresh();
}

SendStepView::~SendStepView() = default;

QWidget *SendStepView::makeDashboardContent()
{
    // Has no parent yet: the constructor hands it to the scroll area's setWidget(), which takes
    // ownership.
    m_content = new QWidget;
    m_contentLayout = new QVBoxLayout(m_content);
    m_contentLayout->setSpacing(16);
    m_columns = new QBoxLayout(QBoxLayout::LeftToRight);
    m_columns->setSpacing(SendDashboardGeometry::spacing);
    m_left = column(u"send-left-column"_s, m_content);
    m_right = column(u"send-right-column"_s, m_content);
    // Side by side the state column takes the height of the row, so that its card can fill it.
    m_columns->addWidget(m_left);
    m_columns->addWidget(m_right, 0, Qt::AlignTop);
    m_contentLayout->addLayout(m_columns);

    // The cast relies on column() giving its widget a QVBoxLayout.
    auto *rightLayout = static_cast<QVBoxLayout *>(m_right->layout());
    auto *checks = new AppCard(false, m_accessibility, m_right);
    checks->setObjectName(u"send-delivery-checks"_s);
    m_checks = new DeliveryCheckCard(checks);
    connect(m_checks, &DeliveryCheckCard::detailsToggled, m_model, &SendStepModel::setShowsPreflightDetails);
    checks->contentLayout()->addWidget(m_checks);
    rightLayout->addWidget(checks);

    m_summary = new SendSummaryStrip(m_right);
    rightLayout->addWidget(m_summary);

    auto *pacing = new AppCard(false, m_accessibility, m_right);
    pacing->setObjectName(u"send-pacing"_s);
    m_pacing = pacing;
    m_pacingEditor = new PacingEditorCard(pacing);
    connect(m_pacingEditor, &PacingEditorCard::expandedToggled, m_model, &SendStepModel::setShowsAdvancedSettings);
    connect(m_pacingEditor, &PacingEditorCard::committed, m_model, &SendStepModel::commitPacing);
    m_runLimit = m_pacingEditor->runLimitRow();
    pacing->contentLayout()->addWidget(m_pacingEditor);
    rightLayout->addWidget(pacing);

    m_log = new DeliveryLogCard(m_accessibility, m_right);
    connect(m_log, &DeliveryLogCard::exportPressed, m_model, &SendStepModel::exportLog);
    rightLayout->addWidget(m_log);

    // The state document, the sending service: the recovery table's own.
    const SendStepModel::Inputs &inputs = m_model->inputs();
    m_recipientStatus = new RecipientStatusCard(inputs.document, inputs.sending, m_accessibility, m_content);
    // The press does not open the list directly. It flips the model's flag, and
    // refreshRightColumn() later passes that flag to the card, so the model stays the one holder
    // of the state.
    connect(m_recipientStatus, &RecipientStatusCard::togglePressed, m_model,
            [this] { m_model->setShowsRecipientStatus(!m_model->showsRecipientStatus()); });
    // The layout already puts 16 between its items; the spacer of -4 takes that down to 12 above
    // the recipient status.
    m_contentLayout->addSpacing(12 - 16);
    m_contentLayout->addWidget(m_recipientStatus);
    m_contentLayout->addStretch(1);
    return m_content;
}

void SendStepView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Runs on every show, also when the user returns to the step; the model makes the first pass
    // just once, so repeating the call is harmless.
    m_model->start();
    // A reminder problem found before the step was shown is said now, once.
    if (m_model->notificationIssue() && !(m_alert && m_alert->objectName() == notificationAlertName))
        notificationIssueChanged();
}

bool SendStepView::eventFilter(QObject *watched, QEvent *event)
{
    // Watches the viewport and not this widget, because the columns are sized from the width
    // inside the scroll area. The event is passed on, so the scroll area still handles its own
    // resize.
    if (watched == m_dashboard->viewport() && event->type() == QEvent::Resize)
        applyGeometry();
    return QWidget::eventFilter(watched, event);
}

void SendStepView::applyGeometry()
{
    const int available = m_dashboard->viewport()->width();
    const SendDashboardGeometry geometry = SendDashboardGeometry::forWidth(available);
    // The stack is w wide, centred in the whole width, its content 20 inside it.
    const int side = std::max(available - geometry.usableWidth, 0) / 2 + SendDashboardGeometry::inset;
    // Set before the early return, since the margins follow the viewport's width even when the
    // geometry compares equal. For example, 1000 available and 900 usable leave (1000 - 900) / 2 =
    // 50 on each side, plus the inset; a viewport narrower than the usable width leaves just the
    // inset.
    m_contentLayout->setContentsMargins(side, SendDashboardGeometry::inset, side, SendDashboardGeometry::inset);
    if (geometry == m_geometry && m_leftCard)
        return;
    m_geometry = geometry;
    m_columns->setDirection(geometry.sideBySide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    m_left->setFixedWidth(geometry.leftWidth);
    m_right->setFixedWidth(geometry.rightWidth);
    // Whether the card fills its column is given to AppCard when it is constructed, so going
    // between side by side and stacked takes a new card. That card starts empty and is filled at
    // once, without waiting for the next changed().
    if (m_leftFills != geometry.sideBySide) {
        rebuildLeftCard();
        refreshLeftCard();
    }
}

void SendStepView::refresh()
{
    const bool shown = m_model->isDashboardShown();
    m_dashboard->setVisible(shown);
    // Done before the left card may be rebuilt, so that a focused control in it is remembered, and
    // the focus moved to this view, while the control still exists.
    setDashboardEnabled(m_model->isDashboardEnabled());
    m_card->setVisible(m_model->isPreparationCardShown());
    m_card->setFailed(m_model->preparationFailed());
    m_card->setCanGoBackToReview(m_model->canGoBackToReview());
    // The card is replaced only when its kind changes. Rebuilding on each changed() would destroy
    // buttons the user is on and lose their focus; otherwise the same card is just refilled below.
    if (m_leftKind != m_model->leftCard())
        rebuildLeftCard();
    refreshLeftCard();
    refreshRightColumn();
    // The model's flag stays up while the alert is open, and changed() can arrive many times
    // meanwhile. The object name tells that the right alert is already there, so it is not opened
    // again; an alert of another kind does not count and is replaced.
    if (m_model->confirmsSending() && !(m_alert && m_alert->objectName() == u"send-confirmation"_s))
        showConfirmation();
    if (m_model->confirmsSchedulingWithWarnings()
        && !(m_alert && m_alert->objectName() == u"send-scheduling-warnings"_s))
        showSchedulingWarnings();
    // The same guard for the sheet, which is tracked apart from the alerts.
    if (m_model->showsScheduler() && !m_sheet)
        showScheduler();
}

void SendStepView::setDashboardEnabled(bool enabled)
{
    if (enabled == m_dashboard->isEnabled())
        return;
    if (!enabled) {
        // A disabled control drops the focus, and nothing would give it back once the figures
        // are current again: the screen holds it meanwhile. Quietly, so that text being typed
        // into a pacing field is not committed by the move; it stays until the user commits it.
        QWidget *focused = window()->focusWidget();
        if (focused && m_dashboard->isAncestorOf(focused)) {
            m_focusWhileStale = focused;
            const QSignalBlocker quiet(focused);
            setFocus(Qt::OtherFocusReason);
        }
        m_dashboard->setEnabled(false);
        return;
    }
    m_dashboard->setEnabled(true);
    // Taken out of the member, so one remembered focus is restored at most once. The QPointer is
    // null if the control was deleted meanwhile, as happens when the left card is rebuilt while
    // the dashboard is disabled.
    const QPointer<QWidget> focused = std::exchange(m_focusWhileStale, nullptr);
    // Unless the user has gone elsewhere in the meantime.
    QWidget *now = window()->focusWidget();
    // The focus still being on this view, where it was parked, or nowhere means that the user has
    // not moved it.
    if (focused && focused->isVisible() && focused->isEnabled() && (!now || now == this))
        focused->setFocus(Qt::OtherFocusReason);
}

void SendStepView::showSchedulingWarnings()
{
    if (m_alert)
        m_alert->close();
    auto *alert = new QMessageBox(this);
    alert->setObjectName(u"send-scheduling-warnings"_s);
    alert->setIcon(QMessageBox::Warning);
    alert->setText(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Schemalägga trots varningarna?")));
    alert->setInformativeText(ScheduleApproval::warningsMessage(m_model->snapshot()));
    QPushButton *proceed = alert->addButton(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Fortsätt till schemaläggning")),
                                            QMessageBox::AcceptRole);
    proceed->setObjectName(u"send-scheduling-warnings-continue"_s);
    QPushButton *cancel = alert->addButton(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Avbryt")), QMessageBox::RejectRole);
    alert->setDefaultButton(proceed);
    alert->setAttribute(Qt::WA_DeleteOnClose);
    alert->setWindowModality(Qt::WindowModal);
    // After the alert closed: the sheet the button opens is a window of its own.
    connect(proceed, &QPushButton::clicked, m_model, &SendStepModel::continueToScheduling, Qt::QueuedConnection);
    connect(cancel, &QPushButton::clicked, m_model, &SendStepModel::clearPendingScheduleApproval);
    // Lowers the flag however the alert was closed. Left up, it would make the next refresh() ask
    // the question again.
    connect(alert, &QMessageBox::finished, m_model, [this] { m_model->setConfirmsSchedulingWithWarnings(false); });
    m_alert = alert;
    // open() returns at once, so the answer arrives through the connections above, which must not
    // use locals of this function.
    alert->open();
}

ScheduleSendSheet *SendStepView::scheduleSheet() const
{
    return qobject_cast<ScheduleSendSheet *>(m_sheet.data());
}

void SendStepView::showScheduler()
{
    const Campaign campaign = m_model->campaign();
    const TimeZoneCatalog &catalog = TimeZoneCatalog::system();
    const SendStepModel::Inputs &inputs = m_model->inputs();
    // The sheet gets its values once, here: the campaign, the queued count and the current time as
    // they are on opening. refresh() does not update a sheet that is already open.
    const ScheduleSheetInput input = ScheduleSheetRules::sheetInput(
        campaign, m_model->derived().queuedRecipients.size(), inputs.clock.now(), catalog);
    auto *sheet = new ScheduleSendSheet(
        input, [this](Timestamp at, const QString &zone) { m_model->schedule(at, zone); }, inputs.clock, catalog, this);
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    // Covers every way of closing the sheet. The grant goes with it, so approvals given for this
    // sheet do not carry over to a later one, and the lowered flag keeps refresh() from opening
    // the sheet again.
    connect(sheet, &QDialog::finished, m_model, [this] {
        m_model->clearPendingScheduleApproval();
        m_model->setShowsScheduler(false);
    });
    m_sheet = sheet;
    sheet->open();
}

void SendStepView::showConfirmation()
{
    // The title, message and button text are fixed from this snapshot; refresh() leaves an open
    // confirmation as it is even if the figures change behind it.
    const SendConfirmation confirmation = SendConfirmation::of(m_model->snapshot());
    if (m_alert)
        m_alert->close();
    auto *alert = new QMessageBox(this);
    alert->setObjectName(u"send-confirmation"_s);
    alert->setIcon(QMessageBox::Question);
    alert->setText(confirmation.title);
    alert->setInformativeText(confirmation.message());
    QPushButton *confirm = alert->addButton(confirmation.buttonTitle, QMessageBox::AcceptRole);
    confirm->setObjectName(u"send-confirmation-confirm"_s);
    alert->addButton(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Avbryt")), QMessageBox::RejectRole);
    alert->setDefaultButton(confirm);
    alert->setAttribute(Qt::WA_DeleteOnClose);
    alert->setWindowModality(Qt::WindowModal);
    connect(confirm, &QPushButton::clicked, m_model, &SendStepModel::confirmSend);
    // Confirming, cancelling and closing the window all end here, so the flag drops in each case
    // and the confirmation does not return on the next refresh().
    connect(alert, &QMessageBox::finished, m_model, [this] { m_model->setConfirmsSending(false); });
    m_alert = alert;
    alert->open();
}

void SendStepView::rebuildLeftCard()
{
    // Deletes the old card with its child widgets at once, not on return to the event loop. A
    // signal from inside the card must therefore not lead here directly while its sender is still
    // running, which is why the scheduled card's connections are queued.
    delete m_leftCard;
    // Kind and fill are recorded together with the card they describe; refresh() and
    // applyGeometry() compare against them to decide whether another rebuild is due.
    m_leftKind = m_model->leftCard();
    m_leftFills = m_geometry.sideBySide;
    m_leftCard = new AppCard(m_leftFills, m_accessibility, m_left);
    m_leftCard->setObjectName(QString::fromLatin1(leftCardName(*m_leftKind)));
    m_leftCard->contentLayout()->setSpacing(16);
    // These pointed into the card just deleted. The switch sets again the ones that belong to the
    // new kind, and the rest stay null.
    m_scheduled = nullptr;
    m_readiness = nullptr;
    m_actions = nullptr;
    m_progress = nullptr;
    switch (*m_leftKind) {
    case SendLeftCard::readiness:
        m_readiness = new SendReadinessCard(m_leftCard);
        m_actions = new SendActionRow(m_readiness);
        m_readiness->actionSlot()->addWidget(m_actions);
        connect(m_actions, &SendActionRow::sendPressed, m_model, &SendStepModel::requestSendConfirmation);
        connect(m_actions, &SendActionRow::schedulePressed, m_model, &SendStepModel::beginScheduling);
        m_leftCard->contentLayout()->addWidget(m_readiness);
        break;
    case SendLeftCard::progress:
        m_progress = new RunProgressCard(m_leftCard);
        connect(m_progress, &RunProgressCard::pausePressed, m_model, &SendStepModel::pauseRun);
        connect(m_progress, &RunProgressCard::resumePressed, m_model, &SendStepModel::resumeRun);
        connect(m_progress, &RunProgressCard::cancelPressed, m_model, &SendStepModel::cancelRunSafely);
        m_leftCard->contentLayout()->addWidget(m_progress);
        break;
    case SendLeftCard::anotherRun: {
        auto *notice = new AnotherRunNotice(m_leftCard);
        connect(notice, &AnotherRunNotice::showRunningPressed, m_model, &SendStepModel::showRunningCampaign);
        m_leftCard->contentLayout()->addWidget(notice);
        break;
    }
    case SendLeftCard::scheduled:
        m_scheduled = new ScheduledStateCard(m_leftCard);
        // Queued: cancelling replaces this card, whose button asked.
        connect(m_scheduled, &ScheduledStateCard::changeTimePressed, m_model, &SendStepModel::beginScheduling,
                Qt::QueuedConnection);
        connect(m_scheduled, &ScheduledStateCard::cancelPressed, m_model, &SendStepModel::cancelSchedule,
                Qt::QueuedConnection);
        connect(m_scheduled, &ScheduledStateCard::cancelAndStartNowPressed, m_model,
                &SendStepModel::cancelScheduleAndStartNow, Qt::QueuedConnection);
        m_leftCard->contentLayout()->addWidget(m_scheduled);
        break;
    }
    m_left->layout()->addWidget(m_leftCard);
}

void SendStepView::refreshLeftCard()
{
    const Campaign campaign = m_model->campaign();
    // Goes by the kind the card was built for, not by the model's present one, because only that
    // kind's widget pointers are set. A card must have been built before this is called.
    switch (*m_leftKind) {
    case SendLeftCard::progress:
        m_progress->setRunState(m_model->inputs().sending.runState());
        break;
    case SendLeftCard::scheduled: {
        // Guards the dereference below: the card may have been built as scheduled while the
        // campaign read now has no schedule. It then keeps its content until it is replaced.
        if (!campaign.schedule)
            break;
        const SendStepSnapshot snapshot = m_model->snapshot();
        const qint64 queued = snapshot.derived.queuedRecipients.size();
        m_scheduled->setContent({*campaign.schedule, queued,
                                 ScheduleSheetRules::estimatedRunDuration(queued, campaign.settings),
                                 SendReadiness::isReadyToSend(snapshot), SendReadiness::readinessRow(snapshot).guidance,
                                 snapshot.engineRunning, m_model->isMissedStart()});
        break;
    }
    case SendLeftCard::readiness: {
        // One snapshot serves the row, the icon, the checklist and the buttons, so they cannot
        // disagree about whether the campaign is ready.
        const SendStepSnapshot snapshot = m_model->snapshot();
        const SendReadinessRow row = SendReadiness::readinessRow(snapshot);
        m_readiness->setContent(row, SendReadiness::icon(snapshot), SendChecklist::rows(snapshot));
        m_actions->setState(snapshot.derived.queuedRecipients.size(), SendReadiness::isReadyToSend(snapshot),
                            row.guidance);
        break;
    }
    case SendLeftCard::anotherRun:
        break;
    }
}

void SendStepView::refreshRightColumn()
{
    const SendStepDerivedData &derived = m_model->derived();
    const Campaign campaign = m_model->campaign();
    m_checks->setContent(DeliveryCheckPresentation::of(m_model->preflight().state(), derived.suppressedCount),
                         m_model->showsPreflightDetails());
    m_summary->setCounts(derived.sentCount, derived.pendingCount, derived.failedCount);
    // Disables the whole card, the editor inside it included, so that pacing cannot be edited here
    // while the campaign is scheduled or being sent.
    m_pacing->setEnabled(!campaign.isScheduled() && !m_model->isRunningThisCampaign());
    // The settings come from the campaign and not from the derived figures, so the fields need not
    // wait for a preparation pass to show a stored value.
    m_pacingEditor->setContent(campaign.settings, m_model->showsAdvancedSettings());
    m_log->setCanExport(!derived.recentLog.isEmpty());
    m_recipientStatus->setShown(m_model->showsRecipientStatus(), campaign.recipients.size());
}

void SendStepView::centreRunLimit()
{
    // Lays the content out now: expanding the advanced settings may have left the layout pending,
    // and the scroll below needs the row's final position.
    m_content->layout()->activate();
    const int xMargin = std::max((m_dashboard->viewport()->width() - m_runLimit->width()) / 2, 0);
    // Asking for half the leftover space on both sides forces the row to the middle. A viewport
    // 600 high and a row 40 high give (600 - 40) / 2 = 280 above and below; a row larger than the
    // viewport gives 0, not a negative margin.
    const int yMargin = std::max((m_dashboard->viewport()->height() - m_runLimit->height()) / 2, 0);
    m_dashboard->ensureWidgetVisible(m_runLimit, xMargin, yMargin);
}

void SendStepView::showAlert(const QString &title, const QString &message, std::function<void()> dismissed)
{
    // One alert at a time: closing the old one emits its finished(), which runs its own dismissal
    // before the new alert takes its place.
    if (m_alert)
        m_alert->close();
    auto *alert = new QMessageBox(this);
    alert->setObjectName(u"send-alert"_s);
    alert->setIcon(QMessageBox::Warning);
    alert->setText(title);
    alert->setInformativeText(message);
    alert->addButton(uiText(QT_TRANSLATE_NOOP("Kestrelay", "OK")), QMessageBox::RejectRole);
    alert->setAttribute(Qt::WA_DeleteOnClose);
    alert->setWindowModality(Qt::WindowModal);
    // Tied to finished() and not to the button, so that closing the window also clears the value
    // in the model.
    connect(alert, &QMessageBox::finished, this, std::move(dismissed));
    m_alert = alert;
    alert->open();
}

void SendStepView::exportErrorChanged()
{
    const std::optional<QString> &error = m_model->exportError();
    // The signal tells of a change, which may also be the value being cleared; there is then
    // nothing to show. The other handlers below begin the same way.
    if (!error)
        return;
    showAlert(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Loggen kunde inte exporteras")),
              error->isEmpty() ? uiText(QT_TRANSLATE_NOOP("Kestrelay", "Okänt fel")) : *error,
              [this] { m_model->dismissExportError(); });
}

void SendStepView::schedulingErrorChanged()
{
    const std::optional<QString> &error = m_model->schedulingError();
    if (!error)
        return;
    showAlert(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Utskicket kunde inte schemaläggas")),
              error->isEmpty() ? uiText(QT_TRANSLATE_NOOP("Kestrelay", "Okänt fel")) : *error,
              [this] { m_model->dismissSchedulingError(); });
}

void SendStepView::startErrorChanged()
{
    const std::optional<QString> &error = m_model->startError();
    if (!error)
        return;
    showAlert(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Utskicket kunde inte startas")), *error,
              [this] { m_model->dismissStartError(); });
}

void SendStepView::notificationIssueChanged()
{
    const std::optional<QString> issue = m_model->notificationIssue();
    if (!issue)
        return;
    showAlert(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Påminnelsen kunde inte aktiveras")),
              issue->isEmpty() ? uiText(QT_TRANSLATE_NOOP("Kestrelay", "Utskicket är fortfarande schemalagt."))
                               : *issue,
              [this] { m_model->dismissNotificationIssue(); });
    // showAlert() has just stored the new alert in m_alert under the common name, so the renaming
    // has to follow the call.
    m_alert->setObjectName(notificationAlertName);
}

} // namespace kestrelay
