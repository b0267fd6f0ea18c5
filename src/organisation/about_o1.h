#pragma once

#include "kit/form.h"

#include "organisation/state.h"

namespace organisation {

// The about box: the subject and the registration number.
class About_o1 : public kit::Form {
    Q_OBJECT
public:
    explicit About_o1(const State& state, QWidget* parent = nullptr);
};

} // namespace organisation
