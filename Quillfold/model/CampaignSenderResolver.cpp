#include "model/CampaignSenderResolver.h"

#include "foundation/TextRules.h"
#include "foundation/UuidText.h"
#include "model/Campaign.h"

namespace kestrelay {

namespace {

// Assignments are looked up by the recipient's id as uuidText spells it; a key spelled any
// other way (lower case, braces) matches nobody.
bool isUuidTextSpelling(QStringView key)
{
    for (const QChar c : key) {
        if (c.unicode() >= u'a' && c.unicode() <= u'f')
            return false;
    }
    return true;
}

} // namespace

CampaignSenderResolver::CampaignSenderResolver(const Campaign &campaign)
    : m_senders(campaign.activeSenders())
{
    m_normalized.reserve(m_senders.size());
    for (const CampaignSender &sender : std::as_const(m_senders))
        m_normalized.append(normalizedEmail(sender.address));
    if (!campaign.recipientSenderAssignments)
        return;
    const auto &assignments = *campaign.recipientSenderAssignments;
    m_assigned.reserve(assignments.size());
    for (auto it = assignments.constBegin(); it != assignments.constEnd(); ++it) {
        const auto id = parseUuid(it.key());
        if (id && isUuidTextSpelling(it.key()))
            m_assigned.insert(*id, indexOfNormalized(it.value().toLower()));
    }
}

qsizetype CampaignSenderResolver::indexOfNormalized(const QString &normalized) const
{
    return m_normalized.indexOf(normalized);
}

QHash<QString, qint64> CampaignSenderResolver::recipientCounts(const QList<Recipient> &recipients) const
{
    QList<qint64> byPosition(m_senders.size(), 0);
    for (const Recipient &recipient : recipients) {
        const qsizetype sender = senderIndex(recipient);
        if (sender >= 0)
            ++byPosition[sender];
    }
    QHash<QString, qint64> counts;
    for (qsizetype i = 0; i < byPosition.size(); ++i)
        counts[m_normalized.at(i)] += byPosition.at(i);
    return counts;
}

qsizetype CampaignSenderResolver::senderIndex(const Recipient &recipient) const
{
    // A recipient bound to a sender that is not active gets none: it must not go out from
    // another address.
    if (const auto preferred = recipient.normalizedPreferredSenderAddress())
        return indexOfNormalized(*preferred);
    const auto assigned = m_assigned.constFind(recipient.id);
    if (assigned != m_assigned.constEnd() && *assigned >= 0)
        return *assigned;
    return m_senders.isEmpty() ? -1 : 0;
}

} // namespace kestrelay
