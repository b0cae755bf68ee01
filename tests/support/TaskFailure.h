#pragma once

#include <QCoroTask>

#include <exception>

namespace kestrelay::test {

namespace detail {
// A task cannot give an exception_ptr itself: QCoro keeps its result beside the exception it
// may throw, in one variant.
struct CaughtFailure
{
    std::exception_ptr error;
};

template<typename T>
QCoro::Task<CaughtFailure> catchingFailure(QCoro::Task<T> &task)
{
    try {
        co_await task;
    } catch (...) {
        co_return CaughtFailure{std::current_exception()};
    }
    co_return CaughtFailure{};
}
} // namespace detail

// The exception a finished task ended with; none when it succeeded. QCoro::waitFor cannot tell:
// on a task that throws it waits for ever.
template<typename T>
std::exception_ptr failureOf(QCoro::Task<T> &task)
{
    return QCoro::waitFor(detail::catchingFailure(task)).error;
}

// Whether the finished task ended with an exception of type E.
template<typename E, typename T>
bool failedWith(QCoro::Task<T> &task)
{
    const std::exception_ptr failure = failureOf(task);
    if (!failure)
        return false;
    try {
        std::rethrow_exception(failure);
    } catch (const E &) {
        return true;
    } catch (...) {
        return false;
    }
}

} // namespace kestrelay::test
