#include "foundation/Localization.h"
#include "foundation/SettingsStore.h"
#include "platform/Announcer.h"
#include "platform/Clock.h"
#include "store/CampaignStore.h"
#include "store/CampaignStoredState.h"
#include "store/ContactLibraryDocument.h"
#include "views/contacts/ContactLibraryModels.h"
#include "views/contacts/ContactTableView.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace kestrelay;
using namespace Qt::StringLiterals;

// The contacts table over 50,000 contacts, wide, with 10,000 of them selected: a new set of rows
// (the model reset with the selection applied again as ranges) and the paint of one screenful of
// rows. Each must stay within a frame (16 ms).

namespace {

constexpr int registerSize = 50'000;
constexpr int selectionSize = 10'000;

QList<SavedContact> makeRegister()
{
    QList<SavedContact> contacts;
    contacts.reserve(registerSize);
    for (int i = 0; i < registerSize; ++i) {
        SavedContact contact;
        contact.id = QUuid::createUuid();
        contact.name = u"Kontakt %1 Östergren"_s.arg(i);
        // Every 17th address doubtful, every 23rd on the suppression list.
        contact.email = i % 17 ? u"kontakt%1@exempel%2.se"_s.arg(i).arg(i % 90) : u"kontakt%1@exempel"_s.arg(i);
        contact.company = u"Företag %1 AB"_s.arg(i % 700);
        contact.fields = {{u"Kundnummer"_s, u"%1"_s.arg(i, 6, 10, QChar(u'0'))}};
        contact.createdAt = contact.updatedAt = Timestamp(780000000.0 + i);
        contacts.append(contact);
    }
    return contacts;
}

struct TableWorld
{
    TableWorld()
        : settings(SettingsStore::inMemory())
        , store(folder.path(), settings, clock, LocalizationBundle::main())
        , document(store)
    {
        CampaignStoredState state = store.makeStoredState();
        state.contacts = makeRegister();
        store.replaceState(state);
        QStringList listed;
        for (int i = 0; i < registerSize; i += 23)
            listed.append(state.contacts.at(i).email);
        store.suppression().add(listed, SuppressionReason::manual);
        library = std::make_unique<ContactLibraryModels>(ContactLibraryModels::Inputs{
            .document = document, .settings = *settings, .clock = clock, .announcer = announcer});
        QSet<QUuid> selected;
        // Spread over the register, so the selection makes many ranges.
        for (int i = 0; i < selectionSize; ++i)
            selected.insert(state.contacts.at(i * 5).id);
        library->library().setSelectedContactIDs(selected);
        table = std::make_unique<ContactTableView>(*library, *settings);
        table->resize(1200, 800);
        table->show();
        QApplication::processEvents();
    }

    QTemporaryDir folder;
    VirtualClock clock;
    Announcer announcer;
    std::shared_ptr<SettingsStore> settings;
    CampaignStore store;
    ContactLibraryDocument document;
    std::unique_ptr<ContactLibraryModels> library;
    std::unique_ptr<ContactTableView> table;
};

TableWorld &world()
{
    static TableWorld made;
    return made;
}

void BM_ResetWithSelection(benchmark::State &state)
{
    TableWorld &w = world();
    for (auto _ : state)
        w.table->showProjection();
    state.counters["rows"] = double(w.table->model()->rowCount());
    state.counters["selected"] = double(w.library->library().selectedContactIDs().size());
}
BENCHMARK(BM_ResetWithSelection)->Unit(benchmark::kMillisecond)->UseRealTime();

// One screenful, painted as the window system would ask for it, at a new scroll position each time.
void BM_ViewportPaint(benchmark::State &state)
{
    TableWorld &w = world();
    QWidget *viewport = w.table->viewport();
    QImage image(viewport->size(), QImage::Format_ARGB32_Premultiplied);
    int step = 0;
    for (auto _ : state) {
        state.PauseTiming();
        w.table->verticalScrollBar()->setValue((step++ * 997) % w.table->verticalScrollBar()->maximum());
        state.ResumeTiming();
        viewport->render(&image);
    }
    state.counters["rows"] = double(viewport->height() / ContactTableView::rowHeight);
}
BENCHMARK(BM_ViewportPaint)->Unit(benchmark::kMillisecond)->UseRealTime();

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
