#include "app/MainWindow.h"
#include "app/AnnouncementRelay.h"

#include <QStatusBar>

#include <gtest/gtest.h>

using namespace kestrelay;
using namespace Qt::StringLiterals;

TEST(MainWindowTest, OpensWithItsNameAndSizes)
{
    MainWindow window;
    EXPECT_EQ(window.objectName(), QStringLiteral("main"));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Kestrelay"));
    EXPECT_EQ(window.size(), QSize(1220, 800));
    EXPECT_EQ(window.minimumSize(), QSize(880, 620));
}

TEST(MainWindowTest, StatusBarRelaysAnnouncementsWithoutWideningTheWindow)
{
    MainWindow window;
    window.show();
    auto *relay = window.statusBar()->findChild<AnnouncementRelay *>(u"announcement-relay"_s);
    ASSERT_NE(relay, nullptr);

    const QString text = u"Ett schemalagt utskick kunde inte starta eftersom Mail inte svarade. "_s.repeated(6);
    announce(text, AnnouncementPriority::high);
    Announcer::instance().clearHistory();
    EXPECT_EQ(relay->accessibleName(), text.trimmed());
    EXPECT_LE(window.minimumSizeHint().width(), window.minimumSize().width());
    EXPECT_EQ(window.size(), QSize(1220, 800));
}
