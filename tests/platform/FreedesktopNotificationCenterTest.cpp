/*
 * Drives the notification center against a fake notification service on a private bus and a clock
 * moved by hand. Posts travel over the bus asynchronously, so the tests read what arrived through
 * titlesSoFar(), which first flushes the connection with a marker message. Reminders live in the
 * center until the clock reaches their time, and then take the same path to the service as
 * immediate posts. Further tests check when permission is granted and what happens without a bus.
 */
#include "FakeDesktopServices.h"
#include "PrivateBus.h"
#include "support/HostileTexts.h"

#include "foundation/OutsideText.h"
#include "platform/Clock.h"
#include "platform/FreedesktopNotificationCenter.h"

#include <QCoroTask>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <algorithm>

using namespace kestrelay;
using namespace kestrelay::test;

namespace {

const QString markerPrefix = QStringLiteral("marker ");

class FreedesktopNotificationCenterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_FALSE(bus.address().isEmpty()) << bus.error().toStdString();
        ASSERT_TRUE(service.registerOn(bus.connect(QStringLiteral("notifications-service"))));
    }

    // The titles the service got, up to now. The bus delivers one sender's messages in order, so
    // once a marker sent now has arrived, everything sent before it has arrived too.
    QStringList titlesSoFar()
    {
        // The number grows with each call, so a marker left from an earlier call cannot end the
        // wait too soon.
        const QString marker = markerPrefix + QString::number(++m_markers);
        center.postNow(marker, marker, QString());
        QSignalSpy spy(&service, &FakeNotificationsService::notified);
        // The list is tested before waiting, so a marker that is already there needs no signal.
        // The wait ends on any notification, also one sent before the marker, hence the loop; the
        // 30 seconds apply to each wait and not to the whole.
        while (!service.summaries().contains(marker)) {
            if (!spy.wait(30'000)) {
                ADD_FAILURE() << "the notification service got nothing";
                return {};
            }
        }
        QStringList titles = service.summaries();
        // Callers compare whole lists and counts, so the markers must not show up in them.
        titles.removeIf([](const QString &title) { return title.startsWith(markerPrefix); });
        return titles;
    }

    PrivateBus bus;
    FakeNotificationsService service;
    VirtualClock clock;
    // Declared after the bus and the clock, because it is built from both and must be destroyed
    // before them.
    FreedesktopNotificationCenter center{bus.connect(QStringLiteral("kestrelay")), clock};

private:
    int m_markers = 0;
};

TEST_F(FreedesktopNotificationCenterTest, PostsWithTheApplicationNameAndTheMessageSound)
{
    center.postNow(QStringLiteral("started-KEY"), QStringLiteral("Utskicket har startat"), QStringLiteral("Vår"));
    ASSERT_EQ(titlesSoFar(), QStringList{QStringLiteral("Utskicket har startat")});

    const FakeNotificationsService::Call &call = service.calls().constFirst();
    EXPECT_EQ(call.appName, QStringLiteral("Kestrelay"));
    // Zero replaces no earlier notification, and the time-out of -1 below leaves the duration to
    // the server.
    EXPECT_EQ(call.replacesId, 0u);
    EXPECT_EQ(call.appIcon, QString());
    EXPECT_EQ(call.body, QStringLiteral("Vår"));
    EXPECT_TRUE(call.actions.isEmpty());
    EXPECT_EQ(call.hints, (QVariantMap{{QStringLiteral("sound-name"), QStringLiteral("message-new-instant")}}));
    EXPECT_EQ(call.expireTimeout, -1);
}

