/*
 * Measures how fast renderMessage turns one campaign into messages, first on one thread and then
 * split over a thread pool, and times two narrower pieces on their own: reading the body's RTF and
 * building one recipient's token values. Each benchmark builds its campaign or recipients before
 * its timed loop, so that work stays out of the figures. The pool's threads share that data and
 * the closing by reference and only read them.
 */
#include "model/Campaign.h"
#include "richtext/RichTextConversion.h"
#include "text/MessageRenderer.h"
#include "text/TokenValues.h"

#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <benchmark/benchmark.h>

using namespace kestrelay;
using namespace Qt::StringLiterals;

// The review step previews every recipient and the send engine renders each one before its
// handoff: a 2 KB formatted body with eight tokens and a closing, for 10,000 recipients.

namespace {

constexpr int recipientCount = 10000;

TextAttributes style(const QString &family, bool bold = false, bool italic = false,
                     std::optional<QColor> color = std::nullopt)
{
    TextAttributes attributes;
    attributes.font = TextFont{family, 13, bold, italic};
    attributes.color = color;
    attributes.paragraphStyle = defaultMailParagraphStyle();
    return attributes;
}

// Every token is appended as a run of its own, so none is split by a style change, while the style
// does change within each paragraph.
QByteArray formattedBody()
{
    const TextAttributes plain = style(u"Helvetica"_s);
    const TextAttributes bold = style(u"Helvetica"_s, true);
    const TextAttributes italic = style(u"Georgia"_s, false, true);
    const TextAttributes red = style(u"Helvetica"_s, false, false, QColor(200, 30, 30));
    const QString filler = u"Vi vill tacka för ett gott samarbete under året som gått och berätta om "
                           "nyheterna inför våren, då vi öppnar nya kontor och breddar vårt utbud. "_s;
    AttributedTextBuilder body;
    body.append(u"Hej "_s, plain);
    body.append(u"{{Förnamn}}"_s, bold);
    body.append(u",\n\n"_s, plain);
    const QStringList tokens{u"{{Efternamn}}"_s,  u"{{Företag}}"_s, u"{{Titel}}"_s, u"{{Region}}"_s,
                             u"{{Kundnummer}}"_s, u"{{E-post}}"_s,  u"{{Ort}}"_s};
    // The bound must match the length of tokens, which at() indexes. Filler alternates by parity
    // and token style by thirds: paragraph 3 has italic filler and a bold {{Region}}, paragraph 4
    // plain filler and a red {{Kundnummer}}.
    for (int paragraph = 0; paragraph < 7; ++paragraph) {
        body.append(filler, paragraph % 2 ? italic : plain);
        body.append(u"Gäller "_s, plain);
        body.append(tokens.at(paragraph), paragraph % 3 ? red : bold);
        body.append(u".\n"_s, plain);
    }
    const AttributedText text = body.take();
    return rtfDataFromAttributedString(text);
}

Campaign benchmarkCampaign()
{
    Campaign campaign;
    campaign.subjectTemplate = u"Nyheter för {{Företag}}, {{Förnamn}}"_s;
    campaign.bodyRTF = formattedBody();
    return campaign;
}

QList<Recipient> benchmarkRecipients()
{
    QList<Recipient> recipients;
    recipients.reserve(recipientCount);
    for (int i = 0; i < recipientCount; ++i) {
        Recipient r;
        r.name = u"Anna Maria Svensson %1"_s.arg(i);
        r.email = u"anna.svensson%1@example.se"_s.arg(i);
        r.company = u"Ek & Berg AB"_s;
        // These keys match four of the body's tokens, and {{Region}} also stands in the closing.
        // The customer number differs per recipient, from 100000 to 109999.
        r.fields = {{u"Kundnummer"_s, QString::number(100000 + i)},
                    {u"Region"_s, u"Norr"_s},
                    {u"Ort"_s, u"Umeå"_s},
                    {u"Titel"_s, u"Inköpschef"_s}};
        recipients.append(r);
    }
    return recipients;
}

// Converted once during static initialization, so no benchmark times it.
const QByteArray closing = rtfDataFromAttributedString(
    AttributedText(u"Med vänlig hälsning\nEva Ek\nKundansvarig för {{Region}}"_s, style(u"Georgia"_s, false, true)));

void BM_RenderMessageSingleThread(benchmark::State &state)
{
    const Campaign campaign = benchmarkCampaign();
    const QList<Recipient> recipients = benchmarkRecipients();
    state.counters["bodyRtfBytes"] = double(campaign.bodyRTF.size());
    for (auto _ : state) {
        for (const Recipient &r : recipients)
            benchmark::DoNotOptimize(renderMessage(campaign, r, 0, closing));
    }
    // One iteration renders the whole list, so the item count is iterations times 10,000, which
    // makes the rate one of messages rather than passes.
    state.SetItemsProcessed(state.iterations() * recipientCount);
    state.SetLabel("recipients/s");
}
// In CPU time, so that a loaded machine still gives the rate of one thread.
BENCHMARK(BM_RenderMessageSingleThread)->Unit(benchmark::kMillisecond);

void BM_RenderMessageAllCores(benchmark::State &state)
{
    const Campaign campaign = benchmarkCampaign();
    const QList<Recipient> recipients = benchmarkRecipients();
    // Kept outside the timed loop so that iterations reuse its threads.
    QThreadPool pool;
    pool.setMaxThreadCount(state.range(0) > 0 ? int(state.range(0)) : QThread::idealThreadCount());
    state.counters["threads"] = pool.maxThreadCount();
    for (auto _ : state) {
        // One contiguous share of the recipients per thread. As in the single-threaded case each
        // message is dropped once made: keeping 10,000 of them measures the allocator instead.
        const int threads = pool.maxThreadCount();
        QList<QFuture<void>> shares;
        for (int t = 0; t < threads; ++t) {
            // Multiplying before dividing makes each share end where the next begins, with the
            // last ending at the list's size. With 3 threads the shares are 0–3333, 3333–6666 and
            // 6666–10000.
            const qsizetype begin = recipients.size() * t / threads;
            const qsizetype end = recipients.size() * (t + 1) / threads;
            // The bounds are copied because they go out of scope before the task may run; campaign
            // and recipients outlive the tasks.
            shares.append(QtConcurrent::run(&pool, [&, begin, end] {
                for (qsizetype i = begin; i < end; ++i)
                    benchmark::DoNotOptimize(renderMessage(campaign, recipients.at(i), 0, closing));
            }));
        }
        // Waiting inside the timed loop makes an iteration last until its slowest share is done.
        for (QFuture<void> &share : shares)
            share.waitForFinished();
    }
    // UseRealTime bases this rate on wall time; the CPU time of this thread, which mostly waits,
    // would miss the pool's work.
    state.SetItemsProcessed(state.iterations() * recipientCount);
    state.SetLabel("recipients/s");
}
// 0 is every core; the others show how the work scales.
BENCHMARK(BM_RenderMessageAllCores)->Arg(0)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ReadBodyRtf(benchmark::State &state)
{
    const Campaign campaign = benchmarkCampaign();
    state.counters["characters"] = double(attributedStringFromRTF(campaign.bodyRTF).length());
    for (auto _ : state)
        benchmark::DoNotOptimize(attributedStringFromRTF(campaign.bodyRTF));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ReadBodyRtf);

void BM_TokenValues(benchmark::State &state)
{
    // The recipient is copied out of the temporary list, which is gone before timing starts.
    const Recipient r = benchmarkRecipients().first();
    for (auto _ : state)
        benchmark::DoNotOptimize(tokenValues(r));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TokenValues);

} // namespace

BENCHMARK_MAIN();
