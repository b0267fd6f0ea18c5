#pragma once

#include <QString>

class QGridLayout;
class QLineEdit;
class QWidget;

namespace territorial {

// The mean individual annual effective doses (mSv) per inhabitant and per
// patient: rows calculated, measured and both together.
class MeanAnnualDoses {
public:
    enum Row { Calculated, Measured, Total };
    enum Column { Inhabitant, Patient };

    // H inhabitants, P patients; C and M the whole-row collective doses (man-Sv)
    // of the calculated and the measured row, `hasC`/`hasM` whether the rows
    // exist. A figure whose divisor is not above 0 stays unset, and so does the
    // total when neither row exists.
    static MeanAnnualDoses of(double human, double patients, bool hasC, double calculated, bool hasM, double measured);

    bool isSet(Row row, Column column) const { return set_[row][column]; }
    double value(Row row, Column column) const { return value_[row][column]; }
    // As its box shows it: empty when unset or 0, else two decimals.
    QString text(Row row, Column column) const;

    // The six boxes under their headings into `boxes` (object names sd_hr,
    // sd_pr, sd_hc, sd_pc, sd_hs, sd_ps); the layout goes into the caller's.
    static QGridLayout* grid(QWidget* parent, QLineEdit* boxes[3][2]);
    void show(QLineEdit* boxes[3][2]) const;

private:
    bool set_[3][2] = {};
    double value_[3][2] = {};
};

} // namespace territorial
