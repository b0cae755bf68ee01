#pragma once

#include "model/Recipient.h"

#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QString>

namespace kestrelay {

// One entry of a campaign's sender plan, the address as entered (neither trimmed nor
// lower-cased). Lists key it by the normalised address; equality uses the address as stored.
struct CampaignSender
{
    QString address;

    // The address trimmed and lower-cased.
    QString id() const;

    QJsonObject toJson() const;
    // Throws json::DecodeError when "address" is missing or not a string.
    static CampaignSender fromJson(const QJsonObject &object);

    bool operator==(const CampaignSender &) const = default;
};

size_t qHash(const CampaignSender &sender, size_t seed = 0);

// Recipient identifier (upper-case UUID text) → normalised sender address.
using SenderAssignments = QMap<QString, QString>;

// Which sender each recipient gets. A recipient's own preferred sender wins when it is among
// `senders` (and leaves the recipient without an entry when it is not); everybody else is spread
// over the least-loaded senders, the earliest winning a tie. With `keepExisting` the valid
// entries of `current` stay and count towards the loads; without it the spread starts afresh.
// Recipients of every status take part. An empty sender list gives an empty map. `senders` must
// hold no two addresses that normalise alike; should a stored plan hold such a pair, the earlier
// one takes the load.
SenderAssignments preferredSenderAssignments(const QList<Recipient> &recipients, const QList<CampaignSender> &senders,
                                             const SenderAssignments &current, bool keepExisting);
// The same for recipients known only by their identifiers, none of whom has a preferred sender.
SenderAssignments preferredSenderAssignments(const QList<QUuid> &recipientIDs, const QList<CampaignSender> &senders,
                                             const SenderAssignments &current, bool keepExisting);

} // namespace kestrelay
