/*
 * Assembles the main window's content: a sidebar column and the detail pane in a splitter, plus
 * the confirmation and persistence alerts. Signals lead to three refreshes: showGate() after a
 * settings change, showAddItem() after a tab change or the end of loading, and publishCommands()
 * after a change of tab, campaigns or run. Show and hide events drive the lifecycle hooks. The
 * sidebar column has to be built before the first showGate(), which works on the sidebar, toolbar
 * and footer created there.
 */
#include "app/RootView.h"

#include "app/AccessibilityHiding.h"
#include "app/AppServices.h"
#include "app/CommandRegistry.h"
#include "app/ConfirmationAlerts.h"
#include "app/DetailPane.h"
#include "app/SidebarFooter.h"
#include "app/SidebarView.h"
#include "foundation/Localization.h"
#include "foundation/SettingsNotifier.h"
#include "foundation/SettingsStore.h"
#include "sending/SendingService.h"
#include "store/CampaignStore.h"
#include "views/components/AccessibilityPreferences.h"
#include "views/components/Motion.h"
#include "views/components/SymbolIcons.h"
#include "views/settings/PersistenceIssueAlert.h"

#include <QAction>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QPropertyAnimation>
#include <QShowEvent>
#include <QSplitter>
#include <QToolBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kestrelay {

RootView::RootView(AppServices &services, QWidget *parent)
    : QWidget(parent)
    , m_services(services)
    , m_controller({.settings = *services.settings(),
                    .store = services.store(),
                    .mailService = services.mailService(),
                    .sending = services.sending(),
                    .announcer = services.announcer(),
                    .clock = services.clock()},
                   m_navigation)
    , m_lifecycle({.settings = *services.settings(), .store = services.store(), .mailService = services.mailService()})
{
    setObjectName(u"root-view"_s);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_splitter = new QSplitter(Qt::Horizontal, this);
    m_splitter->setObjectName(u"root-splitter"_s);
    m_splitter->setChildrenCollapsible(false);
    layout->addWidget(m_splitter);

    QWidget *column = makeSidebarColumn(services);
    m_detailPane = new DetailPane(services, m_controller, m_navigation, m_scenePhase, m_splitter);
    m_splitter->addWidget(column);
    m_splitter->addWidget(m_detailPane);
    // Stretch 0 against 1 gives extra window width to the detail pane, while the column keeps its
    // size until the user drags the handle.
    m_splitter->setStretchFactor(0, 0);
    m_splitter->setStretchFactor(1, 1);
    m_splitter->setSizes({sidebarDefaultWidth, 970});

    // The closure asks for the active campaign when it is called, not now, because a run may begin
    // while an alert is open.
    m_alerts =
        new ConfirmationAlerts({services.store(), services.notificationCenter(),
                                [sending = &services.sending()] { return sending->runState().activeCampaignID; }},
                               m_navigation, this);

    // Reacts to every settings key without filtering; showGate() returns at once when the gate
    // itself has not changed.
    connect(&services.settings()->notifier(), &SettingsNotifier::changed, this, [this] { showGate(true); });
    // The opening state is set without motion, as there is no earlier state to fade from.
    showGate(false);

    connect(&m_navigation, &RootNavigation::activeSidebarTabChanged, this, [this] {
        showAddItem();
        publishCommands();
    });
    // Whether duplicating is allowed depends on the store's campaigns, so the commands are
    // published again with them.
    connect(&services.store(), &CampaignStore::campaignsChanged, this, &RootView::publishCommands);
    connect(&services.store(), &CampaignStore::loadingFinished, this, &RootView::showAddItem);
    services.sending().followRunActivity(this, [this] { publishCommands(); });
    publishCommands();

    // Over the whole window, the terms and the setup assistant included.
    m_persistenceAlert = new PersistenceIssueAlert(services.storeHealth(), services.fileRevealer(), this);

    // With m_lifecycle as the context object, Qt drops this connection when that object is
    // destroyed.
    connect(&m_scenePhase, &ScenePhaseTracker::phaseChanged, &m_lifecycle,
            [this](ScenePhase, ScenePhase newPhase) { m_lifecycle.scenePhaseChanged(newPhase); });
}

RootView::~RootView()
{
    // The closures reach into this view: none may outlive it.
    if (CommandRegistry *registry = CommandRegistry::forWidget(this))
        registry->withdraw(*this);
    // Asks for a last save, since destruction need not be preceded by a hide event.
    // viewDisappeared() does not check whether the view is shown, so a view hidden earlier asks
    // for a second save here.
    m_lifecycle.viewDisappeared();
}

QWidget *RootView::makeSidebarColumn(AppServices &services)
{
    auto *column = new QWidget(m_splitter);
    column->setObjectName(u"sidebar-column"_s);
    column->setMinimumWidth(sidebarMinimumWidth);
    column->setMaximumWidth(sidebarMaximumWidth);
    column->setBackgroundRole(QPalette::AlternateBase);
    // Without this the background role would not be painted for a plain child widget.
    column->setAutoFillBackground(true);

    m_toolbar = new QToolBar(column);
    m_toolbar->setObjectName(u"sidebar-toolbar"_s);
    m_toolbar->setMovable(false);
    m_toolbar->setIconSize(QSize(16, 16));
    m_toolbar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_addItem = m_toolbar->addAction(SymbolIcons::icon(u"plus"_s, style()), QString());
    m_toolbar->widgetForAction(m_addItem)->setObjectName(u"add-item"_s);
    connect(m_addItem, &QAction::triggered, this, [this] { m_controller.performNewItem(); });
    // Fills in the text left empty above. It dereferences m_addItem, so it cannot come before the
    // action is created.
    showAddItem();

    m_sidebar = new SidebarView(services, m_navigation, column);
    AccessibilityHiding::prepare(*m_sidebar);
    m_footer = new SidebarFooter(services, m_controller, column);

    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_toolbar);
    layout->addWidget(m_sidebar, 1);
    layout->addWidget(m_footer);
    return column;
}

