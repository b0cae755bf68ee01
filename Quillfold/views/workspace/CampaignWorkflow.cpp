/*
 * Decides which steps of a campaign can be opened, what is still missing and where to fix it, from
 * the campaign, context and snapshot it was built with. It changes nothing: selectStep returns an
 * action for the caller to carry out. The edit lock is the first test in canSelect and
 * unavailableReason, and past delivery activity lifts the remaining requirements in canSelect and
 * allowsMove. Problems that block the review step are read from the snapshot, while those that
 * block sending are worked out on demand by sendIssues.
 */
#include "views/workspace/CampaignWorkflow.h"

#include "foundation/Localization.h"
#include "foundation/LocalizedFormat.h"
#include "foundation/TextRules.h"
#include "model/CampaignLanguage.h"
#include "richtext/RichTextConversion.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace kestrelay {

CampaignWorkflow::CampaignWorkflow(Campaign campaign, CampaignWorkflowContext context,
                                   CampaignWorkflowSnapshot snapshot)
    : m_campaign(std::move(campaign))
    , m_context(std::move(context))
    , m_snapshot(std::move(snapshot))
{}

bool CampaignWorkflow::isRunByEngine() const
{
    // An engine that runs without naming its campaign locks nobody.
    return m_context.engineRunning && m_context.activeCampaignID == m_campaign.id;
}

bool CampaignWorkflow::isEditingLocked() const
{
    // Either reason is enough. A locked campaign leaves only the send step open, see canSelect.
    return m_campaign.isScheduled() || isRunByEngine();
}

// Looks at the step the campaign is on, not at one being asked for, and is false for a locked
// campaign whatever its step.
bool CampaignWorkflow::isComposingStep() const
{
    return !isEditingLocked()
        && (m_campaign.step == CampaignStep::recipients || m_campaign.step == CampaignStep::compose);
}

bool CampaignWorkflow::allSendersAvailable() const
{
    const QList<CampaignSender> senders = m_campaign.activeSenders();
    // Without this test the loop would find nothing wrong with an empty list and report the
    // senders as available.
    if (senders.isEmpty())
        return false;
    for (const CampaignSender &sender : senders) {
        if (!m_context.configuration.senderProfile(sender.address))
            return false;
    }
    return true;
}

QString CampaignWorkflow::signatureLanguageCode() const
{
    // A campaign without a language of its own takes the default for the preferred languages. Both
    // cases are normalised, so signatures are looked up by one form of the code.
    return CampaignLanguage::normalizedCode(
        m_campaign.languageCode.value_or(CampaignLanguage::defaultCode(m_context.preferredLanguages)));
}

bool CampaignWorkflow::allSendersHaveSignatures() const
{
    // A resend passes before its senders or signatures are looked at.
    if (m_campaign.isResend())
        return true;
    const QList<CampaignSender> senders = m_campaign.activeSenders();
    // closingRTF may be unset; the signatures then count as missing, as they do when there are no
    // senders.
    if (senders.isEmpty() || !m_context.closingRTF)
        return false;
    const QString language = signatureLanguageCode();
    for (const CampaignSender &sender : senders) {
        const std::optional<QByteArray> closing = m_context.closingRTF(sender.address, language);
        // RTF that holds no visible text still has bytes of markup, so the signature is converted
        // to plain text before it is tested for blankness.
        if (!closing || isBlank(plainTextFromRTF(*closing)))
            return false;
    }
    return true;
}

CampaignSendIssues CampaignWorkflow::sendIssues(const QList<CampaignReviewIssue> &reviewIssues) const
{
    CampaignSendIssues result;
    result.hasDeliveryActivity = m_campaign.hasDeliveryActivity();
    // Given review issues are returned alone, and the checks below do not run. Without them those
    // checks add up: a missing sender profile and a missing signature give two issues, in that
    // order.
    if (!reviewIssues.isEmpty()) {
        for (const CampaignReviewIssue &issue : reviewIssues)
            result.issues.append(CampaignSendIssue::review(issue));
        return result;
    }
    if (!allSendersAvailable())
        result.issues.append(CampaignSendIssue::unavailableSenders());
    if (!allSendersHaveSignatures())
        result.issues.append(CampaignSendIssue::missingSignatures());
    if (requiresTestEmails() && !m_campaign.hasTestedAllSenders())
        result.issues.append(CampaignSendIssue::missingRequiredTests());
    return result;
}

