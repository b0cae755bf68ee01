#pragma once

#include <QCoroFuture>
#include <QCoroTask>
#include <QtConcurrent/QtConcurrentRun>

#include <exception>
#include <optional>
#include <type_traits>
#include <utility>

namespace kestrelay {

// Runs blocking work on a pool thread and awaits it without blocking the calling thread; the
// work's result or exception comes back to the awaiting coroutine. Errors travel back as
// exception pointers: QFuture only carries QExceptions.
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
    if constexpr (std::is_void_v<Result>) {
        QFuture<std::exception_ptr> future = QtConcurrent::run([work]() mutable -> std::exception_ptr {
            try {
                work();
                return nullptr;
            } catch (...) {
                return std::current_exception();
            }
        });
        const std::exception_ptr error = co_await future;
        if (error)
            std::rethrow_exception(error);
    } else {
        using Outcome = std::pair<std::optional<Result>, std::exception_ptr>;
        QFuture<Outcome> future = QtConcurrent::run([work]() mutable -> Outcome {
            try {
                return {work(), nullptr};
            } catch (...) {
                return {std::nullopt, std::current_exception()};
            }
        });
        Outcome outcome = co_await future;
        if (outcome.second)
            std::rethrow_exception(outcome.second);
        co_return std::move(*outcome.first);
    }
}

} // namespace kestrelay
