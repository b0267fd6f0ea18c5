#pragma once

#include "kit/form.h"

namespace dbf {
class Table;
}

namespace territorial {

struct State;

// The individual period forms IDK_01, IDK_02, IDK_04 and IDK_12 in one: a staff
// member's measured doses, one box per period, bound to his current row.
class IdkPeriods : public kit::Form {
    Q_OBJECT
public:
    IdkPeriods(State& state, dbf::Table& doses, const QString& name, int periods, QWidget* parent = nullptr);
};

} // namespace territorial
