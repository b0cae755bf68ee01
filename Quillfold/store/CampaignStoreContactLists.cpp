/*
 * Keeps the stored contact lists and carries people between them, the contact register and the
 * campaigns. Callers name lists and campaigns by id, and the position in m_state is looked up for
 * each call. Recipients come in through mergeImportedRecipients, which takes the register and one
 * list and hands both back, and go out through applyContactList, which builds a campaign's
 * recipients from a list. Changes to lists and register run in one order: edit m_state, emit the
 * signals, then schedule the save, so listeners meet the finished state.
 */
#include "store/CampaignStore.h"

#include "app/Localization.h"
#include "contacts/ContactColumnNames.h"
#include "contacts/ContactLibraryMerge.h"
#include "model/RecipientStatusRefresh.h"
#include "model/TextRules.h"
#include "platform/Clock.h"
#include "store/CampaignContentChange.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace kestrelay {

namespace {

// Suppressed rows pass too: only samples, invalid rows and duplicates are held back from the
// merge.
bool isMergedFromFile(RecipientStatus status)
{
    return status != RecipientStatus::sample && status != RecipientStatus::invalid
        && status != RecipientStatus::duplicate;
}

} // namespace

// Gives -1 for an unknown id, which callers test before indexing. The position holds only until a
// list is added or removed, so it must not be kept.
qsizetype CampaignStore::contactListIndex(const QUuid &listID) const
{
    const QList<ContactList> &lists = m_state.contactLists;
    const auto found =
        std::find_if(lists.cbegin(), lists.cend(), [&](const ContactList &list) { return list.id == listID; });
    return found == lists.cend() ? -1 : found - lists.cbegin();
}

// The index must be valid, since nothing is checked here. The callback must not add or remove
// lists: that could leave the reference dangling. Date, signal and save follow even when the
// callback altered nothing.
void CampaignStore::changeContactList(qsizetype index, const std::function<void(ContactList &)> &change)
{
    ContactList &list = m_state.contactLists[index];
    change(list);
    list.updatedAt = m_clock.now();
    emit contactListsChanged();
    scheduleSave(SaveTiming::immediate);
}

// Joins the plain address list, normalized here, with the keys of suppressionLookup(), taken as
// they stand.
QSet<QString> CampaignStore::suppressedAddressSet() const
{
    QSet<QString> addresses;
    for (const QString &email : m_state.suppressedEmails)
        addresses.insert(normalizedEmail(email));
    const QMap<QString, SuppressionReason> lookup = suppressionLookup();
    for (auto entry = lookup.cbegin(); entry != lookup.cend(); ++entry)
        addresses.insert(entry.key());
    // An entry that normalizes to nothing would leave an empty string in the set, and a lookup of
    // a blank address would then match.
    addresses.remove(QString());
    return addresses;
}

QString CampaignStore::defaultContactListName() const
{
    QSet<QString> names;
    for (const ContactList &list : m_state.contactLists)
        names.insert(list.name);
    const QString base = uiText(QT_TRANSLATE_NOOP("Kestrelay", "Ny lista"));
    QString candidate = base;
    // Numbering starts at 2 because the bare name counts as the first: with "Ny lista" and "Ny
    // lista 2" taken, the result is "Ny lista 3". The comparison is exact; createContactList
    // applies the case-insensitive check afterwards.
    for (qint64 number = 2; names.contains(candidate); ++number)
        candidate = base + u' ' + QString::number(number);
    return candidate;
}

QString CampaignStore::uniqueContactListName(const QString &name) const
{
    // Case-insensitive: a list "Kunder" and a new "KUNDER" would be told apart by case alone.
    const auto key = [](const QString &text) { return nfc(text).toCaseFolded(); };
    QSet<QString> names;
    for (const ContactList &list : m_state.contactLists)
        names.insert(key(list.name));
    QString candidate = name;
    // Only the comparison is folded, so the caller's spelling survives: with "Kunder" stored,
    // "KUNDER" becomes "KUNDER (2)".
    for (qint64 number = 2; names.contains(key(candidate)); ++number)
        candidate = name + u" ("_s + QString::number(number) + u')';
    return candidate;
}

