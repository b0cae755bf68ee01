#include "model/CampaignScheduleIntegrity.h"

#include "foundation/Json.h"
#include "foundation/TextRules.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace kestrelay {

namespace {

struct ClosingSnapshot
{
    QString senderAddress;
    QByteArray bodyRTF;
};

} // namespace

std::optional<QByteArray> CampaignScheduleIntegrity::payload(const Campaign &campaign,
                                                             const QMap<QString, QByteArray> &closings)
{
    Campaign copy = campaign;
    copy.schedule.reset();
    copy.status = CampaignStatus::ready;
    copy.step = CampaignStep::send;
    copy.updatedAt = copy.createdAt;

    QList<ClosingSnapshot> snapshots;
    for (auto it = closings.cbegin(); it != closings.cend(); ++it)
        snapshots.append({normalizedEmail(it.key()), it.value()});
    // Keys that normalise alike keep the map's order, which is fixed for a given map.
    std::stable_sort(snapshots.begin(), snapshots.end(), [](const ClosingSnapshot &a, const ClosingSnapshot &b) {
        return codePointLess(a.senderAddress, b.senderAddress);
    });

    try {
        QJsonArray closingArray;
        for (const ClosingSnapshot &snapshot : std::as_const(snapshots)) {
            closingArray.append(json::Writer()
                                    .set(u"bodyRTF"_s, snapshot.bodyRTF)
                                    .set(u"senderAddress"_s, snapshot.senderAddress)
                                    .object());
        }
        const QJsonObject root = json::Writer().set(u"campaign"_s, copy.toJson()).set(u"closings"_s, closingArray);
        // QJsonObject keeps its keys sorted at every depth, and the compact form has no
        // white space, so the bytes depend on nothing but the values.
        return QJsonDocument(root).toJson(QJsonDocument::Compact);
    } catch (const json::EncodeError &) {
        return std::nullopt;
    }
}

std::optional<QString> CampaignScheduleIntegrity::fingerprint(const Campaign &campaign,
                                                              const QMap<QString, QByteArray> &closings)
{
    const auto bytes = payload(campaign, closings);
    if (!bytes)
        return std::nullopt;
    return QString::fromLatin1(QCryptographicHash::hash(*bytes, QCryptographicHash::Sha256).toHex());
}

} // namespace kestrelay
