#include "kit/row_frame.h"

#include "kit/form.h"
#include "kit/row_grid.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace kit {

RowFrame::RowFrame(Form& form, QWidget* parent) : QGroupBox(QStringLiteral("Запись:"), parent)
{
    setObjectName(QStringLiteral("rowFrame"));
    add_ = form.addButton(QStringLiteral("add"), QStringLiteral("Добавить"), QString(), [this] {
        if (grid_ && editable_)
            grid_->addRow();
    });
    delete_ = form.addButton(QStringLiteral("delete"), QStringLiteral("Удалить"), QString(), [this] {
        if (grid_ && editable_)
            grid_->deleteRow();
    });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(add_);
    layout->addWidget(delete_);
    layout->addStretch();
}

void RowFrame::setGrid(RowGrid* grid)
{
    disconnect(watch_);
    grid_ = grid;
    if (grid_)
        watch_ = connect(grid_, &RowGrid::rowsChanged, this, &RowFrame::refresh);
    refresh();
}

void RowFrame::setEditable(bool editable)
{
    editable_ = editable;
    refresh();
}

void RowFrame::refresh()
{
    setVisible(editable_ && grid_);
    add_->setEnabled(editable_ && grid_);
    delete_->setEnabled(editable_ && grid_ && grid_->hasCurrentRow());
}

} // namespace kit
