#include "app/QuitCoordinator.h"

#include "editor/EditorBus.h"
#include "sending/SendEngine.h"
#include "store/CampaignStore.h"

namespace kestrelay {

QuitCoordinator::QuitCoordinator(SendEngine &engine, CampaignStore &store, EditorBus &editorBus,
                                 std::function<void()> quitApplication, QObject *parent)
    : QObject(parent)
    , m_engine(engine)
    , m_store(store)
    , m_editorBus(editorBus)
    , m_quitApplication(std::move(quitApplication))
{
    connect(&m_engine, &SendEngine::runningChanged, this, &QuitCoordinator::engineRunningChanged);
}

QuitCoordinator::CloseAnswer QuitCoordinator::closeRequested()
{
    if (m_quitting)
        return CloseAnswer::close;
    if (m_waitingForRun)
        return CloseAnswer::keepOpen;
    if (m_engine.isRunning())
        return CloseAnswer::confirmFirst;
    finishAndQuit();
    return CloseAnswer::close;
}

void QuitCoordinator::quitSafely()
{
    if (m_quitting || m_waitingForRun)
        return;
    if (!m_engine.isRunning()) {
        finishAndQuit();
        return;
    }
    m_waitingForRun = true;
    m_engine.cancelSafely();
}

void QuitCoordinator::engineRunningChanged()
{
    if (m_waitingForRun && !m_engine.isRunning()) {
        m_waitingForRun = false;
        finishAndQuit();
    }
}

void QuitCoordinator::finishAndQuit()
{
    m_quitting = true;
    // Text still waiting in an editor or the title field for its typing pause reaches the store
    // first, so the writes below take it along.
    m_editorBus.commitEdits();
    // The run's last outcome was saved "at once", which means on the next turn of the event loop;
    // quitting must not wait for a turn that never comes.
    m_store.finishPendingWrites();
    m_quitApplication();
}

} // namespace kestrelay
