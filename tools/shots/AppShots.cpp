/*
 * Lists the pictures of the app's windows, each Shot holding a name, a function that builds the
 * widget over a DemoWorld and an optional one that acts on the finished widget. Most go through
 * mainWindowShot: `prepare` changes settings, store or run before the window exists, and `drive`
 * then works on the window's own parts, such as its tabs, menus and deletion candidates. The drive
 * steps cast the screen to MainWindow without a check, which holds because mainWindowShot builds
 * nothing else. A missing campaign or menu, or a run that does not react, ends in
 * std::runtime_error.
 */
#include "DemoWorld.h"
#include "Shot.h"

#include "app/AppServices.h"
#include "app/CampaignListView.h"
#include "app/MainWindow.h"
#include "app/RootView.h"
#include "app/SettingsWindow.h"
#include "app/SetupSettings.h"
#include "app/SidebarView.h"
#include "foundation/RandomUuid.h"
#include "foundation/SettingsStore.h"
#include "sending/SendingService.h"
#include "store/CampaignStore.h"
#include "store/CampaignStoredState.h"

#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>

#include <QCoroTask>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace kestrelay::shots {

namespace {

// The main window over the demo world, its settings first changed by `prepare`.
Shot mainWindowShot(const QString &name, std::function<void(DemoWorld &demo)> prepare,
                    std::function<void(QWidget &screen, DemoWorld &demo)> drive = {})
{
    return {name,
            [prepare = std::move(prepare)](DemoWorld &demo) -> std::unique_ptr<QWidget> {
                // Must come before the window is constructed, so that the window starts from the
                // changed state instead of having to follow the change.
                prepare(demo);
                // The demo never quits: closing the picture's window ends nothing.
                return std::make_unique<MainWindow>(demo.services(), [] {});
            },
            std::move(drive)};
}

void setSetting(DemoWorld &demo, const char16_t *key, const QVariant &value)
{
    // fromUtf16 gets no length and reads up to the terminating zero, so a key has to be a
    // zero-terminated literal.
    demo.services().settings()->setValue(QString::fromUtf16(key), value);
}

// Returns a copy, so the result stays valid when the store's state is replaced afterwards. An id
// that no campaign has throws.
Campaign campaign(DemoWorld &demo, const QUuid &id)
{
    for (const Campaign &campaign : demo.services().store().campaigns()) {
        if (campaign.id == id)
            return campaign;
    }
    throw std::runtime_error("no such demo campaign");
}

// The main window with one of its menus open.
Shot menuShot(const QString &menuName)
{
    // The name serves twice, as the picture's name and as the QMenu's object name: "menu-file"
    // finds the menu with that object name, so the two must change together.
    return mainWindowShot(
        menuName, [](DemoWorld &) {},
        [menuName](QWidget &screen, DemoWorld &) {
            auto &window = static_cast<MainWindow &>(screen);
            QMenu *menu = window.menuBar()->findChild<QMenu *>(menuName);
            if (!menu)
                throw std::runtime_error("no such menu");
            QMenuBar *bar = window.menuBar();
            // popup() returns at once, where exec() would block until the menu closed. It takes
            // screen coordinates, so the lower left corner of the menu's entry is mapped from the
            // bar first.
            menu->popup(bar->mapToGlobal(bar->actionGeometry(menu->menuAction()).bottomLeft()));
        });
}

} // namespace

