/*
 * Stores the entries of a sender plan and spreads recipients over them. Both public overloads
 * reduce their recipients to pairs of identifier text and optional preferred sender, then pass
 * them to one shared routine. That routine works in passes whose order matters: keep valid old
 * entries, apply preferences, count loads, then give the remaining recipients to the least-loaded
 * sender. Loads are counted after the preferences, so preferred recipients weigh on the spread
 * too.
 */
#include "model/CampaignSender.h"

#include "foundation/Json.h"
#include "foundation/TextRules.h"
#include "foundation/UuidText.h"

#include <QSet>

using namespace Qt::StringLiterals;

namespace kestrelay {

QString CampaignSender::id() const
{
    return normalizedEmail(address);
}

QJsonObject CampaignSender::toJson() const
{
    return json::Writer().set(u"address"_s, address);
}

CampaignSender CampaignSender::fromJson(const QJsonObject &object)
{
    const json::Reader reader(object);
    return CampaignSender{reader.requiredString(u"address")};
}

// Hashes the address as stored, in line with equality; two spellings with the same id() are
// different values here.
size_t qHash(const CampaignSender &sender, size_t seed)
{
    return qHash(sender.address, seed);
}

namespace {

// Each recipient as the spread needs it: its identifier's text and its normalised preferred sender.
using SenderFacts = QList<std::pair<QString, std::optional<QString>>>;

// The senders must not be empty, since the last pass takes the first one as its starting point;
// both callers return early in that case.
SenderAssignments assignments(const SenderFacts &recipients, const QList<CampaignSender> &senders,
                              const SenderAssignments &current, bool keepExisting)
{
    QStringList senderOrder;
    for (const CampaignSender &sender : senders) {
        const QString address = sender.id();
        if (!senderOrder.contains(address))
            senderOrder.append(address);
    }
    const QSet<QString> senderSet(senderOrder.cbegin(), senderOrder.cend());
    QSet<QString> recipientKeys;
    for (const auto &recipient : recipients)
        recipientKeys.insert(recipient.first);

    SenderAssignments result;
    if (keepExisting) {
        for (auto it = current.cbegin(); it != current.cend(); ++it) {
            // An old entry survives only if its recipient and its sender are both still present.
            // Its value is compared in lower case but kept as it was spelled.
            if (recipientKeys.contains(it.key()) && senderSet.contains(it.value().toLower()))
                result.insert(it.key(), it.value());
        }
    }

    for (const auto &[key, preferred] : recipients) {
        if (!preferred)
            continue;
        // A preference overrides a kept entry. If the preferred sender is not in the plan, the
        // kept entry is removed, so the recipient does not go out from another address.
        if (senderSet.contains(*preferred))
            result.insert(key, *preferred);
        else
            result.remove(key);
    }

    QHash<QString, qint64> loads;
    for (const QString &address : std::as_const(senderOrder))
        loads.insert(address, 0);
    // Kept values passed the same lower-case test against the senders, so this adds no new key to
    // the loads.
    for (const QString &address : std::as_const(result))
        ++loads[address.toLower()];

    for (const auto &[key, preferred] : recipients) {
        if (result.contains(key) || preferred)
            continue;
        QString lightest = senderOrder.constFirst();
        for (const QString &address : std::as_const(senderOrder)) {
            // The strict comparison lets the earlier sender win a tie. With loads A 2 and B 0,
            // three free recipients go to B, B and then A.
            if (loads.value(address) < loads.value(lightest))
                lightest = address;
        }
        result.insert(key, lightest);
        ++loads[lightest];
    }
    return result;
}

} // namespace

SenderAssignments preferredSenderAssignments(const QList<Recipient> &recipients, const QList<CampaignSender> &senders,
                                             const SenderAssignments &current, bool keepExisting)
{
    if (senders.isEmpty())
        return {};
    SenderFacts facts;
    facts.reserve(recipients.size());
    for (const Recipient &recipient : recipients)
        facts.append({uuidText(recipient.id), recipient.normalizedPreferredSenderAddress()});
    return assignments(facts, senders, current, keepExisting);
}

SenderAssignments preferredSenderAssignments(const QList<QUuid> &recipientIDs, const QList<CampaignSender> &senders,
                                             const SenderAssignments &current, bool keepExisting)
{
    if (senders.isEmpty())
        return {};
    SenderFacts facts;
    facts.reserve(recipientIDs.size());
    for (const QUuid &id : recipientIDs)
        facts.append({uuidText(id), std::nullopt});
    return assignments(facts, senders, current, keepExisting);
}

} // namespace kestrelay
