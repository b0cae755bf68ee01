#include "platform/LogindActivityInhibitor.h"

#include <QVariant>

#include <gtest/gtest.h>

using namespace kestrelay;
using namespace Qt::StringLiterals;

TEST(LogindActivityInhibitorTest, AsksLogindToBlockIdleSleepForTheReason)
{
    const QDBusMessage call = LogindActivityInhibitor::inhibitCall(u"Skickar personliga meddelanden"_s);
    EXPECT_EQ(call.type(), QDBusMessage::MethodCallMessage);
    EXPECT_EQ(call.service(), u"org.freedesktop.login1"_s);
    EXPECT_EQ(call.path(), u"/org/freedesktop/login1"_s);
    EXPECT_EQ(call.interface(), u"org.freedesktop.login1.Manager"_s);
    EXPECT_EQ(call.member(), u"Inhibit"_s);
    const QVariantList expected{u"sleep:idle"_s, u"Kestrelay"_s, u"Skickar personliga meddelanden"_s, u"block"_s};
    EXPECT_EQ(call.arguments(), expected);
}

TEST(LogindActivityInhibitorTest, WithoutABusAnInhibitionDoesNothing)
{
    // A connection name that was never opened: not connected, as when no system bus runs.
    LogindActivityInhibitor inhibitor{QDBusConnection(u"kestrelay-no-bus"_s)};
    std::unique_ptr<ActivityInhibition> inhibition = inhibitor.inhibit(u"test"_s);
    EXPECT_NE(inhibition, nullptr);
    inhibition.reset();
}