// No effect attached means the sidebar is drawn plainly, which counts as fully opaque.
qreal RootView::sidebarOpacity() const
{
    return m_sidebarOpacity ? m_sidebarOpacity->opacity() : 1.0;
}

// Brings the sidebar, toolbar and footer in line with the gate. The opacity effect exists only
// while it is needed: it is created on a change and removed once the sidebar is back at 1.0.
void RootView::showGate(bool animated)
{
    const bool gate = m_controller.isGateShown();
    // Also keeps an unrelated settings change from restarting a fade under way.
    if (m_gateShown == gate)
        return;
    m_gateShown = gate;
    // Dimming alone would leave the sidebar usable; disabling it blocks mouse and keyboard input.
    m_sidebar->setEnabled(!gate);
    AccessibilityHiding::setHidden(*m_sidebar, gate);
    // The footer and the add button come and go with the gate, in the same motion as the dimming
    // and the gate views (the detail pane fades those).
    const bool moves = animated && !m_services.accessibilityPreferences().reducesMotion();
    for (QWidget *part : {static_cast<QWidget *>(m_footer), static_cast<QWidget *>(m_toolbar)}) {
        if (gate)
            Motion::fadeOut(*part, Motion::gateChange, moves);
        else
            Motion::fadeIn(*part, Motion::gateChange, moves);
    }

    const qreal target = gate ? gatedSidebarOpacity : 1.0;
    // Two animations must not write the same opacity. Stopping one before its end does not emit
    // finished(), so its settle step does not run and the effect is still there for the new
    // animation.
    if (m_gateAnimation)
        m_gateAnimation->stop();
    // A missing effect means the sidebar stands at full opacity, so the new one starts at 1.0 to
    // give the animation its true starting point.
    if (!m_sidebarOpacity) {
        m_sidebarOpacity = new QGraphicsOpacityEffect(m_sidebar);
        m_sidebarOpacity->setOpacity(1.0);
        m_sidebar->setGraphicsEffect(m_sidebarOpacity);
    }
    // An undimmed sidebar is drawn plainly again, without the effect's off-screen pass.
    const auto settle = [this] {
        if (m_sidebarOpacity && m_sidebarOpacity->opacity() >= 1.0) {
            // Qt deletes the installed effect here, so the pointer is cleared with it; the next
            // gate change creates a new one.
            m_sidebar->setGraphicsEffect(nullptr);
            m_sidebarOpacity = nullptr;
        }
    };
    // Reaches the same end state at once: lifting the gate sets 1.0, and settle() then removes the
    // effect.
    if (!moves) {
        m_sidebarOpacity->setOpacity(target);
        settle();
        return;
    }
    auto *animation = new QPropertyAnimation(m_sidebarOpacity, "opacity", this);
    animation->setDuration(Motion::gateChange.milliseconds);
    animation->setEasingCurve(Motion::gateChange.curve);
    // Starts from the opacity of the moment: a gate reversed on its way, say at 0.7, moves on from
    // 0.7 instead of jumping to either end.
    animation->setStartValue(m_sidebarOpacity->opacity());
    animation->setEndValue(target);
    connect(animation, &QPropertyAnimation::finished, this, settle);
    m_gateAnimation = animation;
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void RootView::showAddItem()
{
    // While the store is loading, performNewItem() would do nothing, so the button is disabled
    // too.
    m_addItem->setEnabled(!m_services.store().isLoading());
    const bool contacts = m_navigation.activeSidebarTab() == SidebarTab::contacts;
    m_addItem->setText(contacts ? uiText(QT_TRANSLATE_NOOP("Kestrelay", "Ny kontaktlista"))
                                : uiText(QT_TRANSLATE_NOOP("Kestrelay", "Nytt utskick")));
    m_addItem->setToolTip(contacts ? uiText(QT_TRANSLATE_NOOP("Kestrelay", "Skapa en ny kontaktlista"))
                                   : uiText(QT_TRANSLATE_NOOP("Kestrelay", "Skapa ett nytt utskick")));
}

void RootView::publishCommands()
{
    CommandRegistry *registry = CommandRegistry::forWidget(this);
    if (!registry)
        return;
    // Published also behind the gates: Ctrl+N makes a campaign there too.
    registry->publishNewItem(*this, {m_controller.newItemTitle(), [this] { m_controller.performNewItem(); }});
    // The closures ask the controller when they run, but the last value is a snapshot of whether
    // duplicating is allowed. A new condition in canDuplicateSelectedCampaign() therefore needs a
    // signal that leads back here.
    registry->publishNavigation(
        *this,
        {[this] { m_controller.returnToCampaigns(); }, [this] { m_controller.showAllContacts(); },
         [this] { m_controller.duplicateSelectedCampaign(); }, m_controller.canDuplicateSelectedCampaign()});
}

void RootView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Done once, at the first show: before the view has been placed in its window, window() would
    // not give the final top-level widget to watch.
    if (!m_watchesWindow) {
        m_watchesWindow = true;
        m_scenePhase.watch(window());
        // An earlier call publishes nothing when it finds no registry, so it is repeated now that
        // the view is in its window.
        publishCommands();
        // A problem found while loading was published before any window could show it.
        m_persistenceAlert->follow();
    }
    // Outside the block above because every show counts: hideEvent() may have ended the
    // lifecycle's following of its key. While the view already counts as shown, the call does
    // nothing.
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
