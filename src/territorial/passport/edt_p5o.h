#pragma once

#include "dbf/table.h"
#include "kit/form.h"

namespace kit {
class RowFrame;
class RowGrid;
}

namespace territorial {

struct State;

// "4.  Радиационные происшествия,  аварии": the passport's accidents, one row
// per event. Rows left empty stay: they count as accidents.
class EdtP5oForm : public kit::Form {
    Q_OBJECT
public:
    EdtP5oForm(State& state, const QString& dbfDir, QWidget* parent = nullptr);

private:
    dbf::Table accident_;
    kit::RowGrid* grid_ = nullptr;
    kit::RowFrame* frame_ = nullptr;
};

void edt_p5o(State& state, const QString& dbfDir);

} // namespace territorial
