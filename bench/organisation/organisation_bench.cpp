// QX-12 over the large database of organisation_database.h, generated once per
// run (bench_folder.h).
#include "organisation/correction.h"
#include "organisation/installation.h"
#include "organisation/integrity_check.h"

#include "kit/program_folder.h"

#include "dbf/table.h"

#include "bench_folder.h"
#include "organisation_database.h"

#include <benchmark/benchmark.h>

#include <QDir>

namespace {

QString benchRoot()
{
    return bench_support::benchRoot(&organisation_database::generate);
}

void BM_IntegrityCheck(benchmark::State& state)
{
    const QString root = benchRoot();
    for (auto _ : state) {
        const QStringList failure = organisation::IntegrityCheck::run(root + QStringLiteral("/dbf"));
        if (!failure.isEmpty())
            state.SkipWithError(qPrintable(failure.join(u' ')));
    }
}
BENCHMARK(BM_IntegrityCheck)->Unit(benchmark::kSecond)->Iterations(3);

void BM_CorrectionFindingNothing(benchmark::State& state)
{
    const kit::ProgramFolder folder(benchRoot());
    for (auto _ : state) {
        if (organisation::correctDatabase(folder))
            state.SkipWithError("the correction replaced a table");
    }
}
BENCHMARK(BM_CorrectionFindingNothing)->Unit(benchmark::kSecond)->Iterations(3);

void BM_ChangeOfRegistration(benchmark::State& state)
{
    const kit::ProgramFolder folder(benchRoot());
    bool back = false;
    for (auto _ : state) {
        organisation::Installation::recode(folder, back ? QStringLiteral("781iQ") : QStringLiteral("470g9"),
            QStringLiteral("г. Санкт-Петербург"));
        back = !back;
    }
    if (back) // the folder is left under its first code for the next run
        organisation::Installation::recode(folder, QStringLiteral("781iQ"), QStringLiteral("г. Санкт-Петербург"));
}
BENCHMARK(BM_ChangeOfRegistration)->Unit(benchmark::kSecond)->Iterations(2);

} // namespace
