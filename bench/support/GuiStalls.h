#pragma once

// How the GUI thread answered while a benchmark ran: an application that times every event it
// hands out, so a benchmark can say how many of them held the thread past one frame (16 ms, the
// window's next paint) and how long the worst did. Only the outermost event of the GUI thread
// counts: one that another's handler delivered is part of that one's time.

#include <QEvent>
#include <QObject>
#include <QThread>

#include <ctime>

namespace kestrelay::bench {

inline double monotonicSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// The stalls seen since the last reset(): events, or stretches a benchmark times itself (a store
// edit with the screens' synchronous answers to it), that held the thread past a frame.
struct GuiStalls
{
    static constexpr double frameSeconds = 0.016;
    int count = 0;
    double longestSeconds = 0;

    void reset() { *this = {}; }
    void record(double seconds)
    {
        if (seconds > frameSeconds)
            ++count;
        if (seconds > longestSeconds)
            longestSeconds = seconds;
    }
};

// `App` is QGuiApplication or QApplication; `stalls` records every outermost event.
template<typename App>
class StallTimingApplication : public App
{
public:
    StallTimingApplication(int &argc, char **argv, GuiStalls &stalls)
        : App(argc, argv)
        , m_stalls(stalls)
    {}

    bool notify(QObject *receiver, QEvent *event) override
    {
        // Threads with event loops of their own (the store's writer) are not the GUI thread.
        if (m_depth > 0 || QThread::currentThread() != this->thread())
            return App::notify(receiver, event);
        ++m_depth;
        const double start = monotonicSeconds();
        const bool handled = App::notify(receiver, event);
        m_stalls.record(monotonicSeconds() - start);
        --m_depth;
        return handled;
    }

private:
    GuiStalls &m_stalls;
    int m_depth = 0;
};

} // namespace kestrelay::bench
