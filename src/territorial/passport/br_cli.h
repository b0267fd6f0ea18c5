#pragma once

#include "kit/form.h"

namespace territorial {

class EquipmentRegister;

// "Закрытый радионуклидный источник": the card of the sealed source w_cli stands
// on. Values are written as typed; nothing is checked on leaving.
class BrCliForm : public kit::Form {
    Q_OBJECT
public:
    explicit BrCliForm(EquipmentRegister& reg, QWidget* parent = nullptr);

private:
    void removeSource();

    EquipmentRegister& reg_;
    qint64 recno_;
};

} // namespace territorial
