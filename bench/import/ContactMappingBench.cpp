// The column mapping sheet over a preview of 100,000 rows and 8 columns: opening it (its model and
// its widgets), switching the header row off and on, and splitting a column at its first comma and
// taking the split back, each on the GUI thread. Goals: open within 100 ms, a header switch, a split
// and its removal each within 300 ms.

#include "GeneratedContactFile.h"

#include "views/import/ContactMappingSheet.h"

#include <QApplication>

#include <benchmark/benchmark.h>

using namespace kestrelay;
using namespace Qt::StringLiterals;

namespace {

const PendingContactImport &largeImport()
{
    static const PendingContactImport pending = [] {
        PendingContactImport made;
        made.sourceFileName = u"kunder.csv"_s;
        made.preview = makeContactFilePreview(bench::generatedContactTable(100000, 8), 0, true);
        made.mapping = suggestedColumnMapping(made.preview.headers, made.preview.rows, true);
        made.commaSplitAnalysis = commaSplitAnalysis(made.preview.headers, made.preview.rows, true);
        return made;
    }();
    return pending;
}

void BM_OpenMappingModel(benchmark::State &state)
{
    const PendingContactImport &pending = largeImport();
    for (auto _ : state) {
        ContactMappingModel model(pending);
        benchmark::DoNotOptimize(model.sourceColumns());
        benchmark::DoNotOptimize(model.validationMessage());
    }
}
BENCHMARK(BM_OpenMappingModel)->Unit(benchmark::kMillisecond);

void BM_OpenMappingSheet(benchmark::State &state)
{
    const PendingContactImport &pending = largeImport();
    for (auto _ : state) {
        ContactMappingSheet sheet({pending, u"Kontrollera kolumnerna."_s, u"Importera kontakter"_s, {}, {}});
        sheet.show();
        QApplication::processEvents();
    }
}
BENCHMARK(BM_OpenMappingSheet)->Unit(benchmark::kMillisecond);

void BM_SwitchHeaderRow(benchmark::State &state)
{
    ContactMappingModel model(largeImport());
    bool headers = true;
    for (auto _ : state) {
        headers = !headers;
        model.setFirstRowContainsHeaders(headers);
        benchmark::DoNotOptimize(model.sourceColumns());
    }
}
BENCHMARK(BM_SwitchHeaderRow)->Unit(benchmark::kMillisecond);

void BM_SplitAndUnsplitColumn(benchmark::State &state)
{
    ContactMappingModel model(largeImport());
    const int column = int(state.range(0));
    bool split = false;
    for (auto _ : state) {
        split = !split;
        if (split)
            model.applyCommaSplit(column);
        else
            model.removeCommaSplit();
        benchmark::DoNotOptimize(model.sourceColumns());
    }
}
BENCHMARK(BM_SplitAndUnsplitColumn)->Arg(0)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
