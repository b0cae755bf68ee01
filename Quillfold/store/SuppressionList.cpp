#include "store/SuppressionList.h"

#include "foundation/Localization.h"
#include "foundation/TextRules.h"
#include "model/EmailAddress.h"
#include "store/StoreEditor.h"

#include <QSet>

#include <algorithm>

namespace kestrelay {

namespace {

QString suppressedText()
{
    return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Adressen finns i listan Skicka inte"));
}

// The list changed, and with it the recipients of the campaigns named.
StoreChange suppressionChange(const QList<QUuid> &campaignsTouched)
{
    return StoreChange(StoreChange::Records::suppressionList, StoreChange::Kind::edited)
        .also(StoreChange::Records::campaigns, StoreChange::Kind::edited, campaignsTouched);
}

} // namespace

SuppressionList::SuppressionList(StoreEditor &editor)
    : m_editor(editor)
{}

const QStringList &SuppressionList::addresses() const
{
    return m_editor.state().suppressedEmails;
}

QList<SuppressionEntry> SuppressionList::entries() const
{
    return m_editor.state().suppressionEntries.value_or(QList<SuppressionEntry>());
}

std::optional<QString> SuppressionList::message(const QString &address) const
{
    if (!addresses().contains(normalizedEmail(address)))
        return std::nullopt;
    return suppressedText();
}

QMap<QString, SuppressionReason> SuppressionList::reasons() const
{
    QMap<QString, SuppressionReason> lookup;
    for (const SuppressionEntry &entry : entries()) {
        const QString key = entry.identity();
        if (!lookup.contains(key))
            lookup.insert(key, entry.reason);
    }
    return lookup;
}

QSet<QString> SuppressionList::addressSet() const
{
    QSet<QString> set;
    for (const QString &email : addresses())
        set.insert(normalizedEmail(email));
    const QMap<QString, SuppressionReason> lookup = reasons();
    for (auto entry = lookup.cbegin(); entry != lookup.cend(); ++entry)
        set.insert(entry.key());
    set.remove(QString());
    return set;
}

qint64 SuppressionList::add(const QStringList &addresses, SuppressionReason reason)
{
    CampaignStoredState &state = m_editor.state();
    QSet<QString> taken;
    for (const QString &address : addresses) {
        const QString normalized = normalizedEmail(address);
        if (isValidEmailAddress(normalized))
            taken.insert(normalized);
    }
    if (taken.isEmpty())
        return 0;

    // In code-point order, so that the stored file does not depend on hashing.
    QStringList sorted(taken.cbegin(), taken.cend());
    sortByCodePoints(sorted);
    // A set: the stored list can be long, and each new address would otherwise scan all of it.
    const QSet<QString> listed(state.suppressedEmails.cbegin(), state.suppressedEmails.cend());
    for (const QString &address : std::as_const(sorted)) {
        if (!listed.contains(address))
            state.suppressedEmails.append(address);
    }
    // Listing an address again replaces its entry: new reason, new time, at the end.
    QList<SuppressionEntry> entries = this->entries();
    entries.removeIf([&](const SuppressionEntry &entry) { return taken.contains(entry.identity()); });
    const Timestamp now = m_editor.now();
    for (const QString &address : std::as_const(sorted))
        entries.append(SuppressionEntry{address, reason, now});
    state.suppressionEntries = entries;

    // Only recipients still waiting; whatever the campaign's status, and without stamping it: the
    // campaign's content did not change. A recipient being prepared may already be with the mail
    // client: marked suppressed it could later be released to pending and mailed a second time.
    // The send run itself checks the list before every handoff and retry.
    QList<QUuid> campaignsTouched;
    for (Campaign &campaign : state.campaigns) {
        bool touched = false;
        for (Recipient &recipient : campaign.recipients) {
            if (recipient.status == RecipientStatus::pending && taken.contains(normalizedEmail(recipient.email))) {
                recipient.status = RecipientStatus::suppressed;
                recipient.statusMessage = suppressedText();
                touched = true;
            }
        }
        if (touched)
            campaignsTouched.append(campaign.id);
    }
    m_editor.commit(suppressionChange(campaignsTouched), StoreEditor::SaveTiming::immediate);
    return taken.size();
}

qint64 SuppressionList::remove(const QStringList &addresses)
{
    CampaignStoredState &state = m_editor.state();
    QSet<QString> requested;
    for (const QString &address : addresses) {
        const QString normalized = normalizedEmail(address);
        if (!normalized.isEmpty())
            requested.insert(normalized);
    }
    QSet<QString> listed(state.suppressedEmails.cbegin(), state.suppressedEmails.cend());
    for (const SuppressionEntry &entry : entries())
        listed.insert(entry.identity());
    const QSet<QString> removed = requested.intersect(listed);
    if (removed.isEmpty())
        return 0;

    // Migrated data may hold an address in its stored spelling: compared normalised.
    state.suppressedEmails.removeIf([&](const QString &email) { return removed.contains(normalizedEmail(email)); });
    if (state.suppressionEntries) {
        state.suppressionEntries->removeIf(
            [&](const SuppressionEntry &entry) { return removed.contains(entry.identity()); });
    }

    QList<QUuid> campaignsTouched;
    for (Campaign &campaign : state.campaigns) {
        bool touched = false;
        // An address that someone in the campaign already has, or is about to be sent, must not
        // be mailed a second time through a released recipient.
        QSet<QString> occupied;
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
            default:
                break;
            }
        }
        for (Recipient &recipient : campaign.recipients) {
            const QString address = normalizedEmail(recipient.email);
            if (recipient.status != RecipientStatus::suppressed || !removed.contains(address))
                continue;
            if (!occupied.contains(address)) {
                occupied.insert(address);
                recipient.status = RecipientStatus::pending;
                recipient.statusMessage.reset();
            } else {
                recipient.status = RecipientStatus::duplicate;
                recipient.statusMessage = uiText(QT_TRANSLATE_NOOP("Kestrelay", "Adressen finns redan i utskicket"));
            }
            recipient.attemptedAt.reset();
            recipient.handedToMailAt.reset();
            touched = true;
        }
        if (touched)
            campaignsTouched.append(campaign.id);
    }
    m_editor.commit(suppressionChange(campaignsTouched), StoreEditor::SaveTiming::immediate);
    return removed.size();
}

} // namespace kestrelay
