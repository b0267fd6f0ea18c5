// The start-up check and the index rebuild over a large office on the shipped
// layouts (bench/office.h): 40,000 passports, 4,000,000 rows in person and pers_1.
// Floor: reading every file of the dbf folder once, in the same run. Goal of the
// check: at most 8 times the floor, with a peak memory under 250 MB.
#include "territorial/shell/integrity_check.h"

#include "shared/a_index.h"

#include "office.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <benchmark/benchmark.h>

#include <functional>
#include <vector>

namespace {

QString officeDbf() { return bench_support::officeFolder() + QStringLiteral("/dbf"); }

// Every file of the folder read once from its start to its end; in seconds.
double readEveryFile(const QString& dbf)
{
    QElapsedTimer clock;
    clock.start();
    std::vector<char> buffer(1 << 20);
    for (const QFileInfo& fi : QDir(dbf).entryInfoList(QDir::Files)) {
        QFile f(fi.filePath());
        if (!f.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
            continue;
        while (f.read(buffer.data(), qint64(buffer.size())) > 0) {
        }
    }
    return double(clock.nsecsElapsed()) / 1e9;
}

// Runs `work` with its time and peak memory beside the floor measured just
// before it (and before `prepare`).
template <typename Work>
void besideTheFloor(benchmark::State& state, double goalTimes, double goalMB, Work work, const std::function<void(const QString&)>& prepare = {})
{
    const QString dbf = officeDbf();
    double peak = 0;
    double floor = 0;
    double times = 0;
    for (auto _ : state) {
        floor = readEveryFile(dbf);
        if (prepare)
            prepare(dbf);
        bench_support::resetPeakMemory();
        QElapsedTimer clock;
        clock.start();
        work(dbf);
        const double seconds = double(clock.nsecsElapsed()) / 1e9;
        peak = std::max(peak, bench_support::peakMemoryMB());
        times = seconds / floor;
        state.SetIterationTime(seconds);
    }
    state.counters["floor_s"] = floor;
    state.counters["x_floor"] = times;
    state.counters["peak_MB"] = peak;
    if (goalTimes > 0)
        state.counters["goal_x"] = goalTimes;
    if (goalMB > 0)
        state.counters["goal_MB"] = goalMB;
}

void BM_StartCheck(benchmark::State& state)
{
    besideTheFloor(state, 8, 250, [&](const QString& dbf) {
        const QStringList failure = territorial::IntegrityCheck::run(dbf);
        if (!failure.isEmpty())
            state.SkipWithError(qPrintable(failure.join(u' ')));
    });
}
BENCHMARK(BM_StartCheck)->Unit(benchmark::kSecond)->UseManualTime()->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);

// The same check at a start that finds no index file: every index is built.
void BM_StartCheckBuildingEveryIndex(benchmark::State& state)
{
    besideTheFloor(
        state, 8, 250,
        [&](const QString& dbf) {
            const QStringList failure = territorial::IntegrityCheck::run(dbf);
            if (!failure.isEmpty())
                state.SkipWithError(qPrintable(failure.join(u' ')));
        },
        [](const QString& dbf) {
            for (const QString& name : QDir(dbf).entryList({QStringLiteral("*.idx")}, QDir::Files))
                QFile::remove(dbf + u'/' + name);
        });
}
BENCHMARK(BM_StartCheckBuildingEveryIndex)->Unit(benchmark::kSecond)->UseManualTime()->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true);

void BM_IndexRebuild(benchmark::State& state)
{
    besideTheFloor(state, 0, 0, [](const QString& dbf) { shared::a_Index(dbf, QStringLiteral("f_tableD")); });
}
BENCHMARK(BM_IndexRebuild)->Unit(benchmark::kSecond)->UseManualTime()->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true);

} // namespace
