#include "store/ContactRegister.h"

#include "contacts/ContactColumnNames.h"
#include "contacts/ContactLibraryMerge.h"
#include "foundation/Localization.h"
#include "foundation/TextRules.h"
#include "foundation/UuidText.h"
#include "model/RecipientStatusRefresh.h"
#include "store/CampaignContentChange.h"
#include "store/CampaignStore.h"
#include "store/StoreEditor.h"
#include "store/SuppressionList.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace kestrelay {

namespace {

bool isMergedFromFile(RecipientStatus status)
{
    return status != RecipientStatus::sample && status != RecipientStatus::invalid
        && status != RecipientStatus::duplicate;
}

// The list's fresh copy, with each address the campaign already has an outcome for (handed over,
// failed, uncertain, being prepared) represented by the campaign's own recipient instead: its id,
// and with it the message snapshot and sender, its status and its times stay, so a new run never
// mails it again. Only the first copy of such an address takes its place; the status refresh makes
// any later twin a duplicate. The campaign's other recipients are not carried over.
QList<Recipient> carryingDeliveryOutcomes(QList<Recipient> fresh, const QList<Recipient> &current)
{
    QHash<QString, qsizetype> delivered;
    for (qsizetype i = 0; i < current.size(); ++i) {
        if (!hasDeliveryOutcome(current.at(i).status))
            continue;
        const QString address = normalizedEmail(current.at(i).email);
        if (!delivered.contains(address))
            delivered.insert(address, i);
    }
    if (delivered.isEmpty())
        return fresh;
    for (Recipient &recipient : fresh) {
        const auto found = delivered.constFind(normalizedEmail(recipient.email));
        if (found == delivered.cend())
            continue;
        recipient = current.at(*found);
        delivered.erase(found);
    }
    return fresh;
}

using Records = StoreChange::Records;
using Kind = StoreChange::Kind;

} // namespace

QString ContactRegister::defaultContactListName() const
{
    QSet<QString> names;
    for (const ContactList &list : contactLists())
        names.insert(list.name);
    const QString base = uiText(QT_TRANSLATE_NOOP("Kestrelay", "Ny lista"));
    QString candidate = base;
    for (qint64 number = 2; names.contains(candidate); ++number)
        candidate = base + u' ' + QString::number(number);
    return candidate;
}

QString ContactRegister::uniqueContactListName(const QString &name) const
{
    // Case-insensitive: a list "Kunder" and a new "KUNDER" would be told apart by case alone.
    const auto key = [](const QString &text) { return nfc(text).toCaseFolded(); };
    QSet<QString> names;
    for (const ContactList &list : contactLists())
        names.insert(key(list.name));
    QString candidate = name;
    for (qint64 number = 2; names.contains(key(candidate)); ++number)
        candidate = name + u" ("_s + QString::number(number) + u')';
    return candidate;
}

QUuid ContactRegister::createContactList(const std::optional<QString> &name)
{
    QString chosen = name ? trimmed(*name) : QString();
    if (chosen.isEmpty())
        chosen = defaultContactListName();
    ContactList list;
    list.name = uniqueContactListName(chosen);
    list.visibleOptionalColumnNames = QStringList(); // present and empty: the first merge picks them
    list.createdAt = m_editor.now();
    list.updatedAt = list.createdAt;
    m_editor.state().contactLists.append(list);
    m_editor.commit(StoreChange(Records::contactLists, Kind::inserted, {list.id}), StoreEditor::SaveTiming::immediate);
    return list.id;
}

void ContactRegister::renameContactList(const QUuid &listID, const QString &name)
{
    const qsizetype index = m_editor.contactListIndex(listID);
    if (index < 0 || isBlank(name))
        return;
    ContactList &list = m_editor.state().contactLists[index];
    list.name = name;
    list.updatedAt = m_editor.now();
    // The title field renames on every keystroke; one write covers a burst of them.
    m_editor.commit(StoreChange(Records::contactLists, Kind::edited, {listID}),
                    StoreEditor::SaveTiming::afterTypingPause);
}

