/*
 * Chooses the recipients the review step can page through, renders the shown one's message and
 * keeps the result until the input changes. A refresh goes through job, compute and apply: job
 * copies the campaign, the closings and the current selection, compute works from that copy alone,
 * and apply moves the outcome into the members. Selection takes a shorter path, where
 * moveSelection and showNextVariableIssue both end in selectRecipient, which renders one message
 * and leaves the plan and the cached input as they are. The shown item is looked up by recipient
 * id, with the first item as the fallback.
 */
#include "views/review/ReviewPreviewModel.h"

#include "foundation/LocalizedFormat.h"
#include "foundation/TextRules.h"
#include "mail/MailService.h"
#include "platform/Announcer.h"

#include <algorithm>

namespace kestrelay {

namespace {

// Statuses that never make a message: examples, unusable addresses and the "Skicka inte" list.
bool isPreviewable(RecipientStatus status)
{
    // Without a default case a compiler can warn when a new status is not sorted here; the return
    // after the switch covers a value that is none of the enumerators.
    switch (status) {
    case RecipientStatus::sample:
    case RecipientStatus::invalid:
    case RecipientStatus::duplicate:
    case RecipientStatus::suppressed:
        return false;
    case RecipientStatus::pending:
    case RecipientStatus::preparing:
    case RecipientStatus::sentViaMail:
    case RecipientStatus::failed:
    case RecipientStatus::uncertain:
        return true;
    }
    return false;
}

// The position of the first item for the recipient.
std::optional<qsizetype> planIndex(const QList<CampaignDeliveryPlanItem> &plan, const std::optional<QUuid> &recipientID)
{
    // No selection and an id that is not in the plan give the same empty result, so the caller
    // decides between falling back to position 0 and doing nothing.
    if (!recipientID)
        return std::nullopt;
    for (qsizetype i = 0; i < plan.size(); ++i) {
        if (plan.at(i).recipient.id == *recipientID)
            return i;
    }
    return std::nullopt;
}

} // namespace

ReviewPreviewModel::ReviewPreviewModel(CampaignSource campaign, const MailService &mailService, Announcer &announcer)
    : m_campaign(std::move(campaign))
    , m_mailService(mailService)
    , m_announcer(announcer)
{}

ReviewPreviewInput ReviewPreviewModel::currentInput() const
{
    return makeReviewPreviewInput(m_campaign(), m_mailService.senderClosings());
}

bool ReviewPreviewModel::refreshPreview(std::optional<ReviewPreviewInput> input)
{
    return apply(compute(job(std::move(input))));
}

ReviewPreviewModel::Job ReviewPreviewModel::job(std::optional<ReviewPreviewInput> input) const
{
    // The closings stay empty in the initialiser and are gathered from job.campaign afterwards, so
    // they belong to the same copy of the campaign that compute renders from.
    Job job{m_campaign(),       m_mailService.senderClosings(), {}, std::move(input), m_cachedInput,
            m_state.isPrepared, m_selectedRecipientID};
    job.closings = closingsBySender(job.campaign);
    return job;
}

ReviewPreviewModel::Result ReviewPreviewModel::compute(const Job &job)
{
    Result result{job.input ? *job.input : makeReviewPreviewInput(job.campaign, job.senderClosings),
                  std::nullopt,
                  {},
                  job.selectedRecipientID};
    // An absent cachedInput never equals the new input, so the first computation goes on.
    // Returning without a state is what makes apply report false and leave the members untouched.
    if (job.isPrepared && job.cachedInput == result.input)
        return result;

    const Campaign &campaign = job.campaign;
    const QList<CampaignDeliveryPlanItem> deliveryPlan = campaign.deliveryPlan();
    ReviewPreviewState state;
    state.plan = previewPlan(campaign, deliveryPlan);
    if (state.plan.isEmpty()) {
        result.selectedRecipientID.reset();
    } else {
        // A selected id that has left the plan gives no index, so position 0 is shown and its id
        // becomes the selection.
        const CampaignDeliveryPlanItem &shown =
            state.plan.at(planIndex(state.plan, result.selectedRecipientID).value_or(0));
        result.selectedRecipientID = shown.recipient.id;
        state.renderedMessage = render(campaign, shown, job.closings);
    }
    // The checks take the delivery plan and not state.plan, which may hold the fallback recipients
    // of previewPlan when the delivery plan is empty.
    state.variableIssues = deliveryVariableIssues(campaign, deliveryPlan, job.closings);
    state.isPrepared = true;
    state.runLimitSummary = campaign.runLimitSummary(deliveryPlan);
    result.planRecipients.reserve(state.plan.size());
    for (const CampaignDeliveryPlanItem &item : std::as_const(state.plan))
        result.planRecipients.append(item.recipient);
    // The state is moved last, since the loop above still reads its plan.
    result.state = std::move(state);
    return result;
}

bool ReviewPreviewModel::apply(Result result)
{
    if (!result.state)
        return false;
    m_cachedInput = std::move(result.input);
    m_selectedRecipientID = result.selectedRecipientID;
    m_state = std::move(*result.state);
    m_planRecipients = std::move(result.planRecipients);
    return true;
}

QList<CampaignDeliveryPlanItem> ReviewPreviewModel::previewPlan(const Campaign &campaign,
                                                                const QList<CampaignDeliveryPlanItem> &deliveryPlan)
{
    if (!deliveryPlan.isEmpty())
        return deliveryPlan;
    QList<Recipient> taken;
    for (const Recipient &recipient : campaign.recipients) {
        if (isPreviewable(recipient.status))
            taken.append(recipient);
    }
    if (taken.isEmpty())
        taken = campaign.recipients;
    const qsizetype variantCount = campaign.messageVariants().size();
    QList<CampaignDeliveryPlanItem> plan;
    plan.reserve(taken.size());
    // With two variants, five recipients get the indexes 0, 1, 0, 1, 0.
    for (qsizetype i = 0; i < taken.size(); ++i)
        plan.append({taken.at(i), i % variantCount});
    return plan;
}

std::optional<CampaignDeliveryPlanItem> ReviewPreviewModel::selectedPlanItem() const
{
    if (m_state.plan.isEmpty())
        return std::nullopt;
    return m_state.plan.at(planIndex(m_state.plan, m_selectedRecipientID).value_or(0));
}

qsizetype ReviewPreviewModel::selectedPlanIndex() const
{
    // The first recipient with the shown item's id: the selected one, else the first of the plan.
    return planIndex(m_state.plan, m_selectedRecipientID).value_or(0);
}

MessageVariant ReviewPreviewModel::previewVariant() const
{
    const Campaign campaign = m_campaign();
    const auto item = selectedPlanItem();
    if (campaign.isResend() && item) {
        // The kept message stands in as a variant under the recipient's id. With none kept, the
        // campaign's own variants below are used.
        if (const auto kept = campaign.deliveryMessage(item->recipient.id))
            return MessageVariant{item->recipient.id, kept->variantName, kept->subject, kept->bodyRTF};
    }
    const QList<MessageVariant> variants = campaign.messageVariants();
    // The plan may be older than the campaign just read, so its index is held inside the current
    // list: index 2 with two variants left gives 1.
    const qint64 index = item ? std::clamp<qint64>(item->variantIndex, 0, variants.size() - 1) : 0;
    return variants.at(index);
}

QList<AttachmentRecord> ReviewPreviewModel::previewAttachments() const
{
    const Campaign campaign = m_campaign();
    const auto item = selectedPlanItem();
    if (!campaign.isResend() || !item)
        return campaign.attachments;
    if (const auto kept = campaign.deliveryMessage(item->recipient.id))
        return kept->attachments;
    // A resend with no kept message shows no attachments, not the campaign's.
    return {};
}

std::optional<QByteArray> ReviewPreviewModel::closingRTF(const QString &senderAddress) const
{
    return closingRTF(m_campaign(), senderAddress);
}

std::optional<QByteArray> ReviewPreviewModel::closingRTF(const Campaign &campaign, const QString &senderAddress) const
{
    // An empty array is still a value, so closingsBySender stores it for the sender, whereas
    // std::nullopt would leave the sender out.
    if (campaign.isResend())
        return QByteArray();
    return m_mailService.closingRTF(senderAddress, reviewCampaignLanguage(campaign));
}

ClosingsBySender ReviewPreviewModel::closingsBySender() const
{
    return closingsBySender(m_campaign());
}

ClosingsBySender ReviewPreviewModel::closingsBySender(const Campaign &campaign) const
{
    ClosingsBySender closings;
    for (const CampaignSender &sender : campaign.activeSenders()) {
        if (const auto closing = closingRTF(campaign, sender.address))
            closings.insert(normalizedEmail(sender.address), *closing);
    }
    return closings;
}

RenderedMessage ReviewPreviewModel::render(const Campaign &campaign, const CampaignDeliveryPlanItem &item) const
{
    std::optional<QByteArray> closing;
    if (const auto sender = campaign.resolvedSenderAddress(item.recipient))
        closing = closingRTF(campaign, *sender);
    return renderMessage(campaign, item.recipient, item.variantIndex, closing);
}

// The same with the closings gathered beforehand: the resolved sender is an active sender, whose
// closing closingsBySender holds under its normalised address when it has one.
RenderedMessage ReviewPreviewModel::render(const Campaign &campaign, const CampaignDeliveryPlanItem &item,
                                           const ClosingsBySender &closings)
{
    std::optional<QByteArray> closing;
    if (const auto sender = campaign.resolvedSenderAddress(item.recipient)) {
        const auto found = closings.constFind(normalizedEmail(*sender));
        if (found != closings.constEnd())
            closing = *found;
    }
    return renderMessage(campaign, item.recipient, item.variantIndex, closing);
}

void ReviewPreviewModel::selectRecipient(const QUuid &recipientID)
{
    const auto index = planIndex(m_state.plan, recipientID);
    if (!index)
        return;
    m_selectedRecipientID = recipientID;
    // The message is rendered from the campaign as it is now, while the item comes from the last
    // computed plan.
    m_state.renderedMessage = render(m_campaign(), m_state.plan.at(*index));
}

void ReviewPreviewModel::moveSelection(int offset)
{
    if (m_state.plan.isEmpty())
        return;
    // In a plan of three with position 2 shown, +1 gives 3 and is held at 2, so the same recipient
    // is rendered again.
    const qsizetype target = std::clamp<qsizetype>(selectedPlanIndex() + offset, 0, m_state.plan.size() - 1);
    selectRecipient(m_state.plan.at(target).recipient.id);
}

void ReviewPreviewModel::showNextVariableIssue()
{
    const QList<CampaignDeliveryVariableIssue> &issues = m_state.variableIssues;
    if (issues.isEmpty())
        return;
    const auto shown = std::find_if(issues.cbegin(), issues.cend(),
                                    [this](const auto &issue) { return issue.recipientID == m_selectedRecipientID; });
    // With three issues and the last one shown, (2 + 1) % 3 is 0. When the shown recipient has no
    // issue, the round also starts at 0; a single issue leads back to itself.
    const qsizetype next = shown == issues.cend() ? 0 : (shown - issues.cbegin() + 1) % issues.size();
    const CampaignDeliveryVariableIssue issue = issues.at(next);
    selectRecipient(issue.recipientID);
    m_announcer.announce(
        uiFormat(QT_TRANSLATE_NOOP("Kestrelay", "Visar nästa mottagare med saknade variabelvärden: %@"),
                 {issue.recipientName}),
        AnnouncementPriority::medium);
}

} // namespace kestrelay
