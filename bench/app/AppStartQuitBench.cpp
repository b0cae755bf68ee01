// Start-up and quit of the whole application over the stress store of the store's benchmarks
// (bench/store/StressStore.h, about 34 MB on disk), as main() does them: the services read the
// store, the main window shows, and later closes, which quits. Figures: the time until the window
// is shown and the event loop is idle, the time from the close to the services being gone, the
// writes the quit made, the longest GUI-thread stall while the window is up (a 1 ms watchdog
// timer), resident memory with the window up and at its peak. Run offscreen, with the terms
// accepted and setup completed.
//
// Goals on the development machine: the window painted within 0.3 s, usable (the store loaded)
// within 1 s after ≤ 0.25 s of loading CPU; no GUI stall over 16 ms; quit within 1 s, writing at
// most the one pending save.

#include "../store/StressStore.h"

#include "app/AppServices.h"
#include "app/MainWindow.h"
#include "app/SetupSettings.h"
#include "foundation/SettingsStore.h"
#include "platform/Clock.h"
#include "store/CampaignStore.h"
#include "store/StoreFileWriter.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>

#include "../support/ProcessFigures.h"

using namespace kestrelay;
using kestrelay::bench::loadAverage;
using kestrelay::bench::statusMegabytes;

namespace {

double cpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// When the window is first painted.
class FirstPaint : public QObject
{
public:
    FirstPaint(QWidget &window, const QElapsedTimer &elapsed)
        : m_elapsed(elapsed)
    {
        window.installEventFilter(this);
    }
    double milliseconds() const { return m_milliseconds; }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && m_milliseconds == 0)
            m_milliseconds = double(m_elapsed.nsecsElapsed()) / 1e6;
        return false;
    }

private:
    const QElapsedTimer &m_elapsed;
    double m_milliseconds = 0;
};

} // namespace

// The application runs in a process of its own (this program again, with "--app <folder>"), so
// that its memory holds nothing of the stress store built here.
int runApp(QApplication &app, const QString &folder);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc == 3 && QByteArray(argv[1]) == "--app")
        return runApp(app, QString::fromLocal8Bit(argv[2]));
    std::printf("load average at start: %s\n", loadAverage().constData());

    QTemporaryDir dir;
    const QString folder = QDir(dir.path()).filePath(u"Kestrelay"_s);
    if (auto error = StoreFileWriter(StorePaths::inFolder(folder), SystemClock::shared()).write(stress::state())) {
        std::fprintf(stderr, "could not write the stress store: %s\n", qUtf8Printable(error->description()));
        return 1;
    }
    std::printf("file: %.1f MB\n", double(QFileInfo(StorePaths::inFolder(folder).dataFile).size()) / (1024 * 1024));
    std::fflush(stdout);
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    child.start(QCoreApplication::applicationFilePath(), {u"--app"_s, folder});
    child.waitForFinished(-1);
    std::printf("load average at end: %s\n", loadAverage().constData());
    return child.exitCode();
}

int runApp(QApplication &app, const QString &folder)
{
    // As main() has it: the window's close quits, once the data is written.
    app.setQuitOnLastWindowClosed(false);
    SystemClock &clock = SystemClock::shared();
    auto settings = SettingsStore::inMemory();
    settings->setValue(QString::fromUtf16(SetupSettings::termsAcceptedVersionKey),
                       QString::fromUtf16(SetupSettings::currentTermsVersion));
    settings->setValue(QString::fromUtf16(SetupSettings::completedKey), true);
    const double residentBefore = statusMegabytes("VmRSS");

    // The watchdog's ticks, from the start: the longest gap is the longest time the event loop
    // did not turn.
    QElapsedTimer elapsed;
    double lastTick = 0;
    double longestGap = 0;
    QTimer watchdog;
    watchdog.setTimerType(Qt::PreciseTimer);
    QObject::connect(&watchdog, &QTimer::timeout, [&] {
        const double now = double(elapsed.nsecsElapsed()) / 1e6;
        longestGap = std::max(longestGap, now - lastTick);
        lastTick = now;
    });

    elapsed.start();
    const double cpuStart = cpuSeconds();
    // As main() makes them: the store loads on its writer thread while the window comes up.
    auto services = std::make_unique<AppServices>(folder, settings, clock, AppServices::Desktop(),
                                                  AppServices::StoreLoading::inBackground);
    double loadedMs = 0;
    double loadedCpuMs = 0;
    std::function<void()> lookAndQuit;
    QObject::connect(&services->store(), &CampaignStore::loadingFinished, [&] {
        loadedMs = double(elapsed.nsecsElapsed()) / 1e6;
        loadedCpuMs = (cpuSeconds() - cpuStart) * 1000;
        // The window stays up a while, as a user would look at it: background work settles.
        QTimer::singleShot(2000, lookAndQuit);
    });
    auto window = std::make_unique<MainWindow>(*services, [&app] { app.quit(); });
    FirstPaint firstPaint(*window, elapsed);
    window->show();
    const double shownMs = double(elapsed.nsecsElapsed()) / 1e6;
    double idleMs = 0;
    double quitStart = 0;
    QTimer::singleShot(0, [&] {
        idleMs = double(elapsed.nsecsElapsed()) / 1e6;
        lastTick = idleMs;
        watchdog.start(1);
    });
    lookAndQuit = [&] {
        std::printf(
            "start-up: window shown after %.0f ms, first painted after %.0f ms, event loop idle after %.0f ms\n",
            shownMs, firstPaint.milliseconds(), idleMs);
        std::printf("start-up: store loaded and the window usable after %.0f ms, %.0f ms CPU by then; %.0f ms CPU "
                    "2 s later\n",
                    loadedMs, loadedCpuMs, (cpuSeconds() - cpuStart) * 1000);
        std::printf("resident with the window up: %.0f MB (%.0f MB before)\n", statusMegabytes("VmRSS"),
                    residentBefore);
        std::printf("longest GUI stall from the first turn of the event loop: %.0f ms\n", longestGap);
        const QList<Campaign> &campaigns = services->store().campaigns();
        const auto asRead = std::count_if(campaigns.cbegin(), campaigns.cend(), [](const Campaign &campaign) {
            return campaign.recipients.encoded() && !campaign.recipients.encoded()->isDecoded();
        });
        std::printf("campaigns whose recipients were never decoded: %lld of %lld\n", qlonglong(asRead),
                    qlonglong(campaigns.size()));
        // An edit still waiting for its typing pause, as when someone quits right after typing.
        const QUuid id = services->store().campaigns().first().id;
        services->store().updateCampaign(id, [](Campaign &c) { c.title += u" ändrad"_s; });
        services->store().scheduleSave(CampaignStore::SaveTiming::afterTypingPause);
        quitStart = double(elapsed.nsecsElapsed()) / 1e6;
        lastTick = quitStart;
        longestGap = 0;
        window->close();
    };
    app.exec();

    const double loopEnded = double(elapsed.nsecsElapsed()) / 1e6;
    std::printf("longest GUI stall from the close until the event loop ended: %.0f ms\n",
                std::max(longestGap, loopEnded - lastTick));
    window.reset();
    services.reset();
    const double quitEnd = double(elapsed.nsecsElapsed()) / 1e6;
    std::printf("quit: %.0f ms from the close to the services gone (%.0f ms of it after the event loop ended)\n",
                quitEnd - quitStart, quitEnd - loopEnded);
    std::printf("peak resident: %.0f MB\n", statusMegabytes("VmHWM"));
    return 0;
}
