#include "territorial/form3dose_earlier/mean_annual_doses.h"

#include "dbf/number_text.h"
#include "kit/form_helpers.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace territorial {

MeanAnnualDoses MeanAnnualDoses::of(double human, double patients, bool hasC, double calculated, bool hasM, double measured)
{
    MeanAnnualDoses doses;
    const double divisors[2] = {human, patients};
    const double c = hasC ? calculated : 0, m = hasM ? measured : 0;
    const double sums[3] = {c, m, c + m};
    for (int row = 0; row < 3; ++row) {
        if (row == Total && !hasC && !hasM)
            continue;
        for (int column = 0; column < 2; ++column)
            if (divisors[column] > 0) {
                doses.set_[row][column] = true;
                doses.value_[row][column] = dbf::roundedNumber(1000 * sums[row] / divisors[column], 2);
            }
    }
    return doses;
}

QString MeanAnnualDoses::text(Row row, Column column) const
{
    const double v = value_[row][column];
    return set_[row][column] && v != 0 ? dbf::numberText(v, 2).trimmed() : QString();
}

QGridLayout* MeanAnnualDoses::grid(QWidget* parent, QLineEdit* boxes[3][2])
{
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("На одного жителя"), parent), 0, 1, Qt::AlignCenter);
    grid->addWidget(new QLabel(QStringLiteral("На одного пациента"), parent), 0, 2, Qt::AlignCenter);
    const char16_t* rows[3] = {u"Расссчитанная", u"Измеренная", u"Суммарная"};
    const char* names[3][2] = {{"sd_hr", "sd_pr"}, {"sd_hc", "sd_pc"}, {"sd_hs", "sd_ps"}};
    const char16_t* columns[2] = {u" на одного жителя", u" на одного пациента"};
    for (int row = 0; row < 3; ++row) {
        grid->addWidget(new QLabel(QString::fromUtf16(rows[row]), parent), row + 1, 0);
        for (int column = 0; column < 2; ++column) {
            auto* box = new QLineEdit(parent);
            box->setObjectName(QString::fromLatin1(names[row][column]));
            box->setEnabled(false);
            box->setAlignment(Qt::AlignRight);
            kit::sizeForField(box, 12);
            kit::nameInput(box, QString::fromUtf16(rows[row]) + QString::fromUtf16(columns[column]));
            boxes[row][column] = box;
            grid->addWidget(box, row + 1, column + 1);
        }
    }
    return grid;
}

void MeanAnnualDoses::show(QLineEdit* boxes[3][2]) const
{
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 2; ++column)
            boxes[row][column]->setText(text(Row(row), Column(column)));
}

} // namespace territorial