QList<Shot> appShots()
{
    return {
        {u"main-window"_s,
         [](DemoWorld &demo) -> std::unique_ptr<QWidget> {
             // The demo never quits: closing the picture's window ends nothing.
             return std::make_unique<MainWindow>(demo.services(), [] {});
         },
         {}},
        mainWindowShot(u"root-terms"_s,
                       [](DemoWorld &demo) { setSetting(demo, SetupSettings::termsAcceptedVersionKey, u"1.3"_s); }),
        mainWindowShot(u"root-setup"_s, [](DemoWorld &demo) { setSetting(demo, SetupSettings::requestedKey, true); }),
        mainWindowShot(u"root-empty-state"_s,
                       [](DemoWorld &demo) {
                           // The store is changed by taking out its whole state, editing one part
                           // and putting it back, which carries the campaigns and contacts over
                           // unchanged.
                           CampaignStoredState state = demo.services().store().makeStoredState();
                           state.selectedCampaignID.reset();
                           demo.services().store().replaceState(state);
                       }),
        mainWindowShot(
            u"root-contact-library"_s, [](DemoWorld &) {},
            [](QWidget &screen, DemoWorld &) {
                static_cast<MainWindow &>(screen).rootView().controller().showContactsForCampaign(std::nullopt);
            }),
        mainWindowShot(
            u"sidebar-contacts"_s, [](DemoWorld &) {},
            [](QWidget &screen, DemoWorld &) {
                static_cast<MainWindow &>(screen).rootView().navigation().setActiveSidebarTab(SidebarTab::contacts);
            }),
        mainWindowShot(
            u"sidebar-contacts-empty"_s,
            [](DemoWorld &demo) {
                // Contacts and lists are both emptied; the campaigns in the state stay as they
                // were.
                CampaignStoredState state = demo.services().store().makeStoredState();
                state.contacts.clear();
                state.contactLists.clear();
                demo.services().store().replaceState(state);
            },
            [](QWidget &screen, DemoWorld &) {
                static_cast<MainWindow &>(screen).rootView().navigation().setActiveSidebarTab(SidebarTab::contacts);
            }),
        mainWindowShot(
            u"alert-delete-campaign"_s, [](DemoWorld &) {},
            [](QWidget &screen, DemoWorld &demo) {
                RootNavigation &navigation = static_cast<MainWindow &>(screen).rootView().navigation();
                // The drive step only sets the candidate in the navigation and builds no dialog
                // itself.
                navigation.setDeleteCandidate(campaign(demo, demo.campaigns().scheduled));
            }),
        mainWindowShot(
            u"alert-delete-contact-list"_s, [](DemoWorld &) {},
            [](QWidget &screen, DemoWorld &demo) {
                RootNavigation &navigation = static_cast<MainWindow &>(screen).rootView().navigation();
                navigation.setActiveSidebarTab(SidebarTab::contacts);
                // first() needs at least one contact list in the demo's register.
                navigation.setContactListDeletionCandidate(
                    demo.services().store().contactRegister().contactLists().first());
            }),
        mainWindowShot(
            u"alert-reset-example"_s, [](DemoWorld &) {},
            [](QWidget &screen, DemoWorld &demo) {
                RootNavigation &navigation = static_cast<MainWindow &>(screen).rootView().navigation();
                navigation.setResetExampleCandidate(campaign(demo, demo.campaigns().draft));
            }),
        // The demo's run paused by the user: the sidebar says so, and its send step offers "Fortsätt".
        mainWindowShot(u"root-run-paused"_s,
                       [](DemoWorld &demo) {
                           // waitFor runs an event loop until the pause has finished, so the
                           // window is built over a run that already stands still. An outcome
                           // other than done throws.
                           if (QCoro::waitFor(demo.services().sending().pause()) != SendingOutcome::done)
                               throw std::runtime_error("the demo run did not pause");
                       }),
        mainWindowShot(u"root-setup-banner"_s,
                       [](DemoWorld &demo) {
                           setSetting(demo, SetupSettings::completedKey, false);
                           setSetting(demo, SetupSettings::deferredKey, true);
                       }),
        menuShot(u"menu-app"_s),
        menuShot(u"menu-file"_s),
        menuShot(u"menu-format"_s),
        menuShot(u"menu-workflow"_s),
        menuShot(u"menu-help"_s),
        {u"settings-window"_s,
         [](DemoWorld &demo) -> std::unique_ptr<QWidget> { return std::make_unique<SettingsWindow>(demo.services()); },
         {}},
    };
}

QList<Shot> sidebarShots()
{
    return {
        // Thirty older campaigns below the demo's own; the list is scrolled to its end, and then
        // the run hands over its next message, which changes the store several times.
        mainWindowShot(
            u"sidebar-during-run"_s,
            [](DemoWorld &demo) {
                CampaignStore &store = demo.services().store();
                CampaignStoredState state = store.makeStoredState();
                // A copy taken before the loop, so appending to the state cannot disturb the
                // model.
                const Campaign model = campaign(demo, demo.campaigns().ready);
                // Counting down puts "Nyhetsbrev 30" first and "Nyhetsbrev 1" last, all after the
                // campaigns the state already holds.
                for (int number = 30; number >= 1; --number) {
                    Campaign older = model;
                    // Each copy needs an id of its own: a search by id, as in campaign() above,
                    // stops at the first match and would never reach the others.
                    older.id = newRandomUuid();
                    older.title = u"Nyhetsbrev %1"_s.arg(number);
                    state.campaigns.append(older);
                }
                // Hands all thirty over in one replacement, before the window exists.
                store.replaceState(state);
            },
            [](QWidget &screen, DemoWorld &demo) {
                CampaignListView &list = static_cast<MainWindow &>(screen).rootView().sidebar().campaignList();
                list.verticalScrollBar()->setValue(list.verticalScrollBar()->maximum());
                // Read before the run moves on, as the mark to pass: with 4 completed, the wait
                // ends once runState() reports 5 or more. The state is fetched anew at each check,
                // and a wait that gives up at its limit of 120.0 throws.
                const qint64 sent = demo.services().sending().runState().completed;
                if (!demo.advanceUntil([&] { return demo.services().sending().runState().completed > sent; }, 120.0))
                    throw std::runtime_error("the demo run did not hand over its next message");
            }),
    };
}

} // namespace kestrelay::shots
