#include "model/Recipient.h"
#include "text/TemplateRendering.h"
#include "text/TokenValues.h"

#include <benchmark/benchmark.h>

using namespace kestrelay;
using namespace Qt::StringLiterals;

namespace {

Recipient sampleRecipient(int i)
{
    Recipient r;
    r.name = u"Anna Maria Svensson %1"_s.arg(i);
    r.email = u"anna%1@example.se"_s.arg(i);
    r.company = u"Ek & Berg AB"_s;
    r.fields = {{u"Förnamn"_s, u"Anna"_s}, {u"Kundnummer"_s, QString::number(i)}, {u"Region"_s, u"Norr"_s},
                {u"Ort"_s, u"Umeå"_s}, {u"Titel"_s, u"VD"_s}};
    return r;
}

void BM_TokenValues(benchmark::State &state)
{
    const Recipient r = sampleRecipient(1);
    for (auto _ : state)
        benchmark::DoNotOptimize(tokenValues(r));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TokenValues);

} // namespace

BENCHMARK_MAIN();
