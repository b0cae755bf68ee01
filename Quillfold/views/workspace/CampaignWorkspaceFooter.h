#pragma once

#include "views/workspace/CampaignWorkflow.h"

#include <QString>

#include <optional>

// What the campaign workspace's footer says and offers, worked out from the workflow rules: the
// status line that tells the user what to do next with its symbol, whether the campaign may
// continue, the back button and the primary button (title, help, enabled), and what pressing
// either asks for. Answers only; the workspace carries out the moves. Widget-free.

namespace kestrelay {

// What pressing the primary button asks for.
struct CampaignWorkspaceContinueAction
{
    enum class Kind {
        none,
        goToReview, // the guarded move to review from the button
        goToSend,   // the guarded move to send from the button, without the run-limit request
        setStep,    // write `step` at once, with no checks
    };

    Kind kind = Kind::none;
    CampaignStep step = CampaignStep::review; // setStep only

    bool operator==(const CampaignWorkspaceContinueAction &) const = default;
};

class CampaignWorkspaceFooter
{
public:
    explicit CampaignWorkspaceFooter(CampaignWorkflow workflow);

    // Review opens without review issues, send without send issues; either with delivery
    // activity. Never on the send step.
    bool canContinue() const;
    // The first text of the status table that applies to the campaign and its step.
    QString statusText() const;
    // "checkmark.circle" when the campaign may continue or is on the send step, else "info.circle".
    QString statusSymbol() const;

    // Review and send, while the campaign is not locked.
    bool showsBackButton() const;
    // The step "Tillbaka" leads to: compose from review, review from send; none elsewhere.
    std::optional<CampaignStep> backStep() const;

    // Every step but send.
    bool showsPrimaryButton() const;
    QString primaryButtonTitle() const;
    // What the button opens; shown as its help only while the campaign may continue.
    QString primaryButtonHelp() const;
    // The help the button shows: its own while the campaign may continue, else the status line.
    QString primaryButtonToolTip() const;
    // A blocked move still opens the "Kvar att göra" list, so the button stays enabled while
    // composing and on an unlocked review step.
    bool isPrimaryButtonEnabled() const;
    CampaignWorkspaceContinueAction continueAction() const;

private:
    CampaignStep step() const;
    // The composing steps (recipients is shown as compose).
    bool isComposeStep() const;

    CampaignWorkflow m_workflow;
};

} // namespace kestrelay
