#include "territorial/form3dose/inzol.h"

#include "territorial/form3dose/form3_tables.h"

#include "dbf/number_text.h"

namespace territorial {

namespace {

// Positions of arrs in each kind of examination 1 to 6 (5 comes from table 3000).
const int kindPositions[6][2] = {{1, 2}, {3, 4}, {5, 0}, {6, 0}, {0, 0}, {7, 8}};

double rounded2(double value)
{
    return dbf::roundedNumber(value, 2);
}

} // namespace

void inzol(Form3Tables& tables)
{
    const Form3Cells& cells = tables.cells();
    double x[6] = {}, y[6] = {};
    for (const QString& typ : {QStringLiteral("1"), QStringLiteral("2")}) {
        const bool counts = tables.seek(tables.wrk1, typ);
        const bool doses = tables.seek(tables.wrk2, typ);
        for (int kind = 0; kind < 6; ++kind)
            for (int k : kindPositions[kind]) {
                if (k == 0)
                    continue;
                if (counts)
                    x[kind] += tables.wrk1.number(cells.count(Form3Cells::totalRow, k));
                if (doses)
                    y[kind] += tables.wrk2.number(cells.dose(Form3Cells::totalRow, k));
            }
    }
    if (tables.seek(tables.wrk3)) {
        x[4] = tables.wrk3.number(Form3Cells::nuclide(10, 6));
        y[4] = tables.wrk3.number(Form3Cells::nuclide(10, 10));
    }
    dbf::Table& met = tables.metDosf;
    if (!tables.seek(met))
        tables.create(met);
    QVariantMap row;
    double procedures = 0, dose = 0;
    for (int i = 0; i < 6; ++i) {
        const QString n = QString::number(i + 1);
        row.insert(QStringLiteral("fpr_") + n, x[i]);
        row.insert(QStringLiteral("fkd_") + n, y[i]);
        row.insert(QStringLiteral("fsd_") + n, x[i] > 0 ? rounded2(Form3Cells::mean(y[i], x[i])) : 0.0);
        procedures += x[i];
        dose += y[i];
    }
    row.insert(QStringLiteral("sum_pr"), procedures);
    row.insert(QStringLiteral("sum_dos"), dose);
    met.setRecord(row);
}

} // namespace territorial
