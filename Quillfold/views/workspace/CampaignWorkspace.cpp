/*
 * Builds the campaign's workspace from a header, one step screen and a footer, and keeps them in
 * line with the document, the mail service and the send run. Presses go to the controller, which
 * writes the document or its own view state; the signals that follow come back through
 * campaignChanged, refresh and viewStateChanged. refresh hands new rules to the step bar and
 * footer, and replaces the step screen only when another kind is needed. viewStateChanged passes
 * on the compose target and run-limit request and opens or closes the requirements popover. The
 * title lives in a separate draft, which is committed on Return, on hiding and on destruction.
 */
#include "views/workspace/CampaignWorkspace.h"

#include "editor/EditorBus.h"
#include "mail/MailService.h"
#include "model/CampaignLanguage.h"
#include "sending/SendingService.h"
#include "store/CampaignDocument.h"
#include "views/components/Divider.h"
#include "views/components/FocusOrder.h"
#include "views/components/StepBar.h"
#include "views/compose/AttachmentsSection.h"
#include "views/compose/ComposeStepView.h"
#include "views/compose/MessageCard.h"
#include "views/compose/RecipientListSection.h"
#include "views/compose/ResendBanner.h"
#include "views/compose/SenderSection.h"
#include "views/compose/SenderSignatureStrip.h"
#include "views/review/ReviewStepView.h"
#include "views/send/SendStepView.h"
#include "views/workspace/CampaignStatusCapsule.h"
#include "views/workspace/CampaignTitleDraft.h"
#include "views/workspace/CampaignWorkflowController.h"
#include "views/workspace/CampaignWorkspaceFooter.h"
#include "views/workspace/CampaignWorkspaceFooterBar.h"
#include "views/workspace/CampaignWorkspaceHeader.h"
#include "views/workspace/WorkflowRequirementsPopover.h"

#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <memory>

using namespace Qt::StringLiterals;

namespace kestrelay {

namespace {

// Picks the screen from the step, and on compose also from whether the campaign is a resend. A
// resend on compose gets the banner, while the same resend on review gets the ordinary review
// screen.
CampaignWorkspace::StepScreen screenFor(const Campaign &campaign)
{
    switch (campaign.step) {
    case CampaignStep::recipients:
        // Only until the step is corrected to compose; no resend check on the way.
        return CampaignWorkspace::StepScreen::compose;
    case CampaignStep::compose:
        return campaign.isResend() ? CampaignWorkspace::StepScreen::resendBanner
                                   : CampaignWorkspace::StepScreen::compose;
    case CampaignStep::review:
        return CampaignWorkspace::StepScreen::review;
    case CampaignStep::send:
        return CampaignWorkspace::StepScreen::send;
    }
    return CampaignWorkspace::StepScreen::compose;
}

} // namespace

CampaignWorkspace::CampaignWorkspace(Inputs inputs, QWidget *parent)
    : QWidget(parent)
    , m_inputs(std::move(inputs))
{
    setObjectName(u"campaign-workspace"_s);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Window);

    CampaignDocument &document = m_inputs.document;
    // The context function is called for each question and reads the run state then, so a run that
    // starts later is seen without telling the controller.
    m_controller = new CampaignWorkflowController(
        document, m_inputs.clock, m_inputs.announcer,
        [mail = &m_inputs.mailService, sending = &m_inputs.sending] {
            return CampaignWorkflowContext::fromServices(*mail, sending->runState(),
                                                         CampaignLanguage::preferredLanguages());
        },
        this);
    m_title = new CampaignTitleDraft(document, m_inputs.clock, this);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_header = new CampaignWorkspaceHeader(this);
    layout->addWidget(m_header);
    layout->addWidget(plainDivider(this));
    m_host = new QStackedWidget(this);
    m_host->setObjectName(u"campaign-workspace-step"_s);
    layout->addWidget(m_host, 1);
    layout->addWidget(plainDivider(this));
    m_footer = new CampaignWorkspaceFooterBar(this);
    layout->addWidget(m_footer);