void ContactRegister::deleteContactList(const QUuid &listID)
{
    // A copy: the caller's reference may point into the list that is about to change.
    const QUuid id = listID;
    const qsizetype removed =
        m_editor.state().contactLists.removeIf([&](const ContactList &list) { return list.id == id; });
    m_editor.commit(removed > 0 ? StoreChange(Records::contactLists, Kind::removed, {id}) : StoreChange(),
                    StoreEditor::SaveTiming::immediate);
}

void ContactRegister::addCampaignRecipientsToList(const QUuid &campaignID, const QUuid &listID)
{
    const qsizetype campaignAt = m_editor.campaignIndex(campaignID);
    const qsizetype listIndex = m_editor.contactListIndex(listID);
    if (campaignAt < 0 || listIndex < 0)
        return;
    CampaignStoredState &state = m_editor.state();
    const Campaign &campaign = state.campaigns.at(campaignAt);
    const QList<SavedContact> before = state.contacts;
    // The register moves into the merge and back, so that it is not copied.
    ContactLibraryMergeResult merged =
        mergeImportedRecipients(campaign.recipients, campaign.nonBlankCustomFieldNames(), std::move(state.contacts),
                                state.contactLists.at(listIndex),
                                /*updateExisting=*/false, m_editor.now());
    state.contacts = std::move(merged.contacts);
    state.contactLists[listIndex] = std::move(merged.list);
    m_editor.commit(StoreChange::difference(Records::contacts, before, state.contacts)
                        .also(Records::contactLists, Kind::edited, {listID}),
                    StoreEditor::SaveTiming::immediate);
}

std::optional<QUuid> ContactRegister::saveCampaignRecipientsAsList(const QUuid &campaignID,
                                                                   const std::optional<QString> &name)
{
    const qsizetype index = m_editor.campaignIndex(campaignID);
    if (index < 0)
        return std::nullopt;
    const QList<Recipient> &recipients = m_editor.state().campaigns.at(index).recipients;
    const bool hasRealRecipients = std::any_of(recipients.cbegin(), recipients.cend(), [](const Recipient &recipient) {
        return recipient.status != RecipientStatus::sample;
    });
    const QUuid listID = createContactList(name);
    addCampaignRecipientsToList(campaignID, listID);
    if (hasRealRecipients)
        return listID;
    deleteContactList(listID);
    return std::nullopt;
}

ContactLibraryImportOutcome ContactRegister::importContactsIntoLibrary(const QList<Recipient> &recipients,
                                                                       const QStringList &customFieldNames,
                                                                       const std::optional<QUuid> &listID)
{
    ContactLibraryImportOutcome outcome;
    QList<Recipient> merging;
    merging.reserve(recipients.size());
    for (const Recipient &recipient : recipients) {
        if (recipient.status == RecipientStatus::invalid)
            ++outcome.invalid;
        else if (recipient.status == RecipientStatus::duplicate)
            ++outcome.duplicates;
        if (isMergedFromFile(recipient.status))
            merging.append(recipient);
    }

    CampaignStoredState &state = m_editor.state();
    const Timestamp now = m_editor.now();
    const qsizetype listIndex = listID ? m_editor.contactListIndex(*listID) : -1;
    ContactList target;
    QSet<QUuid> membersBefore;
    if (listIndex >= 0) {
        target = state.contactLists.at(listIndex);
        membersBefore = QSet<QUuid>(target.contactIDs.cbegin(), target.contactIDs.cend());
    } else {
        // Only a container for the merge; it never reaches the stored lists.
        target.name = uiText(QT_TRANSLATE_NOOP("Kestrelay", "Tillfällig import"));
        target.createdAt = now;
        target.updatedAt = now;
    }

    const QList<SavedContact> before = state.contacts;
    ContactLibraryMergeResult merged = mergeImportedRecipients(merging, customFieldNames, std::move(state.contacts),
                                                               std::move(target), /*updateExisting=*/true, now);
    state.contacts = std::move(merged.contacts);
    outcome.newContacts = merged.insertedCount;
    outcome.existingContacts = merged.updatedCount;
    if (listID) {
        outcome.addedToList = std::count_if(merged.list.contactIDs.cbegin(), merged.list.contactIDs.cend(),
                                            [&](const QUuid &id) { return !membersBefore.contains(id); });
    }
    StoreChange change = StoreChange::difference(Records::contacts, before, state.contacts);
    if (listIndex >= 0) {
        state.contactLists[listIndex] = std::move(merged.list);
        change.also(Records::contactLists, Kind::edited, {*listID});
    }
    m_editor.commit(change, StoreEditor::SaveTiming::immediate);
    return outcome;
}

