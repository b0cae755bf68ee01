/*
 * Builds the root view over real services and checks the parts around its page: the sidebar's
 * dimming, the footer and its banners, the add button, the published commands and the alert for
 * store trouble. Tests store settings, make the services and then the view, change a setting, the
 * tab or the store, and read the widgets, mostly without waiting. The view works on a reference to
 * the services, so it has to be gone before they are. The last test takes its services from a demo
 * world in which a run is already under way.
 */
#include "AppTestSupport.h"
#include "DemoWorld.h"

#include "app/AccessibilityHiding.h"
#include "app/CommandRegistry.h"
#include "app/DetailPane.h"
#include "app/RootView.h"
#include "app/RunningCampaignBanner.h"
#include "app/SetupSettings.h"
#include "app/SidebarFooter.h"
#include "app/SidebarView.h"
#include "sending/SendingService.h"
#include "store/CampaignStore.h"
#include "views/components/AccessibilityPreferences.h"
#include "views/components/Motion.h"

#include <QAccessible>
#include <QAction>
#include <QCoroTask>
#include <QDir>
#include <QGraphicsEffect>
#include <QLabel>
#include <QMessageBox>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace kestrelay;
using namespace kestrelay::test;
using namespace Qt::StringLiterals;

namespace {

// These four keys decide the gate. They are kept as UTF-16 text in the settings class and turned
// into QString once here for the calls below.
const QString termsKey = QString::fromUtf16(SetupSettings::termsAcceptedVersionKey);
const QString requestedKey = QString::fromUtf16(SetupSettings::requestedKey);
const QString completedKey = QString::fromUtf16(SetupSettings::completedKey);
const QString deferredKey = QString::fromUtf16(SetupSettings::deferredKey);

// Keeps making the view apart from making the fixture, so that a test can first store the settings
// or data files that the start should find.
class RootViewLayoutTest : public AppServicesFixture
{
protected:
    // Settings in memory replace the base fixture's, before any services are made from them.
    RootViewLayoutTest() { m_settings = SettingsStore::inMemory(); }

    // To make a second view in one test, reset m_view and then m_services first. Assigning new
    // services here would otherwise destroy the old ones while the old view still refers to them.
    void makeView()
    {
        m_services = makeServices();
        m_view = std::make_unique<RootView>(*m_services);
    }
    // Leaves the requested and deferred keys unset, which together with a completed setup opens
    // the library. The version has to be exactly 1.4 here: 1.3 brings the terms back, as the rows
    // of the first test show.
    void acceptTermsAndSetup()
    {
        m_settings->setValue(termsKey, u"1.4"_s);
        m_settings->setValue(completedKey, true);
    }
    // Needs both signs: an invisible parent that still listed its children would let a screen
    // reader walk into the disabled sidebar.
    bool sidebarHiddenFromAccessibility()
    {
        // Qt's accessibility cache owns the interface, so it is not deleted here.
        QAccessibleInterface *sidebar = QAccessible::queryAccessibleInterface(&m_view->sidebar());
        return sidebar->state().invisible && sidebar->childCount() == 0;
    }
    QWidget &addItem() { return *m_view->findChild<QWidget *>(u"add-item"_s); }