    QLineEdit *titleField = m_header->titleField();
    connect(titleField, &QLineEdit::textEdited, m_title, &CampaignTitleDraft::edit);
    connect(titleField, &QLineEdit::returnPressed, m_title, &CampaignTitleDraft::commit);
    connect(m_footer, &CampaignWorkspaceFooterBar::primaryPressed, this, &CampaignWorkspace::continuePressed);
    connect(m_footer, &CampaignWorkspaceFooterBar::backPressed, this, &CampaignWorkspace::backPressed);
    connect(m_controller, &CampaignWorkflowController::viewStateChanged, this, &CampaignWorkspace::viewStateChanged);

    connect(&document, &CampaignDocument::changed, this, &CampaignWorkspace::campaignChanged);
    connect(&m_inputs.mailService, &MailService::configurationChanged, this, &CampaignWorkspace::refresh);
    connect(&m_inputs.mailService, &MailService::senderClosingsChanged, this, &CampaignWorkspace::refresh);
    m_inputs.sending.followRunActivity(this, [this] { refresh(); });

    // The workspace is made to be shown: the step correction, the title and the snapshot now.
    m_shownStep = document.campaign().step;
    // The shown step is read before and after this call. A campaign stored on recipients is
    // written as compose here; the second reading makes compose the known step, so the next change
    // of the document is not taken for a step change.
    m_controller->appeared();
    m_shownStep = document.campaign().step;
    m_title->load();
    // setText does not emit textEdited, so loading the stored title is not mistaken for typing and
    // sent back to the draft.
    titleField->setText(m_title->text());
    refresh();
}

CampaignWorkspace::~CampaignWorkspace()
{
    // The draft is a child object, deleted only after this body has run, so it can still write an
    // unsaved title. The document must still be alive at this point.
    m_title->commit();
}

const QUuid &CampaignWorkspace::campaignID() const
{
    return m_inputs.document.campaignID();
}

void CampaignWorkspace::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // On a wide screen the bars' contents keep to the width of the centred content column, so
    // that title, step bar, buttons and content share their edges; narrower, they take it all.
    const int side = std::max(0, (width() - barMaximumWidth()) / 2);
    // With a maximum of 800, a workspace 1000 wide gives each side (1000 - 800) / 2 = 100; at 600
    // the result would be -100 and is raised to 0.
    m_header->setContentsMargins(side, 0, side, 0);
    m_footer->setContentsMargins(side, 0, side, 0);
}

// The width at which the bars' contents line up with the step's content: the content column
// without its own padding, plus the bars' padding on both sides. With a maximum of 900, padding 30
// and bar padding 20, it is 900 - 60 + 40 = 880; the bars' inner 840 then equals the column's 900
// - 60. The assertion keeps one figure valid for both header and footer.
int CampaignWorkspace::barMaximumWidth()
{
    static_assert(CampaignWorkspaceHeader::horizontalPadding == CampaignWorkspaceFooterBar::horizontalPadding);
    return ComposeStepView::contentMaximumWidth - 2 * ComposeStepView::padding
        + 2 * CampaignWorkspaceHeader::horizontalPadding;
}

CampaignWorkspaceFooter CampaignWorkspace::footer() const
{
    // Built anew from the current rules on each call, so a press is judged by the campaign as it
    // is now and not by what the bar last drew.
    return CampaignWorkspaceFooter(m_controller->workflow());
}

WorkflowRequirementsPopover *CampaignWorkspace::requirementsPopover() const
{
    return m_popover;
}

QWidget *CampaignWorkspace::stepScreenWidget() const
{
    return m_host->currentWidget();
}

void CampaignWorkspace::campaignChanged(CampaignParts parts)
{
    // The shared lists beside the campaign are the steps' business.
    if (!(parts & everyCampaignPart))
        return;
    const Campaign campaign = m_inputs.document.campaign();
    // A campaign that left the store: the root view replaces the workspace.
    if (campaign.id != campaignID())
        return;
    if (campaign.step != m_shownStep) {
        // Recorded before the controller is told, because stepChanged may itself write the step
        // (recipients becomes compose) and so cause another change while this one is being
        // handled.
        m_shownStep = campaign.step;
        m_controller->stepChanged(campaign.step);
    }
    // Must precede refresh, whose rules use the cached snapshot. The result is ignored, since a
    // new title or step needs a redraw even when the snapshot is kept.
    m_controller->campaignChanged();
    QLineEdit *titleField = m_header->titleField();
    // The field is rewritten only when the draft asks for it, as setText moves the cursor to the
    // end and drops the selection and undo history.
    if (m_title->storedTitleChanged(titleField->hasFocus()))
        titleField->setText(m_title->text());
    refresh();
}

