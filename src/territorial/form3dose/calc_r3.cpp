#include "territorial/form3dose/calc_r3.h"

#include "dbf/key_range.h"
#include "dbf/table.h"
#include "territorial/form3dose/form3_tables.h"
#include "territorial/form3dose/nuclide_rules.h"
#include "territorial/shell/state.h"

#include <QList>
#include <QString>

namespace territorial {

namespace {

struct Sums {
    QList<int> fields; // of the source
    QStringList names;
    QList<double> calculated;
    QList<double> measured;
};

Sums sumsOver(dbf::Table& source, const QStringList& names, const State& state, bool typed)
{
    Sums sums{{}, names, QList<double>(names.size(), 0), QList<double>(names.size(), 0)};
    for (const QString& name : names)
        sums.fields << source.requireField(name);
    const int age = source.fieldIndex(u"age");
    const int typ = typed ? source.requireField(u"typ") : -1;
    const int cod = source.requireField(u"cod");
    dbf::KeyRange::ofParts(source, {state.gnyearw}).forEach([&](dbf::Table& row) {
        if (row.value(cod).toString().trimmed() == state.gccodpr)
            return;
        QList<double>* into = &sums.calculated;
        if (typed) {
            const QString kind = row.value(typ).toString().trimmed();
            if (kind == u"2")
                into = &sums.measured;
            else if (kind != u"1" || (age >= 0 && row.value(age).toString().trimmed() != u"0"))
                return;
        }
        for (int i = 0; i < sums.fields.size(); ++i)
            (*into)[i] += row.value(sums.fields.at(i)).toDouble();
    });
    return sums;
}

void write(Form3Tables& tables, dbf::Table& receiving, const QString& typ, const QStringList& names,
           const QList<double>& values)
{
    tables.create(receiving, typ);
    tables.seek(receiving, typ);
    for (int i = 0; i < names.size(); ++i)
        receiving.setValue(names.at(i), values.at(i));
}

} // namespace

void calc_r3(Form3Tables& tables, const State& state, dbf::Table& www1, dbf::Table& www2, dbf::Table& www3)
{
    const Form3Cells& cells = tables.cells();
    QStringList counts;
    QStringList doses;
    for (int row = 1; row <= Form3Cells::totalRow; ++row)
        for (int k = 1; k <= 10; ++k) {
            counts << cells.count(row, k);
            if (k < 10)
                doses << cells.dose(row, k);
        }
    QStringList nuclides;
    for (int row = 1; row <= NuclideRules::rows; ++row)
        for (int column = 3; column <= 10; ++column)
            nuclides << Form3Cells::nuclide(row, column);

    // Every sum first: the sources may be the receiving tables.
    const Sums c = sumsOver(www1, counts, state, true);
    const Sums d = sumsOver(www2, doses, state, true);
    const Sums n = sumsOver(www3, nuclides, state, false);
    write(tables, tables.wrk1, QStringLiteral("1"), counts, c.calculated);
    write(tables, tables.wrk1, QStringLiteral("2"), counts, c.measured);
    write(tables, tables.wrk2, QStringLiteral("1"), doses, d.calculated);
    write(tables, tables.wrk2, QStringLiteral("2"), doses, d.measured);
    write(tables, tables.wrk3, {}, nuclides, n.calculated);
    NuclideRules::means(tables.wrk3);
}

} // namespace territorial
