// The counters, shown status and review issues of a campaign.

#include "model/Campaign.h"

#include "foundation/Localization.h"
#include "foundation/TextRules.h"
#include "richtext/RichTextConversion.h"

#include <QSet>

using namespace Qt::StringLiterals;

namespace kestrelay {

namespace {

// Known without decoding recipients that were never read since they were loaded: the sidebar
// counts every campaign.
qint64 countWithStatus(const RecipientList &recipients, std::initializer_list<RecipientStatus> statuses)
{
    qint64 count = 0;
    // The counts are summed, so a status listed twice would be counted twice; the callers here
    // pass distinct ones.
    for (const RecipientStatus status : statuses)
        count += recipients.countWithStatus(status);
    return count;
}

} // namespace

qint64 Campaign::pendingCount() const
{
    return countWithStatus(recipients, {RecipientStatus::pending});
}

qint64 Campaign::sentCount() const
{
    return countWithStatus(recipients, {RecipientStatus::sentViaMail});
}

qint64 Campaign::problemCount() const
{
    return countWithStatus(recipients, {RecipientStatus::failed, RecipientStatus::uncertain});
}

// A completed or cancelled campaign counts as active even when no recipient was reached. In any
// other status one sent, failed or uncertain recipient is enough, while pending ones do not count.
bool Campaign::hasDeliveryActivity() const
{
    if (status == CampaignStatus::completed || status == CampaignStatus::cancelled)
        return true;
    return countWithStatus(recipients,
                           {RecipientStatus::sentViaMail, RecipientStatus::failed, RecipientStatus::uncertain})
        > 0;
}

// A schedule outranks the stored status, whatever state the schedule is in. Only a stored ready is
// refined: it shows as draft until hasTestedAllSenders() holds, unless the test requirement is
// explicitly false. An unset requirement counts as true.
CampaignStatus Campaign::displayStatus() const
{
    if (schedule)
        return CampaignStatus::scheduled;
    if (status != CampaignStatus::ready)
        return status;
    if (requiresTestEmailBeforeSending.value_or(true))
        return hasTestedAllSenders() ? CampaignStatus::ready : CampaignStatus::draft;
    return CampaignStatus::ready;
}

QString Campaign::statusLabel() const
{
    return statusLabel(sentCount(), problemCount());
}

// The parameters hide the counting methods of the same names, so the label uses the numbers passed
// in and a caller that already has them need not count again. The schedule texts come first, so
// the counts matter only for cancelled or completed campaigns without a schedule.
QString Campaign::statusLabel(qint64 sentCount, qint64 problemCount) const
{
    if (schedule && schedule->state == CampaignScheduleState::needsAttention)
        return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Behöver kontroll"));
    if (schedule)
        return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Schemalagd"));
    if (status == CampaignStatus::cancelled) {
        const qint64 sent = sentCount;
        if (sent == 1)
            return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Avbruten · 1 skickat"));
        if (sent >= 2)
            return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Avbruten · %1 skickade")).arg(sent);
    }
    if (status == CampaignStatus::completed) {
        const qint64 problems = problemCount;
        if (problems == 1)
            return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Klar med 1 problem"));
        if (problems >= 2)
            return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Klar med %1 problem")).arg(problems);
    }
    // A cancelled campaign with nothing sent and a completed one without problems also end up here
    // and get the plain title.
    return kestrelay::title(displayStatus());
}

CampaignWorkflowSnapshot Campaign::workflowSnapshot() const
{
    CampaignWorkflowSnapshot snapshot;
    snapshot.pendingCount = pendingCount();

    if (isResend()) {
        // A resend sends the stored messages, so each recipient needs one.
        for (const Recipient &recipient : recipients) {
            if (!deliveryMessage(recipient.id)) {
                snapshot.reviewIssues.append(CampaignReviewIssue::missingRecipients());
                break;
            }
        }
        if (activeSenders().isEmpty())
            snapshot.reviewIssues.append(CampaignReviewIssue::missingSender());
        if (snapshot.pendingCount == 0)
            snapshot.reviewIssues.append(CampaignReviewIssue::missingRecipients());
        // A resend leaves before the template and preferred-sender checks, so its unresolved count
        // keeps its initial value.
        return snapshot;
    }

    for (const MessageVariant &variant : messageVariants()) {
        if (isBlank(variant.subjectTemplate))
            snapshot.reviewIssues.append(CampaignReviewIssue::missingSubject(variant.id, variant.name));
        // The RTF is turned into plain text first, because the markup around an empty body would
        // not count as blank.
        if (isBlank(plainTextFromRTF(variant.bodyRTF)))
            snapshot.reviewIssues.append(CampaignReviewIssue::missingMessage(variant.id, variant.name));
    }

    QSet<QString> senders;
    for (const CampaignSender &sender : activeSenders())
        senders.insert(normalizedEmail(sender.address));
    qint64 unresolved = 0;
    // Recipients of every status are checked, not just pending ones. With active senders A and B,
    // the preferences A, C and none give one unresolved recipient.
    for (const Recipient &recipient : recipients) {
        const auto preferred = recipient.normalizedPreferredSenderAddress();
        if (preferred && !senders.contains(*preferred))
            ++unresolved;
    }
    snapshot.unresolvedPreferredSenderRecipientCount = unresolved;

    // Without active senders every preference is unresolved, so only the missing sender becomes an
    // issue; the snapshot's count still includes those recipients.
    if (senders.isEmpty())
        snapshot.reviewIssues.append(CampaignReviewIssue::missingSender());
    else if (unresolved > 0)
        snapshot.reviewIssues.append(CampaignReviewIssue::unresolvedPreferredSenders(unresolved));
    if (snapshot.pendingCount == 0)
        snapshot.reviewIssues.append(CampaignReviewIssue::missingRecipients());
    return snapshot;
}

} // namespace kestrelay