    // Declared before the view: members are destroyed in reverse order, so the view goes while its
    // services still stand.
    std::unique_ptr<AppServices> m_services;
    std::unique_ptr<RootView> m_view;
};

// The gate shows when the version is not 1.4, when setup is requested, or when it is neither
// completed nor deferred. The setup banner needs a deferred setup that was not completed: the
// third row is both deferred and completed, and has no banner.
TEST_F(RootViewLayoutTest, TheSettingsDecideTheGateTheDimmingTheFooterAndTheSetupBanner)
{
    const struct
    {
        const char *name;
        QString terms;
        bool requested;
        bool completed;
        bool deferred;
        bool gate;
        bool setupBanner;
    } rows[] = {
        {"terms not accepted", u"1.3"_s, false, true, false, true, false},
        {"setup requested again", u"1.4"_s, true, true, false, true, false},
        {"setup completed", u"1.4"_s, false, true, true, false, false},
        {"setup deferred", u"1.4"_s, false, false, true, false, true},
        {"setup neither completed nor deferred", u"1.4"_s, false, false, false, true, false},
    };
    // The settings outlive the view in this loop, so each row writes all four keys and takes
    // nothing over from the row before.
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        m_settings->setValue(termsKey, row.terms);
        m_settings->setValue(requestedKey, row.requested);
        m_settings->setValue(completedKey, row.completed);
        m_settings->setValue(deferredKey, row.deferred);
        // Made after the writes, so a row checks how the view starts, not how it follows a change.
        makeView();
        EXPECT_EQ(m_view->controller().isGateShown(), row.gate);
        EXPECT_EQ(m_view->sidebar().isEnabled(), !row.gate);
        EXPECT_DOUBLE_EQ(m_view->sidebarOpacity(), row.gate ? 0.52 : 1.0);
        EXPECT_EQ(sidebarHiddenFromAccessibility(), row.gate);
        // The view is not shown in this test, so isVisible() would be false for every widget.
        // isHidden() tells whether the widget itself was hidden.
        EXPECT_EQ(m_view->footer().isHidden(), row.gate);
        EXPECT_EQ(m_view->findChild<QWidget *>(u"sidebar-toolbar"_s)->isHidden(), row.gate);
        // Looks at the banner's own flag: under the gate the banner is hidden itself, not merely
        // covered by its hidden footer.
        EXPECT_EQ(!m_view->footer().setupBanner().isHidden(), row.setupBanner);
        // The window's first picture never fades.
        EXPECT_EQ(m_view->gateAnimation(), nullptr);
        // The view refers to the services and goes first.
        m_view.reset();
        m_services.reset();
    }
}

