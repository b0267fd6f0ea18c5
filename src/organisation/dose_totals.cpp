#include "organisation/dose_totals.h"

#include "organisation/catalogue.h"
#include "organisation/dose_grid.h"
#include "organisation/state.h"

#include "shared/dose_band.h"
#include "shared/message_boxes.h"
#include "shared/person_print.h"

#include "dbf/key_range.h"
#include "dbf/table.h"

namespace organisation {

void DoseTotals::add(double d_sum)
{
    ++persons;
    if (d_sum < 0)
        return;
    doseSum += d_sum;
    ++bands[shared::doseBand(d_sum) - 1];
}

DoseTotals& DoseTotals::operator+=(const DoseTotals& other)
{
    persons += other.persons;
    doseSum += other.doseSum;
    for (int i = 0; i < 7; ++i)
        bands[i] += other.bands[i];
    return *this;
}

DoseTotals GroupTotals::all() const
{
    DoseTotals sum = a;
    sum += b;
    return sum;
}

GroupTotals countDoses(dbf::Table& persons, const QString& year, const QString& cod)
{
    GroupTotals totals;
    const int group = persons.requireField(u"group");
    dbf::KeyRange range = dbf::KeyRange::ofParts(persons, {year, cod});
    for (bool ok = range.first(); ok; ok = range.next()) {
        if (!shared::underDoseControl(persons))
            continue;
        DoseTotals& g = persons.value(group).toString() == u"1" ? totals.a : totals.b;
        g.add(persons.number(u"d_sum"));
    }
    return totals;
}

void writeTotals(dbf::Table& common, TotalsFields fields, const DoseTotals& totals)
{
    const QString count = fields == TotalsFields::GroupA ? QStringLiteral("pers_a")
        : fields == TotalsFields::GroupB                 ? QStringLiteral("pers_b")
                                                         : QStringLiteral("pers_aa");
    const QString collective = fields == TotalsFields::GroupA ? QStringLiteral("col_a")
        : fields == TotalsFields::GroupB                      ? QStringLiteral("col_b")
                                                              : QStringLiteral("col_aa");
    QVariantMap values{{count, totals.persons}, {collective, totals.collective()}};
    for (int band = 1; band <= 7; ++band) {
        const QString field = fields == TotalsFields::GroupA ? QStringLiteral("prs_a%1").arg(band)
            : fields == TotalsFields::GroupB                 ? QStringLiteral("prs_b%1").arg(band)
                                                             : QStringLiteral("prs_a%1a").arg(band);
        values.insert(field, totals.bands[band - 1]);
    }
    common.setRecord(values);
}

void reviewCountedTotals(const State& state, const QString& dbfDir, dbf::Table& common, TotalsFields fields,
                         const std::function<void(dbf::Table& person, int counted)>& review)
{
    DoseTotals totals;
    {
        dbf::Table person = catalogueOf(dbfDir).openTable(fields == TotalsFields::Citizens ? u"person_a" : u"person");
        restrictPersons(person, [](const dbf::Table& row) { return shared::underDoseControl(row); });
        const int counted = int(dbf::KeyRange::ofParts(person, {state.gnyearw, state.gccodpr}).recnos().size());
        if (counted == 0) {
            person.close();
            shared::SayOk(u"Cписок персонала  ПУСТ!");
            return;
        }
        review(person, counted);
        if (!state.glyeare)
            return;
        totals = countDoses(person, state.gnyearw, state.gccodpr).all();
    }
    if (common.seek(state.gcstrf, dbf::SeekMode::WholeKey))
        writeTotals(common, fields, totals);
}

} // namespace organisation
