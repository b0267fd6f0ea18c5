// The start-up check and the index rebuild over a large office on the shipped
// layouts (bench/office.h): 40,000 passports, 4,000,000 rows in person and pers_1.
// Target of the check: under 3 s with a peak memory under 400 MB.
#include "territorial/shell/integrity_check.h"

#include "shared/a_index.h"

#include "office.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

QString officeDbf() { return bench_support::officeFolder() + QStringLiteral("/dbf"); }

void BM_StartCheck(benchmark::State& state)
{
    const QString dbf = officeDbf();
    double peak = 0;
    for (auto _ : state) {
        bench_support::resetPeakMemory();
        const QStringList failure = territorial::IntegrityCheck::run(dbf);
        peak = std::max(peak, bench_support::peakMemoryMB());
        if (!failure.isEmpty())
            state.SkipWithError(qPrintable(failure.join(u' ')));
    }
    state.counters["peak_MB"] = peak;
    state.counters["target_MB"] = 400;
    state.counters["target_s"] = 3;
}
BENCHMARK(BM_StartCheck)->Unit(benchmark::kSecond)->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true);

void BM_IndexRebuild(benchmark::State& state)
{
    const QString dbf = officeDbf();
    double peak = 0;
    for (auto _ : state) {
        bench_support::resetPeakMemory();
        shared::a_Index(dbf, QStringLiteral("f_tableD"));
        peak = std::max(peak, bench_support::peakMemoryMB());
    }
    state.counters["peak_MB"] = peak;
}
BENCHMARK(BM_IndexRebuild)->Unit(benchmark::kSecond)->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true);

} // namespace
