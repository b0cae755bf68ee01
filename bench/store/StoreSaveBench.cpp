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

#include "StressStore.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace kestrelay;
namespace {

const CampaignStoredState &largeState()
{
    return stress::state();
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