QUuid CampaignStore::createContactList(const std::optional<QString> &name)
{
    // A missing name and one of nothing but spaces end up the same, as an empty string that gets
    // the default name.
    QString chosen = name ? trimmed(*name) : QString();
    if (chosen.isEmpty())
        chosen = defaultContactListName();
    ContactList list;
    // Needed for a default name as well: if only "ny lista" is stored, defaultContactListName()
    // finds "Ny lista" free, and this step turns it into "Ny lista (2)".
    list.name = uniqueContactListName(chosen);
    list.visibleOptionalColumnNames = QStringList(); // present and empty: the first merge picks them
    list.createdAt = m_clock.now();
    list.updatedAt = list.createdAt;
    m_state.contactLists.append(list);
    emit contactListsChanged();
    scheduleSave(SaveTiming::immediate);
    return list.id;
}

// A blank name is ignored, so the list keeps its last one while the field is empty. Other names
// are stored as given, without the uniqueness step of createContactList.
void CampaignStore::renameContactList(const QUuid &listID, const QString &name)
{
    const qsizetype index = contactListIndex(listID);
    if (index < 0 || isBlank(name))
        return;
    ContactList &list = m_state.contactLists[index];
    list.name = name;
    list.updatedAt = m_clock.now();
    emit contactListsChanged();
    // The title field renames on every keystroke; one write covers a burst of them.
    scheduleSave(SaveTiming::afterTypingPause);
}

void CampaignStore::deleteContactList(const QUuid &listID)
{
    const qsizetype removed = m_state.contactLists.removeIf([&](const ContactList &list) { return list.id == listID; });
    if (removed > 0)
        emit contactListsChanged();
    scheduleSave(SaveTiming::immediate);
}

void CampaignStore::addCampaignRecipientsToList(const QUuid &campaignID, const QUuid &listID)
{
    const qsizetype campaignAt = campaignIndex(campaignID);
    const qsizetype listIndex = contactListIndex(listID);
    if (campaignAt < 0 || listIndex < 0)
        return;
    const Campaign &campaign = m_state.campaigns.at(campaignAt);
    // The register moves into the merge and back, so that it is not copied.
    ContactLibraryMergeResult merged =
        mergeImportedRecipients(campaign.recipients, campaign.nonBlankCustomFieldNames(), std::move(m_state.contacts),
                                m_state.contactLists.at(listIndex),
                                /*updateExisting=*/false, m_clock.now());
    // Until this assignment the register in m_state is moved from, so nothing may read it between
    // the merge call and here. Both signals wait until register and list are back in place.
    m_state.contacts = std::move(merged.contacts);
    m_state.contactLists[listIndex] = std::move(merged.list);
    emit contactsChanged();
    emit contactListsChanged();
    scheduleSave(SaveTiming::immediate);
}

std::optional<QUuid> CampaignStore::saveCampaignRecipientsAsList(const QUuid &campaignID,
                                                                 const std::optional<QString> &name)
{
    const qsizetype index = campaignIndex(campaignID);
    if (index < 0)
        return std::nullopt;
    const QList<Recipient> &recipients = m_state.campaigns.at(index).recipients;
    // Worked out before the calls below, which change the state and emit signals. Any status but
    // sample counts as real, invalid and duplicate included; an empty campaign has none.
    const bool hasRealRecipients = std::any_of(recipients.cbegin(), recipients.cend(), [](const Recipient &recipient) {
        return recipient.status != RecipientStatus::sample;
    });
    const QUuid listID = createContactList(name);
    addCampaignRecipientsToList(campaignID, listID);
    if (hasRealRecipients)
        return listID;
    // With samples alone, or no recipients, the list just made is taken away again and the caller
    // gets no id.
    deleteContactList(listID);
    return std::nullopt;
}

