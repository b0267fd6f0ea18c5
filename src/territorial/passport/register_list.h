#pragma once

#include "kit/form.h"

#include <functional>

class QPushButton;
class QVBoxLayout;

namespace kit {
class RowGrid;
}

namespace territorial {

class EquipmentRegister;

// The lists below the kind list (units, sources): the heading line, the
// subclass's labels, the grid, and "Добавить", "Удалить", "Уточнить" or
// "Просмотреть" with the exit button. No close box.
class RegisterList : public kit::Form {
    Q_OBJECT
public:
    ~RegisterList() override;

    kit::RowGrid* grid() const { return grid_; }

protected:
    RegisterList(EquipmentRegister& reg, const QString& title, QWidget* parent);

    // Puts the grid under the labels and the buttons under it.
    void setUp(kit::RowGrid* grid, std::function<void()> add, std::function<void()> remove,
               std::function<void()> refine);
    // At the first row whose field is blank: says so, makes its cell current and gives true.
    bool blankRow(QStringView field);
    void refresh();

    EquipmentRegister& reg_;
    QVBoxLayout* layout_ = nullptr;
    kit::RowGrid* grid_ = nullptr;

private:
    QPushButton* delete_ = nullptr;
    QPushButton* refine_ = nullptr;
};

} // namespace territorial
