#pragma once

#include "kit/form.h"

class QPushButton;

namespace kit {
class RowGrid;
}

namespace territorial {

class EquipmentRegister;

// "Открытый радионуклидный источник": the card of the open source w_opi stands
// on, with its nuclide composition. Values are written as typed.
class BrOpiForm : public kit::Form {
    Q_OBJECT
public:
    explicit BrOpiForm(EquipmentRegister& reg, QWidget* parent = nullptr);
    ~BrOpiForm() override;

    kit::RowGrid* composition() const { return composition_; }

private:
    void addNuclide();
    void removeNuclide();
    void removeSource();
    void refresh();

    EquipmentRegister& reg_;
    qint64 recno_;
    kit::RowGrid* composition_ = nullptr;
    QPushButton* delete_ = nullptr;
};

} // namespace territorial
