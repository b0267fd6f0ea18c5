#pragma once

#include "territorial/passport/register_list.h"

namespace territorial {

// "Закрытые радионуклидные источники": the sealed sources of the current unit,
// numbered among the unit's sealed sources. A source needs its type before the
// list may be left.
class BrEqpclForm : public RegisterList {
    Q_OBJECT
public:
    explicit BrEqpclForm(EquipmentRegister& reg, QWidget* parent = nullptr);

protected:
    bool canLeave() override;

private:
    void add();
    void refine();
    void openCard();
};

} // namespace territorial