// Every part of the gate change moves together: the sidebar's dimming, the footer and the add
// button, the gate view coming in and the one going out, each ease-in-out over 0.18 s; with
// reduced motion nothing moves and each part is at its end at once. The motions are read, never
// waited for.
TEST_F(RootViewLayoutTest, TheGateChangeMovesAsOneUnlessMotionIsReduced)
{
    // The ASSERT leaves only this lambda when there is no motion. The null pointer is then not
    // read, and the rest of the test still runs.
    const auto expectMotion = [](const QPropertyAnimation *motion, double from, double to) {
        ASSERT_NE(motion, nullptr);
        EXPECT_EQ(motion->state(), QAbstractAnimation::Running);
        EXPECT_EQ(motion->duration(), 180);
        EXPECT_EQ(motion->easingCurve().type(), QEasingCurve::InOutQuad);
        EXPECT_DOUBLE_EQ(motion->startValue().toDouble(), from);
        EXPECT_DOUBLE_EQ(motion->endValue().toDouble(), to);
    };
    // Entering starts in the library and asks for the assistant again. Leaving starts at the
    // outdated terms and accepts them, which leads straight to the library's place because setup
    // is already completed.
    for (const bool entering : {false, true}) {
        for (const bool reduce : {true, false}) {
            SCOPED_TRACE(std::string(entering ? "entering" : "leaving") + (reduce ? ", reduced motion" : ""));
            m_settings->setValue(termsKey, entering ? u"1.4"_s : u"1.3"_s);
            m_settings->setValue(completedKey, true);
            // An earlier entering pass has left the request set in the same settings. Without this
            // the next one would start behind the gate and have no change to show.
            m_settings->setValue(requestedKey, false);
            makeView();
            m_view->resize(1000, 700);
            m_view->show();
            // Set before the setting that moves the gate, so that the change already runs under
            // this preference.
            m_services->accessibilityPreferences().setReducesMotion(reduce);
            if (entering)
                m_settings->setValue(requestedKey, true);
            else
                m_settings->setValue(termsKey, u"1.4"_s);
            // No event is handled between the write and this check: the view follows a setting at
            // once, and the motions below are read just after they start.
            ASSERT_EQ(m_view->controller().isGateShown(), entering);

            QWidget &toolbar = *m_view->findChild<QWidget *>(u"sidebar-toolbar"_s);
            // Read after the change, so this is the page that came in, not the one that left.
            QWidget *page = m_view->detailPane().currentWidget();
            EXPECT_EQ(m_view->sidebar().isEnabled(), !entering);
            if (reduce) {
                // With reduced motion there must be no animation object at all, not one of zero
                // length, and the end values must already hold.
                EXPECT_EQ(m_view->gateAnimation(), nullptr);
                EXPECT_EQ(Motion::fadeOf(m_view->footer()), nullptr);
                EXPECT_EQ(Motion::fadeOf(toolbar), nullptr);
                EXPECT_EQ(Motion::fadeOf(*page), nullptr);
                EXPECT_EQ(m_view->detailPane().fadingGate(), nullptr);
                EXPECT_DOUBLE_EQ(m_view->sidebarOpacity(), entering ? 0.52 : 1.0);
                EXPECT_EQ(m_view->footer().isHidden(), entering);
                EXPECT_EQ(toolbar.isHidden(), entering);
            } else {
                // The sidebar moves between 1.0 and 0.52 and never disappears, while the footer
                // and toolbar go the whole way between 1.0 and 0.0.
                expectMotion(m_view->gateAnimation(), entering ? 1.0 : 0.52, entering ? 0.52 : 1.0);
                expectMotion(Motion::fadeOf(m_view->footer()), entering ? 1.0 : 0.0, entering ? 0.0 : 1.0);
                expectMotion(Motion::fadeOf(toolbar), entering ? 1.0 : 0.0, entering ? 0.0 : 1.0);
                if (entering) {
                    // The assistant fades in over the library's place.
                    expectMotion(Motion::fadeOf(*page), 0.0, 1.0);
                    EXPECT_EQ(m_view->detailPane().fadingGate(), nullptr);
                } else {
                    // The terms go at once; their picture fades out over the page that follows.
                    EXPECT_NE(page->objectName(), u"terms-view"_s);
                    ASSERT_NE(m_view->detailPane().fadingGate(), nullptr);
                    expectMotion(Motion::fadeOf(*m_view->detailPane().fadingGate()), 1.0, 0.0);
                    EXPECT_EQ(Motion::fadeOf(*page), nullptr);
                }
                // While it goes, the footer and the add button are still there; at the end they
                // are hidden (or stay shown), without waiting for the clock.
                for (QPropertyAnimation *motion : {Motion::fadeOf(m_view->footer()), Motion::fadeOf(toolbar)})
                    motion->setCurrentTime(motion->duration());
                // Setting a running animation to its full duration stops it and emits its finished
                // signal within that call, so the end state can be read here at once.
                EXPECT_EQ(m_view->footer().isHidden(), entering);
                EXPECT_EQ(toolbar.isHidden(), entering);
                // Once its fade is over the footer carries no graphics effect any more.
                EXPECT_EQ(m_view->footer().graphicsEffect(), nullptr);
            }
            m_view.reset();
            m_services.reset();
        }
    }
}

// Deferred but not completed is the state that offers the banner. The click stores a request, and
// the view then reacts to that setting as it would to a write from anywhere else.
TEST_F(RootViewLayoutTest, TheSetupBannerAsksForTheAssistantAgain)
{
    m_settings->setValue(termsKey, u"1.4"_s);
    m_settings->setValue(deferredKey, true);
    makeView();
    // Without this the footer would still be fading, and so not yet hidden, when it is checked
    // right after the click.
    m_services->accessibilityPreferences().setReducesMotion(true);
    QPushButton &banner = m_view->footer().setupBanner();
    EXPECT_EQ(banner.text(), u"Slutför inställningen"_s);
    EXPECT_EQ(banner.toolTip(), u"Fortsätt där du slutade i inställningsassistenten"_s);
    banner.click();
    EXPECT_TRUE(m_settings->boolean(requestedKey));
    EXPECT_EQ(m_view->detailPane().page(), DetailPage::setupAssistant);
    EXPECT_TRUE(m_view->footer().isHidden());
    EXPECT_FALSE(m_view->sidebar().isEnabled());
}

