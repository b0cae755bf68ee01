/*
 * Turns the state of a campaign's workflow into what the footer shows and offers. The campaign's
 * step picks the branch in most answers, and canContinue() is the shared test behind the symbol,
 * the tooltip, the enabled state and the action. Nothing is stored between calls: each answer is
 * worked out again from m_workflow. isPrimaryButtonEnabled() and continueAction() rest on the same
 * three conditions, so a change to one needs the matching change in the other.
 */
#include "views/workspace/CampaignWorkspaceFooter.h"

#include "foundation/Localization.h"
#include "foundation/LocalizedFormat.h"

using namespace Qt::StringLiterals;

namespace kestrelay {

CampaignWorkspaceFooter::CampaignWorkspaceFooter(CampaignWorkflow workflow)
    : m_workflow(std::move(workflow))
{}

CampaignStep CampaignWorkspaceFooter::step() const
{
    return m_workflow.campaign().step;
}

bool CampaignWorkspaceFooter::isComposeStep() const
{
    // Tests the step alone. continueAction() asks m_workflow.isComposingStep() first and uses this
    // one later, to choose a target step.
    return step() == CampaignStep::recipients || step() == CampaignStep::compose;
}

bool CampaignWorkspaceFooter::canContinue() const
{
    const Campaign &campaign = m_workflow.campaign();
    switch (step()) {
    case CampaignStep::recipients:
    case CampaignStep::compose:
        // Delivery activity outweighs open review issues, so a campaign that has begun delivering
        // can still move on with a list of issues that is not empty.
        return m_workflow.snapshot().reviewIssues.isEmpty() || campaign.hasDeliveryActivity();
    case CampaignStep::review: {
        // One result answers both questions below, so the issues are worked out once per call.
        const CampaignSendIssues sendIssues = m_workflow.sendIssues();
        return sendIssues.hasDeliveryActivity || sendIssues.issues.isEmpty();
    }
    case CampaignStep::send:
        return false;
    }
    // Reached only if the step holds a value outside the enumerators; the switch has no default,
    // so compilers can warn when a new step is left out.
    return false;
}

QString CampaignWorkspaceFooter::statusText() const
{
    const Campaign &campaign = m_workflow.campaign();
    const CampaignWorkflowSnapshot &snapshot = m_workflow.snapshot();
    // Comes before the step is looked at, so it wins on every step. With delivery activity and 0
    // pending on the compose step, the check further down would otherwise ask for a contact list.
    if (campaign.hasDeliveryActivity() && snapshot.pendingCount == 0)
        return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Alla köade mottagare har behandlats."));
    const bool testsRequired = m_workflow.requiresTestEmails();
    switch (step()) {
    case CampaignStep::recipients:
    case CampaignStep::compose:
        // An unset flag counts as false, so only a campaign explicitly marked gets this text.
        if (campaign.isStarterExample.value_or(false))
            return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Välj en sparad kontaktlista för att fortsätta"));
        if (snapshot.pendingCount == 0)
            return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Välj en kontaktlista med minst en giltig mottagare"));
        // The specific causes come before the general review text below, so the user reads the
        // most precise one. With 5 pending recipients and 2 unresolved senders, the line names 2.
        if (snapshot.unresolvedPreferredSenderRecipientCount > 0)
            return uiPluralText(
                QT_TRANSLATE_N_NOOP("Kestrelay", "Kontrollera avsändaren för %n mottagare från kontaktlistan"),
                snapshot.unresolvedPreferredSenderRecipientCount);
        if (!snapshot.reviewIssues.isEmpty())
            return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Välj lista och avsändare samt fyll i ämne och meddelande"));
        return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Förhandsgranska personaliseringen innan du testar"));
    case CampaignStep::review:
        if (!m_workflow.allSendersAvailable())
            return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Anslut Apple Mail för att skapa utkast och skicka test"));
        if (!m_workflow.allSendersHaveSignatures())
            return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Skapa en signatur på valt språk för varje avsändare"));
        // Once past this check, either no tests are required or all senders are tested. The next
        // condition therefore only separates "all tested" from "optional", and the order matters.
        if (testsRequired && !campaign.hasTestedAllSenders())
            return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Skicka ett test från varje vald avsändare"));
        if (campaign.hasTestedAllSenders())
            return uiPluralText(QT_TRANSLATE_N_NOOP("Kestrelay", "%n mottagare redo · Alla avsändare är testade"),
                                snapshot.pendingCount);
        return uiPluralText(QT_TRANSLATE_N_NOOP("Kestrelay", "%n mottagare redo · Testmejl är valfritt"),
                            snapshot.pendingCount);
    case CampaignStep::send:
        // A schedule comes before the test texts: while it stands, the line tells the user to
        // cancel it before changing anything.
        if (campaign.isScheduled())
            return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Avboka schemaläggningen för att ändra utskicket"));
        if (testsRequired && !campaign.hasTestedAllSenders())
            return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Ett testmejl krävs från varje avsändare"));
        if (testsRequired || campaign.hasTestedAllSenders())
            return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Alla ändringar sparas automatiskt"));
        return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Testmejl är valfritt för det här utskicket"));
    }
    return {};
}

QString CampaignWorkspaceFooter::statusSymbol() const
{
    // canContinue() is false on the send step, so that step is named separately to get the
    // checkmark.
    return canContinue() || step() == CampaignStep::send ? u"checkmark.circle"_s : u"info.circle"_s;
}

bool CampaignWorkspaceFooter::showsBackButton() const
{
    // Locked editing hides the button but leaves backStep() unchanged, so a caller that acts on
    // backStep() alone does not get the lock check.
    return backStep().has_value() && !m_workflow.isEditingLocked();
}

std::optional<CampaignStep> CampaignWorkspaceFooter::backStep() const
{
    switch (step()) {
    case CampaignStep::review:
        return CampaignStep::compose;
    case CampaignStep::send:
        return CampaignStep::review;
    case CampaignStep::recipients:
    case CampaignStep::compose:
        break;
    }
    // The composing steps break out of the switch to here: nothing comes before them, and the
    // empty result also hides the back button.
    return std::nullopt;
}

bool CampaignWorkspaceFooter::showsPrimaryButton() const
{
    return step() != CampaignStep::send;
}

QString CampaignWorkspaceFooter::primaryButtonTitle() const
{
    if (step() == CampaignStep::review)
        return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Fortsätt till Skicka"));
    // The send step falls through to this title too, but showsPrimaryButton() is false there.
    return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Granska"));
}

QString CampaignWorkspaceFooter::primaryButtonHelp() const
{
    if (step() == CampaignStep::review)
        return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Öppna sista kontrollen och välj starttid"));
    return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Öppna den personaliserade förhandsgranskningen"));
}

QString CampaignWorkspaceFooter::primaryButtonToolTip() const
{
    // A blocked button explains itself: on a compose step without recipients the tooltip is the
    // status line asking for a contact list, not the promise of a preview.
    return canContinue() ? primaryButtonHelp() : statusText();
}

bool CampaignWorkspaceFooter::isPrimaryButtonEnabled() const
{
    // True exactly when continueAction() returns something other than none, so an enabled button
    // has an action behind it.
    return canContinue() || m_workflow.isComposingStep()
        || (step() == CampaignStep::review && !m_workflow.isEditingLocked());
}

CampaignWorkspaceContinueAction CampaignWorkspaceFooter::continueAction() const
{
    using Kind = CampaignWorkspaceContinueAction::Kind;
    // The guarded moves are tried before canContinue(), so an unlocked campaign goes through them
    // even when it could continue.
    if (m_workflow.isComposingStep())
        return {Kind::goToReview};
    if (!m_workflow.isEditingLocked() && step() == CampaignStep::review)
        return {Kind::goToSend};
    // Left for steps the guarded moves did not take. A review step with editing locked and
    // delivery activity among its send issues gets setStep with send; the send step fails
    // canContinue() and ends with none.
    if (canContinue())
        return {Kind::setStep, isComposeStep() ? CampaignStep::review : CampaignStep::send};
    return {};
}

} // namespace kestrelay
