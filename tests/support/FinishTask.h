#pragma once

#include <QCoroTask>

#include <exception>

// Runs a coroutine to its end in a nested event loop and throws what it threw. QCoro::waitFor()
// would swallow the exception and wait for ever.

namespace kestrelay::test {

namespace finish_task_detail {

inline QCoro::Task<> catching(QCoro::Task<> task, std::exception_ptr &failure)
{
    try {
        co_await task;
    } catch (...) {
        failure = std::current_exception();
    }
}

} // namespace finish_task_detail

// Runs `task` and notes when it has ended and what it threw, for a test that turns the event loop
// itself meanwhile. The task's objects must outlive it.
inline QCoro::Task<> noteEnd(QCoro::Task<> task, bool &ended, std::exception_ptr &failure)
{
    co_await finish_task_detail::catching(std::move(task), failure);
    ended = true;
}

inline void finishTask(QCoro::Task<> task)
{
    std::exception_ptr failure;
    QCoro::waitFor(finish_task_detail::catching(std::move(task), failure));
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace kestrelay::test