// Redraws everything that depends on the rules, from one reading of the campaign. It is called on
// changes of the document, the mail service and the run, so it must stay cheap and must not
// rebuild a screen that is still the right one.
void CampaignWorkspace::refresh()
{
    // Shared with the step bar's callbacks below, which outlive this call. Until the next refresh
    // they all answer from this same campaign and context.
    const auto workflow = std::make_shared<const CampaignWorkflow>(m_controller->workflow());
    const Campaign &campaign = workflow->campaign();
    if (campaign.id != campaignID())
        return;

    m_header->titleField()->setEnabled(!workflow->isEditingLocked());
    m_header->statusCapsule()->setText(campaign.statusLabel());
    StepBarRules rules;
    rules.canSelect = [workflow](CampaignStep step) { return workflow->canSelect(step); };
    rules.canAttemptUnavailableSelection = [workflow](CampaignStep step) {
        return workflow->canAttemptUnavailableSelection(step);
    };
    rules.unavailableReason = [workflow](CampaignStep step) { return workflow->unavailableReason(step); };
    // A press goes to the controller, which reads the campaign again, not to the shared rules. The
    // guarded pointer covers teardown, when the controller may be destroyed before the step bar.
    rules.selectionAction = [controller = QPointer(m_controller)](CampaignStep step) {
        if (controller)
            controller->selectStep(step);
    };
    StepBar *stepBar = m_header->stepBar();
    // Recipients is shown as compose, as in screenFor, so that the bar and the screen agree until
    // the step is corrected.
    stepBar->setSelection(campaign.step == CampaignStep::recipients ? CampaignStep::compose : campaign.step);
    stepBar->setRules(std::move(rules));

    const StepScreen screen = screenFor(campaign);
    // `m_screen` means nothing until a first screen exists, hence the flag. Changes that keep the
    // screen, such as a new title, leave its widgets, focus and scroll position alone.
    if (!m_hasScreen || screen != m_screen)
        showStepScreen(screen);
    m_footer->setFooter(CampaignWorkspaceFooter(*workflow));
}

void CampaignWorkspace::showStepScreen(StepScreen screen)
{
    // Each step's screen starts afresh.
    QWidget *old = m_host->currentWidget();
    // The new screen is added and made current before the old one leaves, so the stack does not
    // pass through an empty page. On the first call there is no old screen.
    QWidget *next = makeStepScreen(screen);
    m_host->addWidget(next);
    m_host->setCurrentWidget(next);
    if (old) {
        m_host->removeWidget(old);
        // removeWidget takes the page out of the stack without deleting it. Deletion waits for the
        // event loop, because the step change may have begun in a signal from this very screen,
        // such as the resend banner's button.
        old->deleteLater();
    }
    m_screen = screen;
    m_hasScreen = true;
}

// Makes a screen without a parent; adding it to the stack in showStepScreen gives it its owner.
QWidget *CampaignWorkspace::makeStepScreen(StepScreen screen)
{
    switch (screen) {
    case StepScreen::compose:
        return makeComposeScreen();
    case StepScreen::resendBanner: {
        auto *banner = new ResendBanner;
        // Straight to review: the frozen messages need no checks to be looked at, and there is
        // nothing to commit.
        connect(banner, &ResendBanner::reviewRequested, m_controller,
                [controller = m_controller] { controller->setStep(CampaignStep::review); });
        return banner;
    }
    case StepScreen::review:
        return makeReviewScreen();
    case StepScreen::send:
        return makeSendScreen();
    }
    return nullptr;
}

