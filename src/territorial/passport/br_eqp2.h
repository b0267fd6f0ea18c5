#pragma once

#include "kit/form.h"

class QPushButton;

namespace kit {
class RowGrid;
}

namespace territorial {

class EquipmentRegister;

// "Оборудование": the units of the current kind. Leaving it reconciles the
// kind's count with the units listed.
class BrEqp2Form : public kit::Form {
    Q_OBJECT
public:
    explicit BrEqp2Form(EquipmentRegister& reg, QWidget* parent = nullptr);
    ~BrEqp2Form() override;

    kit::RowGrid* grid() const { return grid_; }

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
    void refresh();

    EquipmentRegister& reg_;
    kit::RowGrid* grid_ = nullptr;
    QPushButton* delete_ = nullptr;
    QPushButton* refine_ = nullptr;
};

} // namespace territorial
