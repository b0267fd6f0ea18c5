#pragma once

#include "territorial/shell/state.h"

#include "kit/form.h"

namespace territorial {

// The about box: the subject, the registration number and the literature.
class About_Co : public kit::Form {
    Q_OBJECT
public:
    explicit About_Co(const State& state, QWidget* parent = nullptr);
};

} // namespace territorial
