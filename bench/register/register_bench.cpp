// The register of organisations of a large office on the shipped layouts
// (bench/office.h: 40,000 passports over twenty years), opened as the menu opens
// it: from the call until its form stands painted on the last year.
// Target: under 50 ms.
#include "territorial/shell/register/br_psp_to.h"
#include "territorial/shell/state.h"

#include "kit/program_folder.h"

#include "office.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTimer>

#include <benchmark/benchmark.h>

namespace {

void BM_RegisterOpen(benchmark::State& state)
{
    const kit::ProgramFolder folder(bench_support::officeFolder());
    int rows = 0;
    for (auto _ : state) {
        territorial::State s;
        QElapsedTimer clock;
        double seconds = 0;
        // The first event once the form is up: it is painted, then closed.
        QTimer::singleShot(0, [&] {
            auto* form = qobject_cast<territorial::BrPspToForm*>(QApplication::activeModalWidget());
            if (!form) {
                state.SkipWithError("the register did not open");
                return;
            }
            benchmark::DoNotOptimize(form->grab());
            seconds = double(clock.nsecsElapsed()) / 1e9;
            rows = form->findChild<QAbstractItemView*>(QStringLiteral("grid"))->model()->rowCount();
            form->findChild<QPushButton*>(QStringLiteral("exit"))->click();
        });
        clock.start();
        territorial::Br_PspTO(s, folder, {});
        state.SetIterationTime(seconds);
    }
    state.counters["rows"] = rows;
    state.counters["target_ms"] = 50;
}
BENCHMARK(BM_RegisterOpen)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5)->Repetitions(3)->ReportAggregatesOnly(true);

} // namespace