// The button's action and the controller's command share one rule: on the campaigns tab they make
// a campaign, on the contacts tab they ask for a contact list.
TEST_F(RootViewLayoutTest, TheAddButtonAndTheNewItemCommandFollowTheTab)
{
    acceptTermsAndSetup();
    makeView();
    CampaignStore &store = m_services->store();
    QAction &add = m_view->addItemAction();

    EXPECT_EQ(add.text(), u"Nytt utskick"_s);
    EXPECT_EQ(add.toolTip(), u"Skapa ett nytt utskick"_s);
    EXPECT_EQ(m_view->controller().newItemTitle(), u"Nytt utskick"_s);
    // Counted relative to the start, since the first start already puts a starter example in the
    // store.
    const qsizetype campaigns = store.campaigns().size();
    add.trigger();
    EXPECT_EQ(store.campaigns().size(), campaigns + 1);

    m_view->navigation().setActiveSidebarTab(SidebarTab::contacts);
    EXPECT_EQ(add.text(), u"Ny kontaktlista"_s);
    EXPECT_EQ(add.toolTip(), u"Skapa en ny kontaktlista"_s);
    EXPECT_EQ(m_view->controller().newItemTitle(), u"Ny kontaktlista"_s);
    // One list per press, made by the library.
    for (int press = 1; press <= 2; ++press) {
        add.trigger();
        EXPECT_EQ(m_view->navigation().contactListCreationRequest(), press);
        EXPECT_EQ(store.contactRegister().contactLists().size(), press);
    }
    // Still one more than at the start: the two presses on the contacts tab made lists and no
    // campaign.
    EXPECT_EQ(store.campaigns().size(), campaigns + 1);

    // The command reads the tab when it runs.
    m_view->navigation().setActiveSidebarTab(SidebarTab::campaigns);
    m_view->controller().performNewItem();
    EXPECT_EQ(store.campaigns().size(), campaigns + 2);
}

// Uses a window with a registry of its own, since the commands are published per window. m_view
// stays empty in this test.
TEST_F(RootViewLayoutTest, TheCommandValuesArePublishedBehindTheTermsGateAndFollowTheTab)
{
    m_settings->setValue(termsKey, u"1.3"_s);
    m_services = makeServices();
    QWidget window;
    // Made before the view. The commands are already there when the view's constructor returns,
    // with no turn of the event loop between. The window owns both objects.
    auto *registry = new CommandRegistry(&window);
    auto *view = new RootView(*m_services, &window);
    ASSERT_TRUE(m_view == nullptr && view->controller().isGateShown());

    std::optional<NewMailMergeItemCommand> newItem = registry->newItem();
    ASSERT_TRUE(newItem);
    EXPECT_EQ(newItem->title, u"Nytt utskick"_s);
    const qsizetype campaigns = m_services->store().campaigns().size();
    // The gate does not hold the command back: the terms stand at 1.3 and a campaign is made all
    // the same.
    newItem->action();
    EXPECT_EQ(m_services->store().campaigns().size(), campaigns + 1);

    std::optional<KestrelayNavigationCommands> navigation = registry->navigation();
    ASSERT_TRUE(navigation);
    EXPECT_TRUE(navigation->canDuplicateSelectedCampaign);
    // Leaves a picker context and a selected list behind, so that the checks below show
    // showContacts() clearing both.
    view->navigation().setContactEntryContext(ContactEntryContext::campaignPicker);
    view->navigation().setSelectedContactListID(QUuid::createUuid());
    navigation->showContacts();
    EXPECT_EQ(view->navigation().activeSidebarTab(), SidebarTab::contacts);
    EXPECT_EQ(view->navigation().selectedContactListID(), std::nullopt);
    EXPECT_EQ(view->navigation().contactEntryContext(), ContactEntryContext::library);
    // Read from the registry again, because the copy in newItem keeps the title it was read with.
    EXPECT_EQ(registry->newItem()->title, u"Ny kontaktlista"_s);
    EXPECT_FALSE(registry->navigation()->canDuplicateSelectedCampaign);
    // The value read before the tab changed still asks the current tab.
    newItem->action();
    EXPECT_EQ(view->navigation().contactListCreationRequest(), 1);
    EXPECT_EQ(m_services->store().campaigns().size(), campaigns + 1);

    registry->navigation()->showCampaigns();
    EXPECT_EQ(view->navigation().activeSidebarTab(), SidebarTab::campaigns);

    // Deleting the view takes it out of the window's children, so the window does not delete it a
    // second time. Its commands must go with it, or they would act on a view that is gone.
    delete view;
    EXPECT_FALSE(registry->newItem());
    EXPECT_FALSE(registry->navigation());
}

