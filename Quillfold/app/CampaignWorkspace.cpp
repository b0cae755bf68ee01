/*
 * Shows the title and current step of one campaign, picked by the id in its inputs. Each
 * campaignsChanged of the store runs refresh(), which looks the campaign up again, so no copy of
 * it is held here.
 */
#include "app/CampaignWorkspace.h"

#include "model/CampaignStatus.h"
#include "store/CampaignStore.h"
#include "views/components/AppFonts.h"

#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kestrelay {

CampaignWorkspace::CampaignWorkspace(Inputs inputs, QWidget *parent)
    : QWidget(parent)
    , m_inputs(std::move(inputs))
{
    setObjectName(u"campaign-workspace"_s);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(28, 24, 28, 24);
    m_title = new QLabel(this);
    m_title->setObjectName(u"campaign-workspace-title"_s);
    m_title->setFont(AppFonts::title3(QFont::Bold));
    layout->addWidget(m_title);
    m_step = new QLabel(this);
    m_step->setObjectName(u"campaign-workspace-step"_s);
    m_step->setForegroundRole(QPalette::PlaceholderText);
    layout->addWidget(m_step);
    layout->addStretch();

    connect(&m_inputs.store, &CampaignStore::campaignsChanged, this, &CampaignWorkspace::refresh);
    // The signal reports later changes only, so the labels are filled once here.
    refresh();
}

void CampaignWorkspace::refresh()
{
    // When no campaign has the id, the loop ends without touching the labels and they keep their
    // last texts.
    for (const Campaign &campaign : m_inputs.store.campaigns()) {
        if (campaign.id == m_inputs.campaignID) {
            m_title->setText(campaign.title);
            m_step->setText(title(campaign.step));
            return;
        }
    }
}

} // namespace kestrelay
