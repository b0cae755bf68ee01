#include "platform/Clock.h"

#include <QObject>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace kestrelay;

TEST(VirtualClockTest, AlarmsGoOffInOrderAtTheirOwnTime)
{
    VirtualClock clock;
    QObject context;
    std::vector<std::pair<int, qint64>> calls; // which alarm, at what monotonic time
    auto record = [&](int which) { return [&, which] { calls.emplace_back(which, clock.monotonicMilliseconds()); }; };

    auto late = clock.callAfter(1200, &context, record(1));
    auto early = clock.callAfter(300, &context, record(2));
    auto sameTimeArmedLater = clock.callAfter(300, &context, record(3));
    auto now = clock.callAfter(0, &context, record(4));

    clock.advance(0);
    EXPECT_EQ(calls, (std::vector<std::pair<int, qint64>>{{4, 0}}));
    clock.advance(1.0);
    EXPECT_EQ(calls, (std::vector<std::pair<int, qint64>>{{4, 0}, {2, 300}, {3, 300}}));
    EXPECT_EQ(clock.monotonicMilliseconds(), 1000);
    clock.advance(0.2);
    EXPECT_EQ(calls.back(), (std::pair<int, qint64>{1, 1200}));
    EXPECT_EQ(clock.pendingAlarmCount(), 0);
}

TEST(VirtualClockTest, CancelledAlarmsAndAlarmsOfDestroyedContextsStaySilent)
{
    struct Case
    {
        const char *name;
        bool destroyAlarm;
        bool destroyContext;
    };
    const Case cases[] = {
        {"alarm destroyed", true, false},
        {"context destroyed", false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        VirtualClock clock;
        auto context = std::make_unique<QObject>();
        int calls = 0;
        auto alarm = clock.callAfter(10, context.get(), [&] { ++calls; });
        if (c.destroyAlarm)
            alarm.reset();
        if (c.destroyContext)
            context.reset();
        clock.advance(1);
        EXPECT_EQ(calls, 0);
    }
}

TEST(VirtualClockTest, AnAlarmMayReplaceItselfFromItsOwnCall)
{
    VirtualClock clock;
    QObject context;
    std::unique_ptr<ClockAlarm> alarm;
    std::vector<qint64> times;
    std::function<void()> rearm = [&] {
        times.push_back(clock.monotonicMilliseconds());
        if (times.size() < 3)
            alarm = clock.callAfter(100, &context, rearm);
        else
            alarm.reset();
    };
    alarm = clock.callAfter(100, &context, rearm);
    clock.advance(1);
    EXPECT_EQ(times, (std::vector<qint64>{100, 200, 300}));
}

TEST(VirtualClockTest, WallTimeFollowsEachAlarmAndEndsExact)
{
    VirtualClock clock(Timestamp(787000000.125));
    QObject context;
    Timestamp seen;
    auto alarm = clock.callAfter(1500, &context, [&] { seen = clock.now(); });
    clock.advance(2.25);
    EXPECT_EQ(seen, Timestamp(787000001.625));
    EXPECT_EQ(clock.now(), Timestamp(787000002.375));
}
