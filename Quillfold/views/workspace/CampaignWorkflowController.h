#pragma once

#include "platform/Announcer.h"
#include "platform/Clock.h"
#include "views/workspace/CampaignWorkflow.h"
#include "views/workspace/CampaignWorkflowSnapshotCache.h"
#include "views/workspace/WorkflowRequirementRow.h"

#include <QObject>

#include <functional>
#include <memory>
#include <optional>

// The campaign workspace's workflow state and the moves between steps. It keeps the snapshot
// cache and the view state the rules act on (which "Kvar att göra" popover is open and where,
// the compose section to reveal, the send step's run-limit request) and carries out what pressing
// a step, the footer's button or a popover row asks for, writing the campaign's step through the
// campaign's document. The workspace redraws on viewStateChanged() and on the document's changes.
//
// A guarded move to review or send first commits the document, so the editors, the buffered
// subject field and the title write their pending text (synchronously), then reads the campaign, computes the
// snapshot again and decides in the same call: the step is written, or the popover opens at the
// control that asked and the list is announced. A campaign that has left the store is never
// written to.
//
// GUI thread only; the document, clock and announcer must outlive it.

namespace kestrelay {

class CampaignDocument;

struct CampaignWorkflowViewState
{
    // The step whose requirements popover is open at the step bar, or at the footer's button.
    // At most one is set: every move and every choice clears both first.
    std::optional<CampaignStep> stepRequirementsDestination;
    std::optional<CampaignStep> buttonRequirementsDestination;
    // The compose section to lead the user to; cleared and set again one turn later on each
    // choice, so the compose step sees a change even when the same section is asked for twice.
    std::optional<ComposeAttentionTarget> composeAttentionTarget;
    // Asks the send step to reveal its run-limit setting; the send step clears it.
    bool revealSendRunLimit = false;

    bool operator==(const CampaignWorkflowViewState &) const = default;
};

struct CampaignWorkflowMoveResult
{
    enum class Outcome {
        moved,        // the destination was written
        blocked,      // the popover opened and `announcement` was announced
        campaignGone, // the campaign is no longer in the store: nothing happened
    };

    Outcome outcome = Outcome::moved;
    CampaignStep destination = CampaignStep::review;
    QString announcement; // blocked only

    bool operator==(const CampaignWorkflowMoveResult &) const = default;
};

class CampaignWorkflowController : public QObject
{
    Q_OBJECT

public:
    using ContextProvider = std::function<CampaignWorkflowContext()>;

    // `context` is asked for the services' state at each question.
    CampaignWorkflowController(CampaignDocument &document, Clock &clock, Announcer &announcer, ContextProvider context,
                               QObject *parent = nullptr);
    ~CampaignWorkflowController() override;

    // The rules over the campaign now, with the cached snapshot (computed on the spot, and not
    // kept, while nothing is cached).
    CampaignWorkflow workflow() const;
    const CampaignWorkflowSnapshotCache &snapshotCache() const { return m_cache; }
    const CampaignWorkflowViewState &viewState() const { return m_state; }

    // When the workspace is shown: computes and keeps the snapshot.
    void rebuildSnapshot();
    // The workspace is shown: a campaign stored on the recipients step opens on compose (the
    // choice of recipients lives there), then the snapshot is computed and kept.
    void appeared();
    // The campaign's step changed after the workspace was shown: recipients becomes compose again,
    // both popovers close, and the compose section to reveal is forgotten unless the step is
    // compose (a row that leads to compose sets it with the move).
    void stepChanged(CampaignStep step);
    // On every change of the campaign: computes the snapshot again when its input changed.
    // Returns whether it did.
    bool campaignChanged();

    // The step bar's and the menu's press: a guarded move for review and send while composing,
    // else the step when it can be opened, else nothing. Returns what it asked for.
    CampaignWorkflowStepAction selectStep(CampaignStep step);
    // `fromContinueButton`: the popover of a blocked move opens at the footer's button instead of
    // the step bar.
    CampaignWorkflowMoveResult goToReview(bool fromContinueButton);
    CampaignWorkflowMoveResult goToSend(bool fromContinueButton, bool revealRunLimit);

    // A popover row: closes the popover and opens the place where the item is fixed.
    void openComposeSection(const CampaignReviewIssue &issue);
    void resolveSendIssue(const CampaignSendIssue &issue);
    // The rows of the requirements popover for a destination step, from the cached snapshot;
    // none for recipients and compose. Each row's action calls the two above while this lives.
    QList<WorkflowRequirementRow> requirementRows(CampaignStep destination);

    // Writes the step at once, with no checks: going back, the resend banner's "Granska", and
    // the footer's button where no guarded move applies. False when the campaign left the store.
    bool setStep(CampaignStep step);

    // A popover closed by a click outside, or the campaign's step changed.
    void closeRequirements();
    // The send step has revealed its run-limit setting.
    void clearRevealSendRunLimit();
    // The compose step has shown the section long enough. A newer target stays.
    void clearComposeAttentionTarget(ComposeAttentionTarget target);

signals:
    void viewStateChanged();

private:
    CampaignWorkflowMoveResult guardedMove(CampaignStep destination, bool fromContinueButton, bool revealRunLimit);
    void setViewState(const CampaignWorkflowViewState &state);
    CampaignWorkflowViewState withoutRequirements() const;

    CampaignDocument &m_document;
    Clock &m_clock;
    Announcer &m_announcer;
    ContextProvider m_context;
    CampaignWorkflowSnapshotCache m_cache;
    CampaignWorkflowViewState m_state;
    std::unique_ptr<ClockAlarm> m_attentionAlarm;
};

} // namespace kestrelay
