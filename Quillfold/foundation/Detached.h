#pragma once

#include "foundation/AbandonableWaits.h"

#include <QCoroFuture>
#include <QCoroTask>
#include <QtConcurrent/QtConcurrentRun>

#include <exception>
#include <optional>
#include <type_traits>
#include <utility>

namespace kestrelay {

namespace detached_detail {

// What the work gave: its result (true for work without one) or its exception. Errors travel
// back as exception pointers: QFuture only carries QExceptions.
template<typename Result>
using Outcome = std::pair<std::optional<std::conditional_t<std::is_void_v<Result>, bool, Result>>, std::exception_ptr>;

template<typename Work>
QFuture<Outcome<std::invoke_result_t<Work>>> start(Work work)
{
    using Result = std::invoke_result_t<Work>;
    return QtConcurrent::run([work]() mutable -> Outcome<Result> {
        try {
            if constexpr (std::is_void_v<Result>) {
                work();
                return {true, nullptr};
            } else {
                return {work(), nullptr};
            }
        } catch (...) {
            return {std::nullopt, std::current_exception()};
        }
    });
}

template<typename Result>
Result resultOf(Outcome<Result> outcome)
{
    if (outcome.second)
        std::rethrow_exception(outcome.second);
    if constexpr (!std::is_void_v<Result>)
        return std::move(*outcome.first);
}

} // namespace detached_detail

// Runs blocking work on a pool thread and awaits it without blocking the calling thread; the
// work's result or exception comes back to the awaiting coroutine.
//
// g++ 12 destroys a lambda temporary written inside a co_await expression twice, which releases
// whatever it captured once too often. So the futures here are named locals, and callers name
// their work before awaiting it:
//     const auto lookUp = [engine, source] { return engine->run(source); };
//     const Outcome outcome = co_await detached(lookUp);
// The work is copied into the pool task; what it captures must outlive the await or be held by
// value.
template<typename Work>
auto detached(Work work) -> QCoro::Task<std::invoke_result_t<Work>>
{
    using Result = std::invoke_result_t<Work>;
    QFuture<detached_detail::Outcome<Result>> future = detached_detail::start(std::move(work));
    detached_detail::Outcome<Result> outcome = co_await future;
    co_return detached_detail::resultOf<Result>(std::move(outcome));
}

// detached(), with the wait for the work going through `waits`: abandoned, the awaiting coroutine
// unwinds with WaitsAbandoned as soon as the work has finished, instead of waiting for an event
// loop that may never turn again. Nothing starts once `waits` are abandoned.
template<typename Work>
auto detached(AbandonableWaits &waits, Work work) -> QCoro::Task<std::invoke_result_t<Work>>
{
    using Result = std::invoke_result_t<Work>;
    waits.throwIfAbandoned();
    QFuture<detached_detail::Outcome<Result>> future = detached_detail::start(std::move(work));
    co_await waits.untilFinished(QFuture<void>(future));
    co_return detached_detail::resultOf<Result>(future.takeResult());
}

} // namespace kestrelay
