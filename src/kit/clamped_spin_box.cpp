#include "kit/clamped_spin_box.h"

#include <algorithm>

namespace kit {

ClampedSpinBox::ClampedSpinBox(int low, int high, int stepLow, QWidget* parent)
    : QSpinBox(parent)
    , low_(low)
    , high_(high)
    , stepLow_(stepLow)
{
    // Wide enough to take what is typed; the value is brought into range on leaving.
    setRange(-99999, 99999);
    setValue(low);
}

int ClampedSpinBox::clamp(int value) const
{
    return std::clamp(value, low_, high_);
}

void ClampedSpinBox::stepBy(int steps)
{
    commit();
    setValue(std::clamp(value() + steps, stepLow_, high_));
    selectAll();
}

void ClampedSpinBox::commit()
{
    interpretText();
    setValue(clamp(value()));
}

QString ClampedSpinBox::textFromValue(int value) const
{
    if (digits_ > 0 && value >= 0)
        return QStringLiteral("%1").arg(value, digits_, 10, QChar(u'0'));
    return QSpinBox::textFromValue(value);
}

void ClampedSpinBox::focusOutEvent(QFocusEvent* event)
{
    commit();
    QSpinBox::focusOutEvent(event);
}

} // namespace kit
