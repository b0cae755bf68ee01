#pragma once

#include "model/Campaign.h"
#include "views/compose/ComposeAttentionTarget.h"
#include "views/workspace/CampaignWorkflowContext.h"

#include <QList>
#include <QString>

#include <optional>

// The rules of a campaign's four steps, asked of one campaign value in one context: the lock that
// keeps a scheduled or running campaign from being edited, which steps may open and why the
// others may not, what still blocks sending, what pressing a step does, and where each "Kvar att
// göra" row leads. Answers only; acting on them (writing the step, the popovers, the commit before
// a move) is CampaignWorkflowController's. A value built for each question; cheap, since the
// campaign's lists are shared.

namespace kestrelay {

// What the send step still lacks, and whether the campaign has delivered anything (which opens
// every step whatever the list holds).
struct CampaignSendIssues
{
    QList<CampaignSendIssue> issues;
    bool hasDeliveryActivity = false;

    bool operator==(const CampaignSendIssues &) const = default;
};

// What pressing a step (in the step bar or the menu) asks for.
struct CampaignWorkflowStepAction
{
    enum class Kind {
        none,       // the step cannot be opened now
        setStep,    // write `step` at once
        goToReview, // the guarded move to review
        goToSend,   // the guarded move to send
    };

    Kind kind = Kind::none;
    CampaignStep step = CampaignStep::recipients; // setStep only

    bool operator==(const CampaignWorkflowStepAction &) const = default;
};

// Where choosing a "Kvar att göra" row leads: a step, and on compose the section to reveal.
struct CampaignRequirementDestination
{
    CampaignStep step = CampaignStep::compose;
    std::optional<ComposeAttentionTarget> attentionTarget;

    bool operator==(const CampaignRequirementDestination &) const = default;
};

class CampaignWorkflow
{
public:
    // `snapshot`: the workspace's cached snapshot, or one computed for this question.
    CampaignWorkflow(Campaign campaign, CampaignWorkflowContext context, CampaignWorkflowSnapshot snapshot);

    const Campaign &campaign() const { return m_campaign; }
    const CampaignWorkflowSnapshot &snapshot() const { return m_snapshot; }

    // A schedule in any state, or a run of this campaign; another campaign's run locks nothing.
    bool isEditingLocked() const;
    // Unlocked and on recipients or compose.
    bool isComposingStep() const;
    // Every active sender is offered by the mail client; false without active senders.
    bool allSendersAvailable() const;
    // Every active sender has a closing with visible text in the campaign language; always true
    // for a resend (its messages carry their closings), false without active senders.
    bool allSendersHaveSignatures() const;
    // The campaign's language, else the first preferred language.
    QString signatureLanguageCode() const;
    bool requiresTestEmails() const { return m_campaign.requiresTestEmailBeforeSending.value_or(true); }

    // The review issues wrapped when there are any; else missing senders, signatures and test
    // mails, in that order.
    CampaignSendIssues sendIssues(const QList<CampaignReviewIssue> &reviewIssues) const;
    CampaignSendIssues sendIssues() const { return sendIssues(m_snapshot.reviewIssues); }

    bool canSelect(CampaignStep step) const;
    // The step cannot be opened but pressing it shows what is missing.
    bool canAttemptUnavailableSelection(CampaignStep step) const;
    // Why the step cannot be opened; empty for recipients and compose when nothing locks them.
    QString unavailableReason(CampaignStep step) const;
    // The menu's explanation: "Öppnar steget …" when the step can be opened, else the reason.
    QString commandReason(CampaignStep step) const;
    CampaignWorkflowStepAction selectStep(CampaignStep step) const;

    // The guarded move's decision: review opens without review issues, send without send issues,
    // and either with delivery activity.
    bool allowsMove(CampaignStep destination) const;
    // What a blocked move announces: "Kvar att göra, " and the blocking items' texts.
    QString requirementsAnnouncement(CampaignStep destination) const;
    // The items a move to the destination still waits for, as its popover lists them; none for
    // recipients and compose.
    QList<CampaignReviewIssue> reviewRequirements() const { return m_snapshot.reviewIssues; }
    // Item texts name their variant when there is more than one.
    bool showsVariantNames() const;

    static QString reviewIssueSymbol(const CampaignReviewIssue &issue);
    static QString sendIssueSymbol(const CampaignSendIssue &issue);
    static CampaignRequirementDestination destination(const CampaignReviewIssue &issue);
    static CampaignRequirementDestination destination(const CampaignSendIssue &issue);

private:
    bool isRunByEngine() const;

    Campaign m_campaign;
    CampaignWorkflowContext m_context;
    CampaignWorkflowSnapshot m_snapshot;
};

} // namespace kestrelay
