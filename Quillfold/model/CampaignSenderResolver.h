#pragma once

#include "model/CampaignSender.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QUuid>

namespace kestrelay {

struct Campaign;
struct Recipient;

// The sender of each of many recipients of one campaign, as Campaign::resolvedSenderAddress
// gives it, by position among the active senders. The active senders and the recipients'
// assignments are worked out once, so a loop over a large list costs a lookup by id per
// recipient instead of spelling out its id and comparing addresses.
class CampaignSenderResolver
{
public:
    explicit CampaignSenderResolver(const Campaign &campaign);

    const QList<CampaignSender> &activeSenders() const { return m_senders; }
    // The position in activeSenders() of the recipient's sender; -1 when it has none. Always the
    // first active sender of its address, so positions stand for addresses.
    qsizetype senderIndex(const Recipient &recipient) const;
    // The address of the sender at a position, trimmed and lower-cased.
    const QString &normalizedAddress(qsizetype index) const { return m_normalized.at(index); }
    // How many of the recipients each sender sends to, by trimmed, lower-cased address, in one
    // pass (Campaign::recipientCountForSender for every sender at once).
    QHash<QString, qint64> recipientCounts(const QList<Recipient> &recipients) const;

private:
    // The first active sender with this normalised address; -1 when none has it.
    qsizetype indexOfNormalized(const QString &normalized) const;

    QList<CampaignSender> m_senders;
    QStringList m_normalized;
    // By recipient id: the position of the assigned sender, -1 when it is not active.
    QHash<QUuid, qsizetype> m_assigned;
};

} // namespace kestrelay
