#pragma once

#include "kit/form.h"

class QButtonGroup;
class QPushButton;

namespace kit {
class FieldBinder;
}

namespace territorial {

class EquipmentRegister;

// "Источник ионизирующего излучения": the card of the unit the unit table stands
// on. A unit left without a name is deleted with its sources; the kind of source
// chosen is stored only when the card is left.
class EqpAddForm : public kit::Form {
    Q_OBJECT
public:
    explicit EqpAddForm(EquipmentRegister& reg, QWidget* parent = nullptr);

    QButtonGroup* kinds() const { return kinds_; }
    QPushButton* detail(int kind) const { return details_[kind - 1]; }

protected:
    void onLeave() override;

private:
    void choose(int kind);
    void openSources(int kind);

    EquipmentRegister& reg_;
    qint64 recno_;
    kit::FieldBinder* fields_ = nullptr;
    QButtonGroup* kinds_ = nullptr;
    QPushButton* details_[4] = {};
};

} // namespace territorial