QWidget *CampaignWorkspace::makeComposeScreen()
{
    auto *screen = new ComposeStepView({.document = m_inputs.document,
                                        .mailService = m_inputs.mailService,
                                        .clock = m_inputs.clock,
                                        .editorBus = m_inputs.editorBus,
                                        .announcer = m_inputs.announcer,
                                        .settings = m_inputs.settings,
                                        .accessibility = m_inputs.accessibility,
                                        .showContacts = m_inputs.showContacts,
                                        .preferredLanguages = CampaignLanguage::preferredLanguages(),
                                        .senderSheets = m_inputs.senderSheets});
    // The section bodies are built from the finished screen, so the screen has to exist before any
    // of them.
    screen->setSectionBody(ComposeSection::sender, SenderSection::forComposeStep(*screen));
    auto *message = new MessageCard({.document = m_inputs.document,
                                     .mailService = m_inputs.mailService,
                                     .bus = m_inputs.editorBus,
                                     .clock = m_inputs.clock,
                                     .announcer = m_inputs.announcer,
                                     .settings = m_inputs.settings,
                                     .commandContext = m_inputs.editorCommandContext,
                                     .preferredLanguages = CampaignLanguage::preferredLanguages(),
                                     .senderSheets = m_inputs.senderSheets,
                                     .accessibility = m_inputs.accessibility,
                                     .makeSignatureStrip = [screen](QWidget *parent) {
                                         return SenderSignatureStrip::forComposeStep(*screen, parent);
                                     }});
    screen->setSectionBody(ComposeSection::message, message);
    // Gives the card its height at once; the connection below only covers later changes of the
    // arrangement.
    message->setBodyHeight(screen->messageEditorHeight());
    connect(screen, &ComposeStepView::arrangementChanged, message,
            [screen, message] { message->setBodyHeight(screen->messageEditorHeight()); });
    screen->setSectionBody(ComposeSection::recipients, RecipientListSection::forComposeStep(*screen));
    screen->setSectionBody(ComposeSection::attachments, AttachmentsSection::forComposeStep(*screen));
    // The target the screen finds when it is made is one it shows without leading to it.
    screen->setAttentionTarget(m_controller->viewState().composeAttentionTarget);
    // Closes the circle: the controller sets the target, the screen reports when it is done with
    // it, and the controller's cleared state then returns through viewStateChanged.
    connect(&screen->model(), &ComposeModel::attentionTargetCleared, m_controller,
            &CampaignWorkflowController::clearComposeAttentionTarget);
    return screen;
}

ComposeStepView *CampaignWorkspace::composeStep() const
{
    // The cast also covers moments when `m_screen` and the stack disagree, as while a screen is
    // being replaced, and gives null when the stack is still empty.
    return m_screen == StepScreen::compose ? qobject_cast<ComposeStepView *>(m_host->currentWidget()) : nullptr;
}

QWidget *CampaignWorkspace::makeReviewScreen()
{
    // The run-limit request goes through the guarded move, so a campaign with something left to do
    // stays on review and the popover opens at the step bar.
    return new ReviewStepView({.document = m_inputs.document,
                               .mailService = m_inputs.mailService,
                               .announcer = m_inputs.announcer,
                               .sending = m_inputs.sending,
                               .settings = m_inputs.settings,
                               .changeRunLimit =
                                   [controller = QPointer(m_controller)] {
                                       // A locked campaign shows only its send step; nothing to reveal.
                                       if (controller && !controller->workflow().isEditingLocked())
                                           controller->goToSend(false, true);
                                   },
                               .senderSheets = m_inputs.senderSheets});
}

QWidget *CampaignWorkspace::makeSendScreen()
{
    auto *screen = new SendStepView({.model = {.document = m_inputs.document,
                                               .sending = m_inputs.sending,
                                               .mailService = m_inputs.mailService,
                                               .clock = m_inputs.clock,
                                               .preferredLanguages = CampaignLanguage::preferredLanguages(),
                                               .showCampaign = m_inputs.showCampaign,
                                               .announcer = &m_inputs.announcer},
                                     .accessibility = m_inputs.accessibility});
    SendStepModel &model = screen->model();
    // The guarded move records the request before this screen exists, and viewStateChanged reaches
    // only a screen already in place, so the value has to be fetched here.
    model.setRevealRunLimit(m_controller->viewState().revealSendRunLimit);
    connect(&model, &SendStepModel::runLimitRevealed, m_controller,
            &CampaignWorkflowController::clearRevealSendRunLimit);
    return screen;
}

SendStepView *CampaignWorkspace::sendStep() const
{
    return m_screen == StepScreen::send ? qobject_cast<SendStepView *>(m_host->currentWidget()) : nullptr;
}

