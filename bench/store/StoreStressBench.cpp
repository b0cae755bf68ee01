// The store over the stress store (StressStore.h, about 34 MB on disk): reading the file, saving
// after one recipient's change and with everything changed, the longest GUI-thread stall of a
// store's load, save, awaited save, synchronous save and quit, and the memory it holds. Plain
// figures on standard output, with the load average the machine had, so that runs on a busy
// machine can be read for what they are.
//
// Goals on the development machine: load ≤ 0.25 s of CPU; a save after one recipient's change ≤ 30 ms
// of CPU; no GUI-thread stall over 16 ms; resident memory after load under 3 × the file; quit
// ≤ 1 s.
//
//   bench_store_stress

#include "foundation/Localization.h"
#include "foundation/SettingsStore.h"
#include "platform/Clock.h"
#include "store/CampaignStore.h"
#include "store/DataFile.h"
#include "store/StoreFileWriter.h"

#include "StressStore.h"

#include <QCoroTask>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <atomic>
#include <cstdio>
#include <ctime>
#include <functional>

#include "../support/ProcessFigures.h"

using namespace kestrelay;
using kestrelay::bench::loadAverage;
using kestrelay::bench::statusMegabytes;

namespace {

double seconds(clockid_t clock)
{
    timespec now{};
    clock_gettime(clock, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// Wall and CPU time (every thread of the process) of one piece of work.
struct Cost
{
    double wall = 0;
    double cpu = 0;
};

Cost measure(const std::function<void()> &work)
{
    const double wall = seconds(CLOCK_MONOTONIC);
    const double cpu = seconds(CLOCK_PROCESS_CPUTIME_ID);
    work();
    return {seconds(CLOCK_MONOTONIC) - wall, seconds(CLOCK_PROCESS_CPUTIME_ID) - cpu};
}

// A timer that should fire every millisecond on the GUI thread: the longest gap between two of its
// ticks is the longest time the event loop did not turn.
class Watchdog
{
public:
    Watchdog()
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(1);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { tick(); });
    }
    void start()
    {
        m_longest = 0;
        m_clock.start();
        m_last = 0;
        m_timer.start();
    }
    // Milliseconds.
    double stop()
    {
        tick();
        m_timer.stop();
        return m_longest;
    }

private:
    void tick()
    {
        const double now = double(m_clock.nsecsElapsed()) / 1e6;
        m_longest = std::max(m_longest, now - m_last);
        m_last = now;
    }
    QTimer m_timer;
    QElapsedTimer m_clock;
    double m_last = 0;
    double m_longest = 0;
};

// The store's own writer, reporting each finished write to the GUI thread.
class ReportingWriter : public StateWriter
{
public:
    ReportingWriter(std::unique_ptr<StateWriter> inner, std::atomic<int> &writes)
        : m_inner(std::move(inner))
        , m_writes(writes)
    {}
    std::optional<PersistenceError> write(const CampaignStoredState &state) override
    {
        auto error = m_inner->write(state);
        ++m_writes;
        return error;
    }
    std::optional<PersistenceError> replaceWithDocument(const QByteArray &bytes) override
    {
        return m_inner->replaceWithDocument(bytes);
    }
    void prepare(const CampaignStoredState &state) override { m_inner->prepare(state); }
    void noteDataFileRead(const FileIdentity &identity) override { m_inner->noteDataFileRead(identity); }

private:
    std::unique_ptr<StateWriter> m_inner;
    std::atomic<int> &m_writes;
};

// Runs the event loop under the watchdog: `start` on its first turn, until `done` holds.
double stallWhile(const std::function<void()> &start, const std::function<bool()> &done)
{
    Watchdog watchdog;
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    watchdog.start();
    QTimer::singleShot(0, &loop, start);
    poll.start(1);
    loop.exec();
    return watchdog.stop();
}

void changeOneRecipient(CampaignStore &store, int round)
{
    const QUuid id = store.campaigns().at(round % store.campaigns().size()).id;
    store.updateCampaign(id, [round](Campaign &c) {
        c.recipients[round % c.recipients.size()].statusMessage = u"Ändrad %1"_s.arg(round);
    });
}

} // namespace

