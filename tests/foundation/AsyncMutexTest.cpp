/*
 * Checks that AsyncMutex serves waiting coroutines in the order they asked, and that its guards
 * release once and can be moved. Coroutines note their number when they get the lock, and events
 * decide how long they keep it.
 */
#include "foundation/AsyncMutex.h"
#include "foundation/AsyncEvent.h"

#include <QCoroTask>

#include <gtest/gtest.h>

#include <vector>

using namespace kestrelay;

namespace {

// Takes the lock, notes its name, and keeps the lock until `release` is set.
QCoro::Task<> holdLock(AsyncMutex &mutex, std::vector<int> &order, int name, AsyncEvent &release)
{
    // The guard lives until the coroutine ends, so the lock is given back once `release` is set
    // and the coroutine has run on.
    const AsyncMutex::Guard guard = co_await mutex.lock();
    order.push_back(name);
    co_await release;
}

} // namespace

TEST(AsyncMutexTest, GrantsTheLockInTheOrderItWasAskedFor)
{
    AsyncMutex mutex;
    std::vector<int> order;
    AsyncEvent releaseFirst, releaseOthers;
    // Set in advance, so the second and third holders let go as soon as they have had their turn.
    releaseOthers.set();

    QCoro::Task<> first = holdLock(mutex, order, 1, releaseFirst);
    QCoro::Task<> second = holdLock(mutex, order, 2, releaseOthers);
    QCoro::Task<> third = holdLock(mutex, order, 3, releaseOthers);
    EXPECT_EQ(order, std::vector<int>{1});
    EXPECT_EQ(mutex.waiterCount(), 2);

    releaseFirst.set();
    // The release hands the lock over; a newcomer cannot take it before the waiters.
    EXPECT_TRUE(mutex.isLocked());
    EXPECT_FALSE(mutex.tryLock().ownsLock());
    EXPECT_EQ(order, std::vector<int>{1}) << "the next holder resumes from the event loop, not inside the release";

    // Runs the event loop, which the handover needs.
    QCoro::waitFor(second);
    QCoro::waitFor(third);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    EXPECT_FALSE(mutex.isLocked());
    EXPECT_EQ(mutex.waiterCount(), 0);
}

TEST(AsyncMutexTest, GuardReleasesOnceAndMayOutliveTheMutex)
{
    AsyncMutex::Guard survivor;
    {
        AsyncMutex mutex;
        AsyncMutex::Guard guard = mutex.tryLock();
        ASSERT_TRUE(guard.ownsLock());
        // The lock goes with the move, and the guard left behind no longer owns it.
        AsyncMutex::Guard moved = std::move(guard);
        EXPECT_FALSE(guard.ownsLock());
        moved.unlock();
        moved.unlock();
        EXPECT_FALSE(mutex.isLocked());

        // Still locked when the mutex is destroyed at the end of this block.
        survivor = mutex.tryLock();
        ASSERT_TRUE(survivor.ownsLock());
    }
    survivor.unlock(); // touches only the shared state
    EXPECT_FALSE(survivor.ownsLock());
}
