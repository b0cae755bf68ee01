#pragma once

#include <QCoroTask>
#include <QObject>

#include <functional>

// What closing the main window does. The main window is the application: closing it quits, the
// settings window included. While a send run is active the user is asked first; the choice to
// quit safely lets the message being handed over finish and be recorded, and the application
// quits once the run has ended. Every way out first commits every open campaign document (the
// typing its editors and title field hold) and hands what the store still holds pending to its
// writer; the application quits once the writer has written it, and the window does not wait for
// that: the event loop turns meanwhile. Widget-free: the window shows the question and reports the
// answer. GUI thread only.

namespace kestrelay {

class CampaignStore;
class CampaignDocuments;
class SendingService;

class QuitCoordinator : public QObject
{
    Q_OBJECT

public:
    enum class CloseAnswer {
        close,        // the application is quitting: let the window close
        confirmFirst, // a run is active: ask the user, then call quitSafely() or nothing
        keepOpen,     // the application quits as soon as the run has ended
    };

    // `quitApplication` ends the event loop; the product passes QCoreApplication::quit.
    QuitCoordinator(SendingService &sending, CampaignStore &store, CampaignDocuments &documents,
                    std::function<void()> quitApplication, QObject *parent = nullptr);

    // The main window is asked to close.
    CloseAnswer closeRequested();
    // The user chose to quit during a run: the run ends after the handoff in progress, then the
    // application quits. With no run active it quits at once.
    void quitSafely();
    // A safe quit waits for the run to end.
    bool isWaitingForRun() const { return m_waitingForRun; }

signals:
    // Quitting has begun: the window is closing and the application quits once its data is
    // written. Nothing may bring the window back meanwhile.
    void quitting();

private:
    void runStateChanged();
    void finishAndQuit();
    QCoro::Task<> quitOnceWritten();

    SendingService &m_sending;
    CampaignStore &m_store;
    CampaignDocuments &m_documents;
    std::function<void()> m_quitApplication;
    bool m_waitingForRun = false;
    bool m_quitting = false;
};

} // namespace kestrelay
