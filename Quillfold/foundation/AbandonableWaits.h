#pragma once

#include <QCoroTask>
#include <QFuture>

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

class QObject;

namespace kestrelay {

// Thrown inside the coroutines of an object whose waits were abandoned (the object is being
// destroyed), so that they unwind at once and do nothing more. Not a std::exception: no handler of
// ordinary errors may take it for one, and a coroutine that catches everything must rethrow it.
struct WaitsAbandoned
{};

// Every suspension of an object's coroutines goes through its AbandonableWaits, so that the object
// can end them when it is destroyed. A QCoro task whose coroutine is suspended keeps its frame
// when the task is destroyed (the frame goes only once the coroutine finishes), so a coroutine left
// waiting on an event-loop turn, an alarm or work that never comes would keep its frames, and one
// whose wait did end would resume into a destroyed object. abandonAll() instead resumes each
// waiting coroutine at once with WaitsAbandoned, which unwinds it to its end: every frame goes,
// and nothing of it touches the object or anything else afterwards.
//
// Timed waits keep their alarm with the wait, and drop it (disarmed) when the wait ends. Work
// awaited from elsewhere (a background pass, a save, a handoff) runs on by itself and is only no
// longer awaited: it finishes as its owner lets it, and its result is dropped. GUI thread only.
class AbandonableWaits
{
public:
    // Ends an armed wait; may be called any number of times, also after the wait is over.
    using Wake = std::function<void()>;
    // Arms a timed wait with the wake-up it must call: what it returns (an alarm) is kept while
    // the wait lasts and dropped when the wait ends.
    using Arm = std::function<std::shared_ptr<void>(Wake)>;

    // `context` receives the queued wake-ups; it outlives this object.
    explicit AbandonableWaits(QObject &context);
    AbandonableWaits(const AbandonableWaits &) = delete;
    AbandonableWaits &operator=(const AbandonableWaits &) = delete;

    // Resumes from the event loop, behind whatever is queued already.
    QCoro::Task<> nextEventLoopTurn();
    // Suspends until the wake-up that `arm` sets up comes.
    QCoro::Task<> wakeUp(Arm arm);
    // Awaits `work`, already started: its result, or its exception rethrown.
    template<typename T>
    QCoro::Task<T> await(QCoro::Task<T> work);
    // Suspends until work on another thread has finished (see detached(AbandonableWaits &, …)).
    // Abandoned, it first blocks until the work has finished, because the work may still use what
    // the unwinding coroutine is about to free; work that waits for this thread must not be
    // awaited here.
    QCoro::Task<> untilFinished(QFuture<void> work);

    // Resumes every waiting coroutine with WaitsAbandoned; from then on each new wait throws it
    // at once.
    void abandonAll();
    bool isAbandoned() const { return m_abandoned; }
    // Throws WaitsAbandoned once abandoned, for a coroutine that goes on without suspending.
    void throwIfAbandoned() const;

    // The object that receives the queued wake-ups.
    QObject &context() const { return m_context; }

private:
    // One suspension: a waiting coroutine, and how the wait ended. Shared by the awaiting
    // coroutine, the list of current waits and whatever ends it; any of them may go first.
    class Wait
    {
    public:
        bool await_ready() const noexcept { return m_over; }
        void await_suspend(std::coroutine_handle<> waiter) noexcept { m_waiter = waiter; }
        void await_resume() const
        {
            if (m_abandoned)
                throw WaitsAbandoned{};
        }

        // Ends the wait: resumes the waiting coroutine, if any. Does nothing once it ended.
        void finish();
        void abandon();
        void keep(std::shared_ptr<void> alarm) { m_alarm = std::move(alarm); }

    private:
        std::coroutine_handle<> m_waiter;
        bool m_over = false;
        bool m_abandoned = false;
        std::shared_ptr<void> m_alarm;
    };

    template<typename T>
    struct Outcome
    {
        std::optional<std::conditional_t<std::is_void_v<T>, bool, T>> value;
        std::exception_ptr error;
    };

    // A wait in the list of current ones. Throws WaitsAbandoned once abandoned.
    std::shared_ptr<Wait> begin();
    // The awaiter of a wait: keeps it alive while the coroutine waits.
    struct Awaiter
    {
        std::shared_ptr<Wait> wait;
        bool await_ready() const noexcept { return wait->await_ready(); }
        void await_suspend(std::coroutine_handle<> waiter) noexcept { wait->await_suspend(waiter); }
        void await_resume() const { wait->await_resume(); }
    };

    template<typename T>
    static QCoro::Task<> forward(QCoro::Task<T> work, std::shared_ptr<Outcome<T>> outcome, std::shared_ptr<Wait> wait);

    QObject &m_context;
    std::vector<std::weak_ptr<Wait>> m_waits;
    bool m_abandoned = false;
};

template<typename T>
QCoro::Task<> AbandonableWaits::forward(QCoro::Task<T> work, std::shared_ptr<Outcome<T>> outcome,
                                        std::shared_ptr<Wait> wait)
{
    try {
        if constexpr (std::is_void_v<T>) {
            co_await work;
            outcome->value.emplace(true);
        } else {
            outcome->value.emplace(co_await work);
        }
    } catch (...) {
        outcome->error = std::current_exception();
    }
    wait->finish();
}

template<typename T>
QCoro::Task<T> AbandonableWaits::await(QCoro::Task<T> work)
{
    const std::shared_ptr<Wait> wait = begin();
    const auto outcome = std::make_shared<Outcome<T>>();
    {
        // Not awaited: once nobody waits for the work, the forwarding task lives on until the
        // work is done, then its frame goes by itself.
        QCoro::Task<> forwarding = forward<T>(std::move(work), outcome, wait);
    }
    // Named first: g++ 12 destroys a braced temporary inside a co_await expression twice.
    Awaiter awaiter{wait};
    co_await awaiter;
    if (outcome->error)
        std::rethrow_exception(outcome->error);
    if constexpr (!std::is_void_v<T>)
        co_return std::move(*outcome->value);
}

} // namespace kestrelay
