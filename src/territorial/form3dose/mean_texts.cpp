#include "territorial/form3dose/mean_texts.h"

#include "dbf/number_text.h"
#include "dbf/table.h"
#include "territorial/form3dose/form3_cells.h"

namespace territorial {

namespace {

// A figure as its decimal text reads, so that 3 x 0.1 compares equal to 0.30.
double decimal(double value, int decimals)
{
    return dbf::roundedNumber(value, decimals);
}

} // namespace

QString MeanTexts::text(double mean)
{
    return dbf::numberText(mean, 2).rightJustified(8);
}

void MeanTexts::compute(const dbf::Table& counts, const dbf::Table& doses, const Form3Cells& cells, const QString& p_bl,
                        const Mismatch& mismatch)
{
    const bool haveCounts = counts.isOpen() && counts.recno() > 0;
    const bool haveDoses = doses.isOpen() && doses.recno() > 0;
    for (int row = 1; row <= Form3Cells::totalRow; ++row)
        for (int k = 1; k <= Form3Cells::kinds; ++k) {
            const double n = haveCounts ? counts.number(cells.count(row, k)) : 0;
            const double d = haveDoses ? doses.number(cells.dose(row, k)) : 0;
            const double mean = Form3Cells::mean(d, n);
            text_[row - 1][k - 1] = n > 0 ? text(mean) : p_bl;
            value_[row - 1][k - 1] = n > 0 ? decimal(mean, 2) : 0;
            colour_[row - 1][k - 1] = QColor();
            if (mismatch && ((n > 0 && d == 0) || (n <= 0 && d > 0)))
                mismatch(row, k, n, d);
        }
}

bool MeanTexts::mark(const dbf::Table* references, const Form3Cells& cells)
{
    if (!references || !references->isOpen() || references->recno() <= 0)
        return false;
    bool high = false;
    for (int row = 1; row < Form3Cells::totalRow; ++row)
        for (int k = 1; k <= Form3Cells::kinds; ++k) {
            const double r = references->number(cells.reference(row, k));
            if (r <= 0)
                continue;
            const bool red = value(row, k) >= decimal(3 * r, 10);
            colour_[row - 1][k - 1] = red ? MeanTexts::red() : green();
            high = high || red;
        }
    return high;
}

} // namespace territorial
