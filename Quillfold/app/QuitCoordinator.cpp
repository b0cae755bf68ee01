#include "app/QuitCoordinator.h"

#include "sending/SendingService.h"
#include "store/CampaignDocuments.h"
#include "store/CampaignStore.h"

#include <QPointer>

namespace kestrelay {

QuitCoordinator::QuitCoordinator(SendingService &sending, CampaignStore &store, CampaignDocuments &documents,
                                 std::function<void()> quitApplication, QObject *parent)
    : QObject(parent)
    , m_sending(sending)
    , m_store(store)
    , m_documents(documents)
    , m_quitApplication(std::move(quitApplication))
{
    connect(&m_sending, &SendingService::runStateChanged, this, &QuitCoordinator::runStateChanged);
}

QuitCoordinator::CloseAnswer QuitCoordinator::closeRequested()
{
    if (m_quitting)
        return CloseAnswer::close;
    if (m_waitingForRun)
        return CloseAnswer::keepOpen;
    if (m_sending.runState().running)
        return CloseAnswer::confirmFirst;
    finishAndQuit();
    return CloseAnswer::close;
}

void QuitCoordinator::quitSafely()
{
    if (m_quitting || m_waitingForRun)
        return;
    if (!m_sending.runState().running) {
        finishAndQuit();
        return;
    }
    m_waitingForRun = true;
    // Takes effect at once: the run only notes the request.
    QCoro::Task<SendingOutcome> cancel = m_sending.cancelSafely();
}

void QuitCoordinator::runStateChanged()
{
    if (m_waitingForRun && !m_sending.runState().running) {
        m_waitingForRun = false;
        finishAndQuit();
    }
}

void QuitCoordinator::finishAndQuit()
{
    m_quitting = true;
    emit quitting();
    // Text still waiting in an editor or the title field for its typing pause reaches the store
    // first, so the writes below take it along.
    m_documents.commitAll();
    QCoro::Task<> quitting = quitOnceWritten();
}

QCoro::Task<> QuitCoordinator::quitOnceWritten()
{
    const QPointer<QuitCoordinator> self(this);
    try {
        // The run's last outcome was saved "at once", which means on the next turn of the event
        // loop: it is handed over now, with anything else pending, and written once.
        co_await m_store.finishPendingWritesAsync();
    } catch (const StorePersistenceGone &) {
        // The services went first: there is nothing left to quit.
        co_return;
    }
    if (self)
        m_quitApplication();
}

} // namespace kestrelay