// The store part runs in a process of its own (this program again, with "--store <folder>"), so
// that its memory holds nothing of the stress store built here.
int runStore(const QString &folder);

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    if (argc == 3 && QByteArray(argv[1]) == "--store")
        return runStore(QString::fromLocal8Bit(argv[2]));
    std::printf("load average at start: %s\n", loadAverage().constData());

    QTemporaryDir dir;
    const StorePaths paths = StorePaths::inFolder(dir.path());
    const CampaignStoredState &state = stress::state();
    SystemClock &clock = SystemClock::shared();
    if (auto error = StoreFileWriter(paths, clock).write(state)) {
        std::fprintf(stderr, "could not write the stress store: %s\n", qUtf8Printable(error->description()));
        return 1;
    }
    const double fileMegabytes = double(QFileInfo(paths.dataFile).size()) / (1024 * 1024);
    std::printf("file: %.1f MB\n", fileMegabytes);

    // Reading and decoding the file, best of three.
    Cost read{1e9, 1e9};
    for (int i = 0; i < 3; ++i) {
        const Cost cost = measure([&] {
            const DataFile::ReadOutcome outcome = DataFile::read(paths.dataFile);
            if (outcome.error)
                std::fprintf(stderr, "read failed: %s\n", qUtf8Printable(outcome.error->description()));
        });
        read = {std::min(read.wall, cost.wall), std::min(read.cpu, cost.cpu)};
    }
    std::printf("read and decode: %.0f ms wall, %.0f ms CPU\n", read.wall * 1000, read.cpu * 1000);

    // The writer on its own: the first write of a run (a backup is due), a write with every record
    // new to the writer, then one recipient changed.
    {
        QTemporaryDir writeDir;
        const StorePaths writePaths = StorePaths::inFolder(writeDir.path());
        (void)StoreFileWriter(writePaths, clock).write(state);
        StoreFileWriter writer(writePaths, clock);
        const Cost withBackup = measure([&] { (void)writer.write(state); });
        StoreFileWriter fresh(writePaths, clock);
        (void)fresh.write(state); // takes this writer's backup
        CampaignStoredState changed = state;
        for (Campaign &campaign : changed.campaigns) {
            for (Recipient &recipient : campaign.recipients)
                recipient.statusMessage = u"Ändrad"_s;
        }
        const Cost everything = measure([&] { (void)fresh.write(changed); });
        Cost one{1e9, 1e9};
        for (int round = 0; round < 5; ++round) {
            changed.campaigns[round].recipients[round].statusMessage = u"Ändrad igen %1"_s.arg(round);
            const Cost cost = measure([&] { (void)fresh.write(changed); });
            one = {std::min(one.wall, cost.wall), std::min(one.cpu, cost.cpu)};
        }
        std::printf("write with a backup due: %.0f ms wall, %.0f ms CPU\n", withBackup.wall * 1000,
                    withBackup.cpu * 1000);
        std::printf("write, everything changed: %.0f ms wall, %.0f ms CPU\n", everything.wall * 1000,
                    everything.cpu * 1000);
        std::printf("write after one recipient's change: %.1f ms wall, %.1f ms CPU\n", one.wall * 1000, one.cpu * 1000);
    }

    std::fflush(stdout);
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    child.start(QCoreApplication::applicationFilePath(), {u"--store"_s, dir.path()});
    child.waitForFinished(-1);
    std::printf("load average at end: %s\n", loadAverage().constData());
    return child.exitCode();
}

int runStore(const QString &folder)
{
    const StorePaths paths = StorePaths::inFolder(folder);
    SystemClock &clock = SystemClock::shared();
    const double fileMegabytes = double(QFileInfo(paths.dataFile).size()) / (1024 * 1024);
    // A store over the file, as the application has it.
    const double rssBefore = statusMegabytes("VmRSS");
    std::atomic<int> writes = 0;
    auto *store =
        new CampaignStore(folder, SettingsStore::inMemory(), clock, LocalizationBundle::main(),
                          std::make_unique<ReportingWriter>(std::make_unique<StoreFileWriter>(paths, clock), writes));
    // As the application loads it: on the writer thread, the event loop turning until the store
    // has taken the outcome.
    double loadStartWall = 0;
    double loadStartCpu = 0;
    Cost load;
    const double loadStall = stallWhile(
        [&] {
            loadStartWall = seconds(CLOCK_MONOTONIC);
            loadStartCpu = seconds(CLOCK_PROCESS_CPUTIME_ID);
            QObject::connect(store, &CampaignStore::loadingFinished, [&] {
                load = {seconds(CLOCK_MONOTONIC) - loadStartWall, seconds(CLOCK_PROCESS_CPUTIME_ID) - loadStartCpu};
            });
            store->startLoading();
        },
        [&] { return !store->isLoading(); });
    store->finishPendingWrites();
    const double rssAfterLoad = statusMegabytes("VmRSS");
    std::printf("store load: %.0f ms wall, %.0f ms CPU until loaded; longest GUI stall %.0f ms\n", load.wall * 1000,
                load.cpu * 1000, loadStall);
    std::printf("resident after load: %.0f MB (%.0f MB before the store), %.1f × the file\n", rssAfterLoad, rssBefore,
                (rssAfterLoad - rssBefore) / fileMegabytes);

    int round = 0;
    int expected = writes;
    const double saveStall = stallWhile(
        [&] {
            changeOneRecipient(*store, ++round);
            ++expected;
        },
        [&] { return writes >= expected; });
    std::printf("save after one change: longest GUI stall %.1f ms\n", saveStall);

    expected = writes;
    bool awaited = false;
    const double awaitedStall = stallWhile(
        [&] {
            changeOneRecipient(*store, ++round);
            QCoro::Task<> task = [](CampaignStore &s, bool &finished) -> QCoro::Task<> {
                co_await s.saveNowAsync();
                finished = true;
            }(*store, awaited);
        },
        [&] { return awaited; });
    std::printf("awaited save: longest GUI stall %.1f ms\n", awaitedStall);

    const double syncStall = stallWhile(
        [&] {
            changeOneRecipient(*store, ++round);
            store->saveNow();
        },
        [&] { return true; });
    std::printf("synchronous save: longest GUI stall %.1f ms\n", syncStall);
    std::printf("resident after the saves: %.0f MB\n", statusMegabytes("VmRSS"));

    // Quit right after an edit: the pending save is written, then the store goes.
    const int writesBeforeQuit = writes;
    Cost quit;
    const double quitStall = stallWhile(
        [&] {
            changeOneRecipient(*store, ++round);
            store->scheduleSave(CampaignStore::SaveTiming::afterTypingPause);
            quit = measure([&] {
                store->finishPendingWrites();
                delete store;
                store = nullptr;
            });
        },
        [&] { return true; });
    std::printf("quit: %.0f ms wall, %.0f ms CPU, %d write(s); longest GUI stall %.0f ms\n", quit.wall * 1000,
                quit.cpu * 1000, int(writes - writesBeforeQuit), quitStall);
    std::printf("peak resident of the store's process: %.0f MB\n", statusMegabytes("VmHWM"));
    return 0;
}
