#include "PrivateBus.h"

#include "platform/LogindActivityInhibitor.h"

#include <QDBusUnixFileDescriptor>
#include <QObject>
#include <QVariant>

#include <gtest/gtest.h>

#include <poll.h>
#include <unistd.h>

using namespace kestrelay;
using namespace kestrelay::test;
using namespace Qt::StringLiterals;

namespace {

// Logind's manager as far as the inhibitor uses it: Inhibit() hands out the write end of a pipe
// and keeps the read end, so the test can tell when every copy of the lock is closed.
class FakeLogindManager : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.login1.Manager")

public:
    FakeLogindManager() { EXPECT_EQ(::pipe(m_pipe), 0); }
    ~FakeLogindManager() override
    {
        ::close(m_pipe[0]);
        closeWriteEnd();
    }
    QStringList arguments;

    // True while some process still holds the lock open.
    bool lockHeld() const { return !releasedWithin(0); }
    // Waits for the last copy to close: the bus passes the descriptor on through other threads and
    // a process of its own, which may let go of their copies a moment later.
    bool releasedWithin(int milliseconds) const
    {
        pollfd reader{m_pipe[0], POLLIN, 0};
        return ::poll(&reader, 1, milliseconds) == 1 && (reader.revents & POLLHUP) != 0;
    }
    void closeWriteEnd()
    {
        if (m_pipe[1] >= 0)
            ::close(std::exchange(m_pipe[1], -1));
    }

public slots:
    QDBusUnixFileDescriptor Inhibit(const QString &what, const QString &who, const QString &why, const QString &mode)
    {
        arguments = {what, who, why, mode};
        // The answer carries a copy of its own; ours is closed at once.
        QDBusUnixFileDescriptor lock(m_pipe[1]);
        closeWriteEnd();
        return lock;
    }

private:
    int m_pipe[2] = {-1, -1};
};

void ping(QDBusConnection connection, const QString &service)
{
    const QDBusMessage reply = pingAndWait(connection, service);
    ASSERT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
}

TEST(LogindActivityInhibitorTest, HoldsLogindsIdleSleepLockUntilReleased)
{
    PrivateBus bus;
    ASSERT_FALSE(bus.address().isEmpty()) << bus.error().toStdString();
    QDBusConnection logind = bus.connect(u"logind"_s);
    FakeLogindManager manager;
    ASSERT_TRUE(logind.registerObject(u"/org/freedesktop/login1"_s, &manager, QDBusConnection::ExportAllSlots));
    ASSERT_TRUE(logind.registerService(u"org.freedesktop.login1"_s));
    QDBusConnection kestrelay = bus.connect(u"kestrelay"_s);
    LogindActivityInhibitor inhibitor(kestrelay);

    std::unique_ptr<ActivityInhibition> inhibition = inhibitor.inhibit(u"Skickar personliga meddelanden"_s);
    // The answer has reached the inhibitor, and the bus and logind have let go of their copies.
    ping(kestrelay, u"org.freedesktop.login1"_s);
    ping(logind, u"org.freedesktop.DBus"_s);
    ping(kestrelay, u"org.freedesktop.DBus"_s);
    EXPECT_EQ(manager.arguments,
              (QStringList{u"sleep:idle"_s, u"Kestrelay"_s, u"Skickar personliga meddelanden"_s, u"block"_s}));
    EXPECT_TRUE(manager.lockHeld());

    inhibition.reset();
    EXPECT_TRUE(manager.releasedWithin(10'000));
}

TEST(LogindActivityInhibitorTest, WithoutLogindOrABusAnInhibitionDoesNothing)
{
    PrivateBus bus;
    ASSERT_FALSE(bus.address().isEmpty()) << bus.error().toStdString();
    QDBusConnection kestrelay = bus.connect(u"kestrelay"_s);
    LogindActivityInhibitor withoutLogind(kestrelay);
    // The call fails with "no such name"; the inhibition is still a value that can be released.
    std::unique_ptr<ActivityInhibition> refused = withoutLogind.inhibit(u"test"_s);
    ping(kestrelay, u"org.freedesktop.DBus"_s);
    refused.reset();

    LogindActivityInhibitor withoutBus{QDBusConnection(u"kestrelay-no-bus"_s)};
    EXPECT_NE(withoutBus.inhibit(u"test"_s), nullptr);
}

} // namespace

#include "LogindActivityInhibitorTest.moc"
