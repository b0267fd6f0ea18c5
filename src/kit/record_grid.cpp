#include "kit/record_grid.h"

#include "kit/form_helpers.h"
#include "kit/table_model.h"

#include "dbf/table.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

#include <algorithm>

namespace kit {

QTableView* recordGrid(TableModel* rows, int stretchColumn, QWidget* parent)
{
    rows->setEditable(false);
    auto* grid = new QTableView(parent);
    grid->setObjectName(QStringLiteral("grid"));
    grid->setModel(rows);
    rows->follow(grid->selectionModel());
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    for (int c = 0; c < rows->columnCount(); ++c)
        grid->horizontalHeader()->setSectionResizeMode(
            c, c == stretchColumn ? QHeaderView::Stretch : QHeaderView::ResizeToContents);
    grid->verticalHeader()->hide();
    return grid;
}

QLineEdit* addCountRow(QBoxLayout* layout, const QString& caption, QWidget* parent)
{
    auto* row = new QHBoxLayout;
    auto* count = new QLineEdit(parent);
    count->setObjectName(QStringLiteral("num_recf"));
    count->setReadOnly(true);
    sizeForField(count, 5);
    row->addStretch();
    row->addWidget(labelFor(caption, count, parent));
    row->addWidget(count);
    layout->addLayout(row);
    return count;
}

void focusGridRow(QTableView* grid, TableModel* rows, dbf::Table& table, int row, int column)
{
    if (rows->rowCount() == 0)
        return;
    row = std::clamp(row, 0, rows->rowCount() - 1);
    grid->setCurrentIndex(rows->index(row, column));
    grid->setFocus();
    table.goTo(rows->recnoAt(row));
}

} // namespace kit