ImportSummary ContactRegister::applyContactList(const QUuid &listID, const QUuid &campaignID, bool replace)
{
    ImportSummary summary;
    const qsizetype listIndex = m_editor.contactListIndex(listID);
    if (listIndex < 0)
        return summary;
    // A running campaign's recipients are being handed over one by one: replacing them under the
    // run would send to people nobody reviewed, or lose the outcomes of those already handed over.
    const qsizetype index = m_editor.campaignIndex(campaignID);
    if (index >= 0 && m_editor.state().campaigns.at(index).status == CampaignStatus::running)
        return summary;
    const ContactList list = m_editor.state().contactLists.at(listIndex);
    const QList<Recipient> fromList = list.recipients(contacts());
    const QSet<QString> suppressed = m_suppression.addressSet();
    const Timestamp now = m_editor.now();

    m_campaigns.updateCampaign(campaignID, [&](Campaign &campaign) {
        QList<Recipient> recipients =
            replace ? carryingDeliveryOutcomes(fromList, campaign.recipients) : campaign.recipients.list() + fromList;
        refreshRecipientStatuses(recipients, suppressed);

        QStringList fieldNames = replace ? QStringList() : campaign.nonBlankCustomFieldNames();
        appendDistinctFieldNames(fieldNames, list.customFieldNames);
        campaign.customFieldNames = fieldNames;

        if (replace) {
            campaign.recipientSourceListID = list.id;
            campaign.recipientSourceListName = list.name;
            campaign.recipientSourceSnapshotAt = now;
            campaign.recipientSourceModified = false;
        } else {
            campaign.recipientSourceListID.reset();
            campaign.recipientSourceListName.reset();
            campaign.recipientSourceSnapshotAt.reset();
            campaign.recipientSourceModified.reset();
        }
        campaign.isStarterExample = false;
        // The content-change rule decides the status: a paused campaign stays paused.
        resetAfterContentChange(campaign);

        // Replacing spreads the recipients afresh, except that a carried-over recipient keeps the
        // sender its message went out from.
        SenderAssignments kept = campaign.recipientSenderAssignments.value_or(SenderAssignments());
        if (replace) {
            QSet<QString> carried;
            for (const Recipient &recipient : std::as_const(recipients)) {
                if (hasDeliveryOutcome(recipient.status))
                    carried.insert(uuidText(recipient.id));
            }
            kept.removeIf([&](SenderAssignments::iterator entry) { return !carried.contains(entry.key()); });
        }
        campaign.recipientSenderAssignments =
            Campaign::preferredSenderAssignments(recipients, campaign.activeSenders(), kept, /*keepExisting=*/true);
        for (const Recipient &recipient : std::as_const(recipients)) {
            if (recipient.status == RecipientStatus::pending)
                ++summary.imported;
            else if (recipient.status == RecipientStatus::invalid)
                ++summary.invalid;
            else if (recipient.status == RecipientStatus::duplicate)
                ++summary.duplicates;
        }
        campaign.recipients = std::move(recipients);
    });
    return summary;
}

} // namespace kestrelay
