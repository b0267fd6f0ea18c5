#pragma once

#include "kit/form.h"

namespace kit {
class ReportLibrary;
}

namespace territorial {

class EquipmentRegister;

// "Печать ведомости по радионуклидным источникам (РИ)": the choice of the sealed
// or the open source list. No exit button: Escape and the close box leave it.
class PrIiiForm : public kit::Form {
    Q_OBJECT
public:
    PrIiiForm(EquipmentRegister& reg, const QString& dbfDir, kit::ReportLibrary& reports, QWidget* parent = nullptr);
};

} // namespace territorial
