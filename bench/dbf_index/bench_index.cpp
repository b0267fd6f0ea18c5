// Indexes over a staff-like table: build, open with a saved index, seeks, appends;
// the rows of one passport walked through a key range and shown in a grid.
#include "dbf/index.h"
#include "dbf/key_range.h"
#include "dbf/table_layout.h"
#include "dbf/table.h"
#include "kit/table_model.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTableView>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <random>

#include "office.h"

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

// A million rows of 40,000 passports (20 years x 2,000 codes x 25 staff), stored
// out of key order, with the staff index of year + code + number.
constexpr int passportYears = 20;
constexpr int passportCodes = 2'000;
constexpr int staffPerPassport = 25;

struct Passports {
    QTemporaryDir dir;
    QString path;
    QString index;
};

const Passports& passportTable()
{
    static Passports p = [] {
        Passports made;
        made.path = made.dir.filePath(QStringLiteral("pers_1.dbf"));
        made.index = made.dir.filePath(QStringLiteral("pers_1.idx"));
        dbf::Table t = dbf::Table::create(made.path, staffFields());
        std::mt19937 random(4);
        for (qint64 i = 0; i < rows; ++i) {
            const qint64 passport = i % (qint64(passportYears) * passportCodes);
            t.appendBlank();
            t.setValue(0, QString::number(1990 + passport / passportCodes));
            t.setValue(1, codeOf(passport % passportCodes));
            t.setValue(2, QStringLiteral("%1").arg(i / (passportYears * passportCodes) + 1, 5, 10, QLatin1Char('0')));
            t.setValue(3, QStringLiteral("Сотрудник %1").arg(random() % 100000));
            t.setValue(4, double(random() % 2000) / 100.0);
        }
        t.openIndex(made.index, QStringLiteral("year+cod+num"));
        return made;
    }();
    return p;
}

QStringList randomPassport(std::mt19937& random)
{
    return {QString::number(1990 + random() % passportYears), codeOf(random() % passportCodes)};
}

// One passport's rows through the range, each row's fields read.
void PassportRowsByKey(benchmark::State& state)
{
    const Passports& p = passportTable();
    dbf::Table t = dbf::Table::open(p.path);
    t.openIndex(p.index, QStringLiteral("year+cod+num"));
    std::mt19937 random(5);
    qint64 seen = 0;
    for (auto _ : state) {
        dbf::KeyRange::ofParts(t, randomPassport(random)).forEach([&](dbf::Table& row) {
            benchmark::DoNotOptimize(row.number(u"dose"));
            ++seen;
        });
    }
    state.counters["rows"] = benchmark::Counter(double(seen) / double(state.iterations()));
}
BENCHMARK(PassportRowsByKey)->Unit(benchmark::kMicrosecond);

// A grid over one passport's rows: the model loaded and the view shown and painted.
void PassportGridShown(benchmark::State& state)
{
    const Passports& p = passportTable();
    dbf::Table t = dbf::Table::open(p.path);
    t.openIndex(p.index, QStringLiteral("year+cod+num"));
    const QList<kit::GridColumn> columns{{QStringLiteral("num"), QStringLiteral("№")},
                                         {QStringLiteral("fam"), QStringLiteral("Фамилия")},
                                         {QStringLiteral("dose"), QStringLiteral("Доза")}};
    std::mt19937 random(6);
    for (auto _ : state) {
        kit::TableModel model(t, columns, randomPassport(random));
        QTableView view;
        view.resize(600, 800);
        view.setModel(&model);
        view.show();
        benchmark::DoNotOptimize(view.grab());
        state.counters["rows"] = model.rowCount();
    }
}
BENCHMARK(PassportGridShown)->Unit(benchmark::kMillisecond);


// The index build alone over the first n rows of the office's person table (the
// shipped layout, key year+cod+name, rows as the office stores them), read from
// a map of the file. It must grow as n log n: ns_per_nlogn stays level from
// 100,000 to 4,000,000 rows.
void IndexBuildGrowth(benchmark::State& state)
{
    const QString path = bench_support::officeFolder() + QStringLiteral("/dbf/person.dbf");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        state.SkipWithError("no person table");
        return;
    }
    const dbf::TableLayout layout = dbf::TableLayout::read(file, path);
    const uchar* base = file.map(0, file.size());
    QList<dbf::Field> fields;
    for (const dbf::Column& c : layout.columns)
        fields << c.field;
    const dbf::KeyExpression key = dbf::KeyExpression::parse(QStringLiteral("year+cod+name"), dbf::RecordLayout::of(fields));
    const qint64 n = std::min<qint64>(state.range(0), layout.recordCount);
    const auto record = [&](qint64 recno) {
        return reinterpret_cast<const char*>(base) + layout.headerLength + (recno - 1) * layout.recordLength;
    };
    QElapsedTimer clock;
    clock.start();
    for (auto _ : state) {
        dbf::Index index(key, false);
        index.build(n, record);
        benchmark::DoNotOptimize(index.size());
    }
    const double nlogn = double(n) * std::log2(double(n));
    state.counters["ns_per_nlogn"] = double(clock.nsecsElapsed()) / double(state.iterations()) / nlogn;
}
BENCHMARK(IndexBuildGrowth)->Arg(100'000)->Arg(400'000)->Arg(1'000'000)->Arg(4'000'000)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
