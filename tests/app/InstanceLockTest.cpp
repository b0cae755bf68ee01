#include "app/InstanceLock.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLockFile>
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

// Runs the test `testName` of this program again as a child, with `variable` naming `folder`; the
// child run does its part there and crashes.
void runCrashingChild(const char *variable, const QString &folder, const QString &testName)
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(variable), folder);
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), {u"--gtest_filter=InstanceLockTest."_s + testName});
    ASSERT_TRUE(child.waitForFinished(60'000));
    ASSERT_EQ(child.exitStatus(), QProcess::CrashExit);
}

TEST(InstanceLockTest, ALockLeftByACrashedInstanceDoesNotKeepTheNextStartOut)
{
    if (qEnvironmentVariableIsSet(childFolderVariable)) {
        InstanceLock held(qEnvironmentVariable(childFolderVariable), 0);
        std::abort();
    }

    QTemporaryDir folder;
    ASSERT_NO_FATAL_FAILURE(runCrashingChild(childFolderVariable, folder.path(),
                                             u"ALockLeftByACrashedInstanceDoesNotKeepTheNextStartOut"_s));
    ASSERT_TRUE(QFile::exists(folder.filePath(QString::fromLatin1(InstanceLock::fileName))));

    InstanceLock next(folder.path(), 0);
    EXPECT_TRUE(next.isHeld());
}

// In the child run of the test below: dies while removing a stale lock, as QLockFile does it
// (holding "<lock>.rmlock" once the stale lock is gone and before its own is made).
constexpr char childRemovalLockVariable[] = "KESTRELAY_LOCK_REMOVAL_CRASH_FOLDER";

TEST(InstanceLockTest, ARemovalLockLeftByAKilledStartGoesOnceTheLockIsTaken)
{
    const QString name = QString::fromLatin1(InstanceLock::fileName) + u".rmlock"_s;
    if (qEnvironmentVariableIsSet(childRemovalLockVariable)) {
        QLockFile removal(QDir(qEnvironmentVariable(childRemovalLockVariable)).filePath(name));
        if (removal.tryLock(0))
            std::abort();
        std::exit(1);
    }

    QTemporaryDir folder;
    ASSERT_NO_FATAL_FAILURE(runCrashingChild(childRemovalLockVariable, folder.path(),
                                             u"ARemovalLockLeftByAKilledStartGoesOnceTheLockIsTaken"_s));
    ASSERT_TRUE(QFile::exists(folder.filePath(name)));

    {
        InstanceLock next(folder.path(), 0);
        EXPECT_TRUE(next.isHeld());
        EXPECT_FALSE(QFile::exists(folder.filePath(name)));
    }

    // One held by a running process is that process's business.
    QLockFile held(folder.filePath(name));
    ASSERT_TRUE(held.tryLock(0));
    InstanceLock again(folder.path(), 0);
    EXPECT_TRUE(again.isHeld());
    EXPECT_TRUE(QFile::exists(folder.filePath(name)));
}

} // namespace
