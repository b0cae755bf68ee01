#include "foundation/AsyncMutex.h"

#include <QMetaObject>
#include <QObject>

namespace kestrelay {

struct AsyncMutex::State
{
    bool locked = false;
    std::deque<std::coroutine_handle<>> waiters;
    // Carries the queued resumption of the next waiter on the owning thread.
    QObject context;
};

AsyncMutex::Guard &AsyncMutex::Guard::operator=(Guard &&other) noexcept
{
    if (this != &other) {
        unlock();
        m_state = std::move(other.m_state);
    }
    return *this;
}

void AsyncMutex::Guard::unlock()
{
    if (const std::shared_ptr<State> state = std::exchange(m_state, nullptr))
        release(*state);
}

bool AsyncMutex::LockAwaiter::await_ready()
{
    return take(*m_state);
}

void AsyncMutex::LockAwaiter::await_suspend(std::coroutine_handle<> waiter)
{
    m_state->waiters.push_back(waiter);
}

AsyncMutex::AsyncMutex()
    : m_state(std::make_shared<State>())
{}

AsyncMutex::~AsyncMutex() = default;

AsyncMutex::Guard AsyncMutex::tryLock()
{
    return take(*m_state) ? Guard(m_state) : Guard();
}

bool AsyncMutex::isLocked() const
{
    return m_state->locked;
}

qsizetype AsyncMutex::waiterCount() const
{
    return static_cast<qsizetype>(m_state->waiters.size());
}

bool AsyncMutex::take(State &state)
{
    if (state.locked)
        return false;
    state.locked = true;
    return true;
}

void AsyncMutex::release(State &state)
{
    Q_ASSERT(state.locked);
    if (state.waiters.empty()) {
        state.locked = false;
        return;
    }
    // The lock stays taken and now belongs to the first waiter. Resuming it from the event loop
    // keeps the releasing coroutine's own clean-up from running inside another holder's work.
    const std::coroutine_handle<> next = state.waiters.front();
    state.waiters.pop_front();
    QMetaObject::invokeMethod(
        &state.context, [next] { next.resume(); }, Qt::QueuedConnection);
}

} // namespace kestrelay
