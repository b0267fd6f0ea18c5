// The passport print of one passport with 20 licences, 20 accidents and 50 rows in
// each environment table (the eight foods in obs_zn2), among 40,000 passports
// (20 years x 2,000 codes) that have one row in each of those tables: the header
// and the print tables filled, then psp_cm4 laid out into pages over them.
#include "shipped_folder.h"

#include "dbf/table.h"
#include "kit/report_library.h"
#include "report/dbf_tables.h"
#include "report/report_document.h"
#include "report/report_run.h"
#include "territorial/passport/passport_print.h"
#include "territorial/shell/catalogue.h"
#include "territorial/shell/state.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int years = 20;
constexpr int codes = 2'000;
constexpr int passports = years * codes;
constexpr int printed = passports / 2 + 17; // the passport printed

QString codeOf(int passport) { return QStringLiteral("05bXWcp%1").arg(passport % codes, 5, 10, QLatin1Char('0')); }
QString yearOf(int passport) { return QString::number(1990 + passport / codes); }

using Folder = bench_support::ShippedFolder;

const char16_t* const environment[] = {u"lim_v", u"lim_s", u"san_zone", u"obs_zn1"};

const Folder& folder()
{
    static Folder f = [] {
        Folder made;
        const shared::Catalogue catalogue = territorial::catalogueOf(made.dbf);
        auto file = [&](const char16_t* name) { return dbf::Table::open(shared::Catalogue::tableFile(made.dbf, name)); };
        auto rows = [&](const char16_t* table, int count, const std::function<QVariantMap(int p, int k)>& row) {
            dbf::Table t = file(table);
            for (int p = 0; p < passports; ++p)
                for (int k = 0; k < (p == printed ? count : 1); ++k) {
                    QVariantMap r = row(p, k);
                    r.insert(QStringLiteral("year"), yearOf(p));
                    r.insert(QStringLiteral("cod"), codeOf(p));
                    t.append(r);
                }
        };
        rows(u"common", 1, [](int p, int) {
            return QVariantMap{{QStringLiteral("name"), QStringLiteral("Комбинат %1").arg(p)}, {QStringLiteral("sz_yn"), true},
                               {QStringLiteral("oz_yn"), true}, {QStringLiteral("pers_a"), 12}, {QStringLiteral("col_a"), 0.03},
                               {QStringLiteral("class_2"), 3}, {QStringLiteral("p_8"), QStringLiteral("Заключение.\r\n").repeated(20)}};
        });
        rows(u"licence", 20, [](int, int k) {
            return QVariantMap{{QStringLiteral("number"), QStringLiteral("ЛО-77-%1").arg(k)},
                               {QStringLiteral("extract"), QStringLiteral("Эксплуатация радиационных источников")}};
        });
        rows(u"san_pasp", 1, [](int, int) { return QVariantMap{{QStringLiteral("number"), QStringLiteral("СЭЗ-1")}}; });
        rows(u"accident", 20, [](int, int k) {
            return QVariantMap{{QStringLiteral("date"), QDate(2000, 1, 1).addDays(k)},
                               {QStringLiteral("extract"), QStringLiteral("Разгерметизация источника %1").arg(k)}};
        });
        for (const char16_t* table : environment)
            rows(table, 50, [](int, int k) {
                return QVariantMap{{QStringLiteral("nuclide"), QStringLiteral("Cs-%1").arg(k)}, {QStringLiteral("n_num1"), k}};
            });
        rows(u"obs_zn2", 8, [](int, int k) { return QVariantMap{{QStringLiteral("n_type"), QString::number(k + 1)}}; });
        rows(u"dose_c", 1, [](int, int) {
            return QVariantMap{{QStringLiteral("popl"), 4000}, {QStringLiteral("col_popl"), 0.002}};
        });
        for (const shared::CatalogueRow& row : catalogue.rows())
            if (row.hasKey() && dbf::Table::exists(shared::Catalogue::tableFile(made.dbf, row.file_n)))
                catalogue.rebuildIndex(row);
        return made;
    }();
    return f;
}

territorial::State passportState()
{
    territorial::State state;
    state.gnyearw = yearOf(printed);
    state.gccodpr = codeOf(printed);
    state.gcstrf = state.gnyearw + state.gccodpr;
    state.gctype = QStringLiteral("c");
    return state;
}

// Without the library bound the print fills its tables and stops at RunRep.
kit::ReportLibrary& reports()
{
    static kit::ReportLibrary library(kit::ProgramFolder(folder().dir.path()), [](const QStringList&) {});
    return library;
}

void HeaderAndPrintTablesFilled(benchmark::State& state)
{
    const territorial::State passport = passportState();
    folder(); // the database is made once, outside the timing
    for (auto _ : state)
        benchmark::DoNotOptimize(territorial::printPassport(passport, folder().dbf, reports()));
    state.counters["licences"] = double(dbf::Table::open(folder().dbf + QStringLiteral("/licenc_p.dbf")).count());
}
BENCHMARK(HeaderAndPrintTablesFilled)->Unit(benchmark::kMillisecond);

void ReportLaidOutIntoPages(benchmark::State& state)
{
    territorial::printPassport(passportState(), folder().dbf, reports());
    const QString sab = folder().dbf + QStringLiteral("/psp_cm4.sab");
    for (auto _ : state) {
        const auto doc = report::buildReport(sab, QStringLiteral("psp_cm4"), report::dbfTables(folder().dbf));
        state.counters["pages"] = doc->pageCount();
    }
}
BENCHMARK(ReportLaidOutIntoPages)->Unit(benchmark::kMillisecond);

} // namespace
