// Indexes over a staff-like table: build, open with a saved index, seeks, appends.
#include "dbf/table.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <random>

namespace {

constexpr qint64 rows = 1'000'000;

QList<dbf::Field> staffFields()
{
    return {
        {QStringLiteral("year"), 'C', 4, 0},
        {QStringLiteral("cod"), 'C', 12, 0},
        {QStringLiteral("num"), 'C', 5, 0},
        {QStringLiteral("fam"), 'C', 25, 0},
        {QStringLiteral("dose"), 'N', 8, 2},
    };
}

QString codeOf(qint64 passport)
{
    return QStringLiteral("02abcmp%1").arg(passport, 5, 10, QLatin1Char('0'));
}

// One table of a million rows, shared by the benchmarks: 20 years x 500 passports x 100 staff.
const QString& staffTable()
{
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString p = dir.filePath(QStringLiteral("person.dbf"));
        dbf::Table t = dbf::Table::create(p, staffFields());
        std::mt19937 random(1);
        for (qint64 i = 0; i < rows; ++i) {
            t.appendBlank();
            t.setValue(0, QString::number(1990 + (i / 50'000)));
            t.setValue(1, codeOf((i / 100) % 500));
            t.setValue(2, QStringLiteral("%1").arg(i % 100 + 1, 5, 10, QLatin1Char('0')));
            t.setValue(3, QStringLiteral("Сотрудник %1").arg(random() % 100000));
            t.setValue(4, double(random() % 2000) / 100.0);
        }
        return p;
    }();
    return path;
}

void BuildIndex(benchmark::State& state)
{
    const QString& path = staffTable();
    const QString idx = QFileInfo(path).dir().filePath(QStringLiteral("build.idx"));
    for (auto _ : state) {
        QFile::remove(idx);
        dbf::Table t = dbf::Table::open(path);
        t.openIndex(idx, QStringLiteral("year+cod+num"));
        benchmark::DoNotOptimize(t.count());
    }
}
BENCHMARK(BuildIndex)->Unit(benchmark::kMillisecond)->Iterations(3);

void OpenWithSavedIndex(benchmark::State& state)
{
    const QString& path = staffTable();
    const QString idx = QFileInfo(path).dir().filePath(QStringLiteral("person.idx"));
    {
        dbf::Table t = dbf::Table::open(path);
        t.openIndex(idx, QStringLiteral("year+cod+num"));
    }
    for (auto _ : state) {
        dbf::Table t = dbf::Table::open(path);
        t.openIndex(idx, QStringLiteral("year+cod+num"));
        benchmark::DoNotOptimize(t.first());
    }
}
BENCHMARK(OpenWithSavedIndex)->Unit(benchmark::kMillisecond);

void Seeks(benchmark::State& state)
{
    const QString& path = staffTable();
    dbf::Table t = dbf::Table::open(path);
    t.openIndex(QFileInfo(path).dir().filePath(QStringLiteral("person.idx")), QStringLiteral("year+cod+num"));
    std::mt19937 random(2);
    qint64 found = 0;
    for (auto _ : state) {
        for (int i = 0; i < 100'000; ++i) {
            const QString key = t.makeKey({QString::number(1990 + random() % 20), codeOf(random() % 500)});
            found += t.seek(key) ? 1 : 0;
        }
    }
    state.counters["found"] = double(found);
}
BENCHMARK(Seeks)->Unit(benchmark::kMillisecond);

void AppendWithTwoIndexes(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        dbf::Table t = dbf::Table::create(dir.filePath(QStringLiteral("t.dbf")), staffFields());
        if (state.range(0) > 0) {
            t.openIndex(dir.filePath(QStringLiteral("a.idx")), QStringLiteral("year+cod+num"));
            t.openIndex(dir.filePath(QStringLiteral("b.idx")), QStringLiteral("UPPER(fam)+year"));
        }
        std::mt19937 random(3);
        state.ResumeTiming();
        for (int i = 0; i < 100'000; ++i) {
            t.appendBlank();
            t.setValue(0, QString::number(1990 + random() % 20));
            t.setValue(1, codeOf(random() % 500));
            t.setValue(2, QStringLiteral("%1").arg(i % 100 + 1, 5, 10, QLatin1Char('0')));
            t.setValue(3, QStringLiteral("Сотрудник %1").arg(random() % 100000));
        }
    }
}
// Argument: 0 without indexes, for comparison; 2 with two indexes open.
BENCHMARK(AppendWithTwoIndexes)->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
