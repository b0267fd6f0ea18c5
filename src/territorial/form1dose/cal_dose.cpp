#include "territorial/form1dose/cal_dose.h"

#include "dbf/key_range.h"
#include "dbf/number_text.h"
#include "kit/run_modal.h"
#include "kit/status_bar_off.h"
#include "shared/message_boxes.h"
#include "territorial/form1dose/dose_summary.h"
#include "territorial/form1dose/periodicity.h"
#include "territorial/form1dose/pers_ds1.h"
#include "territorial/shell/catalogue.h"
#include "territorial/shell/state.h"

#include <optional>

namespace territorial {

namespace {

// The sum of the first `periods` doses of a row sought by its whole key; none without a row.
std::optional<double> periodSum(dbf::Table& doses, const QString& key, int periods)
{
    if (!doses.seek(key, dbf::SeekMode::WholeKey))
        return std::nullopt;
    double sum = 0;
    for (int i = 1; i <= periods; ++i)
        sum += doses.number(QStringLiteral("dose%1").arg(i));
    return roundedDose(sum);
}

struct Kind {
    dbf::Table groups;
    dbf::Table individual;
    int groupPeriods;
    int individualPeriods;
};

// The annual dose of one kind from the member's period row; the dose stored
// when his group has no row. A dose "by another method" sent by QX-12 comes
// with a group number but no group rows, and is not to be lost to a 0.
double annualDose(Kind& kind, const State& state, bool individual, double groupNumber, const QString& num,
                  double stored)
{
    if (individual)
        return periodSum(kind.individual, kind.individual.makeKey({state.gnyearw, state.gccodpr, num}),
                         kind.individualPeriods)
            .value_or(0);
    if (groupNumber <= 0)
        return 0;
    const QString group = QString::number(int(groupNumber)).rightJustified(2, u' ');
    return periodSum(kind.groups, kind.groups.makeKey({state.gnyearw, state.gccodpr, group}), kind.groupPeriods)
        .value_or(stored);
}

} // namespace

void recalculateAnnualDoses(dbf::Table& person, const State& state, const QString& dbfDir)
{
    const Periodicity codes = readPeriodicity(dbfDir, state);
    const shared::Catalogue catalogue = catalogueOf(dbfDir);
    Kind external{catalogue.openTable(u"gr_ext"), catalogue.openTable(u"idk_ext"), periodCount(codes.p_gr_ext),
                  periodCount(codes.p_idk_ext)};
    Kind internal{catalogue.openTable(u"gr_int"), catalogue.openTable(u"idk_int"), periodCount(codes.p_gr_int),
                  periodCount(codes.p_idk_int)};
    dbf::KeyRange::ofParts(person, {state.gnyearw, state.gccodpr}).forEach([&](dbf::Table& row) {
        const QString num = row.text(u"num");
        const double d_ext =
            annualDose(external, state, row.logical(u"idk_ext"), row.number(u"ext_gr"), num, row.number(u"d_ext"));
        const double d_int =
            annualDose(internal, state, row.logical(u"idk_int"), row.number(u"int_gr"), num, row.number(u"d_int"));
        // One write of the row for its three doses.
        row.setRecord({{QStringLiteral("d_ext"), d_ext}, {QStringLiteral("d_int"), d_int},
                       {QStringLiteral("d_sum"), totalDose(d_ext, d_int)}});
    });
}

namespace {

void writeSummary(const QString& dbfDir, const State& state, const DoseSummary& summary)
{
    dbf::Table common = catalogueOf(dbfDir).openTable(u"common");
    if (!common.seek(state.gcstrf, dbf::SeekMode::WholeKey))
        return;
    const std::pair<char, const DoseSummary::Group*> groups[] = {{'a', &summary.a()}, {'b', &summary.b()}};
    for (const auto& [letter, g] : groups) {
        const QString l = QChar::fromLatin1(letter);
        common.setValue(QStringLiteral("pers_") + l, g->persons);
        common.setValue(QStringLiteral("col_") + l, dbf::numberText(g->doseSum / 1000, 6).toDouble());
        for (int band = 1; band <= 7; ++band)
            common.setValue(QStringLiteral("prs_%1%2").arg(l).arg(band), g->bands[band - 1]);
    }
}

} // namespace

void Cal_Dose(State& state, const QString& dbfDir, QStatusBar* statusBar)
{
    const kit::StatusBarOff off(statusBar);
    dbf::Table person = catalogueOf(dbfDir).openTable(u"person");
    const int count = int(dbf::KeyRange::ofParts(person, {state.gnyearw, state.gccodpr}).recnos().size());
    if (count == 0) {
        shared::SayOk(u"Расчета НЕТ.  Cписок персонала  ПУСТ!");
        return;
    }
    readPeriodicity(dbfDir, state);
    if (state.glyeare && shared::SayYN(u" Проводить перерасчет годовой дозы для персонала"))
        recalculateAnnualDoses(person, state, dbfDir);
    {
        PersDs1 form(state, dbfDir, person, count);
        kit::runModal(form);
    }
    summariseDoses(person, state, dbfDir);
}

void summariseDoses(dbf::Table& person, const State& state, const QString& dbfDir)
{
    DoseSummary summary;
    dbf::KeyRange::ofParts(person, {state.gnyearw, state.gccodpr}).forEach([&summary](dbf::Table& row) {
        const double total = totalDose(row.number(u"d_ext"), row.number(u"d_int"));
        if (row.number(u"d_sum") != total)
            row.setValue(u"d_sum", total);
        summary.add(row.trimmedText(u"group") == u"1", total);
    });
    writeSummary(dbfDir, state, summary);
}

} // namespace territorial
