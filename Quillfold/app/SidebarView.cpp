/*
 * Builds the tab switch and the stack of lists and keeps both on the tab the navigation holds. A
 * click on a tab only writes to the navigation, whose change signal leads to showTab(), so a tab
 * set by other code takes the same path. showTab() also runs when the store has finished loading,
 * to replace the placeholder, and once at the end of construction, when the widgets it touches
 * exist.
 */
#include "app/SidebarView.h"

#include "app/AppServices.h"
#include "app/CampaignListModel.h"
#include "app/CampaignListView.h"
#include "app/ContactListsView.h"
#include "app/LoadingPlaceholder.h"
#include "foundation/Localization.h"
#include "sending/SendingService.h"
#include "store/CampaignStore.h"
#include "views/components/Divider.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kestrelay {

namespace {

QPushButton *tabButton(const QString &title, const QString &name, QWidget *parent)
{
    auto *button = new QPushButton(title, parent);
    button->setObjectName(name);
    button->setCheckable(true);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return button;
}

} // namespace

// The controller's callback keeps a pointer to the sending service and reads the run state at each
// call, so the service must outlive this view.
SidebarView::SidebarView(AppServices &services, RootNavigation &navigation, QWidget *parent)
    : QWidget(parent)
    , m_navigation(navigation)
    , m_store(services.store())
    , m_controller(
          {.store = services.store(),
           .announcer = services.announcer(),
           .activeCampaignID = [sending = &services.sending()] { return sending->runState().activeCampaignID; }},
          navigation)
{
    setObjectName(u"sidebar"_s);

    auto *tabSwitch = new QWidget(this);
    tabSwitch->setObjectName(u"sidebar-tabs"_s);
    tabSwitch->setAccessibleName(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Sidofält")));
    m_campaignsTab =
        tabButton(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Utskick")), u"sidebar-tab-campaigns"_s, tabSwitch);
    m_contactsTab =
        tabButton(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Kontakter")), u"sidebar-tab-contacts"_s, tabSwitch);
    m_tabs = new QButtonGroup(this);
    // Checking one button unchecks the other, so showTab() sets only one, and a click on the
    // checked tab cannot leave both unchecked.
    m_tabs->setExclusive(true);
    m_tabs->addButton(m_campaignsTab);
    m_tabs->addButton(m_contactsTab);
    auto *tabLayout = new QHBoxLayout(tabSwitch);
    tabLayout->setContentsMargins(12, 10, 12, 8);
    tabLayout->setSpacing(0);
    tabLayout->addWidget(m_campaignsTab);
    tabLayout->addWidget(m_contactsTab);

    auto *divider = plainDivider(this);
    divider->setObjectName(u"sidebar-divider"_s);

    m_campaignModel = new CampaignListModel(services.store(), services.sending(), this);
    m_stack = new QStackedWidget(this);
    m_campaignList = new CampaignListView(*m_campaignModel, m_controller, services.store(), m_stack);
    m_contactLists = new ContactListsView(m_controller, services.store(), navigation, m_stack);
    m_loading = new LoadingPlaceholder(u"sidebar-loading"_s, m_stack);
    m_stack->addWidget(m_campaignList);
    m_stack->addWidget(m_contactLists);
    m_stack->addWidget(m_loading);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(tabSwitch);
    layout->addWidget(divider);
    // Only the stack has a stretch factor, so it takes the spare height while the switch and
    // divider keep theirs.
    layout->addWidget(m_stack, 1);

    // buttonClicked follows clicks, not setChecked(), so the setChecked() in showTab() does not
    // lead back here.
    connect(m_tabs, &QButtonGroup::buttonClicked, this, [this](QAbstractButton *button) {
        if (button == m_contactsTab) {
            // Set before the tab, so that whatever reacts to the tab change already finds the
            // library context.
            m_navigation.setContactEntryContext(ContactEntryContext::library);
            m_navigation.setActiveSidebarTab(SidebarTab::contacts);
        } else {
            m_navigation.setActiveSidebarTab(SidebarTab::campaigns);
        }
    });
    connect(&navigation, &RootNavigation::activeSidebarTabChanged, this, &SidebarView::showTab);
    connect(&m_store, &CampaignStore::loadingFinished, this, &SidebarView::showTab);
    showTab();
}

void SidebarView::showTab()
{
    const bool contacts = m_navigation.activeSidebarTab() == SidebarTab::contacts;
    (contacts ? m_contactsTab : m_campaignsTab)->setChecked(true);
    // The switch marks the active tab even during loading; only the stack page waits. isLoading()
    // must be false by the time loadingFinished arrives, or the placeholder would stay.
    if (m_store.isLoading())
        m_stack->setCurrentWidget(m_loading);
    else
        m_stack->setCurrentWidget(contacts ? static_cast<QWidget *>(m_contactLists) : m_campaignList);
}

} // namespace kestrelay
