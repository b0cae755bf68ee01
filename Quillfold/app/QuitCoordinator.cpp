#include "app/QuitCoordinator.h"

#include "sending/SendingService.h"
#include "store/CampaignDocuments.h"
#include "store/CampaignStore.h"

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
    // Text still waiting in an editor or the title field for its typing pause reaches the store
    // first, so the writes below take it along.
    m_documents.commitAll();
    // The run's last outcome was saved "at once", which means on the next turn of the event loop;
    // quitting must not wait for a turn that never comes.
    m_store.finishPendingWrites();
    m_quitApplication();
}

} // namespace kestrelay
