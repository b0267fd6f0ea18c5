// Form 3-DOZ of one passport among 40,000 medical passports (20 years x 2,000
// codes) that all have both pairs of tables 1000 to 2100 and table 3000: the hub
// shown, the editor of tables 1000 to 2100 shown from the hub's button, the
// counts form and the table 3000 editor shown, and the territorial total of a year.
#include "answering_prompts.h"
#include "medical_passport.h"
#include "shipped_folder.h"

#include "dbf/table.h"
#include "kit/prompts.h"
#include "kit/report_library.h"
#include "territorial/form3dose/calc_r3.h"
#include "territorial/form3dose/d31.h"
#include "territorial/form3dose/d32.h"
#include "territorial/form3dose/form3_tables.h"
#include "territorial/form3dose/pat2_form.h"
#include "territorial/form3dose/edt_brft.h"
#include "territorial/shell/catalogue.h"
#include "territorial/shell/state.h"

#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <random>

namespace {

constexpr int years = 20;
constexpr int codes = 2'000;

QString codeOf(int passport)
{
    return QStringLiteral("05bXWmp%1").arg(passport, 5, 10, QLatin1Char('0'));
}

QString yearOf(int passport)
{
    return QString::number(2006 + passport / codes);
}

using Folder = bench_support::ShippedFolder;

// The shipped folder with the passports' cards and form tables, indexes built.
const Folder& folder()
{
    static Folder f = [] {
        Folder made;
        auto file = [&](const char16_t* name) { return dbf::Table::open(shared::Catalogue::tableFile(made.dbf, name)); };
        dbf::Table common = file(u"common"), counts = file(u"dos3_1"), doses = file(u"dos3_2"), nuclides = file(u"dos3_3");
        // Stored in the order an office types them: passports interleaved, not in key order.
        for (const char* typ : {"1", "2"})
            for (int p = 0; p < years * codes; ++p) {
                const QVariantMap key{{QStringLiteral("year"), yearOf(p)}, {QStringLiteral("cod"), codeOf(p)},
                                      {QStringLiteral("typ"), QString::fromLatin1(typ)}};
                counts.append(key);
                counts.setValue(u"pp0111", 100.0 + p % 7);
                counts.setValue(u"pp018", 60.0);
                counts.setValue(u"pp188", 60.0);
                counts.setValue(u"pp187", 100.0 + p % 7);
                doses.append(key);
                doses.setValue(u"dd0111", 0.05);
                if (typ[0] == '1') {
                    common.append({{QStringLiteral("year"), yearOf(p)}, {QStringLiteral("cod"), codeOf(p)},
                                   {QStringLiteral("s_name"), QStringLiteral("Больница %1").arg(p)}});
                    nuclides.append({{QStringLiteral("year"), yearOf(p)}, {QStringLiteral("cod"), codeOf(p)},
                                     {QStringLiteral("r10_06"), 5.0}});
                }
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

kit::ReportLibrary& reports()
{
    return folder().reports();
}

void HubShown(benchmark::State& state)
{
    folder();
    std::mt19937 random(1);
    for (auto _ : state) {
        territorial::State passport = passportState(random);
        auto hub = std::make_unique<territorial::EdtBrftForm>(passport, folder().dbf, reports(), territorial::form3Forms(reports()));
        hub->show();
        benchmark::DoNotOptimize(hub->grab());
        state.PauseTiming(); // leaving writes the summary: not showing
        hub.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(HubShown)->Unit(benchmark::kMillisecond);

void EditorFromTheHubsButton(benchmark::State& state)
{
    folder();
    bench_support::AnsweringPrompts silent(false);
    kit::Prompts::Install install(silent);
    std::mt19937 random(2);
    territorial::State passport = passportState(random);
    territorial::Form3Forms forms;
    // The editor as the hub opens it, shown and left at once.
    forms.d31 = [](territorial::Form3Tables& tables, territorial::State& st, bool c_ri, const QString& n_form) {
        territorial::D31Form form(tables, st, c_ri, n_form, reports());
        form.show();
        benchmark::DoNotOptimize(form.grab());
    };
    territorial::EdtBrftForm hub(passport, folder().dbf, reports(), forms);
    hub.show();
    auto* button = hub.findChild<QPushButton*>(QStringLiteral("calculated"));
    for (auto _ : state)
        button->click();
}
BENCHMARK(EditorFromTheHubsButton)->Unit(benchmark::kMillisecond);

void CountsFormShown(benchmark::State& state)
{
    folder();
    std::mt19937 random(3);
    territorial::State passport = passportState(random);
    territorial::Form3Tables tables(passport, folder().dbf);
    dbf::Table pat2 = territorial::catalogueOf(folder().dbf).openTable(u"pat_2");
    pat2.append({{QStringLiteral("year"), passport.gnyearw}, {QStringLiteral("cod"), passport.gccodpr}});
    for (auto _ : state) {
        territorial::Pat2Form form(pat2, tables, passport, QStringLiteral("Больница"));
        form.show();
        benchmark::DoNotOptimize(form.grab());
    }
}
BENCHMARK(CountsFormShown)->Unit(benchmark::kMillisecond);

void NuclideEditorShown(benchmark::State& state)
{
    folder();
    std::mt19937 random(4);
    territorial::State passport = passportState(random);
    territorial::Form3Tables tables(passport, folder().dbf);
    tables.seek(tables.wrk3);
    for (auto _ : state) {
        territorial::D32Form form(tables, passport, reports());
        form.show();
        benchmark::DoNotOptimize(form.grab());
        state.PauseTiming(); // leaving stores the totals: not showing
        form.leave();
        state.ResumeTiming();
    }
}
BENCHMARK(NuclideEditorShown)->Unit(benchmark::kMillisecond);

void TerritorialTotalOfAYear(benchmark::State& state)
{
    folder();
    std::mt19937 random(5);
    territorial::State passport = passportState(random);
    territorial::Form3Tables tables(passport, folder().dbf);
    for (auto _ : state)
        territorial::calc_r3(tables, passport, tables.wrk1, tables.wrk2, tables.wrk3);
}
BENCHMARK(TerritorialTotalOfAYear)->Unit(benchmark::kMillisecond);

} // namespace
