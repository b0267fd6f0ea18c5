// The integrity check over a large territorial database: 20 report years of
// 2,000 passports in common and all_org2, and 4,000,000 staff rows keyed by
// year+cod+num, all in the catalogue. The folder is generated once (bench_folder.h).
#include "territorial/shell/integrity_check.h"

#include "shared/a_index.h"

#include "dbf/table.h"

#include "bench_folder.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>


namespace {

constexpr int years = 20;
constexpr int passportsPerYear = 2000;
constexpr qint64 staffRows = 4000000;

QString code(int serial)
{
    return QStringLiteral("05bXW%1p%2").arg(QChar(serial % 2 ? u'm' : u'c')).arg(serial, 5, 10, QChar(u'0'));
}

void generate(const QString& dbf)
{
    QDir().mkpath(dbf);
    const QList<dbf::Field> key = {{QStringLiteral("year"), 'C', 4, 0}, {QStringLiteral("cod"), 'C', 12, 0}};

    dbf::Table cat = dbf::Table::create(dbf + QStringLiteral("/f_tableD.dbf"),
        {{QStringLiteral("file_n"), 'C', 12, 0}, {QStringLiteral("file_e"), 'C', 3, 0}, {QStringLiteral("file_i"), 'C', 100, 0},
            {QStringLiteral("copy_o"), 'L', 1, 0}, {QStringLiteral("exp_o"), 'L', 1, 0}, {QStringLiteral("in_o"), 'L', 1, 0},
            {QStringLiteral("del_o"), 'L', 1, 0}, {QStringLiteral("del_d"), 'L', 1, 0}});
    const auto member = [&](const char* name, const char* index) {
        cat.append({{QStringLiteral("file_n"), QString::fromLatin1(name)}, {QStringLiteral("file_e"), QStringLiteral("dbf")},
            {QStringLiteral("file_i"), QString::fromLatin1(index)}, {QStringLiteral("del_o"), true}});
    };
    member("f_tableD", "");
    member("all_org2", "year+s_name");
    member("common", "year+cod");
    member("staff", "year+cod+num");
    cat.close();

    dbf::Table org = dbf::Table::create(dbf + QStringLiteral("/all_org2.dbf"),
        key + QList<dbf::Field>{{QStringLiteral("s_name"), 'C', 60, 0}, {QStringLiteral("arch"), 'L', 1, 0}, {QStringLiteral("date_in"), 'D', 8, 0}});
    dbf::Table common = dbf::Table::create(dbf + QStringLiteral("/common.dbf"),
        key + QList<dbf::Field>{{QStringLiteral("s_name"), 'C', 60, 0}, {QStringLiteral("name"), 'C', 254, 0},
                  {QStringLiteral("pers_a"), 'N', 6, 0}, {QStringLiteral("col_a"), 'N', 12, 5}, {QStringLiteral("p_8"), 'M', 10, 0}});
    for (int y = 0; y < years; ++y) {
        const QString year = QString::number(1990 + y);
        for (int n = 1; n <= passportsPerYear; ++n) {
            const QString name = QStringLiteral("Организация %1").arg((n * 7919) % 100000);
            org.append({{QStringLiteral("year"), year}, {QStringLiteral("cod"), code(n)}, {QStringLiteral("s_name"), name},
                {QStringLiteral("date_in"), QDate(2007, 10, 11)}});
            common.append({{QStringLiteral("year"), year}, {QStringLiteral("cod"), code(n)}, {QStringLiteral("s_name"), name},
                {QStringLiteral("name"), name}, {QStringLiteral("pers_a"), n % 50}, {QStringLiteral("col_a"), n * 0.001}});
        }
    }
    org.close();
    common.close();

    dbf::Table staff = dbf::Table::create(dbf + QStringLiteral("/staff.dbf"),
        key + QList<dbf::Field>{{QStringLiteral("num"), 'C', 5, 0}, {QStringLiteral("name"), 'C', 60, 0},
                  {QStringLiteral("date_bd"), 'D', 8, 0}, {QStringLiteral("num_ins"), 'C', 14, 0},
                  {QStringLiteral("d_ext"), 'N', 9, 2}, {QStringLiteral("d_int"), 'N', 9, 2}});
    // Written in an order other than the key's, as a real office's would be.
    for (qint64 i = 0; i < staffRows; ++i) {
        const int passport = int(i % (years * passportsPerYear));
        const qint64 person = i / (years * passportsPerYear) + 1;
        staff.append({{QStringLiteral("year"), QString::number(1990 + passport / passportsPerYear)},
            {QStringLiteral("cod"), code(passport % passportsPerYear + 1)},
            {QStringLiteral("num"), QStringLiteral("%1").arg(person, 5, 10, QChar(u'0'))},
            {QStringLiteral("name"), QStringLiteral("Иванов Иван %1").arg(i)},
            {QStringLiteral("d_ext"), double(i % 2000) / 100.0}});
    }
    staff.close();
}

QString benchFolder()
{
    return bench_support::benchRoot([](const QString& root) { generate(root + QStringLiteral("/dbf")); })
        + QStringLiteral("/dbf");
}

void BM_IntegrityCheck(benchmark::State& state)
{
    const QString dbf = benchFolder();
    for (auto _ : state) {
        const QStringList failure = territorial::IntegrityCheck::run(dbf);
        if (!failure.isEmpty())
            state.SkipWithError(qPrintable(failure.join(u' ')));
    }
    state.counters["rows"] = double(staffRows + 2 * years * passportsPerYear);
}
BENCHMARK(BM_IntegrityCheck)->Unit(benchmark::kSecond)->Iterations(3);

void BM_IndexRebuild(benchmark::State& state)
{
    const QString dbf = benchFolder();
    for (auto _ : state)
        shared::a_Index(dbf, QStringLiteral("f_tableD"));
}
BENCHMARK(BM_IndexRebuild)->Unit(benchmark::kSecond)->Iterations(3);

} // namespace
