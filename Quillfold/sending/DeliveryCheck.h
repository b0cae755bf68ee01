#pragma once

#include <QString>

#include <array>

namespace kestrelay {

// How one pre-flight check came out: passed, a warning, or unknown (the lookup failed, so the
// check says nothing). Written into text by case name.
enum class DeliveryCheckStatus { passed, warning, unknown };

inline constexpr std::array<DeliveryCheckStatus, 3> allDeliveryCheckStatuses{
    DeliveryCheckStatus::passed, DeliveryCheckStatus::warning, DeliveryCheckStatus::unknown};

QString rawValue(DeliveryCheckStatus status);

// One line of a pre-flight report. `id` names the kind of check and the domain or address it
// concerns ("firma.se-spf", "volume-anna@firma.se"); the send step keeps the ids of the warnings
// the user approved. Title and detail are shown as they are, already in the interface language.
struct DeliveryCheck
{
    QString id;
    QString title;
    QString detail;
    DeliveryCheckStatus status = DeliveryCheckStatus::passed;

    bool isPassed() const { return status == DeliveryCheckStatus::passed; }

    bool operator==(const DeliveryCheck &) const = default;
};

} // namespace kestrelay
