/*
 * Keeps the list of addresses that must not be mailed and carries each change of it into the
 * campaigns' recipients. The list is held twice: suppressedEmails has the bare addresses,
 * suppressionEntries adds a reason and a time, and adding or removing updates both. Adding turns
 * waiting recipients into suppressed ones; removing releases them as pending, or as duplicate
 * where the address is already taken in that campaign. Both operations edit m_state directly and
 * end in finishSuppressionChange, which signals and saves.
 */
#include "store/CampaignStore.h"

#include "app/Localization.h"
#include "contacts/EmailAddress.h"
#include "model/TextRules.h"
#include "platform/Clock.h"

#include <QSet>

#include <algorithm>

namespace kestrelay {

namespace {

QString suppressedText()
{
    return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Adressen finns i listan Skicka inte"));
}

} // namespace

// Called after all edits are made, because directly connected slots run during the emit and would
// otherwise see a half-changed state. campaignsChanged is left out when no recipient changed.
void CampaignStore::finishSuppressionChange(bool campaignsTouched)
{
    emit suppressionListChanged();
    if (campaignsTouched)
        emit campaignsChanged();
    scheduleSave(SaveTiming::immediate);
}

// Answers from suppressedEmails alone, so an address without an entry, and thus without a reason,
// still gets the message.
std::optional<QString> CampaignStore::suppressionMessage(const QString &address) const
{
    if (!m_state.suppressedEmails.contains(normalizedEmail(address)))
        return std::nullopt;
    return suppressedText();
}

// Built from the entries only: an address that stands in suppressedEmails without an entry is not
// in the map. If two entries share an identity, the first one's reason counts.
QMap<QString, SuppressionReason> CampaignStore::suppressionLookup() const
{
    QMap<QString, SuppressionReason> lookup;
    for (const SuppressionEntry &entry : m_state.suppressionEntries.value_or(QList<SuppressionEntry>())) {
        const QString key = entry.identity();
        if (!lookup.contains(key))
            lookup.insert(key, entry.reason);
    }
    return lookup;
}

// Returns how many distinct valid addresses were given, whether or not they were listed before. Of
// three addresses where one is invalid and two normalise alike, the result is 1.
qint64 CampaignStore::addToSuppressionList(const QStringList &addresses, SuppressionReason reason)
{
    QSet<QString> taken;
    for (const QString &address : addresses) {
        const QString normalized = normalizedEmail(address);
        if (isValidEmailAddress(normalized))
            taken.insert(normalized);
    }
    // Nothing valid was given: no signal and no save.
    if (taken.isEmpty())
        return 0;

    // In code-point order, so that the stored file does not depend on hashing.
    QStringList sorted(taken.cbegin(), taken.cend());
    sortByCodePoints(sorted);
    // A set: the stored list can be long, and each new address would otherwise scan all of it.
    const QSet<QString> listed(m_state.suppressedEmails.cbegin(), m_state.suppressedEmails.cend());
    for (const QString &address : std::as_const(sorted)) {
        if (!listed.contains(address))
            m_state.suppressedEmails.append(address);
    }
    // Listing an address again replaces its entry: new reason, new time, at the end.
    QList<SuppressionEntry> entries = m_state.suppressionEntries.value_or(QList<SuppressionEntry>());
    entries.removeIf([&](const SuppressionEntry &entry) { return taken.contains(entry.identity()); });
    // One time for the whole call, so entries added together carry the same stamp.
    const Timestamp now = m_clock.now();
    for (const QString &address : std::as_const(sorted))
        entries.append(SuppressionEntry{address, reason, now});
    m_state.suppressionEntries = entries;

    // Only recipients not yet handed over; whatever the campaign's status, and without stamping
    // it: the campaign's content did not change.
    bool campaignsTouched = false;
    for (Campaign &campaign : m_state.campaigns) {
        for (Recipient &recipient : campaign.recipients) {
            if ((recipient.status == RecipientStatus::pending || recipient.status == RecipientStatus::preparing)
                && taken.contains(normalizedEmail(recipient.email))) {
                recipient.status = RecipientStatus::suppressed;
                recipient.statusMessage = suppressedText();
                campaignsTouched = true;
            }
        }
    }
    finishSuppressionChange(campaignsTouched);
    return taken.size();
}

// Returns how many of the requested addresses were really listed: three requested with one listed
// gives 1. Unlike adding, this does not ask for a valid address, so an odd one that got into the
// list can still be taken out.
qint64 CampaignStore::removeFromSuppressionList(const QStringList &addresses)
{
    QSet<QString> requested;
    for (const QString &address : addresses) {
        const QString normalized = normalizedEmail(address);
        if (!normalized.isEmpty())
            requested.insert(normalized);
    }
    QSet<QString> listed(m_state.suppressedEmails.cbegin(), m_state.suppressedEmails.cend());
    const QList<SuppressionEntry> entries = m_state.suppressionEntries.value_or(QList<SuppressionEntry>());
    // The entries count as well, so an address that has only an entry can be removed too.
    for (const SuppressionEntry &entry : entries)
        listed.insert(entry.identity());
    const QSet<QString> removed = requested.intersect(listed);
    if (removed.isEmpty())
        return 0;

    // Migrated data may hold an address in its stored spelling: compared normalised.
    m_state.suppressedEmails.removeIf([&](const QString &email) { return removed.contains(normalizedEmail(email)); });
    if (m_state.suppressionEntries) {
        m_state.suppressionEntries->removeIf(
            [&](const SuppressionEntry &entry) { return removed.contains(entry.identity()); });
    }

    bool campaignsTouched = false;
    for (Campaign &campaign : m_state.campaigns) {
        // An address that someone in the campaign already has, or is about to be sent, must not
        // be mailed a second time through a released recipient.
        QSet<QString> occupied;
        // This pass must finish before any recipient is released: a pending recipient further down
        // the list also blocks an earlier suppressed one.
        for (const Recipient &recipient : std::as_const(campaign.recipients)) {
            switch (recipient.status) {
            case RecipientStatus::pending:
            case RecipientStatus::preparing:
            case RecipientStatus::sentViaMail:
            case RecipientStatus::failed:
            case RecipientStatus::uncertain: {
                const QString address = normalizedEmail(recipient.email);
                if (removed.contains(address))
                    occupied.insert(address);
                break;
            }
            // Suppressed recipients land here, so those about to be released do not block
            // themselves.
            default:
                break;
            }
        }
        for (Recipient &recipient : campaign.recipients) {
            const QString address = normalizedEmail(recipient.email);
            if (recipient.status != RecipientStatus::suppressed || !removed.contains(address))
                continue;
            if (!occupied.contains(address)) {
                // Claims the address for the rest of the loop. With two suppressed recipients
                // sharing a free address, the first becomes pending and the second duplicate.
                occupied.insert(address);
                recipient.status = RecipientStatus::pending;
                recipient.statusMessage.reset();
            } else {
                recipient.status = RecipientStatus::duplicate;
                recipient.statusMessage = uiText(QT_TRANSLATE_NOOP("Kestrelay", "Adressen finns redan i utskicket"));
            }
            // Both outcomes drop the times of any earlier attempt.
            recipient.attemptedAt.reset();
            recipient.handedToMailAt.reset();
            campaignsTouched = true;
        }
    }
    finishSuppressionChange(campaignsTouched);
    return removed.size();
}

} // namespace kestrelay
