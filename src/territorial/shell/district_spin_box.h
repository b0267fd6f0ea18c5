#pragma once

#include "kit/clamped_spin_box.h"

namespace territorial {

// The district number: the arrows step between 1 and 45; a typed number is
// taken into 0 to 45 when the box is left.
class DistrictSpinBox : public kit::ClampedSpinBox {
    Q_OBJECT
public:
    explicit DistrictSpinBox(QWidget* parent = nullptr);
};

} // namespace territorial
