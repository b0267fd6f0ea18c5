#pragma once

#include "kit/form.h"

#include "territorial/shell/state.h"

namespace territorial {

class DistrictSpinBox;

// First start: the district number of the office within its subject.
class First_NC : public kit::Form {
    Q_OBJECT
public:
    explicit First_NC(State& state, QWidget* parent = nullptr);

    DistrictSpinBox* spinner() const { return spinner_; }

private:
    void confirm();

    State& state_;
    DistrictSpinBox* spinner_;
};

} // namespace territorial
