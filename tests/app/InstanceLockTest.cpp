#include "app/InstanceLock.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>

using namespace kestrelay;
using namespace Qt::StringLiterals;

namespace {

// In the child run of the test below: holds the lock and dies without letting go, as a crash does.
constexpr char childFolderVariable[] = "KESTRELAY_LOCK_CRASH_FOLDER";

TEST(InstanceLockTest, ALockLeftByACrashedInstanceDoesNotKeepTheNextStartOut)
{
    if (qEnvironmentVariableIsSet(childFolderVariable)) {
        InstanceLock held(qEnvironmentVariable(childFolderVariable), 0);
        std::abort();
    }

    QTemporaryDir folder;
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(childFolderVariable), folder.path());
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(),
                {u"--gtest_filter=InstanceLockTest.ALockLeftByACrashedInstanceDoesNotKeepTheNextStartOut"_s});
    ASSERT_TRUE(child.waitForFinished(60'000));
    ASSERT_EQ(child.exitStatus(), QProcess::CrashExit);
    ASSERT_TRUE(QFile::exists(folder.filePath(QString::fromLatin1(InstanceLock::fileName))));

    InstanceLock next(folder.path(), 0);
    EXPECT_TRUE(next.isHeld());
}

} // namespace
