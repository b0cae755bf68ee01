/*
 * Times the checks made before a delivery and the two counts given to them, for 1,000 senders and
 * 10,000 recipients. One benchmark drives the preflight service with a resolver that answers from
 * constants; the other two derive queued and recently sent counts from generated campaigns. Inputs
 * are built before the timed loops, and a look at the result afterwards reports an error if it has
 * an unexpected size.
 */
#include "model/Campaign.h"
#include "platform/Clock.h"
#include "sending/DeliveryPreflightService.h"
#include "sending/ScheduledStartChecks.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

using namespace kestrelay;
using namespace Qt::StringLiterals;

namespace {

constexpr int senderCount = 1000;
constexpr int recipientCount = 10000;

// Answers at once, so the benchmark measures our own work: grouping, the per-domain services,
// the checks and the report, not the lookups.
class ImmediateResolver : public TxtRecordResolver
{
public:
    QCoro::Task<QStringList> txtRecords(QString name) override
    {
        // DMARC policies are published under the _dmarc label and SPF among the domain's own TXT
        // records, so the prefix of the name picks the answer.
        if (name.startsWith(u"_dmarc."))
            co_return QStringList{u"v=DMARC1; p=quarantine; rua=mailto:dmarc@example.se"_s};
        co_return QStringList{u"google-site-verification=abc123"_s, u"v=spf1 include:_spf.example.se ~all"_s};
    }
};

// A thousand senders, each at a domain of its own, given in reverse domain order.
QList<CampaignSender> senders()
{
    QList<CampaignSender> list;
    for (int i = senderCount - 1; i >= 0; --i)
        list.append({u"  Avsandare%1@Doman%1.se "_s.arg(i)});
    return list;
}

// Ten thousand recipients spread over the senders, counted per trimmed, lower-cased address.
DeliveryPreflightService::SenderCounts queuedCounts(const QList<CampaignSender> &senders)
{
    DeliveryPreflightService::SenderCounts counts;
    // The modulo deals recipients out in turn: 0, 1000, 2000 and so on go to the first sender,
    // which gives 10,000 / 1,000 = 10 per sender.
    for (int recipient = 0; recipient < recipientCount; ++recipient)
        ++counts[senders.at(recipient % senders.size()).id()];
    return counts;
}

void BM_RunChecks(benchmark::State &state)
{
    VirtualClock clock;
    DeliveryPreflightService service(clock, [] { return std::make_unique<ImmediateResolver>(); });
    const QList<CampaignSender> list = senders();
    const DeliveryPreflightService::SenderCounts queued = queuedCounts(list);
    const DeliveryPreflightService::SenderCounts sent{{list.first().id(), 150}};
    for (auto _ : state) {
        // Blocks in an event loop until the coroutine ends, so a pass covers the whole run and the
        // report is there to read.
        QCoro::waitFor(service.runChecks(list, queued, sent, u"bench"_s));
        benchmark::DoNotOptimize(service.state().report()->checks.size());
    }
    if (service.state().report()->checks.size() != 3 * senderCount)
        state.SkipWithError("unexpected report");
}
BENCHMARK(BM_RunChecks)->Unit(benchmark::kMillisecond);

// The counts a due scheduled start gives the checks: a campaign of ten thousand recipients spread
// over the thousand senders, and ten thousand delivery-log entries of the last two days across
// them, in ten campaigns.
Campaign campaignOverSenders(const QList<CampaignSender> &senders)
{
    Campaign campaign;
    campaign.senderPlan = senders;
    campaign.settings.maximumPerRun = recipientCount;
    for (int i = 0; i < recipientCount; ++i) {
        Recipient recipient;
        recipient.name = u"Mottagare %1"_s.arg(i);
        recipient.email = u"mottagare%1@kunder.se"_s.arg(i);
        recipient.preferredSenderAddress = senders.at(i % senders.size()).address;
        campaign.recipients.append(recipient);
    }
    return campaign;
}

QList<Campaign> campaignsWithLogs(const QList<CampaignSender> &senders, Timestamp now)
{
    constexpr int entryCount = 10'000;
    constexpr int campaignCount = 10;
    QList<Campaign> campaigns(campaignCount);
    const DeliveryLogStatus statuses[] = {DeliveryLogStatus::sent, DeliveryLogStatus::manualSent,
                                          DeliveryLogStatus::failed, DeliveryLogStatus::test};
    // Entries lie 17 seconds apart: number 9999 is 169,983 seconds (about 47 hours) old, and those
    // up to 5082 fall within 24 hours. As 4 and 10 both divide 1,000, a sender's ten entries share
    // one status and one campaign: entries 1, 1001 and 2001 are all manualSent in campaign 1.
    for (int i = 0; i < entryCount; ++i) {
        DeliveryLogEntry entry;
        entry.date = now.addingSeconds(-17.0 * i);
        entry.senderAddress = senders.at(i % senders.size()).address;
        entry.status = statuses[i % 4];
        std::optional<QList<DeliveryLogEntry>> &log = campaigns[i % campaignCount].deliveryLog;
        if (!log)
            log.emplace();
        log->append(entry);
    }
    return campaigns;
}

void BM_QueuedCountsBySender(benchmark::State &state)
{
    const Campaign campaign = campaignOverSenders(senders());
    for (auto _ : state)
        benchmark::DoNotOptimize(queuedCountsBySender(campaign));
    if (queuedCountsBySender(campaign).size() != senderCount)
        state.SkipWithError("unexpected counts");
}
BENCHMARK(BM_QueuedCountsBySender)->Unit(benchmark::kMillisecond);

void BM_SentInLast24Hours(benchmark::State &state)
{
    // One fixed time serves both the log builder and the count, so the same entries fall inside
    // the window on every run.
    const Timestamp now(800000000.0);
    const QList<Campaign> campaigns = campaignsWithLogs(senders(), now);
    for (auto _ : state)
        benchmark::DoNotOptimize(sentInLast24Hours(campaigns, now));
    if (sentInLast24Hours(campaigns, now).isEmpty())
        state.SkipWithError("unexpected counts");
}
BENCHMARK(BM_SentInLast24Hours)->Unit(benchmark::kMillisecond);

} // namespace

// Replaces BENCHMARK_MAIN because the event loop under waitFor needs a QCoreApplication that lives
// as long as the benchmarks run.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
