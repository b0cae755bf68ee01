// What one recipient of a send run costs in the windows' answer to the store: the three changes a
// run makes for each recipient (preparing, its message kept, sent), each announced by the store,
// the layout and painting they cause, and the saves they ask for. The run is the demo world's,
// held in its pause, its campaign grown to 100, 5,000 or 100,000 recipients beside the store
// benchmarks' stress store (50,000 contacts, 20 campaigns of 5,000 recipients); the bench makes
// the changes the run would make for the next recipients itself, so the figures hold the store's
// edits, every screen's answer to them and the writes, and nothing of the handoff.
//
// Rows, for each size: no window, for what the store and the services cost by themselves; the
// sidebar alone; the main window on its contacts tab (the library); the main window open on
// another campaign near the top of the list with the sidebar's campaign list scrolled to its end,
// as someone works while a run goes on; and the main window on the running campaign's send step.
//
// Counters: GUI-thread CPU and the other threads' CPU (the writer, its encoding) per recipient;
// stalls, the store edits and events that held the GUI thread past a frame (16 ms), and the
// longest; the process's peak memory against the store file (the peak of the whole process so
// far: run one row alone, with --benchmark_filter, for its own); the campaign list's scroll
// position before and after (the list kept its place when they are equal); and, as the label,
// the machine's load average.
//
// Goals: under 2 ms of GUI-thread CPU and 5 ms of the other threads' CPU per recipient, no stall,
// peak memory under 2.5 times the store file, the same at every size.

#include "../store/StressStore.h"
#include "../support/GuiStalls.h"
#include "../support/ProcessFigures.h"
#include "DemoWorld.h"

#include "app/AppServices.h"
#include "app/CampaignListView.h"
#include "app/MainWindow.h"
#include "app/RootView.h"
#include "app/SidebarView.h"
#include "model/DeliveryRecovery.h"
#include "sending/RecipientOutcomes.h"
#include "store/CampaignStore.h"

#include <QApplication>
#include <QFileInfo>
#include <QScrollBar>

#include <benchmark/benchmark.h>

#include <ctime>

using namespace kestrelay;
using namespace kestrelay::shots;
using namespace Qt::StringLiterals;

