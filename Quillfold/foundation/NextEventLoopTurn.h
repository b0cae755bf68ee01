#pragma once

#include <QCoreApplication>
#include <QMetaObject>

#include <coroutine>

namespace kestrelay {

// `co_await NextEventLoopTurn();` resumes the coroutine from the application's event loop, behind
// whatever is queued already. QCoro tasks start eagerly; this is how a task lets the call that
// started it return first (and other calls of the same turn see it started) before it does its
// work. Awaited on the thread of the application object only.
struct NextEventLoopTurn
{
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> waiter) const
    {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [waiter] { waiter.resume(); }, Qt::QueuedConnection);
    }
    void await_resume() const noexcept {}
};

} // namespace kestrelay
