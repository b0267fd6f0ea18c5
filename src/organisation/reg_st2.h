#pragma once

#include "kit/form.h"

#include "organisation/state.h"

namespace kit {
class ClampedSpinBox;
}

namespace organisation {

// First run, second step: the department and organisation numbers.
class Reg_st2 : public kit::Form {
    Q_OBJECT
public:
    explicit Reg_st2(State& state, QWidget* parent = nullptr);

    kit::ClampedSpinBox* department() const { return department_; }
    kit::ClampedSpinBox* organisation() const { return organisation_; }

private:
    void confirm();

    State& state_;
    kit::ClampedSpinBox* department_;
    kit::ClampedSpinBox* organisation_;
};

} // namespace organisation
