// Duplicating, resetting and deleting whole campaigns.

#include "store/CampaignStore.h"

#include "foundation/RandomUuid.h"
#include "foundation/TextRules.h"
#include "foundation/UuidText.h"
#include "model/CampaignLanguage.h"
#include "model/RecipientStatusRefresh.h"
#include "store/AttachmentFolder.h"

using namespace Qt::StringLiterals;

namespace kestrelay {

namespace {

// A copy's recipients start over under new ids. Samples stay samples; a suppressed address is
// marked again from today's list; everyone else is pending, whatever happened to them in the
// source. Rows that must not be sent are marked again afterwards (see duplicateCampaign).
struct CopiedRecipients
{
    QList<Recipient> recipients;
    QMap<QString, DeliveryMessageSnapshot> snapshots; // re-keyed to the new ids
};

CopiedRecipients copyRecipients(const Campaign &source,
                                const std::function<std::optional<QString>(const QString &)> &suppressionMessage)
{
    const QMap<QString, DeliveryMessageSnapshot> oldSnapshots = source.isResend()
        ? source.deliveryMessages.value_or(QMap<QString, DeliveryMessageSnapshot>())
        : QMap<QString, DeliveryMessageSnapshot>();
    CopiedRecipients copied;
    for (Recipient recipient : source.recipients) {
        const QString oldKey = uuidText(recipient.id);
        recipient.id = newRandomUuid();
        if (const auto snapshot = oldSnapshots.constFind(oldKey); snapshot != oldSnapshots.cend())
            copied.snapshots.insert(uuidText(recipient.id), *snapshot);

        if (recipient.status == RecipientStatus::sample) {
            recipient.statusMessage.reset();
        } else if (const std::optional<QString> message = suppressionMessage(recipient.email)) {
            recipient.status = RecipientStatus::suppressed;
            recipient.statusMessage = message;
        } else {
            recipient.status = RecipientStatus::pending;
            recipient.statusMessage.reset();
        }
        recipient.attemptedAt.reset();
        recipient.handedToMailAt.reset();
        copied.recipients.append(recipient);
    }
    return copied;
}

} // namespace

void CampaignStore::duplicateCampaign(const QUuid &campaignID)
{
    const qsizetype index = m_editor.campaignIndex(campaignID);
    if (index < 0)
        return;
    Campaign copy = campaigns().at(index);
    const Timestamp now = m_editor.now();
    copy.id = QUuid::createUuid();
    copy.title += u" \u2013 kopia"_s;
    copy.createdAt = now;
    copy.updatedAt = now;
    copy.status = CampaignStatus::draft;
    copy.step = CampaignStep::compose;
    copy.testSentAt.reset();
    copy.senderTestDates = QMap<QString, Timestamp>();
    copy.deliveryLog = QList<DeliveryLogEntry>();
    copy.schedule.reset();

    // A set: the stored list is long and scanning it once per recipient froze large copies.
    const QSet<QString> suppressed = m_suppression.addressSet();
    CopiedRecipients copied = copyRecipients(copy, [&](const QString &address) {
        return suppressed.contains(normalizedEmail(address)) ? m_suppression.message(address) : std::nullopt;
    });
    copy.recipients = copied.recipients;
    // Nothing checks the rows again before a run: a repeated address made pending here would be
    // mailed twice, and a malformed one handed to the mail client. The address rules mark them
    // as an import would; a sample keeps no message in a copy.
    refreshRecipientStatuses(copy.recipients.edit(), suppressed);
    for (Recipient &recipient : copy.recipients) {
        if (recipient.status == RecipientStatus::sample)
            recipient.statusMessage.reset();
    }
    // Only a resend renders from its snapshots; a normal campaign renders from its message.
    if (copy.isResend())
        copy.deliveryMessages = copied.snapshots;
    else
        copy.deliveryMessages.reset();
    copy.recipientSenderAssignments = preferredSenderAssignments(copy.recipients, copy.activeSenders(), {}, false);

    m_editor.insertFirstAndSelect(copy);
}

void CampaignStore::resetStarterCampaign(const QUuid &campaignID)
{
    const qsizetype index = m_editor.campaignIndex(campaignID);
    if (index < 0)
        return;
    Campaign fresh = starterExample(CampaignLanguage::defaultCode(CampaignLanguage::preferredLanguages()));
    fresh.id = campaignID;
    fresh.createdAt = campaigns().at(index).createdAt;
    // No equality check: the user asked for the example back, and it is saved even unchanged.
    fresh.updatedAt = m_editor.now();
    CampaignStoredState &state = m_editor.state();
    state.campaigns[index] = std::move(fresh);
    state.selectedCampaignID = campaignID;
    m_editor.commit(StoreChange(StoreChange::Records::campaigns, StoreChange::Kind::edited, {campaignID})
                        .also(StoreChange::Records::selection, StoreChange::Kind::edited, {campaignID}),
                    SaveTiming::immediate);
}

void CampaignStore::deleteCampaign(const QUuid &campaignID)
{
    // A copy: the caller's reference may point into the list that is about to change.
    const QUuid id = campaignID;
    const qsizetype index = m_editor.campaignIndex(id);
    if (index < 0)
        return;
    // Before the removal, while the records are still at hand; a file shared with another
    // campaign (a duplicate, a resend) stays.
    for (const AttachmentRecord &record : allAttachmentRecords(campaigns().at(index)))
        removeAttachmentFileIfUnused(record.storedPath, id);

    CampaignStoredState &state = m_editor.state();
    state.campaigns.removeIf([&](const Campaign &campaign) { return campaign.id == id; });
    StoreChange change(StoreChange::Records::campaigns, StoreChange::Kind::removed, {id});
    if (state.campaigns.isEmpty()) {
        // Never left without a campaign; the new one is selected, and all of it announced once.
        m_editor.insertFirstAndSelect(newNumberedCampaign(), change);
        return;
    }
    if (state.selectedCampaignID == id) {
        state.selectedCampaignID = state.campaigns.constFirst().id;
        change.also(StoreChange::Records::selection, StoreChange::Kind::edited, {*state.selectedCampaignID});
    }
    m_editor.commit(change, SaveTiming::immediate);
}

} // namespace kestrelay
