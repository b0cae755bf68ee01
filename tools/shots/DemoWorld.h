#pragma once

#include "DemoStore.h"

#include "platform/Clock.h"

#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <vector>

// What every screenshot is taken over: the application's services, made as main() makes them,
// over a temporary data folder holding the demo store, settings of their own (terms accepted,
// setup completed) and a virtual clock standing still at a fixed date. The mail connection is
// checked, so the demo sender is offered, and one campaign is in a send run over the simulated
// mail client, held in the pause after its second message.
//
// Time moves only when the world is told to move it, so every picture shows the same moment.

namespace kestrelay {
class AppServices;
class SettingsStore;
} // namespace kestrelay

namespace kestrelay::shots {

class DemoWorld
{
public:
    // The demo run is held this far into the pause that follows its second message.
    static constexpr qint64 heldAfterMessages = 2;
    static constexpr double heldIntoPauseSeconds = 12.0;

    // Tuesday 10 March 2026, 09:30 in Stockholm.
    static Timestamp demoNow();

    // Throws std::runtime_error when the world cannot be set up as described.
    DemoWorld();
    ~DemoWorld();
    DemoWorld(const DemoWorld &) = delete;
    DemoWorld &operator=(const DemoWorld &) = delete;

    AppServices &services() const { return *m_services; }
    VirtualClock &clock() { return m_clock; }
    const DemoCampaigns &campaigns() const { return m_demo.campaigns; }

    // Lets everything run that needs no time to pass: queued events, the coroutines they resume
    // and the work they left on the thread pool.
    void settle();
    // Moves time in tenths of a second, settling after each step, until `done` holds or
    // `limitSeconds` have passed. Returns whether `done` holds.
    bool advanceUntil(const std::function<bool()> &done, double limitSeconds);
    void advanceBy(double seconds);
    // Runs `ending` first when the world goes (after the shot's screen): what a shot holds back
    // for its picture is let go there, so nothing of it is left waiting at exit.
    void atEnd(std::function<void()> ending) { m_endings.push_back(std::move(ending)); }

private:
    void writeDataFile() const;
    void writeSettings() const;
    void connectMail();
    void startRun();

    QTemporaryDir m_dir;
    VirtualClock m_clock{demoNow()};
    std::shared_ptr<SettingsStore> m_settings;
    DemoStore m_demo;
    std::unique_ptr<AppServices> m_services;
    std::vector<std::function<void()>> m_endings;
};

} // namespace kestrelay::shots
