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

size_t qHash(const CampaignSender &sender, size_t seed)
{
    return qHash(sender.address, seed);
}

SenderAssignments preferredSenderAssignments(const QList<Recipient> &recipients, const QList<CampaignSender> &senders,
                                             const SenderAssignments &current, bool keepExisting)
{
    if (senders.isEmpty())
        return {};
    QStringList senderOrder;
    for (const CampaignSender &sender : senders) {
        const QString address = sender.id();
        if (!senderOrder.contains(address))
            senderOrder.append(address);
    }
    const QSet<QString> senderSet(senderOrder.cbegin(), senderOrder.cend());
    QSet<QString> recipientKeys;
    for (const Recipient &recipient : recipients)
        recipientKeys.insert(uuidText(recipient.id));

    SenderAssignments result;
    if (keepExisting) {
        for (auto it = current.cbegin(); it != current.cend(); ++it) {
            if (recipientKeys.contains(it.key()) && senderSet.contains(it.value().toLower()))
                result.insert(it.key(), it.value());
        }
    }

    for (const Recipient &recipient : recipients) {
        const auto preferred = recipient.normalizedPreferredSenderAddress();
        if (!preferred)
            continue;
        if (senderSet.contains(*preferred))
            result.insert(uuidText(recipient.id), *preferred);
        else
            result.remove(uuidText(recipient.id));
    }

    QHash<QString, qint64> loads;
    for (const QString &address : std::as_const(senderOrder))
        loads.insert(address, 0);
    for (const QString &address : std::as_const(result))
        ++loads[address.toLower()];

    for (const Recipient &recipient : recipients) {
        const QString key = uuidText(recipient.id);
        if (result.contains(key) || recipient.normalizedPreferredSenderAddress())
            continue;
        QString lightest = senderOrder.constFirst();
        for (const QString &address : std::as_const(senderOrder)) {
            if (loads.value(address) < loads.value(lightest))
                lightest = address;
        }
        result.insert(key, lightest);
        ++loads[lightest];
    }
    return result;
}

} // namespace kestrelay
