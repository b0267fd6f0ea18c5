#pragma once

#include "territorial/passport/register_list.h"

namespace territorial {

// The sources of the current unit: "Закрытые радионуклидные источники" (w_cli)
// or "Открытые радионуклидные источники" (w_opi), numbered among the unit's
// sources of their table. A source needs its type (name) before the list may be left.
class SourceList : public RegisterList {
    Q_OBJECT
public:
    enum Kind { Sealed, Open };

    SourceList(EquipmentRegister& reg, Kind kind, QWidget* parent = nullptr);

protected:
    bool canLeave() override;

private:
    void add();
    void remove();
    void refine();
    void openCard();

    Kind kind_;
};

} // namespace territorial
