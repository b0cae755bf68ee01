#pragma once

#include "app/CampaignSidebarRowContent.h"

#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QToolButton;

// One campaign in the sidebar's campaign list ("campaign-row"): its title over a status line (a
// coloured dot and "label · language · start · sent"), and a delete button
// ("campaign-row-delete"). The row decides nothing about deletion: the list passes the action and
// whether the button is enabled. Shows a changed campaign in place, so the row keeps its hover,
// tooltip and focus while its campaign changes.
namespace kestrelay {

struct Campaign;
class ElidedLabel;

class CampaignSidebarRow : public QWidget
{
    Q_OBJECT

public:
    static constexpr int dotSize = 6;

    // A campaign with its recipients, which the row counts itself.
    CampaignSidebarRow(const Campaign &campaign, std::function<void()> deleteCampaign, bool deletionDisabled,
                       const CampaignSidebarRowContent::Surroundings &surroundings =
                           CampaignSidebarRowContent::Surroundings::current(),
                       QWidget *parent = nullptr);
    // A campaign whose recipients were counted elsewhere (it need not hold them).
    CampaignSidebarRow(const Campaign &campaign, const CampaignSidebarRowContent::Counts &counts,
                       std::function<void()> deleteCampaign, bool deletionDisabled,
                       const CampaignSidebarRowContent::Surroundings &surroundings =
                           CampaignSidebarRowContent::Surroundings::current(),
                       QWidget *parent = nullptr);

    // Shows the campaign as it is now; texts and the dot that did not change are left alone.
    void showCampaign(const Campaign &campaign, const CampaignSidebarRowContent::Counts &counts, bool deletionDisabled);

    const CampaignSidebarRowContent &content() const { return m_content; }

private:
    void showContent();

    CampaignSidebarRowContent::Surroundings m_surroundings;
    CampaignSidebarRowContent m_content;
    std::function<void()> m_deleteCampaign;
    bool m_deletionDisabled = false;
    std::optional<StatusTone> m_dotTone;
    ElidedLabel *m_title = nullptr;
    QLabel *m_dot = nullptr;
    ElidedLabel *m_status = nullptr;
    QToolButton *m_delete = nullptr;
};

} // namespace kestrelay
