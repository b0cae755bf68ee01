/*
 * Hands each application state to an ApplicationActivation and counts its becameActive signals:
 * only the active state may give one.
 */
#include "platform/ApplicationActivation.h"

#include <QGuiApplication>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace kestrelay;

namespace {

TEST(ApplicationActivationTest, EmitsWhenTheApplicationTurnsActive)
{
    struct Case
    {
        const char *name;
        Qt::ApplicationState state;
        int activations;
    };
    const Case cases[] = {
        {"active", Qt::ApplicationActive, 1},
        {"inactive", Qt::ApplicationInactive, 0},
        {"hidden", Qt::ApplicationHidden, 0},
        {"suspended", Qt::ApplicationSuspended, 0},
    };
    // The test program must have created a QGuiApplication; with a plain QCoreApplication the cast
    // gives null and the test stops.
    auto *application = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    ASSERT_NE(application, nullptr);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new object and spy for each case keep the counts apart.
        ApplicationActivation activation(*application);
        QSignalSpy spy(&activation, &ApplicationActivation::becameActive);
        emit application->applicationStateChanged(c.state);
        EXPECT_EQ(spy.count(), c.activations);
    }
}

} // namespace
