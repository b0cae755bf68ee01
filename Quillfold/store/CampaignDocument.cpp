/*
 * Stands between one campaign's screens and the store. Edits go out through the binding or
 * straight to the store, and the store's changes come back through storeChanged(), which reduces
 * them to the parts concerned and emits them at most once per change. During commit() the text
 * setters write to m_working instead, so the typing of several holders reaches the store as one
 * write.
 */
#include "store/CampaignDocument.h"

#include "store/AttachmentCopy.h"
#include "store/CampaignMessageEdits.h"
#include "store/CampaignStore.h"

#include <algorithm>

namespace kestrelay {

CampaignDocument::CampaignDocument(CampaignStore &store, const QUuid &campaignID, QObject *parent)
    : QObject(parent)
    , m_store(&store)
    , m_binding(store.campaignBinding(campaignID))
{
    // The starting point for the first comparison. A missing campaign reads as one with another
    // id, which is how its absence is noticed here and in the checks below.
    m_seen = m_binding.value();
    m_seenExists = m_seen.id == campaignID;
    connect(&store, &CampaignStore::changed, this, &CampaignDocument::storeChanged);
}

CampaignDocument::~CampaignDocument() = default;

bool CampaignDocument::exists() const
{
    if (!m_store)
        return false;
    const QList<Campaign> &campaigns = m_store->campaigns();
    return std::any_of(campaigns.cbegin(), campaigns.cend(),
                       [&](const Campaign &campaign) { return campaign.id == campaignID(); });
}

// --- Typed text

Campaign &CampaignDocument::working()
{
    // Valid only while isCommitting(); outside a commit the optional is empty.
    return *m_working;
}

void CampaignDocument::setTitle(const QString &title)
{
    // No comparison is needed here, since commit() compares the whole copy with the stored
    // campaign at the end.
    if (isCommitting()) {
        working().title = title;
        return;
    }
    Campaign value = campaign();
    // A differing id means the campaign is gone, so the title is dropped rather than put on the
    // substitute.
    if (value.id != campaignID() || value.title == title)
        return;
    value.title = title;
    setCampaign(value);
}

void CampaignDocument::setSubject(const QUuid &variantID, const QString &subject)
{
    if (isCommitting())
        setVariantSubject(working(), variantID, subject);
    else if (m_store)
        m_store->updateSubject(subject, variantID, campaignID());
}

void CampaignDocument::setBody(const QUuid &variantID, const QByteArray &bodyRTF)
{
    if (isCommitting())
        setVariantBody(working(), variantID, bodyRTF);
    else if (m_store)
        m_store->updateBody(bodyRTF, variantID, campaignID());
}

// --- Pending typing

void CampaignDocument::addPendingEdits(QObject *holder, std::function<void()> write)
{
    // Keeps one entry per holder. Registering again moves the holder to the end, and as commit()
    // runs in this order, the last writer of a field wins.
    removePendingEdits(holder);
    m_pending.append(Pending{holder, std::move(write)});
}

void CampaignDocument::removePendingEdits(QObject *holder)
{
    // Also clears out entries whose holder has been destroyed, as their QPointer has become null.
    m_pending.removeIf([holder](const Pending &pending) { return pending.holder == holder || !pending.holder; });
}

void CampaignDocument::commit()
{
    // A holder that writes from inside a commit (a nested commit) adds to the same copy.
    if (isCommitting())
        return;
    // Kept unchanged until the end, as the measure of whether anything was really edited.
    const Campaign stored = campaign();
    if (stored.id != campaignID())
        return;
    m_working = stored;
    // Holders may go away while others write (a field losing its focus): walk a copy.
    const QList<Pending> pending = m_pending;
    // The QPointer is tested at each step, so a holder destroyed by an earlier write is skipped.
    // One that merely unregisters meanwhile is still called, because the copied list holds it.
    for (const Pending &entry : pending) {
        if (entry.holder)
            entry.write();
    }
    const Campaign edited = std::move(*m_working);
    // Ends the commit before storing, so a setter reached from the write below goes to the store
    // and not to a finished copy.
    m_working.reset();
    if (!(edited == stored))
        setCampaign(edited);
}

// --- Edits of the campaign

void CampaignDocument::update(const std::function<void(Campaign &)> &mutation)
{
    // Goes to the store even during a commit. A holder's pending write must use the text setters,
    // or the working copy stored afterwards could overwrite this edit.
    if (m_store)
        m_store->updateCampaign(campaignID(), mutation);
}

void CampaignDocument::cancelSchedule()
{
    if (m_store)
        m_store->cancelSchedule(campaignID());
}

void CampaignDocument::saveNow()
{
    if (m_store)
        m_store->saveNow();
}

void CampaignDocument::addAttachments(const QStringList &filePaths)
{
    if (m_store)
        m_store->addAttachments(campaignID(), filePaths);
}

QString CampaignDocument::attachmentsDirectory() const
{
    return m_store ? m_store->paths().attachmentsDirectory : QString();
}

bool CampaignDocument::attachCopiedFiles(const QList<AttachmentRecord> &copies)
{
    if (m_store)
        return m_store->attachCopiedFiles(campaignID(), copies);
    // The files already exist on disk, and without a store no campaign can take them.
    removeAttachmentCopies(copies);
    return false;
}

void CampaignDocument::removeAttachment(const QUuid &attachmentID)
{
    if (m_store)
        m_store->removeAttachment(attachmentID, campaignID());
}

void CampaignDocument::setSingleSender(const QString &address)
{
    if (m_store)
        m_store->setSingleSender(campaignID(), address);
}

void CampaignDocument::setSenderSelected(const QString &address, bool selected)
{
    if (m_store)
        m_store->setSenderSelected(campaignID(), address, selected);
}

void CampaignDocument::setSenderPlan(const QStringList &addresses, bool replacing)
{
    if (m_store)
        m_store->setSenderPlan(campaignID(), addresses, replacing);
}

void CampaignDocument::rebalanceSenderAssignments()
{
    if (m_store)
        m_store->rebalanceSenderAssignments(campaignID());
}

void CampaignDocument::clearSenderTestDates(const QString &senderAddress)
{
    if (m_store)
        m_store->clearSenderTestDates(senderAddress);
}

ImportSummary CampaignDocument::applyContactList(const QUuid &listID, bool replace)
{
    if (!m_store)
        return {};
    return m_store->contactRegister().applyContactList(listID, campaignID(), replace);
}

std::optional<QUuid> CampaignDocument::saveRecipientsAsList(const QString &name)
{
    if (!m_store)
        return std::nullopt;
    return m_store->contactRegister().saveCampaignRecipientsAsList(campaignID(), name);
}

void CampaignDocument::addRecipientsToList(const QUuid &listID)
{
    if (m_store)
        m_store->contactRegister().addCampaignRecipientsToList(campaignID(), listID);
}

// --- What the screens show beside the campaign

QList<ContactList> CampaignDocument::contactLists() const
{
    return m_store ? m_store->contactRegister().contactLists() : QList<ContactList>();
}

QList<Campaign> CampaignDocument::campaigns() const
{
    return m_store ? m_store->campaigns() : QList<Campaign>();
}

std::optional<QString> CampaignDocument::suppressionMessage(const QString &address) const
{
    return m_store ? m_store->suppression().message(address) : std::nullopt;
}

// --- Changes

void CampaignDocument::storeChanged(const StoreChange &change)
{
    bool campaignTouched = false;
    // Starts true and is narrowed by each entry touching this campaign: one outcome entry together
    // with one ordinary edit gives false, and so a full comparison.
    bool outcomesOnly = true;
    CampaignParts parts;
    for (const StoreChange::Entry &entry : change.entries()) {
        switch (entry.records) {
        case StoreChange::Records::campaigns:
            if (entry.kind == StoreChange::Kind::reset || entry.ids.contains(campaignID())) {
                campaignTouched = true;
                outcomesOnly = outcomesOnly && entry.kind == StoreChange::Kind::edited && entry.recipientOutcomesOnly;
            }
            // One entry can count both ways: ids holding this campaign and another mark this one
            // as touched and also set otherCampaigns.
            if (entry.kind == StoreChange::Kind::reset
                || std::any_of(entry.ids.cbegin(), entry.ids.cend(),
                               [&](const QUuid &id) { return id != campaignID(); }))
                parts |= CampaignPart::otherCampaigns;
            break;
        case StoreChange::Records::contactLists:
            parts |= CampaignPart::contactLists;
            break;
        case StoreChange::Records::suppressionList:
            parts |= CampaignPart::suppressionList;
            break;
        case StoreChange::Records::selection:
        case StoreChange::Records::contacts:
            break;
        }
    }
    if (campaignTouched && outcomesOnly && m_seenExists) {
        // Said by the store, so nothing is compared. The lists are let go of rather than kept: a
        // copy kept here would share them with the store, whose next edit of one recipient would
        // then copy them whole.
        parts |= CampaignParts(CampaignPart::recipients) | CampaignPart::run;
        m_seen.recipients.clear();
        m_seen.deliveryMessages.reset();
        m_seen.deliveryLog.reset();
        m_seenOutcomesForgotten = true;
    } else if (campaignTouched) {
        const Campaign now = campaign();
        const bool exists = now.id == campaignID();
        if (exists && m_seenExists) {
            parts |= changedParts(m_seen, now);
            // The emptied lists in m_seen can't be trusted for comparison. If 500 recipients were
            // forgotten and all are then deleted, both sides are empty and changedParts() would
            // see no difference.
            if (m_seenOutcomesForgotten)
                parts |= CampaignParts(CampaignPart::recipients) | CampaignPart::run;
        } else if (exists != m_seenExists) {
            // Appearing, for instance after a reset, announces every part; disappearing announces
            // only removed. A campaign absent both before and now adds nothing.
            parts |= exists ? everyCampaignPart : CampaignParts(CampaignPart::removed);
        }
        // Updated before the signal, so a slot that edits the store again is compared with this
        // state and not with the older one.
        m_seen = now;
        m_seenExists = exists;
        m_seenOutcomesForgotten = false;
    }
    if (parts)
        emit changed(parts);
}

} // namespace kestrelay
