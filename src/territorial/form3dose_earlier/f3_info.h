#pragma once

#include "kit/form.h"
#include "territorial/form3dose_earlier/mean_annual_doses.h"

class QLineEdit;

namespace territorial {

class F3OldTables;
struct State;

// "Средняя индивидуальная годовая эффективная доза (мЗв)" of the passport from
// its rows "10" and the first measured row; computed as it opens, read-only.
class F3InfoForm : public kit::Form {
    Q_OBJECT
public:
    F3InfoForm(F3OldTables& tables, const State& state, QWidget* parent = nullptr);

    const MeanAnnualDoses& doses() const { return doses_; }
    QLineEdit* box(int row, int column) const { return boxes_[row][column]; }

    static MeanAnnualDoses of(F3OldTables& tables);

private:
    MeanAnnualDoses doses_;
    QLineEdit* boxes_[3][2] = {};
};

void f3_info(F3OldTables& tables, const State& state);

} // namespace territorial
