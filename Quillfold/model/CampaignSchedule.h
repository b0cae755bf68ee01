#pragma once

#include "foundation/Timestamp.h"

#include <QByteArray>
#include <QJsonObject>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <array>
#include <optional>

namespace kestrelay {

// Stored by case name.
enum class CampaignScheduleState {
    scheduled,      // armed, waiting for its time
    needsAttention, // the start did not go ahead; the schedule's issueMessage says why
};

inline constexpr std::array<CampaignScheduleState, 2> allCampaignScheduleStates{CampaignScheduleState::scheduled,
                                                                                CampaignScheduleState::needsAttention};

QString rawValue(CampaignScheduleState state);
std::optional<CampaignScheduleState> parseCampaignScheduleState(QStringView rawValue);

// A scheduled start of a campaign, with what was approved and locked when it was made: the
// integrity fingerprint of the campaign and the closings, the closing of every sender and the
// pre-flight warnings the user accepted. Identified by `id` (new each time a campaign is
// scheduled).
struct CampaignSchedule
{
    // The grace period the send step gives a new schedule, in seconds.
    static constexpr double defaultGracePeriod = 3600.0;

    QUuid id = QUuid::createUuid();
    Timestamp scheduledAt;
    QString timeZoneIdentifier; // where the user chose the time; the instant does not depend on it
    Timestamp createdAt;
    double gracePeriod = defaultGracePeriod; // how late a start still counts as on time
    CampaignScheduleState state = CampaignScheduleState::scheduled;
    std::optional<QString> issueMessage;          // shown while `needsAttention`
    QString campaignFingerprint;                  // lower-case hex SHA-256
    QMap<QString, QByteArray> closingRTFBySender; // trimmed, lower-cased sender → closing RTF
    QStringList approvedWarningIDs;               // sorted, without duplicates, as the send step makes them

    QJsonObject toJson() const;
    // Every key but "issueMessage" required; throws json::DecodeError. Encoding throws
    // json::EncodeError on a non-finite time or grace period.
    static CampaignSchedule fromJson(const QJsonObject &object);

    // Texts compare exactly (the fingerprint covers them byte for byte).
    bool operator==(const CampaignSchedule &) const = default;
};

size_t qHash(const CampaignSchedule &schedule, size_t seed = 0);

} // namespace kestrelay
