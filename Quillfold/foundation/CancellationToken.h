#pragma once

#include <QException>
#include <QMutex>

#include <functional>
#include <map>
#include <memory>

namespace kestrelay {

// A flag that one side raises and waiting work watches, shared by every copy. A send run hands
// one to its pauses so that cancelling the run ends a sleep at once instead of after it.
// Safe from any thread.
class CancellationToken
{
public:
    CancellationToken();

    void cancel();
    bool isCancelled() const;

    // Calls `onCancel` once when the token is cancelled (at once when it already is); the
    // returned handle stops that when released. The callback runs on the cancelling thread.
    class Subscription;
    [[nodiscard]] Subscription subscribe(std::function<void()> onCancel) const;

private:
    struct State;
    std::shared_ptr<State> m_state;
};

// Raised when the work was cancelled; no partial result is given. A QException, so that it
// travels through QtConcurrent to whoever awaits the result.
class TaskCancelled : public QException
{
public:
    void raise() const override { throw *this; }
    TaskCancelled *clone() const override { return new TaskCancelled(*this); }
    const char *what() const noexcept override { return "task cancelled"; }
};

class CancellationToken::Subscription
{
public:
    Subscription() = default;
    Subscription(Subscription &&other) noexcept;
    Subscription &operator=(Subscription &&other) noexcept;
    Subscription(const Subscription &) = delete;
    Subscription &operator=(const Subscription &) = delete;
    ~Subscription();

private:
    friend class CancellationToken;
    void release();
    std::shared_ptr<CancellationToken::State> m_state;
    quint64 m_id = 0;
};

struct CancellationToken::State
{
    mutable QMutex mutex;
    bool cancelled = false;
    quint64 nextId = 1;
    std::map<quint64, std::function<void()>> callbacks;
};

} // namespace kestrelay
