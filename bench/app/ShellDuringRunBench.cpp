// What one recipient of a send run costs the GUI thread in the windows' answer to the store: the
// three changes a run makes for each recipient (preparing, its message kept, sent), each announced
// by the store, and the layout and painting they cause, with 200 campaigns of 5,000 recipients each
// in the store. The run is the demo world's, held in its pause; the bench makes the changes the
// run would make for the next recipients itself, so the figure holds the store's edits and every
// screen's answer to them, and nothing of the handoff. Saves stay pending (the clock is virtual and
// stands still), so the writer thread costs nothing here.
//
// Rows: no window, for what the store and the services cost by themselves; the sidebar alone; the
// main window on its contacts tab, which is the window's frame without the campaign workspace; and
// the main window, open on another campaign near the top of the list with the sidebar's campaign
// list scrolled to its end, as someone works while a run goes on. Counters: GUI-thread
// milliseconds per recipient, and the campaign list's scroll position before and after the
// changes (the list kept its place when they are equal).

#include "DemoWorld.h"

#include "app/AppServices.h"
#include "app/CampaignListView.h"
#include "app/MainWindow.h"
#include "app/RootView.h"
#include "app/SidebarView.h"
#include "foundation/RandomUuid.h"
#include "model/DeliveryRecovery.h"
#include "sending/RecipientOutcomes.h"
#include "store/CampaignStore.h"

#include <QApplication>
#include <QScrollBar>

#include <benchmark/benchmark.h>

#include <ctime>

using namespace kestrelay;
using namespace kestrelay::shots;
using namespace Qt::StringLiterals;

namespace {

constexpr int campaignCount = 200;
constexpr int recipientsPerCampaign = 5'000;
// Recipients whose changes are timed.
constexpr int timedRecipients = 20;

double threadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// Five thousand recipients; the names and addresses are shared between the campaigns' copies, the
// records are not.
const QList<Recipient> &basePeople()
{
    static const QList<Recipient> people = [] {
        QList<Recipient> list;
        list.reserve(recipientsPerCampaign);
        for (int i = 0; i < recipientsPerCampaign; ++i) {
            Recipient recipient;
            recipient.name = u"Förnamn%1 Efternamn"_s.arg(i);
            recipient.email = u"mottagare%1@kunder.example"_s.arg(i);
            recipient.company = u"Företag %1 AB"_s.arg(i % 300);
            list.append(recipient);
        }
        return list;
    }();
    return people;
}

// `campaign`'s recipients made up to five thousand with pending ones of their own.
void fillUp(Campaign &campaign)
{
    const QList<Recipient> &people = basePeople();
    for (qsizetype i = campaign.recipients.size(); i < recipientsPerCampaign; ++i) {
        Recipient recipient = people.at(i);
        recipient.id = newRandomUuid();
        campaign.recipients.append(recipient);
    }
}

// A campaign of the list: every third one sent to everybody, the others ready.
Campaign listedCampaign(int number, const Campaign &model)
{
    Campaign campaign = model;
    campaign.id = newRandomUuid();
    campaign.title = u"Utskick %1"_s.arg(number);
    campaign.schedule.reset();
    campaign.recipients.clear();
    fillUp(campaign);
    const bool sent = number % 3 == 0;
    campaign.status = sent ? CampaignStatus::completed : CampaignStatus::ready;
    campaign.step = CampaignStep::compose;
    if (sent) {
        for (Recipient &recipient : campaign.recipients) {
            recipient.status = RecipientStatus::sentViaMail;
            recipient.handedToMailAt = DemoWorld::demoNow().addingSeconds(-3600.0);
        }
    }
    return campaign;
}

// The demo store grown to 200 campaigns of 5,000 recipients, the demo's own first; the first of
// the added ones is selected. Returns the running campaign's recipients the bench may change.
QList<Recipient> growStore(DemoWorld &demo)
{
    CampaignStore &store = demo.services().store();
    CampaignStoredState state = store.makeStoredState();
    const QUuid running = demo.campaigns().running;
    QList<Recipient> free;
    for (Campaign &campaign : state.campaigns) {
        const qsizetype before = campaign.recipients.size();
        fillUp(campaign);
        if (campaign.id == running)
            free = campaign.recipients.mid(before);
    }
    const Campaign model = state.campaigns.at(1);
    const qsizetype demoCampaigns = state.campaigns.size();
    for (qsizetype number = demoCampaigns; number < campaignCount; ++number)
        state.campaigns.append(listedCampaign(int(number + 1), model));
    state.selectedCampaignID = state.campaigns.at(demoCampaigns).id;
    store.replaceState(state);
    return free;
}

// What a run changes for one recipient, in the store, as the run does it.
void changeAsARun(CampaignStore &store, const QUuid &campaignID, const Recipient &recipient, Timestamp now)
{
    store.updateCampaign(campaignID, [&](Campaign &campaign) { markRecipientPreparing(campaign, recipient.id, now); });
    DeliveryMessageSnapshot snapshot;
    snapshot.senderAddress = DemoSender::address;
    snapshot.subject = u"Kundträff i maj, "_s + recipient.name;
    snapshot.bodyRTF = QByteArray(2'000, 'x');
    store.updateCampaign(campaignID,
                         [&](Campaign &campaign) { storeDeliveryMessage(campaign, recipient.id, snapshot); });
    const HandoffRecord record{recipient.id,           recipient.name,   recipient.email,
                               snapshot.senderAddress, snapshot.subject, QString()};
    store.updateCampaign(campaignID, [&](Campaign &campaign) { markRecipientSent(campaign, record, now); });
}

// What the event loop would do next: lay out, paint, and delete what was let go of, which outside
// a running loop happens only when asked for.
void flushEvents()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

enum class Screen { none, sidebar, contactsTab, mainWindow };

void BM_RecipientChanges(benchmark::State &bench, Screen shown)
{
    double guiSeconds = 0;
    int scrollBefore = 0;
    int scrollAfter = 0;
    for (auto _ : bench) {
        bench.PauseTiming();
        DemoWorld demo;
        const QList<Recipient> free = growStore(demo);
        RootNavigation navigation;
        std::unique_ptr<QWidget> screen;
        CampaignListView *list = nullptr;
        if (shown == Screen::mainWindow || shown == Screen::contactsTab) {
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
        flushEvents();
        if (list) {
            list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum());
            flushEvents();
            scrollBefore = list->verticalScrollBar()->value();
        }
        bench.ResumeTiming();

        CampaignStore &store = demo.services().store();
        const double start = threadSeconds();
        for (int i = 0; i < timedRecipients; ++i) {
            changeAsARun(store, demo.campaigns().running, free.at(i), demo.clock().now());
            flushEvents();
        }
        guiSeconds = threadSeconds() - start;

        bench.PauseTiming();
        if (list)
            scrollAfter = list->verticalScrollBar()->value();
        screen.reset();
        bench.ResumeTiming();
    }
    bench.counters["gui_ms_per_recipient"] = guiSeconds * 1000 / timedRecipients;
    bench.counters["scroll_before"] = scrollBefore;
    bench.counters["scroll_after"] = scrollAfter;
}
BENCHMARK_CAPTURE(BM_RecipientChanges, no_window, Screen::none)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_RecipientChanges, sidebar_alone, Screen::sidebar)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_RecipientChanges, main_window_contacts_tab, Screen::contactsTab)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_RecipientChanges, main_window, Screen::mainWindow)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
