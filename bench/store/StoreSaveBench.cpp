// Saving a large store: the snapshot the GUI thread takes for each save, and the write the
// writer thread then does (encode, automatic backup when due, atomic replacement). The lists are
// encoded and decoded in slices on the thread pool, so those rows report the CPU time of the
// whole process.
// Goals on the development machine: snapshot ≤ 50 ms, write ≤ 500 ms.

#include "foundation/Localization.h"
#include "foundation/SettingsStore.h"
#include "model/Recipient.h"
#include "platform/Clock.h"
#include "store/CampaignStore.h"
#include "store/StoreFileWriter.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace kestrelay;
using namespace Qt::StringLiterals;

namespace {

constexpr int contactCount = 50'000;
constexpr int campaignCount = 20;
constexpr int recipientsPerCampaign = 5'000;

QMap<QString, QString> fieldsFor(int i)
{
    return {{u"Ort"_s, u"Göteborg"_s}, {u"Kundnummer"_s, QString::number(100000 + i)}};
}

SavedContact contact(int i)
{
    SavedContact contact;
    contact.name = u"Förnamn%1 Efternamn"_s.arg(i);
    contact.email = u"person%1@exempel-foretag.se"_s.arg(i);
    contact.company = u"Företag %1 AB"_s.arg(i % 500);
    contact.fields = fieldsFor(i);
    contact.createdAt = contact.updatedAt = Timestamp(787000000.5 + i);
    return contact;
}

Campaign campaign(int c)
{
    Campaign campaign;
    campaign.title = u"Utskick %1"_s.arg(c);
    campaign.subjectTemplate = u"Hej {{Förnamn}}, nyheter från oss"_s;
    campaign.bodyRTF = QByteArray(4000, 'x');
    for (int i = 0; i < recipientsPerCampaign; ++i) {
        Recipient r;
        r.name = u"Mottagare %1"_s.arg(i);
        r.email = u"mottagare%1.%2@exempel.se"_s.arg(c).arg(i);
        r.company = u"Bolaget AB"_s;
        r.fields = fieldsFor(i);
        r.status = i % 3 == 0 ? RecipientStatus::sentViaMail : RecipientStatus::pending;
        if (r.status == RecipientStatus::sentViaMail)
            r.handedToMailAt = Timestamp(787000000.25 + i);
        campaign.recipients.append(r);
    }
    return campaign;
}

const CampaignStoredState &largeState()
{
    static const CampaignStoredState state = [] {
        CampaignStoredState s;
        for (int c = 0; c < campaignCount; ++c)
            s.campaigns.append(campaign(c));
        for (int i = 0; i < contactCount; ++i)
            s.contacts.append(contact(i));
        s.suppressionEntries.emplace();
        s.starterCampaignInstalled = true;
        return s;
    }();
    return state;
}

void BM_SnapshotOnGuiThread(benchmark::State &bench)
{
    QTemporaryDir dir;
    VirtualClock clock; // saves wait for the clock, so nothing is written while measuring
    CampaignStore store(dir.path(), SettingsStore::inMemory(), clock, LocalizationBundle::main());
    store.replaceState(largeState());
    SavedContact edited = largeState().contacts.first();
    edited.name = u"Ändrad"_s;
    for (auto _ : bench) {
        CampaignStoredState snapshot = store.makeStoredState();
        benchmark::DoNotOptimize(snapshot);
        // The next edit detaches the store's copy while the snapshot is still held, as happens
        // when the user goes on working during a write.
        store.contactRegister().updateContact(edited);
    }
}
BENCHMARK(BM_SnapshotOnGuiThread)->Unit(benchmark::kMillisecond);

void BM_Encode(benchmark::State &bench)
{
    largeState();
    for (auto _ : bench)
        benchmark::DoNotOptimize(largeState().encoded());
}
BENCHMARK(BM_Encode)->Unit(benchmark::kMillisecond)->Iterations(5)->MeasureProcessCPUTime();

void BM_Decode(benchmark::State &bench)
{
    const QByteArray bytes = largeState().encoded();
    for (auto _ : bench)
        benchmark::DoNotOptimize(CampaignStoredState::decoded(bytes));
}
BENCHMARK(BM_Decode)->Unit(benchmark::kMillisecond)->Iterations(5)->MeasureProcessCPUTime();

// A write with no backup due: encode and replace the file.
void BM_WriteOnWorker(benchmark::State &bench)
{
    QTemporaryDir dir;
    VirtualClock clock;
    StoreFileWriter writer(StorePaths::inFolder(dir.path()), clock);
    // The first write creates the file, the second takes this run's first backup.
    for (int i = 0; i < 2; ++i) {
        if (auto error = writer.write(largeState())) {
            bench.SkipWithError(error->description().toUtf8().constData());
            return;
        }
    }
    for (auto _ : bench) {
        if (auto error = writer.write(largeState()))
            bench.SkipWithError(error->description().toUtf8().constData());
    }
    bench.counters["bytes"] = double(largeState().encoded().size());
}
BENCHMARK(BM_WriteOnWorker)->Unit(benchmark::kMillisecond)->Iterations(5)->MeasureProcessCPUTime();

// The first write of a run, or one five minutes after the last backup: the current file is read
// and decoded before it is copied.
void BM_WriteWithBackupDue(benchmark::State &bench)
{
    QTemporaryDir dir;
    VirtualClock clock;
    const StorePaths paths = StorePaths::inFolder(dir.path());
    if (auto error = StoreFileWriter(paths, clock).write(largeState())) {
        bench.SkipWithError(error->description().toUtf8().constData());
        return;
    }
    for (auto _ : bench) {
        bench.PauseTiming();
        StoreFileWriter freshRun(paths, clock);
        bench.ResumeTiming();
        if (auto error = freshRun.write(largeState()))
            bench.SkipWithError(error->description().toUtf8().constData());
    }
}
BENCHMARK(BM_WriteWithBackupDue)->Unit(benchmark::kMillisecond)->Iterations(5)->MeasureProcessCPUTime();

} // namespace

BENCHMARK_MAIN();
