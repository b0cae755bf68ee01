/*
 * Checks that one data folder has at most one running instance, and that a later start can wake it
 * over the bus. An InstanceActivation claims a bus name derived from its folder; activateRunning
 * looks that name up and reports whether somebody answered. Each simulated process has its own
 * connection to the private bus, since name ownership belongs to a connection.
 */
#include "PrivateBus.h"

#include "platform/InstanceActivation.h"

#include <QDBusConnection>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kestrelay;
using namespace kestrelay::test;
using namespace Qt::StringLiterals;

namespace {

class InstanceActivationTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_FALSE(bus.address().isEmpty()) << bus.error().toStdString(); }

    PrivateBus bus;
    QTemporaryDir folder;
    QTemporaryDir otherFolder;
};

} // namespace

TEST_F(InstanceActivationTest, ASecondStartActivatesTheFirstInstanceOfItsFolder)
{
    InstanceActivation first(bus.connect(u"first"_s), folder.path());
    ASSERT_TRUE(first.isRegistered());
    QSignalSpy activations(&first, &InstanceActivation::activationRequested);

    // The trailing slash spells the same folder differently and must still lead to the same name.
    EXPECT_TRUE(InstanceActivation::activateRunning(bus.connect(u"second"_s), folder.path() + u"/"_s));
    EXPECT_EQ(activations.size(), 1);

    SCOPED_TRACE("another data folder is another instance");
    EXPECT_FALSE(InstanceActivation::activateRunning(bus.connect(u"third"_s), otherFolder.path()));
    EXPECT_EQ(activations.size(), 1);
}

TEST_F(InstanceActivationTest, NobodyAnswersWhenTheFirstHasGoneOrThereIsNoBus)
{
    {
        // Going out of scope must give the name back, or a relaunch would believe the old instance
        // still answers.
        InstanceActivation quitting(bus.connect(u"quitting"_s), folder.path());
        ASSERT_TRUE(quitting.isRegistered());
    }
    EXPECT_FALSE(InstanceActivation::activateRunning(bus.connect(u"relaunch"_s), folder.path()));

    InstanceActivation withoutBus(QDBusConnection(u"never-connected"_s), folder.path());
    EXPECT_FALSE(withoutBus.isRegistered());
    EXPECT_FALSE(InstanceActivation::activateRunning(QDBusConnection(u"never-connected"_s), folder.path()));
}

TEST_F(InstanceActivationTest, OnlyOneInstancePerFolderHoldsTheName)
{
    InstanceActivation first(bus.connect(u"first"_s), folder.path());
    InstanceActivation second(bus.connect(u"second"_s), folder.path());
    EXPECT_TRUE(first.isRegistered());
    // The later claim must fail at once and neither take over the name nor queue unnoticed for it.
    EXPECT_FALSE(second.isRegistered());
    EXPECT_NE(InstanceActivation::serviceName(folder.path()), InstanceActivation::serviceName(otherFolder.path()));
}