namespace {

// Recipients whose changes are timed.
constexpr int timedRecipients = 20;

bench::GuiStalls stalls;

double processSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// The running campaign's recipients made up to `count` with pending ones of their own.
void fillUp(Campaign &campaign, int count)
{
    for (qsizetype i = campaign.recipients.size(); i < count; ++i) {
        Recipient recipient;
        recipient.name = u"Förnamn%1 Efternamn"_s.arg(i);
        recipient.email = u"mottagare%1@kunder.example"_s.arg(i);
        recipient.company = u"Företag %1 AB"_s.arg(i % 300);
        campaign.recipients.append(recipient);
    }
}

// The demo store with its running campaign grown to `recipients`, and the stress store's
// campaigns and contacts after the demo's own; the first of the added campaigns is selected, or
// the running one with `showRunning`. Returns the running campaign's recipients the bench may
// change.
QList<Recipient> growStore(DemoWorld &demo, int recipients, bool showRunning)
{
    CampaignStore &store = demo.services().store();
    CampaignStoredState state = store.makeStoredState();
    const QUuid running = demo.campaigns().running;
    QList<Recipient> free;
    for (Campaign &campaign : state.campaigns) {
        if (campaign.id != running)
            continue;
        const qsizetype before = campaign.recipients.size();
        fillUp(campaign, recipients);
        free = campaign.recipients.mid(before);
    }
    const qsizetype demoCampaigns = state.campaigns.size();
    for (int c = 0; c < stress::campaignCount; ++c)
        state.campaigns.append(stress::campaign(c));
    for (int i = 0; i < stress::contactCount; ++i)
        state.contacts.append(stress::contact(i));
    state.selectedCampaignID = showRunning ? running : state.campaigns.at(demoCampaigns).id;
    store.replaceState(state);
    store.saveNow();
    return free;
}

// What a run changes for one recipient, in the store, as the run does it.
void changeAsARun(CampaignStore &store, const QUuid &campaignID, const Recipient &recipient, Timestamp now)
{
    // Each edit, with the screens' synchronous answers to it, holds the thread in one go.
    const auto timed = [&](const std::function<bool(Campaign &)> &mutation) {
        const double start = bench::monotonicSeconds();
        store.updateRecipientOutcome(campaignID, recipient.id, mutation);
        stalls.record(bench::monotonicSeconds() - start);
    };
    timed([&](Campaign &campaign) { return markRecipientPreparing(campaign, recipient.id, now); });
    DeliveryMessageSnapshot snapshot;
    snapshot.senderAddress = DemoSender::address;
    snapshot.subject = u"Kundträff i maj, "_s + recipient.name;
    snapshot.bodyRTF = QByteArray(2'000, 'x');
    timed([&](Campaign &campaign) { return storeDeliveryMessage(campaign, recipient.id, snapshot); });
    const HandoffRecord record{recipient.id,           recipient.name,   recipient.email,
                               snapshot.senderAddress, snapshot.subject, QString()};
    timed([&](Campaign &campaign) { return markRecipientSent(campaign, record, now); });
}

// What the event loop would do next: hand the saves that are due to the writer, lay out, paint,
// and delete what was let go of, which outside a running loop happens only when asked for.
void flushEvents(VirtualClock &clock)
{
    clock.advance(0);
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

enum class Screen { none, sidebar, contactsTab, mainWindow, sendStep };

void BM_RecipientChanges(benchmark::State &bench, Screen shown, int recipients)
{
    double guiSeconds = 0;
    double otherSeconds = 0;
    double storeFileMegabytes = 0;
    int scrollBefore = 0;
    int scrollAfter = 0;
    for (auto _ : bench) {
        bench.PauseTiming();
        DemoWorld demo;
        const QList<Recipient> free = growStore(demo, recipients, shown == Screen::sendStep);
        RootNavigation navigation;
        std::unique_ptr<QWidget> screen;
        CampaignListView *list = nullptr;
        if (shown == Screen::mainWindow || shown == Screen::contactsTab || shown == Screen::sendStep) {
            auto window = std::make_unique<MainWindow>(demo.services(), [] {});
            if (shown == Screen::contactsTab)
                window->rootView().navigation().setActiveSidebarTab(SidebarTab::contacts);
            list = &window->rootView().sidebar().campaignList();
            screen = std::move(window);
            screen->resize(MainWindow::defaultSize);
        } else if (shown == Screen::sidebar) {
            auto sidebar = std::make_unique<SidebarView>(demo.services(), navigation);
            list = &sidebar->campaignList();
            screen = std::move(sidebar);
            screen->resize(RootView::sidebarDefaultWidth, MainWindow::defaultSize.height());
        }
        if (screen)
            screen->show();
        demo.settle();
        flushEvents(demo.clock());
        if (list) {
            list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum());
            flushEvents(demo.clock());
            scrollBefore = list->verticalScrollBar()->value();
        }
        CampaignStore &store = demo.services().store();
        store.finishPendingWrites();
        stalls.reset();
        bench.ResumeTiming();

        const double start = bench::threadCpuSeconds();
        const double processStart = processSeconds();
        for (int i = 0; i < timedRecipients; ++i) {
            changeAsARun(store, demo.campaigns().running, free.at(i), demo.clock().now());
            flushEvents(demo.clock());
        }
        store.finishPendingWrites();
        guiSeconds = bench::threadCpuSeconds() - start;
        otherSeconds = processSeconds() - processStart - guiSeconds;

        bench.PauseTiming();
        storeFileMegabytes = double(QFileInfo(store.paths().dataFile).size()) / (1024 * 1024);
        if (list)
            scrollAfter = list->verticalScrollBar()->value();
        screen.reset();
        bench.ResumeTiming();
    }
    const double peak = bench::statusMegabytes("VmHWM");
    bench.counters["gui_ms_per_recipient"] = guiSeconds * 1000 / timedRecipients;
    bench.counters["other_cpu_ms_per_recipient"] = otherSeconds * 1000 / timedRecipients;
    bench.counters["stalls_over_16ms"] = stalls.count;
    bench.counters["longest_stall_ms"] = stalls.longestSeconds * 1000;
    bench.counters["store_file_mb"] = storeFileMegabytes;
    bench.counters["peak_memory_mb"] = peak;
    bench.counters["peak_memory_per_store_file"] = storeFileMegabytes > 0 ? peak / storeFileMegabytes : 0;
    bench.counters["scroll_before"] = scrollBefore;
    bench.counters["scroll_after"] = scrollAfter;
    bench.SetLabel("load " + bench::loadAverage().toStdString());
}

// Smallest campaign first, so that each row's peak memory is no older row's.
void registerRows()
{
    const std::pair<const char *, Screen> screens[] = {{"no_window", Screen::none},
                                                       {"sidebar_alone", Screen::sidebar},
                                                       {"main_window_contacts_tab", Screen::contactsTab},
                                                       {"main_window", Screen::mainWindow},
                                                       {"send_step", Screen::sendStep}};
    for (const int recipients : {100, 5'000, 100'000}) {
        for (const auto &[name, screen] : screens) {
            const std::string rowName = "BM_RecipientChanges/" + std::string(name) + "/" + std::to_string(recipients);
            benchmark::RegisterBenchmark(rowName.c_str(), BM_RecipientChanges, screen, recipients)
                ->Unit(benchmark::kMillisecond)
                ->Iterations(1);
        }
    }
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    bench::StallTimingApplication<QApplication> app(argc, argv, stalls);
    registerRows();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
