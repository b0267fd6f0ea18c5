#pragma once

#include "kit/form.h"

class QLineEdit;
class QTabWidget;

namespace dbf {
class Table;
}

namespace territorial {

struct State;

// "Количество населения и пациентов в обобщенной форме №3-ДОЗ": the summary's
// inhabitants and patients, and the mean annual doses worked out when their
// page is chosen.
class BrPeopcForm : public kit::Form {
    Q_OBJECT
public:
    // `people` (peopleoy) stands on the summary row; `rows` is Dos3oy.
    BrPeopcForm(dbf::Table& people, dbf::Table& rows, const State& state, QWidget* parent = nullptr);

    QTabWidget* pages() const { return pages_; }
    QLineEdit* box(int row, int column) const { return boxes_[row][column]; }
    void means();

private:
    dbf::Table& people_;
    dbf::Table& rows_;
    const State& state_;
    QTabWidget* pages_ = nullptr;
    QLineEdit* boxes_[3][2] = {};
};

void br_peopc(dbf::Table& people, dbf::Table& rows, const State& state);

} // namespace territorial