TEST_F(RootViewLayoutTest, AFailedSaveIsShownAndCloseDismissesIt)
{
    acceptTermsAndSetup();
    makeView();
    m_view->show();
    CampaignStore &store = m_services->store();
    // A folder where the data file should be: every save fails, also for a privileged user.
    const QString dataFile = store.paths().dataFile;
    // A folder cannot be made where a file of that name stands, so the file has to go first.
    QFile::remove(dataFile);
    ASSERT_TRUE(QDir().mkpath(dataFile));
    store.createCampaign();
    store.finishPendingWrites();
    // The alert is looked for after a turn of the event loop, in which the outcome of the write
    // can reach the store.
    QCoreApplication::processEvents();
    ASSERT_TRUE(store.persistenceIssue());
    auto *alert = m_view->findChild<QMessageBox *>(u"persistence-issue-alert"_s);
    ASSERT_NE(alert, nullptr);
    // Compared with the store's own issue, so the test does not depend on which wording the
    // failure gets.
    EXPECT_EQ(alert->text(), store.persistenceIssue()->title);
    EXPECT_EQ(alert->informativeText(), store.persistenceIssue()->message);
    EXPECT_NE(alert->findChild<QPushButton *>(u"persistence-issue-reveal"_s), nullptr);
    alert->findChild<QPushButton *>(u"persistence-issue-close"_s)->click();
    // The closed alert must be destroyed, not just hidden: findChild() below would still find a
    // hidden one.
    QCoreApplication::processEvents();
    EXPECT_FALSE(store.persistenceIssue());
    EXPECT_EQ(m_view->findChild<QMessageBox *>(u"persistence-issue-alert"_s), nullptr);
    // The last saves, when the view and the store go, succeed again.
    ASSERT_TRUE(QDir(dataFile).removeRecursively());
    // Reset here, not left to the fixture, so that the view's last save comes after the path is
    // free again.
    m_view.reset();
    store.finishPendingWrites();
}

// Nothing is stored in the settings, so the terms gate is up. The alert about the data must still
// appear over it.
TEST_F(RootViewLayoutTest, ADamagedDataFileAtTheFirstStartIsShownOverTheTerms)
{
    // The file has to be in place before makeView(), because the services read it when they start.
    QDir().mkpath(dataFolder());
    QFile file(QDir(dataFolder()).filePath(u"campaigns.json"_s));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The object and its array are never closed, so this cannot be parsed as JSON.
    file.write("{\"campaigns\": [");
    file.close();
    makeView();
    m_view->show();
    EXPECT_EQ(m_view->detailPane().page(), DetailPage::terms);
    auto *alert = m_view->findChild<QMessageBox *>(u"persistence-issue-alert"_s);
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->text(), u"Lokala data kunde inte läsas"_s);
    EXPECT_TRUE(alert->isVisible());
}

