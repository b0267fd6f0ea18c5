// QX-12's review and exchange over the large database of organisation_database.h
// (50,000 staff a year), with one organisation-year of 2,000 staff added to its
// last year: the transfer extracts, the checks of a year with their progress
// box, the staff summary's filter, the backup and the restore.
#include "organisation/backup_12.h"
#include "organisation/catalogue.h"
#include "organisation/org_register.h"
#include "organisation/prs_all.h"
#include "organisation/state.h"
#include "organisation/transfer_archive.h"
#include "organisation/year_checks.h"

#include "kit/archiver.h"
#include "kit/report_library.h"

#include "dbf/table.h"

#include "bench_folder.h"
#include "organisation_database.h"
#include "answering_prompts.h"

#include <benchmark/benchmark.h>

#include <QComboBox>
#include <QFile>
#include <QLineEdit>

namespace {

const QString lastYear = organisation_database::year(organisation_database::years - 1);
const QString large = QStringLiteral("781iQmp01001"); // beyond the generated serials
constexpr int largeStaff = 2000;

void addLargeOrganisation(const QString& dbfDir)
{
    const shared::Catalogue catalogue = organisation::catalogueOf(dbfDir);
    const auto key = [](QVariantMap more) {
        more[QStringLiteral("year")] = lastYear;
        more[QStringLiteral("cod")] = large;
        return more;
    };
    catalogue.openTable(u"all_org2").append(key({{QStringLiteral("s_name"), QStringLiteral("Больница")}}));
    catalogue.openTable(u"common").append(key({{QStringLiteral("s_name"), QStringLiteral("Больница")}}));
    catalogue.openTable(u"per_dose").append(key({{QStringLiteral("p_idk_ext"), QStringLiteral("4")}}));
    dbf::Table person = catalogue.openTable(u"person");
    dbf::Table pers_1 = catalogue.openTable(u"pers_1");
    dbf::Table idk_ext = catalogue.openTable(u"idk_ext");
    for (int n = 1; n <= largeStaff; ++n) {
        const QString num = QString::number(n).rightJustified(5, u'0');
        person.append(key({{QStringLiteral("num"), num}, {QStringLiteral("name"), QStringLiteral("Петров Петр %1").arg(n)},
            {QStringLiteral("d_sum"), double(n % 500) / 100.0}}));
        pers_1.append(key({{QStringLiteral("num"), num}, {QStringLiteral("cod_f"), QStringLiteral("232141")}}));
        idk_ext.append(key({{QStringLiteral("num"), num}, {QStringLiteral("dose1"), double(n % 500) / 100.0}}));
    }
}

QString benchRoot()
{
    const QString root = bench_support::benchRoot(&organisation_database::generate);
    const QString ready = root + QStringLiteral("/dbf/exchange_ready");
    if (!QFile::exists(ready)) {
        addLargeOrganisation(root + QStringLiteral("/dbf"));
        QFile(ready).open(QIODevice::WriteOnly);
    }
    return root;
}

void BM_TransferExtracts(benchmark::State& state)
{
    const kit::ProgramFolder folder(benchRoot());
    const organisation::TransferArchive archive(folder, kit::Archiver(folder));
    for (auto _ : state) {
        if (archive.extract(lastYear, large).size() != 5)
            state.SkipWithError("the extracts are not the five tables of the organisation-year");
    }
    folder.clearTmp();
}
BENCHMARK(BM_TransferExtracts)->Unit(benchmark::kMillisecond);

// Each check over the year's 50,000 staff (10,000 citizens), its progress box
// set after every row as the form does.
void BM_YearCheck(benchmark::State& state)
{
    const QString dbfDir = benchRoot() + QStringLiteral("/dbf");
    organisation::OrgRegister reg(dbfDir);
    reg.setYear(lastYear);
    dbf::Table common = organisation::catalogueOf(dbfDir).openTable(u"common");
    QLineEdit box;
    const auto check = static_cast<organisation::YearChecks::Check>(state.range(0));
    for (auto _ : state) {
        organisation::YearChecks checks(dbfDir, lastYear, reg, common);
        checks.run(check, [&box](int examined) {
            box.setText(QString::number(examined));
            if (examined % 512 == 0)
                box.repaint();
        });
    }
    state.SetLabel(box.text().toStdString() + " rows");
}
BENCHMARK(BM_YearCheck)->DenseRange(1, 7)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_SummaryFilter(benchmark::State& state)
{
    const kit::ProgramFolder folder(benchRoot());
    bench_support::AnsweringPrompts silent(false);
    const kit::Prompts::Install installed(silent);
    organisation::State s;
    s.gnyearw = lastYear;
    s.gccodt = QStringLiteral("78");
    organisation::OrgRegister reg(folder.dbf());
    reg.setYear(lastYear);
    dbf::Table common = organisation::catalogueOf(folder.dbf()).openTable(u"common");
    dbf::Table person = organisation::catalogueOf(folder.dbf()).openTable(u"person");
    kit::ReportLibrary reports(folder, [](const QStringList&) {});
    organisation::PrsAllForm form(s, reg, person, common, reports);
    auto* sex = form.findChild<QComboBox*>(QStringLiteral("v_typ3"));
    // The staff have no sex: every row, then none, then none.
    const int chosen = int(state.range(0));
    sex->setCurrentIndex(chosen);
    for (auto _ : state)
        form.filter();
    state.SetLabel(std::to_string(s.num_recf1) + " rows shown");
}
BENCHMARK(BM_SummaryFilter)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// Last: the restore takes the index files away (the next open rebuilds them).
void BM_Backup(benchmark::State& state)
{
    const kit::ProgramFolder folder(benchRoot());
    for (auto _ : state) {
        if (!organisation::Backup12(folder, kit::Archiver(folder)).create().done())
            state.SkipWithError("the backup failed");
    }
}
BENCHMARK(BM_Backup)->Unit(benchmark::kSecond)->Iterations(1);

void BM_Restore(benchmark::State& state)
{
    const kit::ProgramFolder folder(benchRoot());
    for (auto _ : state) {
        if (!organisation::Backup12(folder, kit::Archiver(folder)).restore().done())
            state.SkipWithError("the restore failed");
    }
}
BENCHMARK(BM_Restore)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace
