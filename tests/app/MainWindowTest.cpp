#include "app/MainWindow.h"

#include <gtest/gtest.h>

using namespace kestrelay;

TEST(MainWindowTest, OpensWithItsNameAndSizes)
{
    MainWindow window;
    EXPECT_EQ(window.objectName(), QStringLiteral("main"));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Kestrelay"));
    EXPECT_EQ(window.size(), QSize(1220, 800));
    EXPECT_EQ(window.minimumSize(), QSize(880, 620));
}
