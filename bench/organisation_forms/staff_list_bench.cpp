// QX-12's staff list over a person table of 1,000,000 rows in 500
// organisation-years: opening the list of one organisation-year of 2,000 staff,
// its count included. That year's rows lie spread over the file, one in every 500.
#include "shipped_folder.h"

#include "organisation/catalogue.h"
#include "organisation/person_kind.h"
#include "organisation/prs_br.h"
#include "organisation/state.h"

#include "dbf/table.h"

#include <QLineEdit>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int passports = 500;
constexpr int staffEach = 2'000;
const QString year = QStringLiteral("2008");

QString codeOf(int passport) { return QStringLiteral("781iQcp%1").arg(passport + 1, 5, 10, QLatin1Char('0')); }

using Folder = bench_support::ShippedFolder;

const Folder& folder()
{
    static std::unique_ptr<Folder> made;
    if (made)
        return *made;
    made = std::make_unique<Folder>(mkdata::Program::Organisation);
    const QString dbf = made->dbf;
    {
        dbf::Table person = dbf::Table::open(dbf + QStringLiteral("/person.dbf"));
        dbf::Table pers_1 = dbf::Table::open(dbf + QStringLiteral("/pers_1.dbf"));
        const int year_ = person.fieldIndex(u"year"), cod_ = person.fieldIndex(u"cod"), num_ = person.fieldIndex(u"num"),
                  name_ = person.fieldIndex(u"name"), idk_ = person.fieldIndex(u"idk_ext"), d_ext_ = person.fieldIndex(u"d_ext");
        for (qint64 i = 0; i < qint64(passports) * staffEach; ++i) {
            const int passport = int(i % passports);
            const QString num = QStringLiteral("%1").arg(i / passports + 1, 5, 10, QLatin1Char('0'));
            person.appendBlank();
            person.setValue(year_, year);
            person.setValue(cod_, codeOf(passport));
            person.setValue(num_, num);
            person.setValue(name_, QStringLiteral("Сотрудник %1").arg((i * 7919) % 1'000'003));
            person.setValue(idk_, i % 2 == 0);
            person.setValue(d_ext_, double(i % 2000) / 100.0);
            if (passport == 0)
                pers_1.append({{QStringLiteral("year"), year}, {QStringLiteral("cod"), codeOf(0)}, {QStringLiteral("num"), num},
                               {QStringLiteral("cod_f"), QStringLiteral("123450")}});
        }
    }
    // The indexes as the start's reindex leaves them.
    const shared::Catalogue catalogue = organisation::catalogueOf(dbf);
    for (const QStringView t : {u"person", u"pers_1"})
        catalogue.openTable(t);
    return *made;
}

void OpenTheStaffList(benchmark::State& state)
{
    const Folder& f = folder();
    organisation::State s;
    s.gnyearw = year;
    s.gccodpr = codeOf(0);
    s.gcstrf = year + s.gccodpr;
    s.glyeare = true;
    s.name_w1 = QStringLiteral("Сотрудник      2008 год");
    for (auto _ : state) {
        organisation::PrsBr list(s, f.dbf, organisation::staffKind());
        list.show();
        if (list.findChild<QLineEdit*>(QStringLiteral("num_recf1"))->text() != QString::number(staffEach))
            state.SkipWithError("the count is not the organisation-year's staff");
        benchmark::DoNotOptimize(list.grab());
    }
}

} // namespace

BENCHMARK(OpenTheStaffList)->Unit(benchmark::kMillisecond);
