/*
 * Sets which addresses a campaign sends from, divides its recipients among them, and forgets a
 * sender's test emails. The plan setters tidy the given addresses, then work inside
 * updateCampaign: they store the new plan with senderAddress in step and work out the recipient
 * assignments against it. A new plan also goes through resetAfterContentChange, while a call that
 * leaves things as they were tries to avoid it. clearSenderTestDates takes another path: it edits
 * the stored campaigns in place, then announces and saves them together.
 */
#include "store/CampaignStore.h"

#include "foundation/TextRules.h"
#include "store/CampaignContentChange.h"

#include <algorithm>

namespace kestrelay {

namespace {

// Addresses as written and in plan order, so comparing two such lists also notices a new order or
// a new spelling.
QStringList addressesOf(const QList<CampaignSender> &senders)
{
    QStringList addresses;
    for (const CampaignSender &sender : senders)
        addresses.append(sender.address);
    return addresses;
}

// The plan as given, with senderAddress kept equal to its first address.
void storePlan(Campaign &campaign, const QList<CampaignSender> &plan)
{
    campaign.senderPlan = plan;
    campaign.senderAddress = plan.isEmpty() ? QString() : plan.first().address;
}

// Reads the senders from the campaign itself, so a new plan must be stored before this is called.
SenderAssignments assignmentsFor(const Campaign &campaign, bool keepExisting)
{
    return preferredSenderAssignments(campaign.recipients, campaign.activeSenders(),
                                      campaign.recipientSenderAssignments.value_or(SenderAssignments()), keepExisting);
}

} // namespace

void CampaignStore::setSingleSender(const QUuid &campaignID, const QString &address)
{
    const QString sender = trimmed(address);
    if (sender.isEmpty())
        return;
    updateCampaign(campaignID, [&](Campaign &campaign) {
        // The sender's card is pressed again: the campaign already sends from this one address
        // alone, so its recorded tests and its status stand.
        const QList<CampaignSender> active = campaign.activeSenders();
        if (active.size() != 1 || active.first().id() != normalizedEmail(sender)) {
            storePlan(campaign, {CampaignSender{sender}});
            resetAfterContentChange(campaign);
        }
        // Runs even when the plan stands, and after storePlan so that it sees the new sender. If
        // the campaign ends up equal to the stored one, updateCampaign writes nothing.
        campaign.recipientSenderAssignments = assignmentsFor(campaign, false);
    });
}

void CampaignStore::setSenderSelected(const QUuid &campaignID, const QString &address, bool selected)
{
    const QString sender = trimmed(address);
    const QString key = normalizedEmail(sender);
    updateCampaign(campaignID, [&](Campaign &campaign) {
        QList<CampaignSender> plan = campaign.activeSenders();
        // Taken out in either case, so the address cannot end up in the plan twice. Selecting one
        // already present moves it to the end: with a, b active, selecting a gives b, a, and
        // senderAddress becomes b.
        plan.removeIf([&](const CampaignSender &entry) { return entry.id() == key; });
        // A blank address is never a sender; selecting one only drops nothing.
        if (selected && !sender.isEmpty())
            plan.append(CampaignSender{sender});
        storePlan(campaign, plan);
        resetAfterContentChange(campaign);
        campaign.recipientSenderAssignments = assignmentsFor(campaign, false);
    });
}

void CampaignStore::setSenderPlan(const QUuid &campaignID, const QStringList &addresses, bool replacing)
{
    QList<CampaignSender> given;
    QStringList givenKeys;
    for (const QString &address : addresses) {
        const QString sender = trimmed(address);
        const QString key = normalizedEmail(sender);
        // Repeats are matched on the normalised form, and the first spelling given is the one
        // kept.
        if (sender.isEmpty() || givenKeys.contains(key))
            continue;
        givenKeys.append(key);
        given.append(CampaignSender{sender});
    }

    updateCampaign(campaignID, [&](Campaign &campaign) {
        // With no usable address the plan stays, even when replacing is set; only the assignments
        // are worked out again.
        if (given.isEmpty()) {
            campaign.recipientSenderAssignments = assignmentsFor(campaign, true);
            return;
        }
        const QList<CampaignSender> oldSenders = campaign.activeSenders();
        // With a, b active and b, c given, replacing yields b, c; otherwise b keeps its place and
        // the plan becomes a, b, c.
        QList<CampaignSender> plan = replacing ? QList<CampaignSender>() : oldSenders;
        for (const CampaignSender &sender : std::as_const(given)) {
            const bool present = std::any_of(plan.cbegin(), plan.cend(),
                                             [&](const CampaignSender &entry) { return entry.id() == sender.id(); });
            if (!present)
                plan.append(sender);
        }
        // Called directly because assignmentsFor would read the old senders: the new plan is not
        // in the campaign yet.
        const SenderAssignments assignments = preferredSenderAssignments(
            campaign.recipients, plan, campaign.recipientSenderAssignments.value_or(SenderAssignments()), !replacing);
        // Leaving here skips the reset, so giving the same plan again does not disturb the
        // campaign.
        if (addressesOf(plan) == addressesOf(oldSenders)
            && assignments == campaign.recipientSenderAssignments.value_or(SenderAssignments()))
            return;
        storePlan(campaign, plan);
        campaign.recipientSenderAssignments = assignments;
        resetAfterContentChange(campaign);
    });
}

void CampaignStore::rebalanceSenderAssignments(const QUuid &campaignID)
{
    updateCampaign(campaignID, [](Campaign &campaign) {
        const SenderAssignments assignments = assignmentsFor(campaign, false);
        // Absent and empty assignments count as equal; storing an empty set over an absent one
        // would make the campaign differ and cause a save.
        if (assignments != campaign.recipientSenderAssignments.value_or(SenderAssignments()))
            campaign.recipientSenderAssignments = assignments;
    });
}

void CampaignStore::clearSenderTestDates(const QString &senderAddress)
{
    const QString sender = normalizedEmail(senderAddress);
    const Timestamp now = m_editor.now();
    QList<QUuid> changed;
    // Directly on the campaigns, not through the update path: one write for all.
    for (Campaign &campaign : m_editor.state().campaigns) {
        const QList<CampaignSender> senders = campaign.activeSenders();
        const bool usesSender = std::any_of(senders.cbegin(), senders.cend(),
                                            [&](const CampaignSender &entry) { return entry.id() == sender; });
        if (!usesSender)
            continue;
        QMap<QString, Timestamp> dates = campaign.senderTestDates.value_or(QMap<QString, Timestamp>());
        const bool removed = dates.remove(sender) > 0;
        const bool singleSender = senders.size() == 1;
        // There must be something to forget: a date under this address, or testSentAt, which
        // speaks for this sender only when it is the campaign's sole one.
        if (!removed && !(singleSender && campaign.testSentAt))
            continue;
        campaign.senderTestDates = dates;
        if (singleSender)
            campaign.testSentAt.reset();
        // Losing the test must not pull a started run back to draft.
        if (campaign.status != CampaignStatus::running && campaign.status != CampaignStatus::paused)
            campaign.status = CampaignStatus::draft;
        campaign.updatedAt = now;
        changed.append(campaign.id);
    }
    if (changed.isEmpty())
        return;
    m_editor.announce(StoreChange(StoreChange::Records::campaigns, StoreChange::Kind::edited, changed));
    // At once, as one write for all; nothing here waits for it.
    m_persistence.saveAtOnce();
}

} // namespace kestrelay
