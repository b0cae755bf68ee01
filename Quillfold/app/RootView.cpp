#include "app/RootView.h"

#include "app/AppServices.h"
#include "app/ConfirmationAlerts.h"
#include "app/DetailPane.h"
#include "app/SidebarView.h"
#include "sending/SendEngine.h"

#include <QHBoxLayout>
#include <QHideEvent>
#include <QShowEvent>
#include <QSplitter>

using namespace Qt::StringLiterals;

namespace kestrelay {

RootView::RootView(AppServices &services, QWidget *parent)
    : QWidget(parent)
    , m_controller({*services.settings(), services.store(), services.mailService(), services.sendEngine(),
                    services.announcer(), services.clock()},
                   m_navigation)
    , m_lifecycle({*services.settings(), services.store(), services.mailService(), services.sendEngine(),
                   services.scheduleCoordinator()})
{
    setObjectName(u"root-view"_s);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_splitter = new QSplitter(Qt::Horizontal, this);
    m_splitter->setObjectName(u"root-splitter"_s);
    m_splitter->setChildrenCollapsible(false);
    layout->addWidget(m_splitter);

    m_sidebar = new SidebarView(services, m_navigation, m_splitter);
    m_sidebar->setMinimumWidth(sidebarMinimumWidth);
    m_sidebar->setBackgroundRole(QPalette::AlternateBase);
    m_sidebar->setAutoFillBackground(true);
    m_detailPane = new DetailPane(services, m_controller, m_navigation, m_scenePhase, m_splitter);
    m_splitter->addWidget(m_sidebar);
    m_splitter->addWidget(m_detailPane);
    m_splitter->setStretchFactor(0, 0);
    m_splitter->setStretchFactor(1, 1);
    m_splitter->setSizes({sidebarMinimumWidth + 40, 900});

    m_alerts = new ConfirmationAlerts({services.store(), services.notificationCenter(),
                                       [engine = &services.sendEngine()] { return engine->activeCampaignID(); }},
                                      m_navigation, this);

    const auto gateSidebar = [this](DetailPage page) {
        m_sidebar->setEnabled(page != DetailPage::terms && page != DetailPage::setupAssistant);
    };
    connect(m_detailPane, &DetailPane::pageChanged, this, gateSidebar);
    gateSidebar(m_detailPane->page());

    connect(&m_scenePhase, &ScenePhaseTracker::phaseChanged, &m_lifecycle,
            [this](ScenePhase, ScenePhase newPhase) { m_lifecycle.scenePhaseChanged(newPhase); });
}

RootView::~RootView()
{
    m_lifecycle.viewDisappeared();
}

void RootView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_watchesWindow) {
        m_watchesWindow = true;
        m_scenePhase.watch(window());
    }
    m_lifecycle.viewShown();
}

void RootView::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // Minimising hides spontaneously and is a change of phase, not the view going away.
    if (!event->spontaneous())
        m_lifecycle.viewDisappeared();
}

} // namespace kestrelay