bool CampaignWorkflow::canSelect(CampaignStep step) const
{
    if (isEditingLocked())
        return step == CampaignStep::send;
    // Once there is delivery activity every step can be opened, whatever is still missing.
    if (m_campaign.hasDeliveryActivity())
        return true;
    switch (step) {
    case CampaignStep::recipients:
    case CampaignStep::compose:
        return true;
    case CampaignStep::review:
        return m_snapshot.reviewIssues.isEmpty();
    case CampaignStep::send:
        return sendIssues().issues.isEmpty();
    }
    return false;
}

// Tells whether choosing a closed step should still be let through as an attempt. Review answers
// true from the recipients and compose steps even when nothing is missing, so this does not by
// itself show that the step is closed; canSelect does.
bool CampaignWorkflow::canAttemptUnavailableSelection(CampaignStep step) const
{
    if (isEditingLocked())
        return false;
    switch (step) {
    case CampaignStep::recipients:
    case CampaignStep::compose:
        return false;
    case CampaignStep::review:
        return isComposingStep();
    case CampaignStep::send:
        return !m_campaign.hasDeliveryActivity() && !sendIssues().issues.isEmpty();
    }
    return false;
}

QString CampaignWorkflow::unavailableReason(CampaignStep step) const
{
    // Has to come before the lock test: a scheduled campaign is locked too and would otherwise be
    // described as being sent.
    if (m_campaign.isScheduled())
        return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Avboka schemaläggningen för att redigera utskicket"));
    if (isEditingLocked())
        return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Utskicket är låst medan det skickas"));
    switch (step) {
    case CampaignStep::recipients:
    case CampaignStep::compose:
        return QString();
    case CampaignStep::review:
        // An unresolved imported sender is named ahead of the general advice, which would not
        // point to it.
        if (m_snapshot.unresolvedPreferredSenderRecipientCount > 0)
            return uiText(QT_TRANSLATE_NOOP("Kestrelay", "En importerad avsändaradress saknas i avsändarplanen"));
        return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Välj avsändare och fyll i ämne och meddelande först"));
    case CampaignStep::send:
        // Same order as in sendIssues, but only the first failure is named: with a sender
        // unavailable and a test missing, the text speaks of the sender alone.
        if (!allSendersAvailable())
            return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Anslut Apple Mail och kontrollera avsändarna först"));
        if (!allSendersHaveSignatures())
            return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Skapa en signatur på utskickets språk för varje avsändare"));
        if (requiresTestEmails() && !m_campaign.hasTestedAllSenders())
            return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Skicka ett test från varje vald avsändare först"));
        return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Kontrollera utskicket i Granska först"));
    }
    return QString();
}

QString CampaignWorkflow::commandReason(CampaignStep step) const
{
    // unavailableReason does not check whether the step is in fact closed, so that is settled here
    // first.
    if (canSelect(step))
        return uiFormat(QT_TRANSLATE_NOOP("Kestrelay", "Öppnar steget %@"), {title(step)});
    return unavailableReason(step);
}

CampaignWorkflowStepAction CampaignWorkflow::selectStep(CampaignStep step) const
{
    using Kind = CampaignWorkflowStepAction::Kind;
    // goToSend and goToReview are returned without looking at the requirements; allowsMove holds
    // that test. From compose, asking for review gives goToReview even with issues left. A locked
    // campaign skips both branches: asking for send gives setStep, asking for compose gives none.
    if (step == CampaignStep::send && !isEditingLocked() && m_campaign.step != CampaignStep::send)
        return {Kind::goToSend, step};
    if (step == CampaignStep::review && isComposingStep())
        return {Kind::goToReview, step};
    if (canSelect(step))
        return {Kind::setStep, step};
    return {Kind::none, step};
}

