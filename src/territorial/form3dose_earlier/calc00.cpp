#include "territorial/form3dose_earlier/calc00.h"

#include "dbf/number_text.h"
#include "dbf/table.h"
#include "territorial/form3dose/form3_cells.h"
#include "territorial/form3dose/mean_texts.h"
#include "territorial/form3dose_earlier/earlier_cells.h"

namespace territorial {

namespace {

using Cells = EarlierCells;

QString cellName(int j, int column)
{
    return QStringLiteral("   ( ") + QString::number(j) + u',' + QString::number(column).rightJustified(2);
}

QStringList mismatch(int j, int k, double procedures, double dose)
{
    const QString p = cellName(j, Cells::procedureColumn(k));
    const QString d = cellName(j, Cells::doseColumn(k));
    if (procedures > 0)
        return {QStringLiteral("Несоответствие данных в ячейках:"),
                p + QStringLiteral(") - ") + dbf::numberText(procedures, 0) + QStringLiteral(" -процедуры;"),
                d + QStringLiteral(")- 0 -дозы.")};
    return {QStringLiteral("Несоответствие данных в ячейках:"), p + QStringLiteral(") - 0 -процедуры;"),
            d + QStringLiteral(")- ") + dbf::numberText(dose, 1) + QStringLiteral(" -дозы.")};
}

} // namespace

Calc00 calc00(const dbf::Table& row, bool means, const QString& p_bl)
{
    Calc00 r;
    const bool onRow = row.isOpen() && row.recno() > 0;
    auto cell = [&](const QString& name) { return onRow ? row.number(name) : 0.0; };
    for (int j = 1; j <= Cells::rows; ++j) {
        r.sfcis_8 += cell(Cells::fcis(j));
        for (int k = 1; k <= Cells::kinds; ++k) {
            const double p = cell(Cells::fcpr(j, k));
            const double d = cell(Cells::fcd(j, k));
            r.procedures[j - 1][k - 1] = p;
            r.doses[j - 1][k - 1] = d;
            r.procedures[7][k - 1] += p;
            r.doses[7][k - 1] += d;
            r.procedures[j - 1][6] += p;
            r.doses[j - 1][6] += d;
        }
    }
    for (int k = 1; k <= Cells::kinds; ++k) {
        r.procedures[7][6] += r.procedures[7][k - 1];
        r.doses[7][6] += r.doses[7][k - 1];
    }
    for (int k : Cells::prophylacticKinds())
        r.sfcd_171 += cell(Cells::fcdProphylactic(k));
    if (!means)
        return r;

    r.means = true;
    for (int j = 1; j <= 8; ++j)
        for (int k = 1; k <= 7; ++k) {
            const double p = r.sfcpr(j, k), d = r.sfcd(j, k);
            const bool isCell = j <= Cells::rows && k <= Cells::kinds;
            if (p > 0) {
                const double mean = Form3Cells::mean(d, p);
                r.sd[j - 1][k - 1] = MeanTexts::text(mean);
                r.meanValue[j - 1][k - 1] = dbf::roundedNumber(mean, 2);
            } else {
                r.sd[j - 1][k - 1] = p_bl;
            }
            if (isCell && ((p > 0 && d == 0) || (p <= 0 && d > 0)))
                r.warnings << mismatch(j, k, p, d);
        }
    return r;
}

} // namespace territorial
