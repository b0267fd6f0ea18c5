// The equipment register over w_eqp1, w_cli, w_opi and w_opii of `rows` rows
// each in 40,000 passports: deleting a kind with its units and sources, and
// numbering and appending a new unit and a new source.
#include "shipped_folder.h"

#include "dbf/table.h"
#include "shared/catalogue.h"
#include "territorial/passport/equipment_register.h"
#include "territorial/shell/state.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

namespace {

constexpr int passports = 40'000;
constexpr int unitsOfTheKind = 50;

QString codeOf(qint64 passport) { return QStringLiteral("05bXWcp%1").arg(passport, 5, 10, QLatin1Char('0')); }
QString numberOf(qint64 n) { return QStringLiteral("%1").arg(n % 10000, 4, 10, QLatin1Char('0')); }

using Folder = bench_support::ShippedFolder;

const char16_t* const tables[] = {u"w_eqp1", u"w_cli", u"w_opi", u"w_opii"};

// Rows of other passports, spread over the files.
const Folder& folderOf(qint64 rows)
{
    static std::map<qint64, std::unique_ptr<Folder>> made;
    auto& slot = made[rows];
    if (slot)
        return *slot;
    slot = std::make_unique<Folder>();
    Folder& f = *slot;
    for (const char16_t* name : tables) {
        dbf::Table t = dbf::Table::open(shared::Catalogue::tableFile(f.dbf, QStringView(name)));
        const int year = t.fieldIndex(u"year"), cod = t.fieldIndex(u"cod"), sn = t.fieldIndex(u"sn"),
                  num = t.fieldIndex(u"num"), num1 = t.fieldIndex(u"num1");
        for (qint64 i = 0; i < rows; ++i) {
            t.appendBlank();
            t.setValue(year, QStringLiteral("2007"));
            t.setValue(cod, codeOf(1 + i % (passports - 1)));
            t.setValue(sn, QStringLiteral("%1").arg(i % 7 + 1, 2, 10, QLatin1Char('0')));
            t.setValue(num, numberOf(i / passports + 1));
            if (num1 >= 0)
                t.setValue(num1, QStringLiteral("0001"));
        }
    }
    // The indexes are built once, as the start's reindex leaves them.
    const shared::Catalogue catalogue(f.dbf, QStringLiteral("f_tableD"));
    for (const char16_t* name : tables)
        catalogue.openTable(QStringView(name));
    return f;
}

territorial::State passportState()
{
    territorial::State s;
    s.gnyearw = QStringLiteral("2007");
    s.gccodpr = codeOf(0);
    s.gcstrf = s.gnyearw + s.gccodpr;
    s.glyeare = true;
    return s;
}

// The units of the kind "01" of the passport, each with a source in every table.
void addTheKind(territorial::EquipmentRegister& reg)
{
    for (int u = 1; u <= unitsOfTheKind; ++u) {
        const QVariantMap row{{QStringLiteral("year"), reg.state.gnyearw}, {QStringLiteral("cod"), reg.state.gccodpr},
                              {QStringLiteral("sn"), QStringLiteral("01")}, {QStringLiteral("num"), numberOf(u)},
                              {QStringLiteral("num1"), QStringLiteral("0001")}, {QStringLiteral("name1"), numberOf(u)}};
        for (dbf::Table* t : {&reg.w_eqp1, &reg.w_cli, &reg.w_opi, &reg.w_opii})
            t->append(row);
    }
}

void DeleteAKindWithItsCascade(benchmark::State& state)
{
    const Folder& f = folderOf(state.range(0));
    territorial::State s = passportState();
    territorial::EquipmentRegister reg(s, f.dbf);
    for (auto _ : state) {
        state.PauseTiming();
        addTheKind(reg);
        state.ResumeTiming();
        reg.deleteUnits(QStringLiteral("01"));
    }
}

void AddAUnitAndASource(benchmark::State& state)
{
    const Folder& f = folderOf(state.range(0));
    territorial::State s = passportState();
    territorial::EquipmentRegister reg(s, f.dbf);
    reg.c_sn = QStringLiteral("02");
    addTheKind(reg);
    for (auto _ : state) {
        const QString num = reg.nextUnitNumber(reg.c_sn).value_or(QString());
        reg.w_eqp1.append({{QStringLiteral("year"), s.gnyearw}, {QStringLiteral("cod"), s.gccodpr},
                           {QStringLiteral("sn"), reg.c_sn}, {QStringLiteral("num"), num}});
        reg.n_num = num;
        const QString num1 = reg.nextSourceNumber(reg.w_cli).value_or(QString());
        reg.w_cli.append({{QStringLiteral("year"), s.gnyearw}, {QStringLiteral("cod"), s.gccodpr},
                          {QStringLiteral("sn"), reg.c_sn}, {QStringLiteral("num"), num}, {QStringLiteral("num1"), num1}});
        state.PauseTiming();
        if (num == QStringLiteral("9999"))
            reg.deleteUnits(reg.c_sn);
        state.ResumeTiming();
    }
}

BENCHMARK(DeleteAKindWithItsCascade)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(AddAUnitAndASource)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

} // namespace
