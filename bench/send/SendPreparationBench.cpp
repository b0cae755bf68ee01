#include "../support/LargeCampaign.h"

#include "model/Campaign.h"
#include "richtext/RichTextConversion.h"
#include "views/send/SendPreparationRevision.h"
#include "views/send/SendStepDerivedData.h"
#include "views/send/SendStepRules.h"

#include <benchmark/benchmark.h>

using namespace kestrelay;
using namespace Qt::StringLiterals;

// The send step of a campaign with 10,000 pending recipients over three senders, a body with
// eight tokens, a delivery log of 10,000 entries and, beside it, 49 other campaigns of 200 log
// entries each. A pass does two things: on the GUI thread the revision, the closings and the
// token usage, and later the result applied; on a pool thread the figures themselves.

namespace {

const QStringList &senders = bench::largeCampaignSenders;
const Timestamp now(787000000.0);

QList<DeliveryLogEntry> log(int count)
{
    QList<DeliveryLogEntry> entries;
    entries.reserve(count);
    for (int i = 0; i < count; ++i) {
        DeliveryLogEntry entry;
        entry.date = now.addingSeconds(-double(i) * 20);
        entry.senderAddress = senders[i % senders.size()];
        entry.recipientName = u"Mottagare %1"_s.arg(i);
        entry.status = i % 10 == 0 ? DeliveryLogStatus::failed : DeliveryLogStatus::sent;
        entries.append(entry);
    }
    return entries;
}

Campaign campaign(int recipientCount, int logCount)
{
    Campaign c = bench::largeCampaign(recipientCount,
                                      u"Hej {{Förnamn}} {{Efternamn}} på {{Company}} i {{Ort}}, {{Region}}, "
                                      "{{Titel}}, kund {{Kundnummer}}, {{Email}}."_s,
                                      false);
    c.deliveryLog = log(logCount);
    return c;
}

struct Store
{
    Store()
    {
        shown = campaign(10000, 10000);
        campaigns.append(shown);
        for (int i = 0; i < 49; ++i) {
            Campaign other = campaign(0, 200);
            other.updatedAt = Timestamp(1000 + i);
            campaigns.append(other);
        }
        for (const QString &sender : senders) {
            for (const QString &language : {u"sv"_s, u"en"_s}) {
                closings.append(
                    {sender, language,
                     rtfDataFromPlainText(u"Med vänlig hälsning\n"_s + sender + u"\n{{Region}}"_s, MailTextStyle())});
            }
        }
    }

    Campaign shown;
    QList<Campaign> campaigns;
    QList<SenderLocalizedClosing> closings;
};

const Store &store()
{
    static const Store value;
    return value;
}

// Off the GUI thread: the figures.
void BM_PreparationWork(benchmark::State &state)
{
    const Store &s = store();
    const CampaignTokenUsage usage = campaignTokenUsage(s.shown, sendStepClosings(s.shown, s.closings, {}));
    for (auto _ : state)
        benchmark::DoNotOptimize(SendStepDerivedData::make(s.shown, s.campaigns, usage, now, [] { return false; }));
}
BENCHMARK(BM_PreparationWork)->Unit(benchmark::kMillisecond);

// On the GUI thread, once per change signal: the revision compared with the last one.
void BM_RevisionOnChange(benchmark::State &state)
{
    const Store &s = store();
    const SendPreparationRevision previous = SendPreparationRevision::of(s.shown, s.closings, s.campaigns);
    for (auto _ : state) {
        const SendPreparationRevision present = SendPreparationRevision::of(s.shown, s.closings, s.campaigns);
        benchmark::DoNotOptimize(present == previous);
    }
}
BENCHMARK(BM_RevisionOnChange)->Unit(benchmark::kMicrosecond);

// On the GUI thread, before the work leaves: the closings, the token usage and the copies handed
// over.
void BM_PassStartOnGuiThread(benchmark::State &state)
{
    const Store &s = store();
    for (auto _ : state) {
        const Campaign copy = s.shown;
        const QList<Campaign> campaigns = s.campaigns;
        const ClosingsBySender closings = sendStepClosings(copy, s.closings, {});
        benchmark::DoNotOptimize(campaignTokenUsage(copy, closings));
        benchmark::DoNotOptimize(campaigns.size());
    }
}
BENCHMARK(BM_PassStartOnGuiThread)->Unit(benchmark::kMicrosecond);

// On the GUI thread, when the result is in: the figures moved into place and the checks' key.
void BM_ApplyOnGuiThread(benchmark::State &state)
{
    const Store &s = store();
    const CampaignTokenUsage usage = campaignTokenUsage(s.shown, sendStepClosings(s.shown, s.closings, {}));
    const SendStepDerivedData result = SendStepDerivedData::make(s.shown, s.campaigns, usage, now, {});
    for (auto _ : state) {
        std::optional<SendStepDerivedData> cached;
        SendStepDerivedData copy = result;
        cached = std::move(copy);
        benchmark::DoNotOptimize(preflightContextKey(s.shown, *cached));
    }
}
BENCHMARK(BM_ApplyOnGuiThread)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
