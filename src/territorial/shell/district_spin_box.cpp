#include "territorial/shell/district_spin_box.h"

#include "territorial/shell/installation.h"

#include <QLineEdit>

#include <algorithm>

namespace territorial {

DistrictSpinBox::DistrictSpinBox(QWidget* parent)
    : QSpinBox(parent)
{
    // Wide enough to take what is typed; the value is brought into range on leaving.
    setRange(-99999, 99999);
    setValue(0);
}

void DistrictSpinBox::stepBy(int steps)
{
    commit();
    setValue(std::clamp(value() + steps, 1, 45));
    selectAll();
}

void DistrictSpinBox::commit()
{
    interpretText();
    setValue(Installation::clampDistrict(value()));
}

void DistrictSpinBox::focusOutEvent(QFocusEvent* event)
{
    commit();
    QSpinBox::focusOutEvent(event);
}

} // namespace territorial
