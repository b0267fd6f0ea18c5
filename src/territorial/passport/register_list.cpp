/*
 * Builds the common frame of a register list and keeps its buttons in step with the grid. A
 * subclass constructor adds its labels to layout_ and then calls setUp() once, which appends the
 * grid and the buttons below them. From then on the grid's rowsChanged signal leads to refresh(),
 * and a subclass may call blankRow() before it lets the user leave. The passport's glyeare flag,
 * read through reg_, decides whether rows may be changed.
 */
#include "territorial/passport/register_list.h"

#include "kit/row_grid.h"
#include "shared/message_boxes.h"
#include "territorial/passport/equipment_register.h"
#include "territorial/passport/section_widgets.h"
#include "territorial/shell/state.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace territorial {

RegisterList::RegisterList(EquipmentRegister& reg, const QString& title, QWidget* parent)
    : kit::Form(Closable::No, parent), reg_(reg), layout_(new QVBoxLayout(this))
{
    setWindowTitle(title);
    layout_->addWidget(headingLine(reg_.state.name_w1, this));
}

// Deleting a child takes it off its parent's list, so QWidget's destructor does not delete the
// grid a second time. If setUp() never ran, grid_ is null and the delete does nothing.
RegisterList::~RegisterList()
{
    // The grid goes before the register's table it shows.
    delete grid_;
}

void RegisterList::setUp(kit::RowGrid* grid, std::function<void()> add, std::function<void()> remove,
                         std::function<void()> refine)
{
    const bool editable = reg_.state.glyeare;
    grid_ = grid;
    grid_->setEditable(editable);
    layout_->addWidget(grid_);
    auto* buttons = new QHBoxLayout;
    layout_->addLayout(buttons);
    QPushButton* adder = addButton(QStringLiteral("add"), QStringLiteral("Добавить"), QStringLiteral("Добавить запись"),
                                   std::move(add));
    delete_ = addButton(QStringLiteral("delete"), QStringLiteral("Удалить"), QStringLiteral("Удалить запись"),
                        std::move(remove));
    refine_ = addButton(QStringLiteral("refine"), editable ? QStringLiteral("Уточнить") : QStringLiteral("Просмотреть"),
                        QStringLiteral("Редактировать запись"), std::move(refine));
    QPushButton* exit = addExitButton(QStringLiteral("В ы х о д"));
    exit->setToolTip(QStringLiteral("Закрытие формы"));
    for (QPushButton* b : {adder, delete_, refine_, exit})
        buttons->addWidget(b);
    adder->setEnabled(editable);
    // Connected only now because refresh() uses delete_ and refine_, which must exist by then. The
    // direct call sets the buttons for the rows already in the grid.
    connect(grid_, &kit::RowGrid::rowsChanged, this, &RegisterList::refresh);
    refresh();
    resize(600, 400);
}

void RegisterList::refresh()
{
    const bool onRow = grid_->hasCurrentRow();
    delete_->setEnabled(reg_.state.glyeare && onRow);
    // Needs no editable passport: on a read-only one this button opens the record for viewing.
    refine_->setEnabled(onRow);
}

// Reloads the rows first, so the check runs on what the table holds now. A value of spaces alone
// counts as blank, and a list without rows gives false. The cell made current is in column 0, so
// the checked field belongs in the grid's first column.
bool RegisterList::blankRow(QStringView field)
{
    kit::TableModel& rows = grid_->rows();
    rows.reload();
    dbf::Table& table = grid_->table();
    const int at = table.requireField(field);
    for (int row = 0; row < rows.rowCount(); ++row) {
        if (table.valueAt(rows.recnoAt(row), at).toString().trimmed().isEmpty()) {
            shared::SayOk(u"Не заполнено поле в таблице!");
            grid_->setCurrentIndex(rows.index(row, 0));
            grid_->setFocus();
            return true;
        }
    }
    return false;
}

} // namespace territorial
