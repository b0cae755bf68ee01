#pragma once

#include <QtGlobal>

#include <coroutine>
#include <deque>
#include <memory>
#include <utility>

class QObject;

namespace kestrelay {

// A lock for coroutines on one thread: `auto guard = co_await mutex.lock();` suspends the caller
// (never blocks the thread) until the lock is free, and the guard releases it when it goes out of
// scope. Waiters get the lock strictly in the order they asked for it; a release hands it straight
// to the first waiter, so nobody can slip in between, and that waiter resumes from the event loop
// rather than inside the releasing call. The mail service holds it for a whole handoff to the mail
// client and for the readiness probe: both drive one pasteboard and one keyboard focus.
//
// Use it from the thread that created it only. Guards and waiters share its state, so a guard
// may safely be released after the mutex itself is gone.
class AsyncMutex
{
    struct State;

public:
    // Holds the lock until destroyed or unlocked; moving passes the lock on.
    class Guard
    {
    public:
        Guard() = default;
        Guard(Guard &&other) noexcept = default;
        Guard &operator=(Guard &&other) noexcept;
        Guard(const Guard &) = delete;
        Guard &operator=(const Guard &) = delete;
        ~Guard() { unlock(); }

        bool ownsLock() const { return m_state != nullptr; }
        void unlock();

    private:
        friend class AsyncMutex;
        explicit Guard(std::shared_ptr<State> state)
            : m_state(std::move(state))
        {}
        std::shared_ptr<State> m_state;
    };

    class LockAwaiter
    {
    public:
        bool await_ready();
        void await_suspend(std::coroutine_handle<> waiter);
        // The lock was handed over before the waiter was resumed.
        Guard await_resume() { return Guard(m_state); }

    private:
        friend class AsyncMutex;
        explicit LockAwaiter(std::shared_ptr<State> state)
            : m_state(std::move(state))
        {}
        std::shared_ptr<State> m_state;
    };

    AsyncMutex();
    ~AsyncMutex();
    AsyncMutex(const AsyncMutex &) = delete;
    AsyncMutex &operator=(const AsyncMutex &) = delete;

    [[nodiscard]] LockAwaiter lock() { return LockAwaiter(m_state); }
    // The lock at once when it is free, else a guard that owns nothing.
    [[nodiscard]] Guard tryLock();

    bool isLocked() const;
    qsizetype waiterCount() const;

private:
    static bool take(State &state);
    static void release(State &state);

    std::shared_ptr<State> m_state;
};

} // namespace kestrelay