// Brings the screens and the popover in line with the controller's view state. It compares the
// wanted popover with the open one, so a signal about something else, such as the compose target,
// leaves an open popover alone.
void CampaignWorkspace::viewStateChanged()
{
    const CampaignWorkflowViewState &state = m_controller->viewState();
    if (ComposeStepView *compose = composeStep())
        compose->setAttentionTarget(state.composeAttentionTarget);
    if (SendStepView *send = sendStep())
        send->model().setRevealRunLimit(state.revealSendRunLimit);
    const std::optional<CampaignStep> destination =
        state.stepRequirementsDestination ? state.stepRequirementsDestination : state.buttonRequirementsDestination;
    // Also true when neither destination is set; that does no harm, since an open popover is then
    // closed because its destination differs, and none is opened.
    const bool atButton = !state.stepRequirementsDestination.has_value();
    // If review's popover is open at the step bar and the footer's button then asks for send, both
    // values differ: the old popover closes here and a new one opens below at the button.
    if (m_popover && (destination != m_popoverDestination || atButton != m_popoverAtButton))
        closeRequirementsPopover();
    if (destination && !m_popover) {
        // The cast gives both branches of the conditional a common pointer type.
        QWidget *anchor = atButton ? static_cast<QWidget *>(m_footer->primaryButton()) : m_header->stepBar();
        openRequirements(*destination, anchor);
        m_popoverAtButton = atButton;
    }
}

void CampaignWorkspace::openRequirements(CampaignStep destination, QWidget *anchor)
{
    const QString prefix = destination == CampaignStep::review ? u"review"_s : u"send"_s;
    auto *popover = new WorkflowRequirementsPopover(prefix, m_controller->requirementRows(destination), this);
    // Recorded before the popover opens, so that a view state change or a close arriving during
    // openAt finds it already known.
    m_popover = popover;
    m_popoverDestination = destination;
    connect(popover, &WorkflowRequirementsPopover::closed, this, [this, popover] {
        // Closed by the user (a click outside, Escape or a row): the controller forgets it.
        if (m_popover == popover) {
            // Forgotten before the controller is told, because closeRequirements signals back into
            // viewStateChanged, which would otherwise try to close this popover again.
            m_popover = nullptr;
            m_popoverDestination.reset();
            m_controller->closeRequirements();
        }
        popover->deleteLater();
    });
    popover->openAt(anchor);
}

void CampaignWorkspace::closeRequirementsPopover()
{
    QPointer<WorkflowRequirementsPopover> popover = m_popover;
    // Cleared before close(), so that the closed handler sees another value and only deletes the
    // popover. Otherwise it would call closeRequirements and wipe the destination the controller
    // has just set for the next popover.
    m_popover = nullptr;
    m_popoverDestination.reset();
    if (popover)
        popover->close();
}

void CampaignWorkspace::continuePressed()
{
    const CampaignWorkspaceContinueAction action = footer().continueAction();
    switch (action.kind) {
    case CampaignWorkspaceContinueAction::Kind::none:
        break;
    case CampaignWorkspaceContinueAction::Kind::goToReview:
        // True makes a blocked move open its popover at the footer's button, where the user
        // pressed, and not at the step bar.
        m_controller->goToReview(true);
        break;
    case CampaignWorkspaceContinueAction::Kind::goToSend:
        m_controller->goToSend(true, false);
        break;
    case CampaignWorkspaceContinueAction::Kind::setStep:
        m_controller->setStep(action.step);
        break;
    }
}

void CampaignWorkspace::backPressed()
{
    // Going back writes the step without a guard or commit; where the footer offers no step back,
    // nothing happens.
    if (const std::optional<CampaignStep> step = footer().backStep())
        m_controller->setStep(*step);
}

bool CampaignWorkspace::focusNextPrevChild(bool next)
{
    // The step's screen is made after the footer, and its sections fill in as the campaign
    // changes: the chain is put in layout order just before it is walked.
    FocusOrder::followLayout(*this);
    return QWidget::focusNextPrevChild(next);
}

void CampaignWorkspace::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // Leaving the screen (another campaign, the contact library) writes the title at once.
    m_title->commit();
}

} // namespace kestrelay
