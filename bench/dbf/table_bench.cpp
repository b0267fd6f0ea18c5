// Speed of the table store: a full scan, appends and a pack.
// The scan table is kept as $TMPDIR/radpass_scan_1m.dbf so that dbfread_scan.py
// can time the same file.
#include "dbf/table.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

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
        const QString p = QDir::temp().filePath(QStringLiteral("radpass_scan_1m.dbf"));
        bool ready = false;
        // A kept file is used again only if it opens and holds exactly 1,000,000 records; a short
        // or unreadable one is filled anew.
        if (QFile::exists(p)) {
            try {
                ready = dbf::Table::open(p).recordCount() == 1000000;
            } catch (const dbf::Error&) {
            }
        }
        if (!ready)
            fill(p, 1000000);
        return p;
    }();
    return path;
}

void BM_Scan1M(benchmark::State& state)
{
    const QString path = scanTable();
    for (auto _ : state) {
        dbf::Table t = dbf::Table::open(path);
        const int n = t.fieldCount();
        qint64 rows = 0;
        for (bool ok = t.first(); ok; ok = t.next()) {
            for (int i = 0; i < n; ++i)
                benchmark::DoNotOptimize(t.value(i));
            ++rows;
        }
        if (rows != 1000000)
            state.SkipWithError("wrong row count");
    }
    state.SetItemsProcessed(state.iterations() * 1000000);
}
BENCHMARK(BM_Scan1M)->Unit(benchmark::kMillisecond)->Iterations(3);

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
