#pragma once

#include <coroutine>
#include <vector>

namespace kestrelay {

// Something that happens once and that any number of coroutines wait for together: each
// `co_await event` suspends until set() is called (or not at all once it has been), and set()
// resumes the waiters in the order they arrived. One thread only. Whoever calls set() must keep
// the event alive during the call; the waiters usually share it through a shared_ptr.
class AsyncEvent
{
public:
    class Awaiter
    {
    public:
        explicit Awaiter(AsyncEvent &event)
            : m_event(&event)
        {}
        bool await_ready() const noexcept { return m_event->m_isSet; }
        void await_suspend(std::coroutine_handle<> waiter) { m_event->m_waiters.push_back(waiter); }
        void await_resume() const noexcept {}

    private:
        AsyncEvent *m_event;
    };

    AsyncEvent() = default;
    AsyncEvent(const AsyncEvent &) = delete;
    AsyncEvent &operator=(const AsyncEvent &) = delete;

    Awaiter operator co_await() { return Awaiter(*this); }

    bool isSet() const { return m_isSet; }
    void set()
    {
        if (m_isSet)
            return;
        m_isSet = true;
        // A resumed waiter may start waiting on something else at once; work on a copy.
        const std::vector<std::coroutine_handle<>> waiters = std::move(m_waiters);
        m_waiters.clear();
        for (const std::coroutine_handle<> waiter : waiters)
            waiter.resume();
    }

private:
    bool m_isSet = false;
    std::vector<std::coroutine_handle<>> m_waiters;
};

} // namespace kestrelay
