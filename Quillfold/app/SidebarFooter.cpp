/*
 * Builds the foot of the sidebar and keeps its two banners in step with the engine, the store and
 * the settings. Each of these sources leads to refresh(), which asks the controller anew which
 * banners apply; the constructor ends with a first refresh() so that the initial state does not
 * wait for a signal. The paused mark takes its own path, straight from the run state to the
 * running banner.
 */
#include "app/SidebarFooter.h"

#include "app/AppServices.h"
#include "app/MailConnectionFooter.h"
#include "app/RootController.h"
#include "app/RunningCampaignBanner.h"
#include "foundation/Localization.h"
#include "foundation/SettingsNotifier.h"
#include "foundation/SettingsStore.h"
#include "sending/SendingService.h"
#include "store/CampaignStore.h"
#include "views/components/SymbolIcons.h"

#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kestrelay {

SidebarFooter::SidebarFooter(AppServices &services, RootController &controller, QWidget *parent)
    : QWidget(parent)
    , m_controller(controller)
{
    setObjectName(u"sidebar-footer"_s);

    m_running = new RunningCampaignBanner(this);
    connect(m_running, &QAbstractButton::clicked, this, [this] {
        // Asked again at the click rather than remembered from the last refresh, so a click does
        // nothing if there is no longer a campaign to select.
        if (const std::optional<Campaign> campaign = m_controller.runningBannerCampaign())
            m_controller.selectRunningCampaign(campaign->id);
    });

    m_setup = new QPushButton(SymbolIcons::icon(u"sparkles"_s, style()),
                              uiText(QT_TRANSLATE_NOOP("Kestrelay", "Slutför inställningen")), this);
    m_setup->setObjectName(u"setup-banner"_s);
    m_setup->setToolTip(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Fortsätt där du slutade i inställningsassistenten")));
    m_setup->setStyleSheet(u"text-align: left; padding: 5px 10px;"_s);
    m_setup->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(m_setup, &QPushButton::clicked, this, [this] { m_controller.resumeSetup(); });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(margin, margin, margin, margin);
    layout->setSpacing(spacing);
    // The layout gives hidden widgets no room, so the mail connection card stands alone when
    // neither banner applies.
    layout->addWidget(m_running);
    layout->addWidget(m_setup);
    auto *mailConnection = new MailConnectionFooter(services.mailService(), this);
    // The card is the receiver, so the connection ends with it even if the services live on.
    connect(&services, &AppServices::mailDeliveryWarning, mailConnection, &MailConnectionFooter::showWarning);
    layout->addWidget(mailConnection);

    services.sending().followRunActivity(this, [this] { refresh(); });
    // Pausing is no change of the run's activity, and the run state changes every second.
    connect(&services.sending(), &SendingService::runStateChanged, this,
            [this, &sending = services.sending()] { m_running->setPaused(sending.runState().paused); });
    // The signal tells only of later changes; a footer built during a paused run gets its state
    // here.
    m_running->setPaused(services.sending().runState().paused);
    connect(&services.store(), &CampaignStore::campaignsChanged, this, &SidebarFooter::refresh);
    connect(&services.settings()->notifier(), &SettingsNotifier::changed, this, &SidebarFooter::refresh);
    refresh();
}

void SidebarFooter::refresh()
{
    const std::optional<Campaign> running = m_controller.runningBannerCampaign();
    // Without a running campaign the old title stays in the banner, unseen because the next step
    // hides it.
    if (running)
        m_running->setCampaignTitle(running->title);
    m_running->setVisible(running.has_value());
    m_setup->setVisible(m_controller.showsSetupBanner());
}

} // namespace kestrelay
