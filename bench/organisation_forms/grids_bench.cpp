// QX-12's dose grids and totals over a staff record of 1,000,000 rows: the
// closing pass of the external grid over an organisation-year of 2,000 staff,
// the totals pass of its forms and the fill of its form 1-DOZ print. The
// organisation-year's rows lie spread over the file, one in every 500.
#include "shipped_folder.h"

#include "organisation/catalogue.h"
#include "organisation/dose_grid.h"
#include "organisation/dose_totals.h"
#include "organisation/edt_br12.h"
#include "organisation/state.h"

#include "dbf/table.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr qint64 staffRows = 1'000'000;
constexpr int ourStaff = 2'000;
constexpr int otherYears = 10'000; // 100 staff each, near enough

const QString year = QStringLiteral("2008");

QString codeOf(qint64 n) { return QStringLiteral("781iQcp%1").arg(n, 5, 10, QLatin1Char('0')); }
QString numberOf(qint64 n) { return QStringLiteral("%1").arg(n, 5, 10, QLatin1Char('0')); }

using Folder = bench_support::ShippedFolder;

const Folder& folder()
{
    static std::unique_ptr<Folder> made;
    if (made)
        return *made;
    made = std::make_unique<Folder>(mkdata::Program::Organisation);
    const QString dbf = made->dbf;
    const shared::Catalogue catalogue = organisation::catalogueOf(dbf);
    {
        dbf::Table person = dbf::Table::open(shared::Catalogue::tableFile(dbf, u"person"));
        dbf::Table pers_1 = dbf::Table::open(shared::Catalogue::tableFile(dbf, u"pers_1"));
        const int year_ = person.fieldIndex(u"year"), cod_ = person.fieldIndex(u"cod"), num_ = person.fieldIndex(u"num"),
                  name_ = person.fieldIndex(u"name"), idk_ = person.fieldIndex(u"idk_ext"),
                  gr_ = person.fieldIndex(u"ext_gr"), ext_ = person.fieldIndex(u"d_ext"),
                  group_ = person.fieldIndex(u"group"), eqv_ = person.fieldIndex(u"d_eqv11");
        const qint64 spread = staffRows / ourStaff;
        qint64 ours = 0, others = 0;
        for (qint64 i = 0; i < staffRows; ++i) {
            person.appendBlank();
            if (i % spread == 0 && ours < ourStaff) {
                const QString num = numberOf(++ours);
                person.setValue(year_, year);
                person.setValue(cod_, codeOf(0));
                person.setValue(num_, num);
                person.setValue(name_, QStringLiteral("Сотрудник %1").arg(ours * 7919 % 100000));
                person.setValue(group_, ours % 3 ? QStringLiteral("1") : QStringLiteral("2"));
                if (ours % 2)
                    person.setValue(idk_, true);
                else if (ours % 4)
                    person.setValue(gr_, 1.0);
                person.setValue(ext_, ours % 7 ? 0.01 * double(ours % 3000) : -2.0);
                if (ours % 10 == 0)
                    person.setValue(eqv_, 5.0);
                pers_1.append({{QStringLiteral("year"), year}, {QStringLiteral("cod"), codeOf(0)}, {QStringLiteral("num"), num},
                               {QStringLiteral("cod_f"), QStringLiteral("21234567890")},
                               {QStringLiteral("name_f"), QStringLiteral("Инженер")}});
            } else {
                person.setValue(year_, QString::number(1999 + others % 10));
                person.setValue(cod_, codeOf(1 + others % otherYears));
                person.setValue(num_, numberOf(others / otherYears + 1));
                person.setValue(name_, QStringLiteral("Работник %1").arg(others));
                person.setValue(idk_, true);
                ++others;
            }
        }
    }
    catalogue.openTable(u"common").append(
        {{QStringLiteral("year"), year}, {QStringLiteral("cod"), codeOf(0)}, {QStringLiteral("name"), QStringLiteral("Завод")}});
    // The indexes are built once, as the start's reindex leaves them.
    for (const QStringView t : {u"person", u"pers_1", u"idk_ext"})
        catalogue.openTable(t);
    return *made;
}

organisation::State organisationYear()
{
    organisation::State s;
    s.gnyearw = year;
    s.gccodpr = codeOf(0);
    s.gcstrf = s.gnyearw + s.gccodpr;
    s.glyeare = true;
    return s;
}

void ExternalGridClosingPass(benchmark::State& state)
{
    const QString dbf = folder().dbf;
    const organisation::State s = organisationYear();
    const shared::Catalogue catalogue = organisation::catalogueOf(dbf);
    for (auto _ : state) {
        // As IDK_Inf opens them; the first pass appends the period rows, later ones find them.
        dbf::Table person = catalogue.openTable(u"person");
        dbf::Table periods = catalogue.openTable(u"idk_ext");
        organisation::restrictPersons(person, [](const dbf::Table& r) {
            return organisation::listedFor(r, organisation::DoseKind::External);
        });
        organisation::closeDoseGrid(person, organisation::DoseKind::External, &periods, s.gnyearw, s.gccodpr);
    }
}

void TotalsPass(benchmark::State& state)
{
    const QString dbf = folder().dbf;
    const organisation::State s = organisationYear();
    for (auto _ : state) {
        dbf::Table person = organisation::catalogueOf(dbf).openTable(u"person");
        const organisation::GroupTotals totals = organisation::countDoses(person, s.gnyearw, s.gccodpr);
        state.counters["counted"] = double(totals.all().persons);
    }
}

void FillTheStaffPrint(benchmark::State& state)
{
    const QString dbf = folder().dbf;
    const organisation::State s = organisationYear();
    for (auto _ : state) {
        dbf::Table person_p = dbf::Table::open(shared::Catalogue::tableFile(dbf, u"person_p"));
        person_p.zap();
        organisation::fillPersonPrint(person_p, s, dbf, organisation::DoseForm::Staff);
        state.counters["rows"] = double(person_p.count());
    }
}

} // namespace

BENCHMARK(ExternalGridClosingPass)->Unit(benchmark::kMillisecond);
BENCHMARK(TotalsPass)->Unit(benchmark::kMillisecond);
BENCHMARK(FillTheStaffPrint)->Unit(benchmark::kMillisecond);
