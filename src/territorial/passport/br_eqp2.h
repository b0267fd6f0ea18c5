#pragma once

#include "territorial/passport/register_list.h"

namespace territorial {

// "Оборудование": the units of the current kind. Leaving it reconciles the
// kind's count with the units listed.
class BrEqp2Form : public RegisterList {
    Q_OBJECT
public:
    explicit BrEqp2Form(EquipmentRegister& reg, QWidget* parent = nullptr);

protected:
    bool canLeave() override;

private:
    void add();
    void remove();
    void refine();
    // Puts the unit table on the grid's current unit; false when there is none.
    bool onCurrentUnit();
    void openCard();
    void standOn(bool found);
};

} // namespace territorial
