#include "../support/LargeCampaign.h"

#include "foundation/SettingsStore.h"
#include "mail/MailService.h"
#include "model/Campaign.h"
#include "platform/Announcer.h"
#include "platform/ScriptEngine.h"
#include "richtext/RichTextConversion.h"
#include "support/AbsentMailClient.h"
#include "views/review/ReviewPreviewModel.h"

#include <benchmark/benchmark.h>

using namespace kestrelay;
using namespace Qt::StringLiterals;

// The review step over a large run: 10,000 or 100,000 pending recipients, all in this run, a 2 KB
// body with eight tokens and three senders with closings. Opening the step computes everything once;
// afterwards every change of the store builds the input again and finds it unchanged, and a
// click on another recipient renders one message.

namespace {

// A campaign and the mail service around one model, as the review step holds them.
struct Step
{
    explicit Step(int recipientCount)
        : stored(bench::largeCampaign(recipientCount, bench::eightTokenBodyText()))
        , mail(mailClient.seams(scripts), SettingsStore::inMemory(), options())
        , model([this] { return stored; }, mail, announcer)
    {}

    static MailService::Options options()
    {
        MailService::Options options;
        options.configuration = MailConfiguration();
        options.senderClosings = bench::regionClosings();
        return options;
    }

    Campaign stored;
    bench::NoScriptsEngine scripts;
    test::AbsentMailClient mailClient;
    MailService mail;
    Announcer announcer;
    ReviewPreviewModel model;
};

void BM_FirstRefresh(benchmark::State &state)
{
    const int recipientCount = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto step = std::make_unique<Step>(recipientCount);
        state.ResumeTiming();
        step->model.refreshPreview();
        state.PauseTiming();
        if (step->model.previewState().plan.size() != recipientCount)
            state.SkipWithError("not every recipient planned");
        step.reset();
        state.ResumeTiming();
    }
}
// CPU time: the machine is shared, and the wall clock measures the others' work too.
BENCHMARK(BM_FirstRefresh)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_UnchangedRefresh(benchmark::State &state)
{
    Step step(int(state.range(0)));
    step.model.refreshPreview();
    for (auto _ : state) {
        if (step.model.refreshPreview())
            state.SkipWithError("computed again");
    }
}
BENCHMARK(BM_UnchangedRefresh)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_SelectRecipient(benchmark::State &state)
{
    const int recipientCount = int(state.range(0));
    Step step(recipientCount);
    step.model.refreshPreview();
    qsizetype index = 0;
    for (auto _ : state) {
        index = (index + 997) % recipientCount;
        step.model.selectRecipient(step.stored.recipients.at(index).id);
    }
}
BENCHMARK(BM_SelectRecipient)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
