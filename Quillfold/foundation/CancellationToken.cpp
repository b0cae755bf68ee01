/*
 * Raises a shared flag once and runs the callbacks registered for it. Copies of a token and its
 * subscriptions hold one mutex-guarded state, and a subscription's id is its key in the callback
 * map. A callback must not use the token or release a live subscription of it, since the mutex is
 * held and not recursive.
 */
#include "foundation/CancellationToken.h"

namespace kestrelay {

CancellationToken::CancellationToken()
    : m_state(std::make_shared<State>())
{}

void CancellationToken::cancel()
{
    // Callbacks run under the lock so that a subscription released on another thread cannot
    // disappear while its callback runs.
    QMutexLocker locker(&m_state->mutex);
    if (m_state->cancelled)
        return;
    m_state->cancelled = true;
    auto callbacks = std::move(m_state->callbacks);
    m_state->callbacks.clear();
    for (auto &[id, callback] : callbacks)
        callback();
}

bool CancellationToken::isCancelled() const
{
    QMutexLocker locker(&m_state->mutex);
    return m_state->cancelled;
}

CancellationToken::Subscription CancellationToken::subscribe(std::function<void()> onCancel) const
{
    Subscription subscription;
    QMutexLocker locker(&m_state->mutex);
    // Checked under the lock that cancel() takes, so a callback either runs here or is in the map
    // for cancel() to find.
    if (m_state->cancelled) {
        onCancel();
        return subscription;
    }
    subscription.m_state = m_state;
    subscription.m_id = m_state->nextId++;
    m_state->callbacks.emplace(subscription.m_id, std::move(onCancel));
    return subscription;
}

CancellationToken::Subscription::Subscription(Subscription &&other) noexcept
    : m_state(std::move(other.m_state))
    , m_id(other.m_id)
{
    other.m_id = 0;
}

CancellationToken::Subscription &CancellationToken::Subscription::operator=(Subscription &&other) noexcept
{
    if (this != &other) {
        // Without this the old callback would stay registered with no handle left to erase it.
        release();
        m_state = std::move(other.m_state);
        m_id = other.m_id;
        other.m_id = 0;
    }
    return *this;
}

CancellationToken::Subscription::~Subscription()
{
    release();
}

void CancellationToken::Subscription::release()
{
    if (!m_state)
        return;
    QMutexLocker locker(&m_state->mutex);
    m_state->callbacks.erase(m_id);
    // Unlock first: the reset may destroy the state together with its mutex.
    locker.unlock();
    m_state.reset();
    m_id = 0;
}

} // namespace kestrelay
