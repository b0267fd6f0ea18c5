#pragma once

#include "kit/form.h"

class QLineEdit;

namespace dbf {
class Table;
}

namespace territorial {

struct State;

// "Дозы облучения граждан за счет медицинских исследований": the passport's
// met_dosf row by the six kinds of examination with a total line, read-only.
class F3ZolForm : public kit::Form {
    Q_OBJECT
public:
    static constexpr int kinds = 6;

    // metDosf stands on the passport's row.
    F3ZolForm(const dbf::Table& metDosf, const State& state, QWidget* parent = nullptr);

    // Rows 1 to 6 the kinds, 7 the total; columns procedures, dose, mean.
    QLineEdit* box(int row, int column) const { return boxes_[row - 1][column - 1]; }

private:
    QLineEdit* boxes_[kinds + 1][3] = {};
};

void f3_zol(const dbf::Table& metDosf, const State& state);

} // namespace territorial
