#pragma once

#include "foundation/Timestamp.h"

#include <QJsonObject>
#include <QString>

#include <array>
#include <optional>

namespace kestrelay {

// Why an address is on the suppression list ("Skicka inte"). The program itself adds only
// `manual`; the other two come from stored data and are kept as they are.
enum class SuppressionReason { unsubscribed, bounced, manual };

inline constexpr std::array<SuppressionReason, 3> allSuppressionReasons{
    SuppressionReason::unsubscribed, SuppressionReason::bounced, SuppressionReason::manual};

QString rawValue(SuppressionReason reason);
std::optional<SuppressionReason> parseSuppressionReason(QStringView rawValue);

// One address that must never be mailed.
struct SuppressionEntry
{
    QString email; // trimmed and lower-cased by the store when it adds the entry
    SuppressionReason reason = SuppressionReason::manual;
    Timestamp createdAt;

    // The address trimmed and lower-cased: entries differing only in case share an identity
    // while being unequal records.
    QString identity() const;

    QJsonObject toJson() const;
    // All three keys required; throws json::DecodeError.
    static SuppressionEntry fromJson(const QJsonObject &object);

    bool operator==(const SuppressionEntry &other) const;
};

size_t qHash(const SuppressionEntry &entry, size_t seed = 0);

} // namespace kestrelay
