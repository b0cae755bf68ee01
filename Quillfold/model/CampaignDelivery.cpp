// The derived sender, variant and delivery-plan views of a campaign.

#include "model/Campaign.h"
#include "model/CampaignSenderResolver.h"

#include "foundation/TextRules.h"
#include "foundation/UuidText.h"

#include <QHash>
#include <QSet>

using namespace Qt::StringLiterals;

namespace kestrelay {

// Snapshots are looked up by the uuidText spelling of the recipient's identifier, so the map's
// keys must use that same spelling. The result is nullopt both when the campaign has no snapshot
// map and when this recipient has no entry in it.
std::optional<DeliveryMessageSnapshot> Campaign::deliveryMessage(const QUuid &recipientID) const
{
    if (!deliveryMessages)
        return std::nullopt;
    const auto found = deliveryMessages->constFind(uuidText(recipientID));
    if (found == deliveryMessages->constEnd())
        return std::nullopt;
    return *found;
}

// Blank names are dropped; the rest keep their order, spelling and any duplicates.
QStringList Campaign::nonBlankCustomFieldNames() const
{
    QStringList names;
    for (const QString &name : customFieldNames.value_or(QStringList())) {
        if (!isBlank(name))
            names.append(name);
    }
    return names;
}

// The main variant comes first and carries the campaign's own id. The list therefore holds at
// least one entry, which deliveryPlan needs because it divides by the list's size.
QList<MessageVariant> Campaign::messageVariants() const
{
    QList<MessageVariant> variants{{id, mainVariantName(), subjectTemplate, bodyRTF}};
    if (additionalVariants)
        variants.append(*additionalVariants);
    return variants;
}

// Order matters here: the first sender returned is the fallback for recipients with neither a
// preference nor a usable assignment. Entries are not merged, so an address listed twice in the
// plan appears twice.
QList<CampaignSender> Campaign::activeSenders() const
{
    QList<CampaignSender> senders;
    for (const CampaignSender &sender : senderPlan.value_or(QList<CampaignSender>())) {
        if (!normalizedEmail(sender.address).isEmpty())
            senders.append(sender);
    }
    if (!senders.isEmpty())
        return senders;
    // The single address counts only when the plan is absent, empty or holds nothing but blank
    // addresses.
    const QString single = trimmed(senderAddress);
    if (single.isEmpty())
        return {};
    return {CampaignSender{single}};
}

namespace {

// The first active sender whose normalised address equals `normalized`, as the plan spells it.
std::optional<QString> activeSenderMatching(const QList<CampaignSender> &senders, const QString &normalized)
{
    for (const CampaignSender &sender : senders) {
        if (normalizedEmail(sender.address) == normalized)
            return sender.address;
    }
    return std::nullopt;
}

// Loops over many recipients pass the active senders in once.
std::optional<QString> resolveSender(const Campaign &campaign, const QList<CampaignSender> &senders,
                                     const Recipient &recipient)
{
    // A recipient bound to a sender that is not active gets none: it must not go out from
    // another address.
    if (const auto preferred = recipient.normalizedPreferredSenderAddress())
        return activeSenderMatching(senders, *preferred);
    // Unlike a preferred address, an assignment to a sender that is no longer active is not
    // binding: the search goes on to the first active sender below.
    if (campaign.recipientSenderAssignments) {
        const auto &assignments = *campaign.recipientSenderAssignments;
        const auto assigned = assignments.constFind(uuidText(recipient.id));
        if (assigned != assignments.constEnd()) {
            if (auto sender = activeSenderMatching(senders, assigned->toLower()))
                return sender;
        }
    }
    if (senders.isEmpty())
        return std::nullopt;
    return senders.constFirst().address;
}

} // namespace

// Builds the active sender list anew for each call, so loops over recipients should use
// CampaignSenderResolver, as the methods below do.
std::optional<QString> Campaign::resolvedSenderAddress(const Recipient &recipient) const
{
    return resolveSender(*this, activeSenders(), recipient);
}

// Counts recipients of every status, whether or not the address they prefer is active.
qint64 Campaign::preferredSenderRecipientCount() const
{
    qint64 count = 0;
    for (const Recipient &recipient : recipients) {
        if (recipient.normalizedPreferredSenderAddress())
            ++count;
    }
    return count;
}

// Distinct normalised addresses in code point order, so the result does not depend on the order of
// the recipients.
QStringList Campaign::preferredSenderAddresses() const
{
    QStringList addresses;
    for (const Recipient &recipient : recipients) {
        const auto address = recipient.normalizedPreferredSenderAddress();
        if (address && !addresses.contains(*address))
            addresses.append(*address);
    }
    sortByCodePoints(addresses);
    return addresses;
}

// Works because preferredSenderAddresses returns normalised addresses, the form
// activeSenderMatching expects as its second argument. The sorted order carries over.
QStringList Campaign::unavailablePreferredSenderAddresses() const
{
    const QList<CampaignSender> senders = activeSenders();
    QStringList unavailable;
    for (const QString &address : preferredSenderAddresses()) {
        if (!activeSenderMatching(senders, address))
            unavailable.append(address);
    }
    return unavailable;
}

// True when no recipient is pending. A negative index from the resolver means that the recipient
// has no sender.
bool Campaign::hasSenderForEveryPendingRecipient() const
{
    const CampaignSenderResolver senders(*this);
    for (const Recipient &recipient : recipients) {
        if (recipient.status == RecipientStatus::pending && senders.senderIndex(recipient) < 0)
            return false;
    }
    return true;
}

// Counts recipients of every status, not just the pending ones that recipientsForNextRun looks at.
qint64 Campaign::recipientCountForSender(const QString &address) const
{
    const QString wanted = normalizedEmail(address);
    const CampaignSenderResolver senders(*this);
    qint64 count = 0;
    for (const Recipient &recipient : recipients) {
        const qsizetype sender = senders.senderIndex(recipient);
        if (sender >= 0 && senders.normalizedAddress(sender) == wanted)
            ++count;
    }
    return count;
}

bool Campaign::hasTestEmailForSender(const QString &address) const
{
    if (senderTestDates && senderTestDates->contains(normalizedEmail(address)))
        return true;
    // The campaign-wide testSentAt names no sender, so it counts as a sender's test only while
    // exactly one sender is active. With two or more, each needs its own entry in senderTestDates.
    return activeSenders().size() == 1 && testSentAt.has_value();
}

bool Campaign::hasTestedAllSenders() const
{
    const QList<CampaignSender> senders = activeSenders();
    // Without this check the loop would have nothing to reject, and a campaign without senders
    // would count as tested.
    if (senders.isEmpty())
        return false;
    for (const CampaignSender &sender : senders) {
        if (!hasTestEmailForSender(sender.address))
            return false;
    }
    return true;
}

// Takes pending recipients in list order until each sender has reached maximumPerRun. With a limit
// of 2 and recipients resolving to senders A, A, A, B, the first, second and fourth are taken; the
// third is passed over but stays pending, since nothing in the campaign is changed.
QList<Recipient> Campaign::recipientsForNextRun() const
{
    const CampaignSenderResolver senders(*this);
    // Counted per position: a sender is always resolved to the first active sender of its
    // address, so positions count addresses.
    QList<qint64> perSender(senders.activeSenders().size(), 0);
    QList<Recipient> taken;
    taken.reserve(recipients.size());
    for (const Recipient &recipient : recipients) {
        if (recipient.status != RecipientStatus::pending)
            continue;
        const qsizetype sender = senders.senderIndex(recipient);
        if (sender < 0)
            continue;
        qint64 &count = perSender[sender];
        if (count < settings.maximumPerRun) {
            ++count;
            taken.append(recipient);
        }
    }
    return taken;
}

// Deals the variants out in turn by position in the run. With 3 variants and 5 recipients the
// indexes are 0, 1, 2, 0, 1. They refer to the order of messageVariants, so index 0 is the main
// variant.
QList<CampaignDeliveryPlanItem> Campaign::deliveryPlan() const
{
    const qint64 variantCount = messageVariants().size();
    // Left non-const so that the loop can move each recipient into the plan instead of copying it.
    QList<Recipient> next = recipientsForNextRun();
    QList<CampaignDeliveryPlanItem> plan;
    plan.reserve(next.size());
    for (qsizetype i = 0; i < next.size(); ++i)
        plan.append({std::move(next[i]), i % variantCount});
    return plan;
}

// The plan should come from this campaign in its present state, because its size is set against a
// fresh count of eligible recipients. The limit applies per sender: with maximumPerRun at 50 and
// two senders of 60 recipients each, 100 are included, 120 eligible and 20 left over.
std::optional<ReviewRunLimitSummary> Campaign::runLimitSummary(const QList<CampaignDeliveryPlanItem> &plan) const
{
    const CampaignSenderResolver senders(*this);
    qint64 eligible = 0;
    for (const Recipient &recipient : recipients) {
        if (recipient.status == RecipientStatus::pending && senders.senderIndex(recipient) >= 0)
            ++eligible;
    }
    const qint64 included = plan.size();
    // There is nothing to report when the plan is empty or already covers every eligible
    // recipient.
    if (included == 0 || eligible - included < 1)
        return std::nullopt;
    return ReviewRunLimitSummary{included, eligible, eligible - included, settings.maximumPerRun};
}

} // namespace kestrelay