// The body is plain text; a server that reads markup must show it as written.
TEST_F(FreedesktopNotificationCenterTest, TheBodyReachesAMarkupReadingServerAsPlainText)
{
    center.postNow(QStringLiteral("started-KEY"), QStringLiteral("Utskicket har startat"),
                   QStringLiteral("<b>Vår</b> & <a href=\"https://x.example\">rea</a> <img src=\"/etc/x\"/>"));
    ASSERT_EQ(titlesSoFar(), QStringList{QStringLiteral("Utskicket har startat")});
    EXPECT_EQ(service.calls().constFirst().body,
              QStringLiteral("&lt;b&gt;Vår&lt;/b&gt; &amp; &lt;a href=&quot;https://x.example&quot;&gt;rea&lt;/a&gt; "
                             "&lt;img src=&quot;/etc/x&quot;/&gt;"));

    // A title in a body reaches the server isolated, with its hidden characters made visible.
    for (const test::HostileText &hostile : test::hostileTexts()) {
        SCOPED_TRACE(hostile.name);
        center.postNow(QStringLiteral("missed-KEY"), QStringLiteral("Schemalagd start missades"),
                       outsideText(hostile.text) + QStringLiteral(" behöver kontrolleras i Kestrelay."));
        // Called only to wait until the post has arrived; the titles themselves are not needed.
        titlesSoFar();
        const QList<FakeNotificationsService::Call> &calls = service.calls();
        // Searched from the end, because the last call is the marker and earlier rounds posted
        // under the same title.
        const auto posted =
            std::find_if(calls.crbegin(), calls.crend(), [](const FakeNotificationsService::Call &call) {
                return call.summary == QStringLiteral("Schemalagd start missades");
            });
        ASSERT_NE(posted, calls.crend());
        EXPECT_EQ(posted->body, hostile.shown.toHtmlEscaped() + QStringLiteral(" behöver kontrolleras i Kestrelay."));
    }
}

