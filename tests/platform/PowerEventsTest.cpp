#include "PrivateBus.h"

#include "platform/PowerEvents.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace kestrelay;
using namespace kestrelay::test;

namespace {

QDBusMessage prepareForSleep(bool starting)
{
    QDBusMessage signal =
        QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/login1"),
                                   QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("PrepareForSleep"));
    signal << starting;
    return signal;
}

// Logind's connection answers the ping after the signals it sent before, and the reply reaches
// this thread after them: once it is back, those signals have been handled.
void waitForEarlierSignals(QDBusConnection connection)
{
    const QDBusMessage reply = pingAndWait(connection, QStringLiteral("org.freedesktop.login1"));
    ASSERT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
}

TEST(PowerEventsTest, WakesOnlyWhenLogindSaysTheSystemIsBack)
{
    PrivateBus bus;
    ASSERT_FALSE(bus.address().isEmpty()) << bus.error().toStdString();
    QDBusConnection logind = bus.connect(QStringLiteral("logind"));
    ASSERT_TRUE(logind.registerService(QStringLiteral("org.freedesktop.login1")));
    QDBusConnection kestrelay = bus.connect(QStringLiteral("kestrelay"));
    PowerEvents events(kestrelay);
    ASSERT_TRUE(events.isListening());
    QSignalSpy woke(&events, &PowerEvents::woke);

    // Anyone else on the bus may send the same signal; it does not count. The round trip to the
    // bus makes sure the bus has passed it on before logind speaks.
    QDBusConnection impostor = bus.connect(QStringLiteral("impostor"));
    ASSERT_TRUE(impostor.send(prepareForSleep(false)));
    ASSERT_TRUE(impostor.interface()->isServiceRegistered(QStringLiteral("org.freedesktop.login1")).value());

    ASSERT_TRUE(logind.send(prepareForSleep(true)));
    waitForEarlierSignals(kestrelay);
    EXPECT_EQ(woke.count(), 0) << "woke on going to sleep, or on another sender's signal";

    ASSERT_TRUE(logind.send(prepareForSleep(false)));
    waitForEarlierSignals(kestrelay);
    EXPECT_EQ(woke.count(), 1);
}

TEST(PowerEventsTest, StaysSilentWithoutABus)
{
    PowerEvents events(QDBusConnection(QStringLiteral("kestrelay-no-bus")));
    EXPECT_FALSE(events.isListening());
}

} // namespace
