#include "territorial/form3dose/nuclide_rules.h"

#include "dbf/number_text.h"
#include "dbf/table.h"
#include "territorial/form3dose/form3_cells.h"

namespace territorial {

namespace {

const char16_t* const captions[] = {u"Легкие", u"Сердце", u"Скелет", u"ЖКТ", u"Головной мозг",
                                    u"Щитовидная железа", u"Почки", u"Печень", u"Прочие", u"Всего:"};

double cell(const dbf::Table& wrk3, int row, int column)
{
    return wrk3.number(Form3Cells::nuclide(row, column));
}

// Column `sum` of rows 01-09 = the sum of `columns`; then row 10 of `columns` and `sum`.
void total(dbf::Table& wrk3, std::initializer_list<int> columns, int sum)
{
    for (int row = 1; row < NuclideRules::rows; ++row) {
        double value = 0;
        for (int column : columns)
            value += cell(wrk3, row, column);
        wrk3.setValue(Form3Cells::nuclide(row, sum), value);
    }
    QList<int> all(columns);
    all << sum;
    for (int column : all) {
        double value = 0;
        for (int row = 1; row < NuclideRules::rows; ++row)
            value += cell(wrk3, row, column);
        wrk3.setValue(Form3Cells::nuclide(NuclideRules::rows, column), value);
    }
}

} // namespace

QString NuclideRules::caption(int row)
{
    return QString::fromUtf16(captions[row - 1]);
}

QString NuclideRules::captionTip(int row)
{
    return row == 4 ? QStringLiteral("Желудочно-кишечный тракт") : QString();
}

void NuclideRules::calc1(dbf::Table& wrk3)
{
    total(wrk3, {3, 4, 5}, 6);
}

void NuclideRules::calc2(dbf::Table& wrk3)
{
    total(wrk3, {7, 8, 9}, 10);
    means(wrk3);
}

void NuclideRules::means(dbf::Table& wrk3)
{
    for (int row = 1; row <= rows; ++row) {
        const double count = cell(wrk3, row, 6);
        wrk3.setValue(Form3Cells::nuclide(row, 11), count > 0 ? 1000 * cell(wrk3, row, 10) / count : 0.0);
    }
}

void NuclideRules::calculateDoses(dbf::Table& wrk3, const dbf::Table& sdr)
{
    for (int row = 1; row < rows; ++row)
        for (int k = 1; k < kinds; ++k)
            wrk3.setValue(Form3Cells::nuclide(row, doseColumn(k)),
                          0.001 * cell(wrk3, row, countColumn(k))
                              * sdr.number(QStringLiteral("sd_") + Form3Cells::rowCode(row) + QString::number(k)));
}

QStringList NuclideRules::mismatch(int row, int k, double count, double dose)
{
    const QString place = QStringLiteral("   ( ") + Form3Cells::rowCode(row) + u',';
    const QString counted = count > 0 ? dbf::numberText(count, 0) : QStringLiteral("0");
    const QString dosed = count > 0 ? QStringLiteral("0") : dbf::numberText(dose, 3);
    return {QStringLiteral("Несоответствие данных в ячейках:"),
            place + QString::number(countColumn(k)) + QStringLiteral(") - ") + counted + QStringLiteral(" -исследования;"),
            place + QString::number(doseColumn(k)) + QStringLiteral(")- ") + dosed + QStringLiteral(" -дозы.")};
}

void NuclideMeans::compute(const dbf::Table& wrk3, const std::function<void(const QStringList&)>& mismatch)
{
    for (int row = 1; row <= NuclideRules::rows; ++row)
        for (int k = 1; k <= NuclideRules::kinds; ++k) {
            const double count = cell(wrk3, row, NuclideRules::countColumn(k));
            const double dose = cell(wrk3, row, NuclideRules::doseColumn(k));
            double& mean = value_[row - 1][k - 1];
            mean = 0;
            if (count > 0)
                mean = dbf::roundedNumber(Form3Cells::mean(dose, count), 2);
            if ((count > 0 && dose == 0) || (count <= 0 && dose > 0))
                mismatch(NuclideRules::mismatch(row, k, count, dose));
        }
}

void NuclideMeans::mark(double max_D)
{
    for (int row = 1; row < NuclideRules::rows; ++row)
        for (int k = 1; k < NuclideRules::kinds; ++k)
            colour_[row - 1][k - 1] = max_D > 0 && value(row, k) >= max_D ? red() : green();
}

} // namespace territorial
