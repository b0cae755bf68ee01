#include "platform/Clock.h"
#include "sending/DeliveryPreflightService.h"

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
        QCoro::waitFor(service.runChecks(list, queued, sent, u"bench"_s));
        benchmark::DoNotOptimize(service.state().report()->checks.size());
    }
    if (service.state().report()->checks.size() != 3 * senderCount)
        state.SkipWithError("unexpected report");
}
BENCHMARK(BM_RunChecks)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