// The demo world's run of one campaign, held open in its pause, while another is selected.
TEST(RootViewRunTest, TheBannerShowsTheRunningCampaignAndSelectsItWithoutChangingTheTab)
{
    shots::DemoWorld demo;
    AppServices &services = demo.services();
    // Without a run under way the banner checks below would have nothing to show.
    ASSERT_TRUE(services.sending().runState().running);
    QWidget window;
    auto *registry = new CommandRegistry(&window);
    // Declared after its parent window and so destroyed before it. In the other order the window
    // would try to delete an object on the stack.
    RootView view(services, &window);
    CampaignStore &store = services.store();
    const QUuid running = demo.campaigns().running;
    const QUuid other = demo.campaigns().draft;
    // Looks the title up at each call, since duplicating changes the list during the test. An
    // unknown id gives an empty string.
    const auto title = [&](const QUuid &id) {
        for (const Campaign &campaign : store.campaigns()) {
            if (campaign.id == id)
                return campaign.title;
        }
        return QString();
    };

    store.setSelectedCampaignID(other);
    RunningCampaignBanner &banner = view.footer().runningBanner();
    ASSERT_FALSE(banner.isHidden());
    EXPECT_EQ(banner.campaignTitle(), title(running));
    EXPECT_TRUE(registry->navigation()->canDuplicateSelectedCampaign);
    const qsizetype campaigns = store.campaigns().size();
    registry->navigation()->duplicateSelectedCampaign();
    ASSERT_EQ(store.campaigns().size(), campaigns + 1);
    // The copy is made from the selected draft, not from the running campaign, and is put first in
    // the list.
    EXPECT_EQ(store.campaigns().first().title, title(other) + u" – kopia"_s);

    banner.click();
    EXPECT_EQ(store.selectedCampaignID(), running);
    EXPECT_FALSE(registry->navigation()->canDuplicateSelectedCampaign);
    // Calls the controller directly, past the switched-off command: the running campaign is still
    // not duplicated, and the count stays at one more.
    view.controller().duplicateSelectedCampaign();
    EXPECT_EQ(store.campaigns().size(), campaigns + 1);

    // On the contacts tab the banner changes the selection; the library stays.
    store.setSelectedCampaignID(other);
    view.navigation().setActiveSidebarTab(SidebarTab::contacts);
    banner.click();
    EXPECT_EQ(store.selectedCampaignID(), running);
    EXPECT_EQ(view.navigation().activeSidebarTab(), SidebarTab::contacts);
    EXPECT_EQ(view.detailPane().page(), DetailPage::contactLibrary);

    // A paused run is not going on: the banner says so, without its busy indicator.
    auto *heading = banner.findChild<QLabel *>(u"running-campaign-heading"_s);
    auto *busy = banner.findChild<QWidget *>(u"running-campaign-progress"_s);
    EXPECT_EQ(heading->text(), u"Utskick pågår"_s);
    // waitFor() turns the event loop until the pause has taken effect, so the heading can be read
    // right after it.
    QCoro::waitFor(services.sending().pause());
    EXPECT_EQ(heading->text(), u"Utskicket är pausat"_s);
    EXPECT_TRUE(busy->isHidden());
    EXPECT_EQ(banner.accessibleName(), u"Utskicket är pausat, "_s + title(running));
    QCoro::waitFor(services.sending().resume());
    EXPECT_EQ(heading->text(), u"Utskick pågår"_s);
    EXPECT_FALSE(busy->isHidden());

    // A run whose campaign the store no longer has shows no banner.
    CampaignStoredState state = store.makeStoredState();
    // Takes the campaign out of a copy of the state while its run goes on; the store changes only
    // when the copy is put back whole.
    state.campaigns.removeIf([&](const Campaign &campaign) { return campaign.id == running; });
    store.replaceState(state);
    EXPECT_TRUE(banner.isHidden());
}

} // namespace
