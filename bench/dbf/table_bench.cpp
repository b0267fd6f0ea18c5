// Speed of the table store: full scans, a one-field scan by name beside a
// hand-written loop over a map of the file, appends and a pack.
// The scan table (1,000,000 rows, 20 fields) is kept in the build folder's
// bench-data/scan_1m.dbf, so that scan_anchors.py can time dbfread and pgdbf on
// the same file. Goals: the typed full scan at least 60 times faster than dbfread
// and 3 times faster than pgdbf, the one-field scan within 1.2 times the
// hand-written loop.
#include "dbf/table.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <charconv>
#include <cstring>

namespace {

// Times the table store on one twenty-field layout: eight text, eight numeric and three date
// fields and a flag. scanTable() makes the million-row file on first use and leaves it for later
// runs. The scan reads that file in place, while the pack benchmark works on a fresh copy of it,
// so the kept file stays whole. The append benchmark writes its own table in a temporary folder. A
// row count other than the expected one marks the scan or the pack as failed.
QList<dbf::Field> twentyFields()
{
    QList<dbf::Field> f;
    // Text widths run from 8 to 22, so that the columns differ in size.
    for (int i = 0; i < 8; ++i)
        f << dbf::Field{QStringLiteral("TXT%1").arg(i), 'C', 8 + 2 * i, 0};
    for (int i = 0; i < 8; ++i)
        f << dbf::Field{QStringLiteral("NUM%1").arg(i), 'N', 10, i % 4};
    for (int i = 0; i < 3; ++i)
        f << dbf::Field{QStringLiteral("DAT%1").arg(i), 'D', 8, 0};
    f << dbf::Field{QStringLiteral("FLAG"), 'L', 1, 0};
    return f;
}

// The values depend on r alone, so a file filled again holds the same rows. The names must match
// those of twentyFields().
QVariantMap rowValues(int r)
{
    QVariantMap v;
    for (int i = 0; i < 8; ++i)
        v.insert(QStringLiteral("TXT%1").arg(i), QStringLiteral("Строка %1").arg(r + i));
    for (int i = 0; i < 8; ++i)
        v.insert(QStringLiteral("NUM%1").arg(i), (r % 10000) * 0.25 + i);
    for (int i = 0; i < 3; ++i)
        v.insert(QStringLiteral("DAT%1").arg(i), QDate(2000, 1, 1).addDays(r % 9000 + i));
    v.insert(QStringLiteral("FLAG"), r % 2 == 0);
    return v;
}

void fill(const QString& path, int rows)
{
    dbf::Table t = dbf::Table::create(path, twentyFields());
    for (int r = 0; r < rows; ++r)
        t.append(rowValues(r));
}

const QString& scanTable()
{
    static const QString path = [] {
        const QString p = QStringLiteral(RADPASS_BENCH_CACHE "/scan_1m.dbf");
        bool ready = false;
        if (QFile::exists(p)) {
            try {
                ready = dbf::Table::open(p).recordCount() == 1000000;
            } catch (const dbf::Error&) {
            }
        }
        if (!ready) {
            QDir().mkpath(QStringLiteral(RADPASS_BENCH_CACHE));
            fill(p, 1000000);
        }
        return p;
    }();
    return path;
}

// Every row of the scan table read by `readRow`, the table opened anew each run.
template <typename ReadRow>
void scanAll(benchmark::State& state, ReadRow readRow)
{
    const QString path = scanTable();
    for (auto _ : state) {
        dbf::Table t = dbf::Table::open(path);
        const QList<dbf::Field> fields = t.fields();
        qint64 rows = 0;
        for (bool ok = t.first(); ok; ok = t.next()) {
            readRow(t, fields);
            ++rows;
        }
        if (rows != 1000000)
            state.SkipWithError("wrong row count");
    }
    state.SetItemsProcessed(state.iterations() * 1000000);
}

void BM_Scan1M(benchmark::State& state)
{
    scanAll(state, [](const dbf::Table& t, const QList<dbf::Field>& fields) {
        for (int i = 0; i < fields.size(); ++i)
            benchmark::DoNotOptimize(t.value(i));
    });
}
BENCHMARK(BM_Scan1M)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same scan through the typed values by field number: what a sum or a check
// of every field reads. Goal: at least 60 times faster than dbfread and 3 times
// faster than pgdbf (scan_anchors.py).
void BM_Scan1MTyped(benchmark::State& state)
{
    scanAll(state, [](const dbf::Table& t, const QList<dbf::Field>& fields) {
        for (int i = 0; i < fields.size(); ++i) {
            switch (fields.at(i).type) {
            case 'N': benchmark::DoNotOptimize(t.number(i)); break;
            case 'D': benchmark::DoNotOptimize(t.date(i)); break;
            case 'L': benchmark::DoNotOptimize(t.logical(i)); break;
            default: benchmark::DoNotOptimize(t.text(i)); break;
            }
        }
    });
}
BENCHMARK(BM_Scan1MTyped)->Unit(benchmark::kMillisecond)->Iterations(3);

// One number field read by name on every row, as the programs' sums do.
void BM_ScanOneFieldByName(benchmark::State& state)
{
    const QString path = scanTable();
    double sum = 0;
    for (auto _ : state) {
        dbf::Table t = dbf::Table::open(path);
        sum = 0;
        for (bool ok = t.first(); ok; ok = t.next())
            sum += t.number(u"NUM3");
        benchmark::DoNotOptimize(sum);
    }
    state.counters["sum"] = sum;
    state.counters["target_x_loop"] = 1.2;
}
BENCHMARK(BM_ScanOneFieldByName)->Unit(benchmark::kMillisecond)->Iterations(5);

// The same sum written by hand over a map of the file: the yardstick of the one above.
void BM_ScanOneFieldMappedLoop(benchmark::State& state)
{
    const QString path = scanTable();
    double sum = 0;
    for (auto _ : state) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            state.SkipWithError("no table");
        const uchar* map = file.map(0, file.size());
        const auto u16 = [&](int at) { return int(map[at]) | int(map[at + 1]) << 8; };
        const qint64 rows = qint64(map[4]) | qint64(map[5]) << 8 | qint64(map[6]) << 16 | qint64(map[7]) << 24;
        const int header = u16(8);
        const int length = u16(10);
        // Offset and width of NUM3 from the field list.
        int offset = 1;
        int width = 0;
        for (int at = 32; map[at] != 0x0D; at += 32) {
            if (std::strcmp(reinterpret_cast<const char*>(map + at), "NUM3") == 0) {
                width = map[at + 16];
                break;
            }
            offset += map[at + 16];
        }
        sum = 0;
        for (qint64 r = 0; r < rows; ++r) {
            const char* row = reinterpret_cast<const char*>(map) + header + r * length;
            if (row[0] == '*')
                continue;
            const char* p = row + offset;
            const char* end = p + width;
            while (p < end && *p == ' ')
                ++p;
            double v = 0;
            std::from_chars(p, end, v);
            sum += v;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.counters["sum"] = sum;
}
BENCHMARK(BM_ScanOneFieldMappedLoop)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_Append100k(benchmark::State& state)
{
    QTemporaryDir dir;
    const QVariantMap values = rowValues(7);
    for (auto _ : state) {
        dbf::Table t = dbf::Table::create(dir.filePath(QStringLiteral("a.dbf")), twentyFields());
        for (int r = 0; r < 100000; ++r)
            t.append(values);
    }
    state.SetItemsProcessed(state.iterations() * 100000);
}
BENCHMARK(BM_Append100k)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Pack1MTenPercentDeleted(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("p.dbf"));
    for (auto _ : state) {
        state.PauseTiming();
        // QFile::copy does not overwrite, so the packed file of the previous run has to go first.
        QFile::remove(path);
        QFile::copy(scanTable(), path);
        dbf::Table t = dbf::Table::open(path);
        // Marks every tenth record, 100,000 in all, which is why 900,000 must be left after the
        // pack. The marking stays outside the timing.
        t.deleteWhere([](const dbf::Table& row) { return row.recno() % 10 == 0; });
        state.ResumeTiming();
        t.pack();
        if (t.recordCount() != 900000)
            state.SkipWithError("wrong row count after pack");
    }
    state.SetItemsProcessed(state.iterations() * 1000000);
}
BENCHMARK(BM_Pack1MTenPercentDeleted)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
