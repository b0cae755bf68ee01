/*
 * Tests the main window over the application's services, in two settings. One fixture takes
 * services from the shared helper and looks at sizes, announcements, the About box, the settings
 * window and closing. The other loads the store in the background, so a test can act while loading
 * is under way, then wait with QCoro and see what the load brought. Several tests read the data
 * file back from disk, to show that closing writes pending edits and that the empty store of the
 * loading time does not replace what was there.
 */
#include "AppTestSupport.h"

#include "app/AboutBox.h"
#include "app/AnnouncementRelay.h"
#include "app/ApplicationIcon.h"
#include "app/ApplicationIdentity.h"
#include "app/CommandRegistry.h"
#include "app/DetailPane.h"
#include "app/MainWindow.h"
#include "app/MenuCommands.h"
#include "app/RootView.h"
#include "app/SettingsWindow.h"
#include "app/SetupSettings.h"
#include "platform/Announcer.h"
#include "store/CampaignStore.h"
#include "store/CampaignStoredState.h"
#include "store/ContactLibraryDocument.h"
#include "views/components/AlertRoom.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeySequence>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QStatusBar>
#include <QTabWidget>

#include <QCoroTask>

using namespace kestrelay;
using namespace kestrelay::test;
using namespace Qt::StringLiterals;

