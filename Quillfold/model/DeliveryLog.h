#pragma once

#include "foundation/Timestamp.h"

#include <QJsonObject>
#include <QString>
#include <QUuid>

#include <array>
#include <optional>

namespace kestrelay {

// What one delivery-log entry records. Stored by case name; titles are the interface-language
// texts also used in the CSV export.
enum class DeliveryLogStatus { sent, failed, uncertain, test, manualSent, resendPrepared };

inline constexpr std::array<DeliveryLogStatus, 6> allDeliveryLogStatuses{
    DeliveryLogStatus::sent, DeliveryLogStatus::failed,     DeliveryLogStatus::uncertain,
    DeliveryLogStatus::test, DeliveryLogStatus::manualSent, DeliveryLogStatus::resendPrepared};

QString rawValue(DeliveryLogStatus status);
// Exact, case-sensitive.
std::optional<DeliveryLogStatus> parseDeliveryLogStatus(QStringView rawValue);
QString title(DeliveryLogStatus status);

// One line of a campaign's delivery log: a handoff, a failed or uncertain one, a test mail, a
// manual confirmation or a resend preparation, with the values as they were at that time.
struct DeliveryLogEntry
{
    QUuid id = QUuid::createUuid();
    Timestamp date;
    QString recipientName;
    QString recipientEmail;
    QString senderAddress;
    QString subject; // as rendered
    QString variantName;
    DeliveryLogStatus status = DeliveryLogStatus::sent;
    std::optional<QString> message;   // detail, such as a failure description
    std::optional<QUuid> recipientID; // the campaign recipient the entry belongs to

    QJsonObject toJson() const;
    // Throws json::DecodeError on a missing or null required key, a wrong type, a malformed UUID
    // or an unknown status.
    static DeliveryLogEntry fromJson(const QJsonObject &object);

    bool operator==(const DeliveryLogEntry &other) const;
};

size_t qHash(const DeliveryLogEntry &entry, size_t seed = 0);

} // namespace kestrelay
