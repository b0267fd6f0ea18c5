/*
 * Sets a district box to the range 0 to 45, starting at 0.
 */
#include "territorial/shell/district_spin_box.h"

namespace territorial {

DistrictSpinBox::DistrictSpinBox(QWidget* parent)
    : kit::ClampedSpinBox(0, 45, 1, parent)
{
    setValue(0);
}

} // namespace territorial
