#include "app/ApplicationIdentity.h"

#include <QCoreApplication>
#include <QStandardPaths>

#include <gtest/gtest.h>

using namespace kestrelay;
using namespace Qt::StringLiterals;

TEST(ApplicationIdentityTest, DataFolderEndsInKestrelay)
{
    applyApplicationIdentity();
    EXPECT_EQ(QCoreApplication::applicationName(), u"Kestrelay"_s);
    EXPECT_EQ(QCoreApplication::applicationVersion(), QString::fromLatin1(KESTRELAY_PROJECT_VERSION));
    EXPECT_TRUE(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation).endsWith(u"/share/Kestrelay"_s))
        << QStandardPaths::writableLocation(QStandardPaths::AppDataLocation).toStdString();
}
