/*
 * Times three operations on a generated campaign at 1,000 and 10,000 recipients: refreshing
 * recipient statuses, computing the delivery plan and fingerprinting the schedule. The first works
 * on the bare recipient list; the other two build a whole campaign around such a list before their
 * loops, so that setup stays out of the measured time.
 */
#include "model/CampaignScheduleIntegrity.h"
#include "model/RecipientStatusRefresh.h"

#include <benchmark/benchmark.h>

using namespace kestrelay;
using namespace Qt::StringLiterals;

namespace {

// A large list as an import gives it: every tenth address repeated in other capitals, a few
// malformed, some with fields.
QList<Recipient> recipients(int count)
{
    QList<Recipient> list;
    list.reserve(count);
    for (int i = 0; i < count; ++i) {
        Recipient r;
        const int n = i % 10 == 9 ? i - 1 : i;
        r.name = u"Person "_s + QString::number(n);
        r.email = (i % 10 == 9 ? u" PERSON"_s : u"person"_s) + QString::number(n) + u"@firma.se"_s;
        if (i % 97 == 0)
            r.email = u"broken address"_s;
        r.fields = {{u"Förnamn"_s, u"Person"_s}, {u"Kundnummer"_s, u"K-"_s + QString::number(i)}};
        list.append(r);
    }
    return list;
}

Campaign campaign(int count)
{
    Campaign c;
    c.recipients = recipients(count);
    refreshRecipientStatuses(c.recipients.edit(), {});
    c.senderPlan = QList<CampaignSender>{{u"a@firma.se"_s}, {u"b@firma.se"_s}, {u"c@firma.se"_s}};
    c.recipientSenderAssignments = Campaign::preferredSenderAssignments(c.recipients, *c.senderPlan, {}, false);
    c.additionalVariants = QList<MessageVariant>{MessageVariant{}, MessageVariant{}};
    // Tied to the list length, so the run limit is never below the number of recipients.
    c.settings.maximumPerRun = count;
    return c;
}

void BM_RefreshRecipientStatuses(benchmark::State &state)
{
    const QList<Recipient> source = recipients(int(state.range(0)));
    const QSet<QString> suppressed{u"person5@firma.se"_s};
    for (auto _ : state) {
        // The refresh edits its list in place, so each pass must start from the unrefreshed
        // source. QList puts the real copying off until the first write, which falls inside the
        // timed part.
        QList<Recipient> list = source;
        refreshRecipientStatuses(list, suppressed);
        benchmark::DoNotOptimize(list);
    }
}
BENCHMARK(BM_RefreshRecipientStatuses)->Arg(1000)->Arg(10000);

void BM_DeliveryPlan(benchmark::State &state)
{
    const Campaign c = campaign(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(c.deliveryPlan());
}
BENCHMARK(BM_DeliveryPlan)->Arg(1000)->Arg(10000);

void BM_ScheduleFingerprint(benchmark::State &state)
{
    const Campaign c = campaign(int(state.range(0)));
    const QMap<QString, QByteArray> closings{{u"a@firma.se"_s, "{\\rtf1 Hej}"}};
    for (auto _ : state)
        benchmark::DoNotOptimize(CampaignScheduleIntegrity::fingerprint(c, closings));
}
BENCHMARK(BM_ScheduleFingerprint)->Arg(1000)->Arg(10000);

} // namespace

BENCHMARK_MAIN();
