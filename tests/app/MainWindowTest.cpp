#include "AppTestSupport.h"

#include "app/AnnouncementRelay.h"
#include "app/CommandRegistry.h"
#include "app/MainWindow.h"
#include "app/RootView.h"
#include "app/SettingsWindow.h"
#include "platform/Announcer.h"
#include "store/CampaignStore.h"
#include "store/CampaignStoredState.h"

#include <QFile>
#include <QStatusBar>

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

TEST_F(MainWindowTest, StatusBarRelaysAnnouncementsWithoutWideningTheWindow)
{
    m_window.show();
    auto *relay = m_window.statusBar()->findChild<AnnouncementRelay *>(u"announcement-relay"_s);
    ASSERT_NE(relay, nullptr);

    const QString text = u"Ett schemalagt utskick kunde inte starta eftersom Mail inte svarade. "_s.repeated(6);
    m_services->announcer().announce(text, AnnouncementPriority::high);
    m_services->announcer().clearHistory();
    EXPECT_EQ(relay->accessibleName(), text.trimmed());
    EXPECT_LE(m_window.minimumSizeHint().width(), m_window.minimumSize().width());
    EXPECT_EQ(m_window.size(), QSize(1220, 800));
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

} // namespace
