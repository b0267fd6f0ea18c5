#pragma once

#include "kit/form.h"

namespace dbf {
class Table;
}

namespace kit {
class RowGrid;
}

namespace territorial {

struct State;

// The group grids Gr_01, Gr_02, Gr_04 and Gr_12 in one: the mean doses of the
// passport's calculation groups over the periods of the grid's periodicity.
// It shows the groups numbered up to `count`: an archived passport keeps the
// rows of groups above its stored count, which are not its groups.
class GroupGrid : public kit::Form {
    Q_OBJECT
public:
    GroupGrid(State& state, dbf::Table& groups, int periods, const QString& title2, int count,
              QWidget* parent = nullptr);

    kit::RowGrid* grid() const { return grid_; }

private:
    kit::RowGrid* grid_ = nullptr;
};

} // namespace territorial
