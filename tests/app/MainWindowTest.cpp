#include "AppTestSupport.h"

#include "app/AboutBox.h"
#include "app/AnnouncementRelay.h"
#include "app/ApplicationIcon.h"
#include "app/ApplicationIdentity.h"
#include "app/CommandRegistry.h"
#include "app/DetailPane.h"
#include "app/MainWindow.h"
#include "app/RootView.h"
#include "app/SettingsWindow.h"
#include "app/SetupSettings.h"
#include "platform/Announcer.h"
#include "store/CampaignStore.h"
#include "store/CampaignStoredState.h"
#include "views/components/AlertRoom.h"

#include <QAction>
#include <QFile>
#include <QKeySequence>
#include <QPointer>
#include <QStatusBar>
#include <QTabWidget>

#include <QCoroTask>

using namespace kestrelay;
using namespace kestrelay::test;
using namespace Qt::StringLiterals;

namespace {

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

    const QString text = u"Ett schemalagt utskick kunde inte starta eftersom Mail inte svarade. "_s.repeated(6);
    m_services->announcer().announce(text, AnnouncementPriority::high);
    m_services->announcer().clearHistory();
    EXPECT_EQ(relay->accessibleName(), text.trimmed());
    EXPECT_TRUE(relay->isVisible()) << "hidden widgets are left out of the accessibility tree";
    EXPECT_TRUE(relay->text().isEmpty());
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
    qApp->installEventFilter(&room);
    AboutBox about(&m_window);
    about.show();
    EXPECT_EQ(about.windowTitle(), u"Om Kestrelay"_s);
    EXPECT_EQ(about.text(), u"Kestrelay"_s);
    EXPECT_EQ(about.informativeText(), u"Version "_s + QString::fromLatin1(applicationVersion));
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
    EXPECT_EQ(tabs->tabText(1), u"Data && integritet"_s);
    for (int tab = 0; tab < tabs->count(); ++tab)
        EXPECT_TRUE(QKeySequence::mnemonic(tabs->tabText(tab)).isEmpty()) << tab;
    EXPECT_EQ(settings->size(), QSize(620, 620));
    settings->resize(900, 900);
    EXPECT_EQ(settings->size(), QSize(620, 620));

    settings->close();
    m_window.showSettings();
    EXPECT_EQ(m_window.settingsWindow(), settings);
    EXPECT_TRUE(settings->isVisible());
}

TEST_F(MainWindowTest, ClosingWithNoRunWritesWhatIsPendingAndQuitsWithTheSettingsWindow)
{
    m_window.show();
    m_window.showSettings();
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
    EXPECT_EQ(onDisk.campaigns.size(), m_services->store().campaigns().size());
}

TEST_F(MainWindowTest, TheWindowShowsPlaceholdersUntilTheStoreHasLoaded)
{
    QTemporaryDir dir;
    auto settings = SettingsStore::inMemory();
    settings->setValue(QString::fromUtf16(SetupSettings::termsAcceptedVersionKey),
                       QString::fromUtf16(SetupSettings::currentTermsVersion));
    settings->setValue(QString::fromUtf16(SetupSettings::completedKey), true);
    AppServices services(dir.path(), settings, m_clock, AppServices::Desktop(),
                         AppServices::StoreLoading::inBackground);
    MainWindow window(services, [] {});
    window.show();

    // The outcome of loading arrives through the event loop, which has not turned yet.
    ASSERT_TRUE(services.store().isLoading());
    auto *sidebarPlaceholder = window.findChild<QWidget *>(u"sidebar-loading"_s);
    const QPointer<QWidget> detailPlaceholder = window.findChild<QWidget *>(u"detail-loading"_s);
    ASSERT_NE(sidebarPlaceholder, nullptr);
    ASSERT_NE(detailPlaceholder, nullptr);
    EXPECT_TRUE(sidebarPlaceholder->isVisible());
    EXPECT_TRUE(detailPlaceholder->isVisible());
    QAction &addItem = window.rootView().addItemAction();
    EXPECT_FALSE(addItem.isEnabled());
    addItem.trigger();
    window.rootView().controller().performNewItem();
    EXPECT_TRUE(services.store().campaigns().isEmpty());

    QCoro::waitFor(services.store().untilLoaded());
    EXPECT_FALSE(sidebarPlaceholder->isVisible());
    EXPECT_TRUE(!detailPlaceholder || !detailPlaceholder->isVisible());
    EXPECT_TRUE(addItem.isEnabled());
    // The first start's example campaign, in the list and open in the detail pane.
    ASSERT_EQ(services.store().campaigns().size(), 1);
    EXPECT_EQ(window.rootView().detailPane().page(), DetailPage::workspace);
}

} // namespace
