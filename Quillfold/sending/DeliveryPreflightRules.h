#pragma once

#include "model/CampaignSender.h"
#include "sending/DeliveryCheck.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

// The rules of the pre-flight checks, free of any lookup or service: which domain a sender has,
// how senders are grouped, and how a lookup or a count becomes a check.

namespace kestrelay {

// The domain of an address: the address is trimmed and lower-cased and split at every "@"; with
// exactly two pieces (the first may be empty) and a "." in the second, the second piece.
// Nothing otherwise.
std::optional<QString> senderDomain(QStringView address);

// The senders that share one group key: the domain, or for an address without a usable domain
// the trimmed, lower-cased address itself.
struct SenderGroup
{
    QString key;
    QList<CampaignSender> senders; // unchanged, in argument order

    bool operator==(const SenderGroup &) const = default;
};

// The groups in ascending code-point order of key. Keys that differ only in Unicode
// normalisation are one group, under the spelling met first.
QList<SenderGroup> groupSendersByDomain(const QList<CampaignSender> &senders);

// The outcome of one TXT lookup: the records, or the failure's text for the user.
struct TxtLookupResult
{
    QStringList records;
    std::optional<QString> errorMessage; // present exactly when the lookup failed

    bool operator==(const TxtLookupResult &) const = default;
};

// Id "spf", title "SPF": passed when a record contains "v=spf1" (any case), else unknown when
// the lookup failed, else a warning naming the domain.
DeliveryCheck spfCheck(const TxtLookupResult &lookup, const QString &domain);
// Id "dmarc", title "DMARC", the same with "v=dmarc1" and the "_dmarc." name in the warning.
DeliveryCheck dmarcCheck(const TxtLookupResult &lookup, const QString &domain);
// Id "sender", title "Avsändardomän": a warning for an address without a usable domain.
DeliveryCheck senderDomainCheck();

// More than this many messages from one sender within a day is a warning.
inline constexpr qint64 dailyVolumeLimit = 200;

// Id "volume", title "Volym": passed up to the limit, naming sent and total; a warning above it.
DeliveryCheck volumeCheck(qint64 queuedCount, qint64 sentLast24Hours);

// "Volym · " and the address as given.
QString volumeTitle(const QString &address);

} // namespace kestrelay
