#pragma once

#include "app/CampaignSidebarRowContent.h"

#include <QWidget>

#include <functional>

// One campaign in the sidebar's campaign list ("campaign-row"): its title over a status line (a
// coloured dot and "label · language · start · sent"), and a delete button
// ("campaign-row-delete"). The row decides nothing about deletion: the list passes the action and
// whether the button is enabled. Made anew from a copy of the campaign whenever it changes.
namespace kestrelay {

struct Campaign;

class CampaignSidebarRow : public QWidget
{
    Q_OBJECT

public:
    static constexpr int dotSize = 6;

    CampaignSidebarRow(const Campaign &campaign, std::function<void()> deleteCampaign, bool deletionDisabled,
                       const CampaignSidebarRowContent::Surroundings &surroundings =
                           CampaignSidebarRowContent::Surroundings::current(),
                       QWidget *parent = nullptr);

    const CampaignSidebarRowContent &content() const { return m_content; }

private:
    CampaignSidebarRowContent m_content;
    std::function<void()> m_deleteCampaign;
};

} // namespace kestrelay