namespace {

// The window is built on the services and its quit callback counts into m_quits, so both are
// declared before the window and outlive it.
class MainWindowTest : public AppServicesFixture
{
protected:
    std::unique_ptr<AppServices> m_services = makeServices();
    int m_quits = 0;
    MainWindow m_window{*m_services, [this] { ++m_quits; }};
};

TEST_F(MainWindowTest, OpensWithItsNameAndSizes)
{
    EXPECT_EQ(m_window.objectName(), u"main"_s);
    EXPECT_EQ(m_window.windowTitle(), u"Kestrelay"_s);
    EXPECT_EQ(m_window.size(), QSize(1220, 800));
    EXPECT_EQ(m_window.minimumSize(), QSize(880, 620));

    // The request lies below the minimum in both directions, so the minimum wins: 600 by 400
    // becomes 880 by 620.
    m_window.show();
    m_window.resize(600, 400);
    EXPECT_EQ(m_window.size(), QSize(880, 620));
}

TEST_F(MainWindowTest, ItsScreensFindTheWindowsCommandRegistry)
{
    EXPECT_EQ(CommandRegistry::forWidget(&m_window.rootView()), &m_window.commandRegistry());
}

TEST_F(MainWindowTest, AnnouncementsReachAssistiveTechnologyWithoutShowingOrWideningTheWindow)
{
    m_window.show();
    auto *relay = m_window.findChild<AnnouncementRelay *>(u"announcement-relay"_s);
    ASSERT_NE(relay, nullptr);

    // Six repetitions make a text so long that a label showing it would push the window's minimum
    // width out. Each copy ends in a space, which is why the expected name is trimmed.
    const QString text = u"Ett schemalagt utskick kunde inte starta eftersom Mail inte svarade. "_s.repeated(6);
    m_services->announcer().announce(text, AnnouncementPriority::high);
    // The relay must keep the text as its own name after the announcer's history has been cleared.
    m_services->announcer().clearHistory();
    EXPECT_EQ(relay->accessibleName(), text.trimmed());
    EXPECT_TRUE(relay->isVisible()) << "hidden widgets are left out of the accessibility tree";
    EXPECT_TRUE(relay->text().isEmpty());
    // At most one pixel: present for the accessibility tree, yet nothing to read on screen.
    EXPECT_LE(relay->width() * relay->height(), 1);
    EXPECT_EQ(m_window.findChild<QStatusBar *>(), nullptr) << "nothing repeats announcements on screen";
    EXPECT_LE(m_window.minimumSizeHint().width(), m_window.minimumSize().width());
    EXPECT_EQ(m_window.size(), QSize(1220, 800));
}

// A second start asks the running window to come forward: it leaves the dock and is shown.
TEST_F(MainWindowTest, BringingToFrontShowsAMinimisedWindow)
{
    m_window.showMinimized();
    m_window.bringToFront();
    EXPECT_TRUE(m_window.isVisible());
    EXPECT_FALSE(m_window.windowState() & Qt::WindowMinimized);
}

TEST_F(MainWindowTest, TheAboutBoxNamesTheProductItsVersionAndHasRoomForItsTitle)
{
    applyApplicationIdentity();
    AlertRoom room;
    // Installed on the application before the box exists, so the filter sees the box's show event.
    qApp->installEventFilter(&room);
    AboutBox about(&m_window);
    about.show();
    EXPECT_EQ(about.windowTitle(), u"Om Kestrelay"_s);
    EXPECT_EQ(about.text(), u"Kestrelay"_s);
    EXPECT_EQ(about.informativeText(), u"Version "_s + QString::fromLatin1(applicationVersion));
    // Pixmaps have no equality operator, so both are compared as images, taken at the same device
    // pixel ratio.
    EXPECT_EQ(
        about.iconPixmap().toImage(),
        applicationIcon().pixmap(QSize(AboutBox::iconSize, AboutBox::iconSize), about.devicePixelRatioF()).toImage())
        << "the About box shows the application's own icon";
    EXPECT_GE(about.width(), AlertRoom::minimumWidth) << "the title is not cut";
}

TEST_F(MainWindowTest, TheSettingsWindowIsOneFixedWindowOverTheSameServices)
{
    m_window.showSettings();
    SettingsWindow *settings = m_window.settingsWindow();
    ASSERT_NE(settings, nullptr);
    EXPECT_TRUE(settings->isVisible());
    EXPECT_TRUE(settings->isWindow());
    EXPECT_EQ(settings->objectName(), u"settings"_s);
    EXPECT_EQ(settings->windowTitle(), u"Inställningar"_s);
    // The tabs show their names as written: "&" makes no mnemonic of the letter after it.
    auto *tabs = settings->findChild<QTabWidget *>(u"settings-view"_s);
    ASSERT_NE(tabs, nullptr);
    ASSERT_EQ(tabs->count(), 2);
    // In tab text a doubled ampersand is drawn as one, so the user reads a single "&".
    EXPECT_EQ(tabs->tabText(1), u"Data && integritet"_s);
    for (int tab = 0; tab < tabs->count(); ++tab)
        EXPECT_TRUE(QKeySequence::mnemonic(tabs->tabText(tab)).isEmpty()) << tab;
    EXPECT_EQ(settings->size(), QSize(620, 620));
    settings->resize(900, 900);
    EXPECT_EQ(settings->size(), QSize(620, 620));

    // Closing merely hides the window: the same object comes back when settings are asked for
    // again, so pointers to it stay valid.
    settings->close();
    m_window.showSettings();
    EXPECT_EQ(m_window.settingsWindow(), settings);
    EXPECT_TRUE(settings->isVisible());
}

TEST_F(MainWindowTest, ClosingWithNoRunWritesWhatIsPendingAndQuitsWithTheSettingsWindow)
{
    m_window.show();
    m_window.showSettings();
    // A new campaign leaves a save pending, which gives closing something to write.
    m_services->store().createCampaign();
    ASSERT_TRUE(m_services->store().hasPendingSave());

    EXPECT_TRUE(m_window.close());
    EXPECT_EQ(m_quits, 0) << "the window closes at once, the application quits once the writes have ended";
    QCoro::waitFor(m_services->store().finishPendingWritesAsync());
    EXPECT_EQ(m_quits, 1);
    EXPECT_FALSE(m_services->store().hasPendingSave());
    EXPECT_FALSE(m_window.settingsWindow()->isVisible());

    // The file on disk holds the new campaign.
    const CampaignStoredState onDisk = CampaignStoredState::decoded([&] {
        QFile file(m_services->store().paths().dataFile);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }());
    // Compares with the store in memory, so the check does not depend on how many campaigns there
    // were before.
    EXPECT_EQ(onDisk.campaigns.size(), m_services->store().campaigns().size());
}

// The window as main() shows it: the store loads on its writer thread while the window is up.
class MainWindowLoadingTest : public AppServicesFixture
{
protected:
    MainWindowLoadingTest()
    {
        // Terms and setup are marked as done before a window exists, as for a user who has been
        // through them.
        m_settings->setValue(QString::fromUtf16(SetupSettings::termsAcceptedVersionKey),
                             QString::fromUtf16(SetupSettings::currentTermsVersion));
        m_settings->setValue(QString::fromUtf16(SetupSettings::completedKey), true);
    }
    // Spelled out rather than asked of the store, because tests write the file before the services
    // exist and read it after they are gone.
    QString dataFile() const { return QDir(dataFolder()).filePath(u"campaigns.json"_s); }
    // Keeps the order, so comparing two results catches a moved, lost or added campaign.
    static QList<QUuid> campaignIDs(const QList<Campaign> &campaigns)
    {
        QList<QUuid> ids;
        for (const Campaign &campaign : campaigns)
            ids.append(campaign.id);
        return ids;
    }
    // A file that cannot be opened gives an empty array, the same as an empty file.
    QByteArray dataFileBytes() const
    {
        QFile file(dataFile());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    void writeDataFile(const QByteArray &bytes) const
    {
        // The folder may not exist yet when no store has run. The file is flushed and closed when
        // it goes out of scope.
        QDir().mkpath(dataFolder());
        QFile file(dataFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // Returns while the store is still loading, provided the caller checks before turning the
    // event loop.
    void startShowingTheWindow()
    {
        m_services = std::make_unique<AppServices>(dataFolder(), m_settings, m_clock, AppServices::Desktop(),
                                                   AppServices::StoreLoading::inBackground);
        m_window = std::make_unique<MainWindow>(*m_services, [this] { ++m_quits; });
        m_window->show();
    }

    // Tests that tear down early reset the window before the services, the same order the
    // destructors follow.
    std::unique_ptr<AppServices> m_services;
    std::unique_ptr<MainWindow> m_window;
    int m_quits = 0;
};

TEST_F(MainWindowLoadingTest, TheWindowShowsPlaceholdersUntilTheStoreHasLoaded)
{
    startShowingTheWindow();
    CampaignStore &store = m_services->store();

    // The outcome of loading arrives through the event loop, which has not turned yet.
    ASSERT_TRUE(store.isLoading());
    auto *sidebarPlaceholder = m_window->findChild<QWidget *>(u"sidebar-loading"_s);
    // Guarded, because loading may delete this placeholder; the pointer then turns null. The
    // sidebar's is dereferenced after the load, so that one has to stay alive and merely be
    // hidden.
    const QPointer<QWidget> detailPlaceholder = m_window->findChild<QWidget *>(u"detail-loading"_s);
    ASSERT_NE(sidebarPlaceholder, nullptr);
    ASSERT_NE(detailPlaceholder, nullptr);
    EXPECT_TRUE(sidebarPlaceholder->isVisible());
    EXPECT_TRUE(detailPlaceholder->isVisible());
    QAction &addItem = m_window->rootView().addItemAction();
    EXPECT_FALSE(addItem.isEnabled());
    // Triggering a disabled action does nothing. The controller is then called directly, past the
    // action, so it must refuse on its own.
    addItem.trigger();
    m_window->rootView().controller().performNewItem();
    EXPECT_TRUE(store.campaigns().isEmpty());

    QCoro::waitFor(store.untilLoaded());
    EXPECT_FALSE(sidebarPlaceholder->isVisible());
    EXPECT_TRUE(!detailPlaceholder || !detailPlaceholder->isVisible());
    EXPECT_TRUE(addItem.isEnabled());
    // The first start's example campaign, in the list and open in the detail pane.
    ASSERT_EQ(store.campaigns().size(), 1);
    EXPECT_EQ(m_window->rootView().detailPane().page(), DetailPage::workspace);
}

TEST_F(MainWindowLoadingTest, ADamagedDataFileIsShownOnceLoadedAndKeepsItsBytes)
{
    // Cut off in the middle of an array, so it cannot be parsed as JSON.
    const QByteArray damaged = "{\"campaigns\": [";
    writeDataFile(damaged);
    startShowingTheWindow();
    EXPECT_EQ(m_window->findChild<QMessageBox *>(u"persistence-issue-alert"_s), nullptr);

    QCoro::waitFor(m_services->store().untilLoaded());
    auto *alert = m_window->findChild<QMessageBox *>(u"persistence-issue-alert"_s);
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->text(), u"Lokala data kunde inte läsas"_s);
    EXPECT_TRUE(alert->isVisible());
    // Nothing replaces what could not be read, not even a new campaign asked for now.
    m_window->rootView().controller().performNewItem();
    // Gives a write that the new campaign might have caused time to finish; otherwise the
    // unchanged bytes would prove nothing.
    QCoro::waitFor(m_services->store().finishPendingWritesAsync());
    EXPECT_EQ(dataFileBytes(), damaged);
    // Exactly one backup is expected, holding the same damaged bytes, while the original stays
    // where it is.
    const QStringList copies = QDir(QDir(dataFolder()).filePath(u"Backups"_s)).entryList(QDir::Files);
    ASSERT_EQ(copies.size(), 1);
    QFile copy(QDir(QDir(dataFolder()).filePath(u"Backups"_s)).filePath(copies.first()));
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), damaged);
}

// Whatever edits the store waits for the load or cannot be reached before it: an edit made to the
// store of the loading time would be replaced by what the load brings. Each way in: the settings
// window (its panes edit "Skicka inte" and restore backups), the menus and their shortcuts, and
// dropping a contact file onto the window.
TEST_F(MainWindowLoadingTest, NothingThatEditsTheStoreIsReachedBeforeItHasLoaded)
{
    // The temporary services live until the end of this statement, so the file is written and they
    // are gone before the window's services open the same folder.
    makeServices()->store().finishPendingWrites();
    const QByteArray earlier = dataFileBytes();
    const QList<Campaign> earlierCampaigns = CampaignStoredState::decoded(earlier).campaigns;
    // With no campaigns here, the comparison at the end would hold even if the load had brought
    // nothing.
    ASSERT_FALSE(earlierCampaigns.isEmpty());
    startShowingTheWindow();
    ASSERT_TRUE(m_services->store().isLoading());
    MenuCommands &menus = m_window->menuCommands();

    menus.action(u"command-settings"_s)->trigger();
    EXPECT_EQ(m_window->settingsWindow(), nullptr) << "asked for while loading, it waits";
    // Ctrl+N, with the main window's keys and with none of its own (as from the settings window).
    menus.action(u"command-new-item"_s)->trigger();
    // With no active window the lookup finds no registry, and the command falls back on making a
    // campaign itself. That path must refuse during loading too. The active window is put back for
    // the checks that follow.
    QWidget *keyWindow = QApplication::activeWindow();
    QApplication::setActiveWindow(nullptr);
    ASSERT_EQ(CommandRegistry::forWidget(QApplication::activeWindow()), nullptr);
    menus.action(u"command-new-item"_s)->trigger();
    QApplication::setActiveWindow(keyWindow);
    EXPECT_TRUE(m_services->store().campaigns().isEmpty()) << "a campaign the load would replace";

    menus.update();
    // These only show something, move between screens or make a campaign only once loaded.
    const QStringList harmless = {u"command-about"_s,        u"command-update"_s,   u"command-settings"_s,
                                  u"command-quit"_s,         u"command-new-item"_s, u"command-help"_s,
                                  u"command-terms"_s,        u"command-privacy"_s,  u"command-show-campaigns"_s,
                                  u"command-show-contacts"_s};
    // Works by exclusion: a command added later must be off during loading or be entered in the
    // list above.
    for (QAction *action : m_window->findChildren<QAction *>()) {
        if (!action->objectName().startsWith(u"command-"_s) || harmless.contains(action->objectName()))
            continue;
        EXPECT_FALSE(action->isEnabled()) << action->objectName().toStdString();
    }
    // A text dropped into a field is no edit of the store; anything else taking drops may be.
    QStringList dropTargets;
    // Hidden widgets are passed over, since nothing can be dropped on them. The names are gathered
    // so that a failure lists each widget with its class.
    for (QWidget *widget : m_window->findChildren<QWidget *>()) {
        if (widget->isVisible() && widget->acceptDrops() && !qobject_cast<QLineEdit *>(widget))
            dropTargets.append(widget->objectName() + u" ("_s + QString::fromUtf8(widget->metaObject()->className())
                               + u")"_s);
    }
    EXPECT_TRUE(dropTargets.isEmpty()) << dropTargets.join(u", "_s).toStdString();

    QCoro::waitFor(m_services->store().untilLoaded());
    // The request made during loading is carried out now, without being repeated.
    ASSERT_NE(m_window->settingsWindow(), nullptr);
    EXPECT_TRUE(m_window->settingsWindow()->isVisible());
    // An edit made there now is kept with everything the load brought.
    EXPECT_EQ(m_services->contactLibrary().suppress({u"bo@example.se"_s}), 1);
    EXPECT_TRUE(m_window->close());
    QCoro::waitFor(m_services->store().finishPendingWritesAsync());
    m_window.reset();
    m_services.reset();
    const CampaignStoredState onDisk = CampaignStoredState::decoded(dataFileBytes());
    EXPECT_EQ(campaignIDs(onDisk.campaigns), campaignIDs(earlierCampaigns))
        << "the stray Ctrl+N made nothing, and nothing went";
    EXPECT_EQ(onDisk.suppressedEmails, QStringList{u"bo@example.se"_s});
}

TEST_F(MainWindowLoadingTest, ClosingWhileLoadingKeepsTheDataAndQuitsOnceLoaded)
{
    // A data file as an earlier run left it.
    makeServices()->store().finishPendingWrites();
    const QByteArray earlier = dataFileBytes();
    ASSERT_FALSE(earlier.isEmpty());
    startShowingTheWindow();
    ASSERT_TRUE(m_services->store().isLoading());

    // The close is accepted although loading is still under way; quitting is put off until the
    // store is done.
    EXPECT_TRUE(m_window->close());
    EXPECT_EQ(m_quits, 0);
    QCoro::waitFor(m_services->store().finishPendingWritesAsync());
    EXPECT_EQ(m_quits, 1);
    m_window.reset();
    m_services.reset();
    // What was there is still there: the empty store of the loading time was never written.
    const QList<QUuid> earlierIDs = campaignIDs(CampaignStoredState::decoded(earlier).campaigns);
    EXPECT_FALSE(earlierIDs.isEmpty());
    // Campaigns are compared, not bytes, so a rewrite of the file that keeps them would pass.
    EXPECT_EQ(campaignIDs(CampaignStoredState::decoded(dataFileBytes()).campaigns), earlierIDs);
}

} // namespace
