// The earlier form 3-DOZ of one passport among 40,000 medical passports (20
// years before 2006 x 2,000 codes), all with adults' rows of the worksheet and of
// the form, every fourth with children's, every second with measured doses: the
// hub shown with its rebuild of row "10", the worksheet shown with its tables
// opened, the grid of row "10" shown, and the territory summary of one year
// (inhabitants and patients, calculated and measured doses).
#include "answering_prompts.h"
#include "medical_passport.h"
#include "shipped_folder.h"

#include "dbf/table.h"
#include "kit/prompts.h"
#include "kit/report_library.h"
#include "territorial/form3dose_earlier/br_dos3.h"
#include "territorial/form3dose_earlier/f3_old.h"
#include "territorial/form3dose_earlier/patient_form.h"
#include "territorial/form3dose_earlier/territory_summary.h"
#include "territorial/shell/catalogue.h"
#include "territorial/shell/state.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <random>

namespace {

constexpr int years = 20;
constexpr int codes = 2'000;

QString codeOf(int passport)
{
    return QStringLiteral("05bXWmp%1").arg(passport % codes + 1, 5, 10, QLatin1Char('0'));
}

QString yearOf(int passport)
{
    return QString::number(1986 + passport / codes);
}

using Folder = bench_support::ShippedFolder;

QVariantMap formRow(int p, const char* typ, const char* age)
{
    QVariantMap row{{QStringLiteral("year"), yearOf(p)}, {QStringLiteral("cod"), codeOf(p)},
                    {QStringLiteral("typ"), QString::fromLatin1(typ)}, {QStringLiteral("age"), QString::fromLatin1(age)}};
    for (int j = 1; j <= 7; ++j) {
        row.insert(QStringLiteral("fcis_%1").arg(j), 10.0 + p % 5);
        for (int k = 1; k <= 6; ++k) {
            row.insert(QStringLiteral("fcpr_%1%2").arg(j).arg(k), 20.0 + (p + j + k) % 9);
            row.insert(QStringLiteral("fcd_%1%2").arg(j).arg(k), 0.001 * (1 + (p + j * k) % 13));
        }
    }
    row.insert(QStringLiteral("fcpr_111"), 5.0);
    row.insert(QStringLiteral("fcd_111"), 0.0025);
    return row;
}

// The shipped folder with the passports' cards and form tables, indexes built.
const Folder& folder()
{
    static Folder f = [] {
        Folder made;
        auto file = [&](const char16_t* name) { return dbf::Table::open(shared::Catalogue::tableFile(made.dbf, name)); };
        dbf::Table common = file(u"common"), rows = file(u"dos3o"), people = file(u"peopleo"), sheet = file(u"patient"),
                   doses = file(u"dos_prm");
        // Stored in the order an office types them: passports interleaved, not in key order.
        for (int p = 0; p < years * codes; ++p) {
            const QVariantMap key{{QStringLiteral("year"), yearOf(p)}, {QStringLiteral("cod"), codeOf(p)}};
            common.append({{QStringLiteral("year"), yearOf(p)}, {QStringLiteral("cod"), codeOf(p)},
                           {QStringLiteral("s_name"), QStringLiteral("Больница %1").arg(p)}});
            people.append({{QStringLiteral("year"), yearOf(p)}, {QStringLiteral("cod"), codeOf(p)},
                           {QStringLiteral("human"), 50'000.0}, {QStringLiteral("patient1"), 900.0 + p % 11}});
            rows.append(formRow(p, "1", "2"));
            rows.append(formRow(p, "1", "0"));
            if (p % 4 == 0)
                rows.append(formRow(p, "1", "1"));
            if (p % 2 == 0)
                rows.append(formRow(p, "2", "0"));
            QVariantMap counts = key, perProcedure = key;
            counts.insert(QStringLiteral("age"), QStringLiteral("2"));
            perProcedure.insert(QStringLiteral("age"), QStringLiteral("2"));
            counts.insert(QStringLiteral("pr11"), 100.0 + p % 7);
            counts.insert(QStringLiteral("pr22"), 40.0);
            counts.insert(QStringLiteral("mis11"), 100.0);
            perProcedure.insert(QStringLiteral("sdpr_11"), 0.5);
            perProcedure.insert(QStringLiteral("sdpr_22"), 0.3);
            sheet.append(counts);
            doses.append(perProcedure);
        }
        made.rebuildIndexes();
        return made;
    }();
    return f;
}

territorial::State passportState(std::mt19937& random)
{
    const int p = int(random() % (years * codes));
    return bench_support::medicalPassport(yearOf(p), codeOf(p));
}

void HubShownWithItsRebuild(benchmark::State& state)
{
    folder();
    std::mt19937 random(1);
    for (auto _ : state) {
        territorial::State passport = passportState(random);
        auto hub = std::make_unique<territorial::F3OldForm>(passport, folder().dbf, folder().reports(), territorial::f3OldForms());
        hub->show();
        benchmark::DoNotOptimize(hub->grab());
        state.PauseTiming(); // leaving writes the summary: not showing
        hub.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(HubShownWithItsRebuild)->Unit(benchmark::kMillisecond);

void WorksheetShown(benchmark::State& state)
{
    folder();
    std::mt19937 random(2);
    territorial::State passport = passportState(random);
    territorial::F3OldTables tables(passport, folder().dbf);
    const shared::Catalogue catalogue = territorial::catalogueOf(folder().dbf);
    for (auto _ : state) {
        // As the worksheet's procedure opens it: both tables sought on the passport's rows.
        dbf::Table sheet = catalogue.openTable(u"patient");
        dbf::Table doses = catalogue.openTable(u"dos_prm");
        sheet.seek(sheet.makeKey({passport.gnyearw, passport.gccodpr, QStringLiteral("2")}));
        territorial::preparePatientDoses(doses, passport, QStringLiteral("2"));
        territorial::PatientForm form(sheet, doses, tables, passport, QStringLiteral("2"), QStringLiteral("   ( взрослые > 14 лет )"));
        form.show();
        benchmark::DoNotOptimize(form.grab());
    }
}
BENCHMARK(WorksheetShown)->Unit(benchmark::kMillisecond);

void GridShown(benchmark::State& state)
{
    folder();
    std::mt19937 random(3);
    territorial::State passport = passportState(random);
    territorial::F3OldTables tables(passport, folder().dbf);
    for (auto _ : state) {
        territorial::BrDos3Form form(tables.wrk1, &tables.dos3_m, passport, QStringLiteral("(рассчитанные дозы)    все пациенты"));
        form.show();
        benchmark::DoNotOptimize(form.grab());
    }
}
BENCHMARK(GridShown)->Unit(benchmark::kMillisecond);

// The summary's code and year, with its population row made once.
territorial::State summaryOfAYear()
{
    territorial::State summary;
    summary.gnyearw = QStringLiteral("1995");
    summary.gccodpr = QStringLiteral("05bXWmp99999");
    summary.gcstrf = summary.gnyearw + summary.gccodpr;
    return summary;
}

void PatientsOfAYearSummed(benchmark::State& state)
{
    folder();
    bench_support::AnsweringPrompts silent(false);
    kit::Prompts::Install install(silent);
    const territorial::State summary = summaryOfAYear();
    territorial::calc02c(QStringLiteral("0"), QStringLiteral("peopleo"), QStringLiteral("peopleoy"), summary, folder().dbf);
    for (auto _ : state)
        territorial::calc02c(QStringLiteral("1"), QStringLiteral("peopleo"), QStringLiteral("peopleoy"), summary, folder().dbf);
}
BENCHMARK(PatientsOfAYearSummed)->Unit(benchmark::kMillisecond);

void DosesOfAYearSummed(benchmark::State& state)
{
    folder();
    bench_support::AnsweringPrompts silent(false);
    kit::Prompts::Install install(silent);
    const territorial::State summary = summaryOfAYear();
    const QString kind = QString::number(state.range(0)); // 1 calculated, 2 measured
    for (auto _ : state)
        territorial::calc01c(kind, QStringLiteral("dos3o"), QStringLiteral("Dos3oy"), summary, folder().dbf);
}
BENCHMARK(DosesOfAYearSummed)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

} // namespace
