#pragma once

#include <QString>
#include <QStringView>

#include <array>
#include <optional>

// The workflow step a campaign is on and its stored lifecycle status. Titles are Swedish source
// texts looked up for the interface language.

namespace kestrelay {

// Stored as its integer value (unlike every other stored enumeration).
enum class CampaignStep { recipients = 0, compose = 1, review = 2, send = 3 };

inline constexpr std::array<CampaignStep, 4> allCampaignSteps{CampaignStep::recipients, CampaignStep::compose,
                                                              CampaignStep::review, CampaignStep::send};

// The step for 0–3, nothing for any other integer.
std::optional<CampaignStep> campaignStepFromRawValue(qint64 rawValue);
constexpr int rawValue(CampaignStep step)
{
    return static_cast<int>(step);
}
QString title(CampaignStep step);

// Stored by case name.
enum class CampaignStatus { draft, ready, scheduled, running, paused, completed, cancelled };

inline constexpr std::array<CampaignStatus, 7> allCampaignStatuses{
    CampaignStatus::draft,  CampaignStatus::ready,     CampaignStatus::scheduled, CampaignStatus::running,
    CampaignStatus::paused, CampaignStatus::completed, CampaignStatus::cancelled};

QString rawValue(CampaignStatus status);
// Exact, case-sensitive match of the case name.
std::optional<CampaignStatus> parseCampaignStatus(QStringView rawValue);
QString title(CampaignStatus status);

} // namespace kestrelay
