#include "views/send/TimeZoneCatalog.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTimeZone>

using namespace kestrelay;
using namespace Qt::StringLiterals;

// The time-zone picker over every zone the system knows, in Swedish. Opening the picker makes the
// labels of all zones at the chosen start once; each keystroke in its search field then filters
// them. A keystroke must stay within a frame (16 ms).

namespace {

const Timestamp winter = Timestamp::fromDateTime(QDateTime(QDate(2026, 1, 15), QTime(12, 0), QTimeZone::utc()));

QStringList systemIdentifiers()
{
    QStringList identifiers;
    for (const QByteArray &identifier : QTimeZone::availableTimeZoneIds())
        identifiers.append(QString::fromUtf8(identifier));
    return identifiers;
}

const TimeZoneCatalog &catalog()
{
    static const TimeZoneCatalog made(systemIdentifiers(), QString::fromUtf8(QTimeZone::systemTimeZoneId()));
    return made;
}

// The labels of every zone, as each opening of the picker makes them (the generic names already
// read, as after the first opening).
void openingThePicker(benchmark::State &state)
{
    catalog().entries(winter);
    for (auto _ : state)
        benchmark::DoNotOptimize(catalog().entries(winter));
    state.counters["zones"] = double(catalog().allIdentifiers().size());
}
BENCHMARK(openingThePicker)->Unit(benchmark::kMillisecond);

// One keystroke: the query so far against every zone's search text.
void keystroke(benchmark::State &state, const QString &query)
{
    const QList<TimeZoneEntry> entries = catalog().entries(winter);
    for (auto _ : state)
        benchmark::DoNotOptimize(TimeZoneCatalog::filtered(query, entries));
}
BENCHMARK_CAPTURE(keystroke, city, u"stoc"_s)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(keystroke, offset, u"gmt+01"_s)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(keystroke, nothing, u"xyzzy"_s)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Swedish, QLocale::Sweden));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
