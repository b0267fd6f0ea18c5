#pragma once

#include "dbf/table.h"
#include "kit/form.h"

namespace kit {
class RowGrid;
}

namespace territorial {

struct State;

// "Эффективные и эквивалентные дозы": the annual doses of the passport's staff
// for review, each leading to his equivalent doses.
class PersDs1 : public kit::Form {
    Q_OBJECT
public:
    PersDs1(State& state, const QString& dbfDir, dbf::Table& person, int count, QWidget* parent = nullptr);

    kit::RowGrid* grid() const { return grid_; }

private:
    void equivalentDoses();

    State& state_;
    dbf::Table& person_;
    dbf::Table pers_ekv_; // open only when the folder has it
    kit::RowGrid* grid_ = nullptr;
};

} // namespace territorial
