#include "foundation/SettingsStore.h"
#include "mail/MailService.h"
#include "model/Campaign.h"
#include "platform/Announcer.h"
#include "platform/ScriptEngine.h"
#include "richtext/RichTextConversion.h"
#include "views/review/ReviewPreviewModel.h"

#include <benchmark/benchmark.h>

using namespace kestrelay;
using namespace Qt::StringLiterals;

// The review step over a large run: 10,000 or 100,000 pending recipients, all in this run, a 2 KB
// body with eight tokens and three senders with closings. Opening the step computes everything once;
// afterwards every change of the store builds the input again and finds it unchanged, and a
// click on another recipient renders one message.

namespace {

const QStringList senders{u"anna@firma.se"_s, u"bo@firma.se"_s, u"cecilia@firma.se"_s};

class NoScripts : public ScriptEngine
{
public:
    ScriptOutcome run(const QString &) override { return ScriptOutcome::notCreated(); }
};

QByteArray body()
{
    const QString paragraph = u"Vi vill tacka för ett gott samarbete under året och berätta om nyheterna inför "
                              "våren, då vi öppnar nya kontor och breddar vårt utbud av tjänster. "_s;
    const QStringList tokens{u"{{Förnamn}}"_s, u"{{Efternamn}}"_s,  u"{{Company}}"_s, u"{{Titel}}"_s,
                             u"{{Region}}"_s,  u"{{Kundnummer}}"_s, u"{{Email}}"_s,   u"{{Ort}}"_s};
    QString text;
    for (const QString &token : tokens)
        text += paragraph + u"Gäller "_s + token + u".\n"_s;
    return rtfDataFromPlainText(text, MailTextStyle());
}

Campaign campaign(int recipientCount)
{
    Campaign c;
    c.languageCode = u"sv"_s;
    c.subjectTemplate = u"Nyheter för {{Company}}, {{Förnamn}}"_s;
    c.bodyRTF = body();
    c.settings.maximumPerRun = recipientCount;
    QList<CampaignSender> plan;
    for (const QString &address : senders)
        plan.append({address});
    c.senderPlan = plan;
    c.recipients.reserve(recipientCount);
    for (int i = 0; i < recipientCount; ++i) {
        Recipient r;
        r.name = u"Anna Maria Svensson %1"_s.arg(i);
        r.email = u"anna.svensson%1@example.se"_s.arg(i);
        r.company = u"Ek & Berg AB"_s;
        r.fields = {{u"Kundnummer"_s, QString::number(100000 + i)}, {u"Region"_s, u"Norr"_s}, {u"Ort"_s, u"Umeå"_s}};
        c.recipients.append(r);
    }
    c.recipientSenderAssignments = Campaign::preferredSenderAssignments(c.recipients, plan, {}, false);
    return c;
}

// A campaign and the mail service around one model, as the review step holds them.
struct Step
{
    explicit Step(int recipientCount)
        : stored(campaign(recipientCount))
        , mail(MailClientSeams{&scripts}, SettingsStore::inMemory(), options())
        , model([this] { return stored; }, mail, announcer)
    {}

    MailService::Options options()
    {
        MailService::Options options;
        options.configuration = MailConfiguration();
        QList<SenderLocalizedClosing> closings;
        for (const QString &sender : senders) {
            const QString text = u"Med vänlig hälsning\n"_s + sender + u"\nKundansvarig för {{Region}}"_s;
            closings.append({sender, u"sv"_s, rtfDataFromPlainText(text, MailTextStyle())});
        }
        options.senderClosings = closings;
        return options;
    }

    Campaign stored;
    NoScripts scripts;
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
