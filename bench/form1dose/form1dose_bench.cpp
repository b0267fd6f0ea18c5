// The personnel section over a staff record of 4,000,000 rows in 40,000
// passports (and over a tenth of it): opening the staff list of a passport of
// 1,000 staff, step 5's two passes over them and the fill of the form 1-DOZ
// print. The passport's rows lie spread over the file, one in every 4,000.
#include "shipped_folder.h"

#include "dbf/table.h"
#include "shared/catalogue.h"
#include "territorial/form1dose/cal_dose.h"
#include "territorial/form1dose/f1_print.h"
#include "territorial/form1dose/pers_br.h"
#include "territorial/shell/state.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

namespace {

// Times the staff list, the dose calculation and the print for one passport whose 1,000 staff stay
// the same while the table around them grows. folderOf() builds one folder for each size on first
// use and keeps it until exit, and passportState() names the passport that was planted in it. The
// benchmark argument is the number of passports, so comparing its two values shows how far the
// cost follows the size of the file and not that of the passport. The calculation and the print
// use a staff table opened before the loop; the list opens its own.
constexpr int staffOfThePassport = 1'000;
constexpr int staffPerOtherPassport = 100;

// Seven characters and five digits make a 12-character code: passport 7 gives 05bXWcp00007.
QString codeOf(qint64 passport) { return QStringLiteral("05bXWcp%1").arg(passport, 5, 10, QLatin1Char('0')); }
QString numberOf(qint64 n) { return QStringLiteral("%1").arg(n, 5, 10, QLatin1Char('0')); }

using Folder = bench_support::ShippedFolder;

// Opens and closes the table for a single row, which suits the few rows added after the bulk
// filling.
void appendKeyed(const QString& dbf, const QString& table, const QVariantMap& values)
{
    dbf::Table t = dbf::Table::open(shared::Catalogue::tableFile(dbf, table));
    t.append(values);
}

// A program folder whose person table holds `passports` passports; passport 0 of
// 2007 has 1,000 staff under group or individual control with their rows.
const Folder& folderOf(int passports)
{
    static std::map<int, std::unique_ptr<Folder>> made;
    // A size asked for the first time gets an empty slot here. References into a std::map stay
    // valid when others are added, and the folder itself is held by pointer, so what was returned
    // earlier still holds.
    auto& slot = made[passports];
    if (slot)
        return *slot;
    slot = std::make_unique<Folder>();
    Folder& f = *slot;
    const QString year = QStringLiteral("2007");
    const QString ours = codeOf(0);
    {
        dbf::Table person = dbf::Table::open(shared::Catalogue::tableFile(f.dbf, u"person"));
        dbf::Table pers_1 = dbf::Table::open(shared::Catalogue::tableFile(f.dbf, u"pers_1"));
        dbf::Table idk = dbf::Table::open(shared::Catalogue::tableFile(f.dbf, u"idk_ext"));
        dbf::Table ekv = dbf::Table::open(shared::Catalogue::tableFile(f.dbf, u"pers_ekv"));
        // The field positions are looked up once, since the loop below sets fields in up to four
        // million rows.
        const int year_ = person.fieldIndex(u"year"), cod_ = person.fieldIndex(u"cod"), num_ = person.fieldIndex(u"num"),
                  name_ = person.fieldIndex(u"name"), ins_ = person.fieldIndex(u"num_ins"),
                  idk_ = person.fieldIndex(u"idk_ext"), gr_ = person.fieldIndex(u"ext_gr"),
                  group_ = person.fieldIndex(u"group");
        const qint64 others = qint64(passports - 1) * staffPerOtherPassport;
        const qint64 total = others + staffOfThePassport;
        // For 40,000 passports there are 3,999,900 other rows and 4,000,900 in all, so the spread
        // is 4,000; for 4,000 passports it is 400.
        const qint64 spread = total / staffOfThePassport;
        qint64 ourCount = 0, otherCount = 0;
        for (qint64 i = 0; i < total; ++i) {
            // The division rounds down, so i meets more multiples of the spread than there are
            // staff: 1,001 for the larger table. The count stops at 1,000, and the remaining
            // places go to other passports.
            const bool oursRow = i % spread == 0 && ourCount < staffOfThePassport;
            person.appendBlank();
            if (oursRow) {
                const QString num = numberOf(++ourCount);
                person.setValue(year_, year);
                person.setValue(cod_, ours);
                person.setValue(num_, num);
                // The numbers in the names jump about, so name order differs from number order:
                // the first member gets 21 + 31 = 52, the 33rd 21 + 23 = 44. No two are equal.
                person.setValue(name_, QStringLiteral("Сотрудник %1").arg(staffOfThePassport * 7 % 997 + ourCount * 31 % 1000));
                person.setValue(ins_, QStringLiteral("112-233-445 95"));
                person.setValue(group_, ourCount % 3 ? QStringLiteral("1") : QStringLiteral("2"));
                // Odd members get the idk_ext flag and a dose row of their own, even ones a group
                // from 1 to 5. Member 3 has a dose1 of 0.3; member 4 is in group 5.
                if (ourCount % 2) {
                    person.setValue(idk_, true);
                    idk.append({{QStringLiteral("year"), year}, {QStringLiteral("cod"), ours}, {QStringLiteral("num"), num},
                                {QStringLiteral("dose1"), 0.1 * (ourCount % 50)}});
                } else {
                    person.setValue(gr_, double(ourCount % 5 + 1));
                }
                pers_1.append({{QStringLiteral("year"), year}, {QStringLiteral("cod"), ours}, {QStringLiteral("num"), num},
                               {QStringLiteral("cod_f"), QStringLiteral("21234567890")}});
                // Every tenth member also has a row in pers_ekv, 100 in all.
                if (ourCount % 10 == 0)
                    ekv.append({{QStringLiteral("year"), year}, {QStringLiteral("cod"), ours}, {QStringLiteral("num"), num},
                                {QStringLiteral("d_ekv11"), 1.0}, {QStringLiteral("d_ekv12"), 2.0}});
            } else {
                // The other passports take turns, starting from 1 so that passport 0 gets no rows
                // here. With 40,000 passports, other row 40,000 falls to passport 2: year 1992,
                // number 00002.
                const qint64 p = 1 + otherCount % (passports - 1);
                person.setValue(year_, QString::number(1990 + p % 20));
                person.setValue(cod_, codeOf(p));
                person.setValue(num_, numberOf(otherCount / (passports - 1) + 1));
                person.setValue(name_, QStringLiteral("Работник %1").arg(otherCount));
                ++otherCount;
            }
        }
    }
    appendKeyed(f.dbf, QStringLiteral("common"), {{QStringLiteral("year"), year}, {QStringLiteral("cod"), ours},
                                                  {QStringLiteral("okpo"), QStringLiteral("12345678")},
                                                  {QStringLiteral("num_ext"), 5}});
    appendKeyed(f.dbf, QStringLiteral("per_dose"), {{QStringLiteral("year"), year}, {QStringLiteral("cod"), ours},
                                                    {QStringLiteral("p_idk_ext"), QStringLiteral("4")},
                                                    {QStringLiteral("p_idk_int"), QStringLiteral("4")},
                                                    {QStringLiteral("p_gr_ext"), QStringLiteral("2")},
                                                    {QStringLiteral("p_gr_int"), QStringLiteral("4")}});
    // One row for each group that the even members refer to, with dose1 from 0.5 to 2.5; num_ext
    // above gives the same count of five.
    for (int g = 1; g <= 5; ++g)
        appendKeyed(f.dbf, QStringLiteral("gr_ext"), {{QStringLiteral("year"), year}, {QStringLiteral("cod"), ours},
                                                      {QStringLiteral("num"), g}, {QStringLiteral("dose1"), 0.5 * g},
                                                      {QStringLiteral("dose2"), 0.25}});
    // The indexes are built once, as the start's reindex leaves them.
    const shared::Catalogue catalogue(f.dbf, QStringLiteral("f_tableD"));
    // Each table is opened through the catalogue and closed at once. The filling above has closed
    // its own tables by now, so the indexes cover all the rows.
    for (const QStringView t : {u"person", u"pers_1", u"idk_ext", u"pers_ekv", u"gr_ext", u"per_dose", u"common"})
        catalogue.openTable(t);
    return f;
}

// Year and code must be the ones folderOf() gives to passport 0, or the benchmarks would find no
// staff. gcstrf joins them, year first.
territorial::State passportState()
{
    territorial::State s;
    s.gnyearw = QStringLiteral("2007");
    s.gccodpr = codeOf(0);
    s.gcstrf = s.gnyearw + s.gccodpr;
    s.glyeare = true;
    s.new_f = true;
    s.gctype = QStringLiteral("c");
    return s;
}

int passportsOf(const benchmark::State& state) { return int(state.range(0)); }

void OpenTheStaffList(benchmark::State& state)
{
    const Folder& f = folderOf(passportsOf(state));
    territorial::State s = passportState();
    for (auto _ : state) {
        // The list is made and destroyed in every pass, so opening its tables and closing them are
        // both part of the time.
        territorial::PersBr list(s, f.dbf, territorial::StaffLayout::Current, nullptr);
        list.show();
        benchmark::DoNotOptimize(list.grab());
    }
}

void StepFive(benchmark::State& state)
{
    const Folder& f = folderOf(passportsOf(state));
    const territorial::State s = passportState();
    // The step opens the staff once, as the list does: opening and saving an
    // index is the store's work, measured with the list.
    dbf::Table person = shared::Catalogue(f.dbf, QStringLiteral("f_tableD")).openTable(u"person");
    for (auto _ : state) {
        territorial::recalculateAnnualDoses(person, s, f.dbf);
        territorial::summariseDoses(person, s, f.dbf);
    }
    // Closing saves the index after the loop, outside the timing.
}

void FillThePrint(benchmark::State& state)
{
    const Folder& f = folderOf(passportsOf(state));
    const territorial::State s = passportState();
    // The print opens the staff once, for its check and its fill.
    dbf::Table person = shared::Catalogue(f.dbf, QStringLiteral("f_tableD")).openTable(u"person");
    for (auto _ : state) {
        dbf::Table person_p = dbf::Table::open(shared::Catalogue::tableFile(f.dbf, u"person_p"));
        // Emptied before each fill, so that every pass starts from nothing and the rows do not
        // pile up.
        person_p.zap();
        territorial::fillStaffPrint(person_p, person, f.dbf, s, territorial::StaffLayout::Current);
        // Counts the rows of the last fill, a check that the print was really filled.
        state.counters["rows"] = double(person_p.count());
    }
}

} // namespace

// 40,000 passports (4,000,000 staff rows) and a tenth of them.
BENCHMARK(OpenTheStaffList)->Arg(40'000)->Arg(4'000)->Unit(benchmark::kMillisecond);
BENCHMARK(StepFive)->Arg(40'000)->Arg(4'000)->Unit(benchmark::kMillisecond);
BENCHMARK(FillThePrint)->Arg(40'000)->Arg(4'000)->Unit(benchmark::kMillisecond);
