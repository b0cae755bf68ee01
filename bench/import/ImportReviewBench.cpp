// The import review sheet over 100,000 rows (one in fifty repeating an earlier address, one in a
// hundred invalid): opening it (model, table model, the sheet shown), a keystroke in an e-mail
// cell, the revalidation after it, each filter and a sort. Goal: each within about 16 ms on the
// GUI thread. And the duplicate conflict sheet over 10,000 groups, opened within 100 ms; and
// "Slå ihop dubbletter" and the resolution of the conflicts left, each with no GUI stall over a
// frame (the gui_stall_ms counter: the longest event while the work ran).

#include "../support/GuiStalls.h"
#include "GeneratedContactFile.h"

#include "model/RecipientStatusRefresh.h"
#include "platform/Clock.h"
#include "views/import/ContactImportReviewSheet.h"

#include <QApplication>

#include <algorithm>

#include <benchmark/benchmark.h>

using namespace kestrelay;
using namespace Qt::StringLiterals;

namespace {

constexpr int reviewBenchRows = 100000;

bench::GuiStalls guiStalls;

const ContactImportResult &largeReview()
{
    static const ContactImportResult result = [] {
        ContactImportResult made;
        made.recipients.reserve(reviewBenchRows);
        for (int row = 1; row <= reviewBenchRows; ++row) {
            const QStringList values = bench::generatedContactRow(row % 50 == 0 ? row - 1 : row, 4);
            Recipient recipient;
            recipient.name = values.at(0);
            recipient.email = row % 100 == 7 ? u"person%1@"_s.arg(row) : values.at(1);
            recipient.company = values.at(2);
            recipient.setFieldValue(values.at(3), u"Kundnummer"_s);
            made.recipients.append(recipient);
        }
        refreshRecipientStatuses(made.recipients, {});
        made.customFieldNames = {u"Kundnummer"_s};
        return made;
    }();
    return result;
}

void BM_OpenReviewModel(benchmark::State &state)
{
    for (auto _ : state) {
        ImportReviewModel model(largeReview(), SystemClock::shared());
        ImportReviewTableModel table(model);
        benchmark::DoNotOptimize(table.rowCount());
        benchmark::DoNotOptimize(model.summaryText());
    }
}
BENCHMARK(BM_OpenReviewModel)->Unit(benchmark::kMillisecond);

void BM_OpenReviewSheet(benchmark::State &state)
{
    for (auto _ : state) {
        ContactImportReviewSheet sheet({{QUuid(), largeReview()}, {}, {}}, SystemClock::shared());
        sheet.show();
        QApplication::processEvents();
    }
}
BENCHMARK(BM_OpenReviewSheet)->Unit(benchmark::kMillisecond);

void BM_KeystrokeInEmailCell(benchmark::State &state)
{
    VirtualClock clock;
    ImportReviewModel model(largeReview(), clock);
    ImportReviewTableModel table(model);
    const QModelIndex cell = table.index(500, ImportReviewTableModel::emailColumn);
    bool longer = false;
    for (auto _ : state) {
        longer = !longer;
        table.setData(cell, longer ? u"person500@kund20.se"_s : u"person500@kund20.s"_s);
        benchmark::DoNotOptimize(table.index(500, ImportReviewTableModel::problemColumn).data());
    }
}
BENCHMARK(BM_KeystrokeInEmailCell)->Unit(benchmark::kMillisecond);

void BM_Revalidate(benchmark::State &state)
{
    ImportReviewModel model(largeReview(), SystemClock::shared());
    ImportReviewTableModel table(model);
    for (auto _ : state)
        benchmark::DoNotOptimize(model.revalidate());
}
BENCHMARK(BM_Revalidate)->Unit(benchmark::kMillisecond);

void BM_Filter(benchmark::State &state)
{
    ImportReviewModel model(largeReview(), SystemClock::shared());
    ImportReviewTableModel table(model);
    const auto filter = ContactImportReviewFilter(state.range(0));
    for (auto _ : state) {
        model.setFilter(ContactImportReviewFilter::all);
        model.setFilter(filter);
        benchmark::DoNotOptimize(table.rowCount());
    }
}
BENCHMARK(BM_Filter)
    ->Arg(int(ContactImportReviewFilter::duplicates))
    ->Arg(int(ContactImportReviewFilter::invalid))
    ->Unit(benchmark::kMillisecond);

// A header click: the descriptors change at once; the rows are sorted on a pool thread and put
// in order on the GUI thread. Measured from the click until the rows stand sorted.
void BM_Sort(benchmark::State &state)
{
    ImportReviewModel model(largeReview(), SystemClock::shared());
    ImportReviewTableModel table(model);
    const auto column = ImportReviewModel::SortColumn(state.range(0));
    for (auto _ : state) {
        model.sortByColumn(column);
        while (model.isWorking())
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        benchmark::DoNotOptimize(table.rowCount());
    }
}
BENCHMARK(BM_Sort)
    ->Arg(int(ImportReviewModel::SortColumn::problem))
    ->Arg(int(ImportReviewModel::SortColumn::email))
    ->Unit(benchmark::kMillisecond);

// The revalidation after typing: the statuses are checked on a pool thread and applied on the GUI
// thread. Measured from the end of the wait until the counts are up to date.
void BM_RevalidateAfterTyping(benchmark::State &state)
{
    VirtualClock clock;
    clock.setAutoAdvance(false);
    ImportReviewModel model(largeReview(), clock);
    ImportReviewTableModel table(model);
    const QUuid id = model.recipients().at(500).id;
    bool longer = false;
    for (auto _ : state) {
        state.PauseTiming();
        longer = !longer;
        model.setValue(id, ImportReviewModel::Field::email, longer ? u"person500@kund20.se"_s : u"person500@kund20."_s);
        state.ResumeTiming();
        clock.advance(0.25);
        while (model.isWorking())
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        benchmark::DoNotOptimize(model.analysis());
    }
}
BENCHMARK(BM_RevalidateAfterTyping)->Unit(benchmark::kMillisecond);

// The conflict sheet over 10,000 groups of two rows opens within 100 ms: only the boxes in view
// are built.
void BM_OpenConflictSheet(benchmark::State &state)
{
    QList<ContactDuplicateGroup> groups;
    for (int group = 0; group < 10000; ++group) {
        ContactDuplicateGroup made{u"person%1@kund.se"_s.arg(group), {}};
        for (int row = 0; row < 2; ++row) {
            Recipient recipient;
            recipient.name = u"Person %1 %2"_s.arg(group).arg(row);
            recipient.email = made.normalizedEmail;
            recipient.company = u"Företag %1"_s.arg(row);
            made.recipients.append(recipient);
        }
        groups.append(made);
    }
    for (auto _ : state) {
        ContactDuplicateConflictSheet sheet(groups, {}, {});
        sheet.show();
        QApplication::processEvents();
    }
}
BENCHMARK(BM_OpenConflictSheet)->Unit(benchmark::kMillisecond);

// Every fiftieth row repeats an earlier address; every other such pair contradicts itself in
// the company, so the merge leaves a thousand groups to resolve.
ContactImportResult reviewWithConflicts()
{
    ContactImportResult result = largeReview();
    for (qsizetype row = 0; row < result.recipients.size(); ++row) {
        if (row % 100 == 49)
            result.recipients[row].company = u"Annat bolag %1"_s.arg(row);
    }
    return result;
}

// From the click until the rows stand merged; the conflict groups left are resolved, keeping
// each group's first row.
void BM_MergeAndResolveDuplicates(benchmark::State &state)
{
    const ContactImportResult rows = reviewWithConflicts();
    double longestStall = 0;
    double resolveStall = 0;
    for (auto _ : state) {
        ImportReviewModel model(rows, SystemClock::shared());
        ImportReviewTableModel table(model);
        guiStalls.reset();
        const double start = bench::monotonicSeconds();
        model.mergeDuplicates();
        guiStalls.record(bench::monotonicSeconds() - start);
        while (model.isWorking())
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        longestStall = std::max(longestStall, guiStalls.longestSeconds);
        if (!model.pendingDuplicateResolution())
            state.SkipWithError("no conflict groups left to resolve");
        QHash<QString, QUuid> choices;
        for (const ContactDuplicateGroup &group : model.pendingDuplicateResolution()->groups)
            choices.insert(group.normalizedEmail, group.recipients.constFirst().id);
        guiStalls.reset();
        const double resolveStart = bench::monotonicSeconds();
        model.applyDuplicateResolution(choices, model.pendingDuplicateResolution()->automaticallyMergedContactCount);
        guiStalls.record(bench::monotonicSeconds() - resolveStart);
        while (model.isWorking())
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        resolveStall = std::max(resolveStall, guiStalls.longestSeconds);
        benchmark::DoNotOptimize(table.rowCount());
    }
    state.counters["merge_gui_stall_ms"] = longestStall * 1000;
    state.counters["resolve_gui_stall_ms"] = resolveStall * 1000;
}
BENCHMARK(BM_MergeAndResolveDuplicates)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    bench::StallTimingApplication<QApplication> app(argc, argv, guiStalls);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
