#pragma once

#include "model/CampaignStatus.h"
#include "store/CampaignDocumentChange.h"

#include <QPointer>
#include <QUuid>
#include <QWidget>

#include <functional>
#include <memory>

#include <optional>

class QStackedWidget;

// The screen of one campaign in the main window ("campaign-workspace"): a header with the
// editable title, the status capsule and the step bar; the current step's screen; and a footer
// that says what to do next, with the button that leads on. The workflow rules and the moves are
// CampaignWorkflowController's, the footer's texts CampaignWorkspaceFooter's and the title's
// pauses CampaignTitleDraft's; this widget wires them to what the user sees, opens the "Kvar att
// göra" popovers where a blocked move asked for them. The window that hosts it publishes
// CampaignWorkflowCommands over controller() for its menus.
//
// Made for one campaign's document and never pointed at another: every write, a late one included
// (the title written as the workspace goes away), reaches that campaign, and only that campaign's
// changes redraw it. The step screen is built
// afresh whenever the step changes. GUI thread only; the services must outlive the workspace.

namespace kestrelay {

class AccessibilityPreferences;
class Announcer;
class CampaignDocument;
class CampaignTitleDraft;
class CampaignWorkflowController;
class CampaignWorkspaceFooter;
class CampaignWorkspaceFooterBar;
class CampaignWorkspaceHeader;
class ComposeStepView;
class Clock;
class EditorBus;
class MailService;
class MailTextEditorCommandContext;
class SendingService;
class SendStepView;
class SettingsStore;
class SenderSheetPresenter;
class WorkflowRequirementsPopover;

class CampaignWorkspace : public QWidget
{
    Q_OBJECT

public:
    // The header and footer bars as wide as the compose step's widest content column with
    // their own padding around it: their texts and buttons line up with the column's edges.
    static int barMaximumWidth();
    struct Inputs
    {
        // The campaign shown, for the workspace's whole life; it outlives the workspace.
        CampaignDocument &document;
        MailService &mailService;
        // Runs, scheduled starts, test mails and recovery; handed on to the steps.
        SendingService &sending;
        EditorBus &editorBus;
        Clock &clock;
        Announcer &announcer;
        // Asks the main window for the contact library, to pick recipients for this campaign
        // with that list selected (or none).
        std::function<void(const std::optional<QUuid> &listID)> showContacts;
        // Reduced motion and increased contrast for the step screens; may be null (neither).
        const AccessibilityPreferences *accessibility;
        // The preferences the step screens read (the compose step's extra languages, the review
        // step's test address); never null.
        std::shared_ptr<SettingsStore> settings;
        // Opens the sender manager and the closing editor for the step screens; may be null.
        SenderSheetPresenter *senderSheets = nullptr;
        // Where the compose step's message editor registers while it has the focus, so that the
        // Format menu acts on it; may be null.
        MailTextEditorCommandContext *editorCommandContext = nullptr;
        // Selects another campaign in the application (the send step's "Visa pågående"); may be
        // empty.
        std::function<void(const QUuid &campaignID)> showCampaign = {};
    };

    // The screen the step host shows.
    enum class StepScreen { compose, resendBanner, review, send };

    explicit CampaignWorkspace(Inputs inputs, QWidget *parent = nullptr);
    // Writes the title draft, so that leaving the campaign loses no typing.
    ~CampaignWorkspace() override;

    const QUuid &campaignID() const;
    CampaignWorkflowController &controller() const { return *m_controller; }
    CampaignTitleDraft &titleDraft() const { return *m_title; }
    CampaignWorkspaceFooter footer() const;
    StepScreen stepScreen() const { return m_screen; }
    QWidget *stepScreenWidget() const;
    // The compose step's screen while it is shown.
    ComposeStepView *composeStep() const;
    // The send step's screen while it is shown.
    SendStepView *sendStep() const;
    // The open "Kvar att göra" popover, at the step bar or the footer's button.
    WorkflowRequirementsPopover *requirementsPopover() const;

protected:
    // Tab and Shift+Tab go through the title, the step's screen and the footer as they are laid
    // out, whenever each was made.
    bool focusNextPrevChild(bool next) override;
    void hideEvent(QHideEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void campaignChanged(CampaignParts parts);
    void refresh();
    void showStepScreen(StepScreen screen);
    QWidget *makeStepScreen(StepScreen screen);
    QWidget *makeComposeScreen();
    QWidget *makeReviewScreen();
    QWidget *makeSendScreen();
    void viewStateChanged();
    void openRequirements(CampaignStep destination, QWidget *anchor);
    void closeRequirementsPopover();
    void continuePressed();
    void backPressed();

    Inputs m_inputs;
    CampaignWorkflowController *m_controller = nullptr;
    CampaignTitleDraft *m_title = nullptr;
    CampaignWorkspaceHeader *m_header = nullptr;
    QStackedWidget *m_host = nullptr;
    CampaignWorkspaceFooterBar *m_footer = nullptr;
    StepScreen m_screen = StepScreen::compose;
    bool m_hasScreen = false;
    CampaignStep m_shownStep = CampaignStep::compose;
    QPointer<WorkflowRequirementsPopover> m_popover;
    // Where the open popover stands: the step bar's destination or the button's.
    std::optional<CampaignStep> m_popoverDestination;
    bool m_popoverAtButton = false;
};

} // namespace kestrelay
