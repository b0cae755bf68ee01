/*
 * Turns step presses, the footer's button and popover rows into writes of the campaign's step and
 * changes of one view state value. Unguarded moves go straight through setStep, while guardedMove
 * commits, rereads the campaign, recomputes the snapshot and then either writes the step or opens
 * a requirements popover. View state changes pass through setViewState, which signals only real
 * differences, so the order in which values are cleared and set matters. Questions asked between
 * moves are answered by workflow() from the cached snapshot.
 */
#include "views/workspace/CampaignWorkflowController.h"

#include "store/CampaignDocument.h"

#include <QPointer>

namespace kestrelay {

CampaignWorkflowController::CampaignWorkflowController(CampaignDocument &document, Clock &clock, Announcer &announcer,
                                                       ContextProvider context, QObject *parent)
    : QObject(parent)
    , m_document(document)
    , m_clock(clock)
    , m_announcer(announcer)
    , m_context(std::move(context))
{}

CampaignWorkflowController::~CampaignWorkflowController() = default;

CampaignWorkflow CampaignWorkflowController::workflow() const
{
    Campaign campaign = m_document.campaign();
    // Must come before the campaign is moved into the result, since an empty cache computes the
    // snapshot from it.
    CampaignWorkflowSnapshot snapshot = m_cache.snapshotOr(campaign);
    return CampaignWorkflow(std::move(campaign), m_context(), std::move(snapshot));
}

void CampaignWorkflowController::rebuildSnapshot()
{
    m_cache.rebuild(m_document.campaign());
}

void CampaignWorkflowController::appeared()
{
    if (m_document.campaign().step == CampaignStep::recipients)
        setStep(CampaignStep::compose);
    rebuildSnapshot();
}

void CampaignWorkflowController::stepChanged(CampaignStep step)
{
    if (step == CampaignStep::recipients)
        setStep(CampaignStep::compose);
    CampaignWorkflowViewState next = withoutRequirements();
    // After the correction above, `step` still says recipients, so the target is dropped in that
    // case too.
    if (step != CampaignStep::compose)
        next.composeAttentionTarget.reset();
    setViewState(next);
}

bool CampaignWorkflowController::campaignChanged()
{
    // A write of the step alone leaves variants, senders and recipients equal, so moving between
    // steps computes nothing here.
    return m_cache.update(m_document.campaign());
}

CampaignWorkflowStepAction CampaignWorkflowController::selectStep(CampaignStep step)
{
    // The rules choose only the kind of move here; a guarded move decides again after its commit.
    // The returned action is what was asked for, not proof that the step was written.
    const CampaignWorkflowStepAction action = workflow().selectStep(step);
    switch (action.kind) {
    case CampaignWorkflowStepAction::Kind::none:
        break;
    case CampaignWorkflowStepAction::Kind::setStep:
        setStep(action.step);
        break;
    case CampaignWorkflowStepAction::Kind::goToReview:
        goToReview(false);
        break;
    case CampaignWorkflowStepAction::Kind::goToSend:
        goToSend(false, false);
        break;
    }
    return action;
}

CampaignWorkflowMoveResult CampaignWorkflowController::goToReview(bool fromContinueButton)
{
    return guardedMove(CampaignStep::review, fromContinueButton, false);
}

CampaignWorkflowMoveResult CampaignWorkflowController::goToSend(bool fromContinueButton, bool revealRunLimit)
{
    return guardedMove(CampaignStep::send, fromContinueButton, revealRunLimit);
}

CampaignWorkflowMoveResult CampaignWorkflowController::guardedMove(CampaignStep destination, bool fromContinueButton,
                                                                   bool revealRunLimit)
{
    // Every editor and the buffered subject field write their pending text now, synchronously, so
    // the campaign read next holds what the user sees (a subject typed a moment ago included).
    m_document.commit();
    Campaign campaign = m_document.campaign();
    if (campaign.id != m_document.campaignID())
        return {CampaignWorkflowMoveResult::Outcome::campaignGone, destination, {}};

    // The commit may just have changed a message body, so the cached snapshot cannot be used. The
    // rules take copies, which leaves `campaign` free to be given its new step below.
    const CampaignWorkflow rules(campaign, m_context(), m_cache.rebuild(campaign));
    CampaignWorkflowViewState next = withoutRequirements();
    if (rules.allowsMove(destination)) {
        if (destination == CampaignStep::send)
            next.revealSendRunLimit = revealRunLimit;
        // Set before the step is written: a send screen made in answer to the document's change
        // reads the run-limit request from the view state while it is being built.
        setViewState(next);
        campaign.step = destination;
        m_document.setCampaign(campaign);
        return {CampaignWorkflowMoveResult::Outcome::moved, destination, {}};
    }

    (fromContinueButton ? next.buttonRequirementsDestination : next.stepRequirementsDestination) = destination;
    // The campaign's step stays as it was. Listeners open the popover during this call, and its
    // rows come from the snapshot rebuilt above, so they match the decision.
    setViewState(next);
    const QString announcement = rules.requirementsAnnouncement(destination);
    m_announcer.announce(announcement, AnnouncementPriority::high);
    return {CampaignWorkflowMoveResult::Outcome::blocked, destination, announcement};
}

void CampaignWorkflowController::openComposeSection(const CampaignReviewIssue &issue)
{
    const std::optional<ComposeAttentionTarget> target = CampaignWorkflow::destination(issue).attentionTarget;
    CampaignWorkflowViewState next = withoutRequirements();
    setViewState(next);
    if (!setStep(CampaignStep::compose))
        return;
    // `next` was copied before the step was written, so the old target is cleared here. Without
    // this in-between state, asking for the same section twice would give setViewState an equal
    // value and signal nothing.
    next.composeAttentionTarget.reset();
    setViewState(next);
    // One turn later, so that the compose step, built or shown by the step change, sees the target
    // arrive even when it is the one it had.
    m_attentionAlarm = m_clock.callAfter(0, this, [this, target] {
        // Starts from the state at the time the alarm fires, not from `next`, so that anything
        // changed in the meantime is kept.
        CampaignWorkflowViewState later = m_state;
        later.composeAttentionTarget = target;
        setViewState(later);
    });
}

void CampaignWorkflowController::resolveSendIssue(const CampaignSendIssue &issue)
{
    setViewState(withoutRequirements());
    // Only this kind is known to carry a review issue, so the dereference below depends on the
    // check.
    if (issue.kind() == CampaignSendIssue::Kind::review) {
        openComposeSection(*issue.reviewIssue());
        return;
    }
    setStep(CampaignWorkflow::destination(issue).step);
}

QList<WorkflowRequirementRow> CampaignWorkflowController::requirementRows(CampaignStep destination)
{
    const CampaignWorkflow rules = workflow();
    const bool named = rules.showsVariantNames();
    // The rows outlive this call inside the popover; a row chosen after the workspace went away
    // does nothing.
    QPointer<CampaignWorkflowController> self(this);
    QList<WorkflowRequirementRow> rows;
    if (destination == CampaignStep::review) {
        // Each row's action captures its issue by value, because the rules and their lists are
        // gone when this call returns.
        for (const CampaignReviewIssue &issue : rules.reviewRequirements()) {
            rows.append({issue.id(), issue.message(named), CampaignWorkflow::reviewIssueSymbol(issue), [self, issue] {
                             if (self)
                                 self->openComposeSection(issue);
                         }});
        }
    } else if (destination == CampaignStep::send) {
        for (const CampaignSendIssue &issue : rules.sendIssues().issues) {
            rows.append({issue.id(), issue.message(named), CampaignWorkflow::sendIssueSymbol(issue), [self, issue] {
                             if (self)
                                 self->resolveSendIssue(issue);
                         }});
        }
    }
    return rows;
}

void CampaignWorkflowController::closeRequirements()
{
    setViewState(withoutRequirements());
}

void CampaignWorkflowController::clearRevealSendRunLimit()
{
    CampaignWorkflowViewState next = m_state;
    next.revealSendRunLimit = false;
    setViewState(next);
}

void CampaignWorkflowController::clearComposeAttentionTarget(ComposeAttentionTarget target)
{
    // An empty target also compares unequal, so a late report after the target was cleared does
    // nothing.
    if (m_state.composeAttentionTarget != target)
        return;
    CampaignWorkflowViewState next = m_state;
    next.composeAttentionTarget.reset();
    setViewState(next);
}

bool CampaignWorkflowController::setStep(CampaignStep step)
{
    // Read and written in one call, so a change made meanwhile (a run's statuses) is not undone.
    Campaign campaign = m_document.campaign();
    if (campaign.id != m_document.campaignID())
        return false;
    campaign.step = step;
    m_document.setCampaign(campaign);
    return true;
}

void CampaignWorkflowController::setViewState(const CampaignWorkflowViewState &state)
{
    // Lets listeners call back into the controller without looping: clearing what is already clear
    // emits nothing.
    if (state == m_state)
        return;
    // Stored before the signal, because listeners read the new values through viewState().
    m_state = state;
    emit viewStateChanged();
}

CampaignWorkflowViewState CampaignWorkflowController::withoutRequirements() const
{
    CampaignWorkflowViewState next = m_state;
    next.stepRequirementsDestination.reset();
    next.buttonRequirementsDestination.reset();
    return next;
}

} // namespace kestrelay
