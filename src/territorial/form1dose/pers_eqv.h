#pragma once

#include "kit/form.h"

namespace dbf {
class Table;
}

namespace territorial {

struct State;

// "Эквивалентные дозы на часть тела": a staff member's row of pers_ekv.
class PersEqv : public kit::Form {
    Q_OBJECT
public:
    PersEqv(State& state, dbf::Table& pers_ekv, const QString& name, QWidget* parent = nullptr);
};

} // namespace territorial
