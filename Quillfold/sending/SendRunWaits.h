#pragma once

#include <QCoroTask>
#include <QObject>

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

namespace kestrelay {

class Clock;
class ClockAlarm;

// Thrown inside a send run's coroutines when its engine goes, so that they unwind at once and do
// nothing more. Not a std::exception: no handler of handoff errors may take it for one.
struct SendRunAbandoned
{};

// Every suspension of a send run goes through its engine's SendRunWaits, so that the engine can
// end the run when it is destroyed. A QCoro task whose coroutine is suspended keeps its frame when
// the task is destroyed (the frame goes only once the coroutine finishes), so a run left waiting
// on a timer or a future that never comes would keep its frames, and one that did come would
// resume into a destroyed engine. abandonAll() instead resumes each waiting coroutine at once with
// SendRunAbandoned, which unwinds the run to its end: every frame goes, and nothing of the run
// touches the store, the engine or anything else afterwards.
//
// The run's own timed waits are clock alarms, disarmed on abandonment. Work the run awaits from
// other services (a handoff, a readiness check, a save) runs on its own and is only no longer
// awaited: it finishes as its service lets it, and its result is dropped. GUI thread only.
class SendRunWaits
{
public:
    // `context` receives the alarms and queued wake-ups; it outlives this object.
    SendRunWaits(Clock &clock, QObject &context);
    SendRunWaits(const SendRunWaits &) = delete;
    SendRunWaits &operator=(const SendRunWaits &) = delete;

    // Suspends for `seconds` of the clock's monotonic time (not at all for 0 or less).
    QCoro::Task<> sleep(double seconds);
    // Resumes from the event loop, behind whatever is queued already.
    QCoro::Task<> nextEventLoopTurn();
    // Awaits `work`, already started: its result, or its exception rethrown.
    template<typename T>
    QCoro::Task<T> await(QCoro::Task<T> work);

    // Resumes every waiting coroutine with SendRunAbandoned; from then on each new wait throws it
    // at once.
    void abandonAll();
    bool isAbandoned() const { return m_abandoned; }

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
                throw SendRunAbandoned{};
        }

        // Ends the wait: resumes the waiting coroutine, if any. Does nothing once it ended.
        void finish();
        void abandon();
        void keepAlarm(std::unique_ptr<ClockAlarm> alarm);
        ~Wait();

    private:
        std::coroutine_handle<> m_waiter;
        bool m_over = false;
        bool m_abandoned = false;
        std::unique_ptr<ClockAlarm> m_alarm;
    };

    template<typename T>
    struct Outcome
    {
        std::optional<std::conditional_t<std::is_void_v<T>, bool, T>> value;
        std::exception_ptr error;
    };

    // A wait in the list of current ones. Throws SendRunAbandoned once abandoned.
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

    Clock &m_clock;
    QObject &m_context;
    std::vector<std::weak_ptr<Wait>> m_waits;
    bool m_abandoned = false;
};

template<typename T>
QCoro::Task<> SendRunWaits::forward(QCoro::Task<T> work, std::shared_ptr<Outcome<T>> outcome,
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
QCoro::Task<T> SendRunWaits::await(QCoro::Task<T> work)
{
    const std::shared_ptr<Wait> wait = begin();
    const auto outcome = std::make_shared<Outcome<T>>();
    {
        // Not awaited: once the run no longer waits for the work, the forwarding task lives on
        // until the work is done, then its frame goes by itself.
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
