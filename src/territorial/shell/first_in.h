#pragma once

#include "kit/pick_list.h"

#include "territorial/shell/installation.h"
#include "territorial/shell/state.h"

namespace territorial {

// First start: the subject of the Federation, chosen from srf.
class First_In : public kit::PickList {
    Q_OBJECT
public:
    First_In(const QList<Subject>& subjects, State& state, QWidget* parent = nullptr);
};

} // namespace territorial