// A reminder waits for its time by the wall clock; alarms count monotonic time, which stands still
// while the computer sleeps.
TEST_F(FreedesktopNotificationCenterTest, RemindersShowAtTheirTimeAndAreDroppedWhenFarTooLate)
{
    struct Case
    {
        const char *name;
        double seconds;     // until the reminder is due
        double beforeSleep; // monotonic time that passes first
        double wallJump;    // then the wall clock alone moves (sleep) or goes back
        double afterSleep;  // monotonic time that passes last
        bool shown;
    };
    // Lateness is judged by the wall clock. With 600 s to go, 300 s pass, the wall clock jumps 30
    // s and 300 s more pass: 630 s, so 30 s late and still shown. A jump of 90 s gives 690 s and
    // the reminder is dropped. Set back 120 s, it needs 420 s afterwards, since 300 - 120 + 420 =
    // 600.
    const Case cases[] = {
        {"on time", 30, 29.5, 0, 0.5, true},
        {"three hours ahead, through hourly alarms", 10800, 10799, 0, 1, true},
        {"slept 30 s, so shown 30 s late", 600, 300, 30, 300, true},
        {"slept 90 s, so 90 s late and dropped", 600, 300, 90, 300, false},
        {"wall clock set back two minutes", 600, 300, -120, 420, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The service keeps the titles of earlier cases, so each case counts from here.
        const qsizetype before = titlesSoFar().size();
        QCoro::waitFor(center.addReminder(QStringLiteral("KEY"), QStringLiteral("Schemalagd start i Kestrelay"),
                                          QStringLiteral("Vår ska starta nu."), c.seconds));
        clock.advance(c.beforeSleep);
        // Moves the wall time without letting monotonic time pass, as sleep or a manual clock
        // change does.
        clock.setWallTime(clock.now().addingSeconds(c.wallJump));
        EXPECT_EQ(titlesSoFar().size(), before) << "shown before its time";
        EXPECT_EQ(center.pendingIdentifiers(), QStringList{QStringLiteral("KEY")});

        clock.advance(c.afterSleep);
        const QStringList titles = titlesSoFar();
        ASSERT_EQ(titles.size(), before + (c.shown ? 1 : 0));
        if (c.shown) {
            EXPECT_EQ(titles.constLast(), QStringLiteral("Schemalagd start i Kestrelay"));
        }
        EXPECT_TRUE(center.pendingIdentifiers().isEmpty());
        // A dropped reminder must clean up after itself as a shown one does, leaving no alarm
        // behind.
        EXPECT_EQ(clock.pendingAlarmCount(), 0);
    }
}

TEST_F(FreedesktopNotificationCenterTest, RemovedRemindersStaySilentAndANewRequestReplacesAPendingOne)
{
    const Timestamp start = clock.now();
    QCoro::waitFor(center.addReminder(QStringLiteral("A"), QStringLiteral("first A"), QString(), 60));
    QCoro::waitFor(center.addReminder(QStringLiteral("B"), QStringLiteral("B"), QString(), 60));
    QCoro::waitFor(center.addReminder(QStringLiteral("C"), QStringLiteral("C"), QString(), 60));
    // The same identifier again replaces the first request, its title as well as its time: due
    // after 120 s and no longer after 60 s.
    QCoro::waitFor(center.addReminder(QStringLiteral("A"), QStringLiteral("second A"), QString(), 120));
    // An identifier that is not pending is passed over without disturbing the others.
    center.removePending({QStringLiteral("B"), QStringLiteral("unknown")});
    // Posting at once under a pending identifier withdraws that reminder, so C is shown now and
    // not again after 60 s.
    center.postNow(QStringLiteral("C"), QStringLiteral("C at once"), QString());

    EXPECT_EQ(center.pendingIdentifiers(), QStringList{QStringLiteral("A")});
    EXPECT_EQ(center.triggerTime(QStringLiteral("A")), start.addingSeconds(120));
    EXPECT_EQ(center.triggerTime(QStringLiteral("B")), std::nullopt);
    // At this moment the first A, B and C would all have come due, so any that survived would
    // appear in the list.
    clock.advance(60);
    EXPECT_EQ(titlesSoFar(), QStringList{QStringLiteral("C at once")});
    clock.advance(60);
    EXPECT_EQ(titlesSoFar(), (QStringList{QStringLiteral("C at once"), QStringLiteral("second A")}));
}

TEST(FreedesktopNotificationAuthorizationTest, GrantedWhenTheServiceIsThereOrCanBeStarted)
{
    struct Case
    {
        const char *name;
        bool registered;
        bool activatable;
        bool granted;
    };
    const Case cases[] = {
        {"service on the bus", true, false, true},
        {"service the bus can start", false, true, true},
        {"no service", false, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The bus is told which names it could start. In the activatable case nothing is
        // registered, so permission must come from that list alone.
        PrivateBus bus(c.activatable ? QStringList{QStringLiteral("org.freedesktop.Notifications")} : QStringList{});
        ASSERT_FALSE(bus.address().isEmpty()) << bus.error().toStdString();
        FakeNotificationsService service;
        if (c.registered) {
            ASSERT_TRUE(service.registerOn(bus.connect(QStringLiteral("notifications-service"))));
        }
        VirtualClock clock;
        FreedesktopNotificationCenter center(bus.connect(QStringLiteral("kestrelay")), clock);
        EXPECT_EQ(QCoro::waitFor(center.requestAuthorization()), c.granted);
    }
}

TEST(FreedesktopNotificationAuthorizationTest, WithoutABusNothingIsGrantedAndNoReminderAdded)
{
    VirtualClock clock;
    FreedesktopNotificationCenter center(QDBusConnection(QStringLiteral("kestrelay-no-bus")), clock);
    EXPECT_FALSE(QCoro::waitFor(center.requestAuthorization()));
    bool failed = false;
    // The failure surfaces at co_await, so it is caught inside a coroutine. The lambda may capture
    // by reference because waitFor blocks until the coroutine is done, within the same full
    // expression.
    QCoro::waitFor([&]() -> QCoro::Task<> {
        try {
            co_await center.addReminder(QStringLiteral("KEY"), QStringLiteral("t"), QString(), 60);
        } catch (const NotificationError &) {
            failed = true;
        }
    }());
    EXPECT_TRUE(failed);
    // A failed request must leave nothing half done, neither a pending entry nor an alarm.
    EXPECT_TRUE(center.pendingIdentifiers().isEmpty());
    EXPECT_EQ(clock.pendingAlarmCount(), 0);
}

} // namespace