ContactLibraryImportOutcome CampaignStore::importContactsIntoLibrary(const QList<Recipient> &recipients,
                                                                     const QStringList &customFieldNames,
                                                                     const std::optional<QUuid> &listID)
{
    ContactLibraryImportOutcome outcome;
    QList<Recipient> merging;
    merging.reserve(recipients.size());
    // Skipped rows are tallied by reason, samples not at all: of ten rows with one sample, two
    // invalid and one duplicate, six are merged, invalid is 2 and duplicates is 1.
    for (const Recipient &recipient : recipients) {
        if (recipient.status == RecipientStatus::invalid)
            ++outcome.invalid;
        else if (recipient.status == RecipientStatus::duplicate)
            ++outcome.duplicates;
        if (isMergedFromFile(recipient.status))
            merging.append(recipient);
    }

    const Timestamp now = m_clock.now();
    const qsizetype listIndex = listID ? contactListIndex(*listID) : -1;
    ContactList target;
    QSet<QUuid> membersBefore;
    if (listIndex >= 0) {
        target = m_state.contactLists.at(listIndex);
        // Remembered now because the target is moved into the merge; the count of added members
        // below needs the state before it.
        membersBefore = QSet<QUuid>(target.contactIDs.cbegin(), target.contactIDs.cend());
    } else {
        // Only a container for the merge; it never reaches the stored lists.
        target.name = uiText(QT_TRANSLATE_NOOP("Kestrelay", "Tillfällig import"));
        target.createdAt = now;
        target.updatedAt = now;
    }

    ContactLibraryMergeResult merged = mergeImportedRecipients(merging, customFieldNames, std::move(m_state.contacts),
                                                               std::move(target), /*updateExisting=*/true, now);
    m_state.contacts = std::move(merged.contacts);
    outcome.newContacts = merged.insertedCount;
    outcome.existingContacts = merged.updatedCount;
    // Counts only members that are new to the list: if it held A and B and comes back with A, B, C
    // and D, the result is 2.
    if (listID) {
        outcome.addedToList = std::count_if(merged.list.contactIDs.cbegin(), merged.list.contactIDs.cend(),
                                            [&](const QUuid &id) { return !membersBefore.contains(id); });
    }
    // The index from before the merge still fits, as no list was added or removed meanwhile.
    if (listIndex >= 0)
        m_state.contactLists[listIndex] = std::move(merged.list);
    emit contactsChanged();
    if (listIndex >= 0)
        emit contactListsChanged();
    scheduleSave(SaveTiming::immediate);
    return outcome;
}

ImportSummary CampaignStore::applyContactList(const QUuid &listID, const QUuid &campaignID, bool replace)
{
    ImportSummary summary;
    const qsizetype listIndex = contactListIndex(listID);
    if (listIndex < 0)
        return summary;
    // A copy, so the callback below does not depend on a reference into the stored lists while the
    // campaign is being updated.
    const ContactList list = m_state.contactLists.at(listIndex);
    const QList<Recipient> fromList = list.recipients(m_state.contacts);
    const QSet<QString> suppressed = suppressedAddressSet();
    const Timestamp now = m_clock.now();

    updateCampaign(campaignID, [&](Campaign &campaign) {
        // When appending, the campaign's own rows come first. Statuses are refreshed over the
        // joined list, because an address in both parts shows as repeated only when they are seen
        // together.
        QList<Recipient> recipients = replace ? fromList : campaign.recipients + fromList;
        refreshRecipientStatuses(recipients, suppressed);

        // The campaign's own field names keep their places when appending, and the list adds just
        // those not there yet. Replacing starts from none.
        QStringList fieldNames = replace ? QStringList() : campaign.nonBlankCustomFieldNames();
        appendDistinctFieldNames(fieldNames, list.customFieldNames);
        campaign.customFieldNames = fieldNames;

        if (replace) {
            campaign.recipientSourceListID = list.id;
            campaign.recipientSourceListName = list.name;
            campaign.recipientSourceSnapshotAt = now;
            campaign.recipientSourceModified = false;
        } else {
            // Recipients from a mix of sources no longer mirror one list, so the link to a source
            // list is dropped as a whole.
            campaign.recipientSourceListID.reset();
            campaign.recipientSourceListName.reset();
            campaign.recipientSourceSnapshotAt.reset();
            campaign.recipientSourceModified.reset();
        }
        campaign.isStarterExample = false;
        campaign.status = CampaignStatus::draft;
        resetAfterContentChange(campaign);

        // Follows the refresh, so it sees the new statuses, and comes before the recipients are
        // moved into the campaign. Earlier assignments are kept only when appending.
        campaign.recipientSenderAssignments = Campaign::preferredSenderAssignments(
            recipients, campaign.activeSenders(), campaign.recipientSenderAssignments.value_or(SenderAssignments()),
            /*keepExisting=*/!replace);
        // Rows with other statuses, such as suppressed, fall into none of the three counts.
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
