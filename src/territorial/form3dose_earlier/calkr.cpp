#include "territorial/form3dose_earlier/calkr.h"

#include "territorial/form3dose/form3_cells.h"
#include "territorial/form3dose_earlier/earlier_cells.h"
#include "territorial/form3dose_earlier/f3_old_tables.h"
#include "territorial/shell/catalogue.h"

namespace territorial {

void calkr(F3OldTables& tables)
{
    dbf::Table& wrk1 = tables.wrk1;
    QVariantMap children, adults;
    const bool hasChildren = tables.seekRow(QStringLiteral("11"));
    if (hasChildren)
        children = wrk1.record();
    const bool hasAdults = tables.seekRow(QStringLiteral("12"));
    if (hasAdults)
        adults = wrk1.record();
    const bool hasAll = tables.seekRow(QStringLiteral("10"));
    if (!hasChildren && !hasAdults && hasAll)
        return;
    if (hasAll)
        wrk1.deleteRow();
    tables.appendRow(QStringLiteral("1"), QStringLiteral("0"));
    QVariantMap row = children;
    row.remove(QStringLiteral("age"));
    for (const QString& cell : EarlierCells::all())
        row.insert(cell, children.value(cell).toDouble() + adults.value(cell).toDouble());
    wrk1.setRecord(row);
}

void inzol(F3OldTables& tables)
{
    double procedures[EarlierCells::kinds] = {}, doses[EarlierCells::kinds] = {};
    dbf::Table& wrk1 = tables.wrk1;
    for (const QString& codes : {QStringLiteral("10"), QStringLiteral("20")}) {
        if (!tables.seekRow(codes))
            continue;
        for (int k = 1; k <= EarlierCells::kinds; ++k)
            for (int j = 1; j <= EarlierCells::rows; ++j) {
                procedures[k - 1] += wrk1.number(EarlierCells::fcpr(j, k));
                doses[k - 1] += wrk1.number(EarlierCells::fcd(j, k));
            }
    }
    dbf::Table met = catalogueOf(tables.dbfDir()).openTable(u"met_dosf");
    if (!met.seek(tables.key()))
        met.append({{QStringLiteral("year"), tables.key().left(4)}, {QStringLiteral("cod"), tables.key().mid(4)}});
    QVariantMap row;
    double allProcedures = 0, allDoses = 0;
    for (int k = 1; k <= EarlierCells::kinds; ++k) {
        const QString n = QString::number(k);
        row.insert(QStringLiteral("fpr_") + n, procedures[k - 1]);
        row.insert(QStringLiteral("fkd_") + n, doses[k - 1]);
        row.insert(QStringLiteral("fsd_") + n, Form3Cells::mean(doses[k - 1], procedures[k - 1]));
        allProcedures += procedures[k - 1];
        allDoses += doses[k - 1];
    }
    row.insert(QStringLiteral("sum_pr"), allProcedures);
    row.insert(QStringLiteral("sum_dos"), allDoses);
    met.setRecord(row);
}

} // namespace territorial