// Unlike canSelect this ignores the edit lock, and it lets recipients and compose through
// unconditionally.
bool CampaignWorkflow::allowsMove(CampaignStep destination) const
{
    if (m_campaign.hasDeliveryActivity())
        return true;
    if (destination == CampaignStep::review)
        return m_snapshot.reviewIssues.isEmpty();
    if (destination == CampaignStep::send)
        return sendIssues().issues.isEmpty();
    return true;
}

bool CampaignWorkflow::showsVariantNames() const
{
    // An unset list counts as empty, so issue messages carry variant names only when there is at
    // least one additional variant.
    return !m_campaign.additionalVariants.value_or(QList<MessageVariant>()).isEmpty();
}

QString CampaignWorkflow::requirementsAnnouncement(CampaignStep destination) const
{
    // The heading is the first part, so two issues read as heading, first, second, separated by
    // commas. With no issues, or for the recipients and compose steps, the heading stands alone.
    QStringList parts{uiText(QT_TRANSLATE_NOOP("Kestrelay", "Kvar att göra"))};
    const bool named = showsVariantNames();
    if (destination == CampaignStep::review) {
        for (const CampaignReviewIssue &issue : m_snapshot.reviewIssues)
            parts.append(issue.message(named));
    } else if (destination == CampaignStep::send) {
        for (const CampaignSendIssue &issue : sendIssues().issues)
            parts.append(issue.message(named));
    }
    return parts.join(u", "_s);
}

QString CampaignWorkflow::reviewIssueSymbol(const CampaignReviewIssue &issue)
{
    switch (issue.kind()) {
    case CampaignReviewIssue::Kind::missingSubject:
        return u"textformat"_s;
    case CampaignReviewIssue::Kind::missingMessage:
        return u"text.alignleft"_s;
    case CampaignReviewIssue::Kind::missingSender:
    case CampaignReviewIssue::Kind::unresolvedPreferredSenders:
        return u"person.crop.circle"_s;
    case CampaignReviewIssue::Kind::missingRecipients:
        return u"person.3.sequence"_s;
    }
    return QString();
}

QString CampaignWorkflow::sendIssueSymbol(const CampaignSendIssue &issue)
{
    switch (issue.kind()) {
    case CampaignSendIssue::Kind::review:
        // An issue of kind review must carry its review issue, since it is dereferenced without a
        // test here and in destination.
        return reviewIssueSymbol(*issue.reviewIssue());
    case CampaignSendIssue::Kind::unavailableSenders:
        return u"person.crop.circle.badge.exclamationmark"_s;
    case CampaignSendIssue::Kind::missingSignatures:
        return u"signature"_s;
    case CampaignSendIssue::Kind::missingRequiredTests:
        return u"paperplane"_s;
    }
    return QString();
}

CampaignRequirementDestination CampaignWorkflow::destination(const CampaignReviewIssue &issue)
{
    switch (issue.kind()) {
    case CampaignReviewIssue::Kind::missingSubject:
    case CampaignReviewIssue::Kind::missingMessage:
        return {CampaignStep::compose, ComposeAttentionTarget::message};
    case CampaignReviewIssue::Kind::missingSender:
    case CampaignReviewIssue::Kind::unresolvedPreferredSenders:
        return {CampaignStep::compose, ComposeAttentionTarget::sender};
    case CampaignReviewIssue::Kind::missingRecipients:
        // Missing recipients lead to the recipients part of the compose step, not to the
        // recipients step.
        return {CampaignStep::compose, ComposeAttentionTarget::recipients};
    }
    return {CampaignStep::compose, std::nullopt};
}

CampaignRequirementDestination CampaignWorkflow::destination(const CampaignSendIssue &issue)
{
    if (issue.kind() == CampaignSendIssue::Kind::review)
        return destination(*issue.reviewIssue());
    // Sender availability, signatures and test mails are all fixed on the review step.
    return {CampaignStep::review, std::nullopt};
}

} // namespace kestrelay
