#pragma once

#include <QString>

class QBoxLayout;
class QLineEdit;
class QTableView;
class QWidget;

namespace dbf {
class Table;
}

namespace kit {

class TableModel;

// A read-only list of records over a grid model (named "grid"): whole rows
// selected one at a time, the view's current row following the table's
// cursor, `stretchColumn` taking the width and the others their contents.
QTableView* recordGrid(TableModel* rows, int stretchColumn, QWidget* parent);

// The read-only count under a list ("num_recf"), to the right, after its caption.
QLineEdit* addCountRow(QBoxLayout* layout, const QString& caption, QWidget* parent);

// Puts a grid's cursor, the focus and the table's cursor on one row (kept in
// the grid's rows) in the given column; nothing when the grid shows no row.
void focusGridRow(QTableView* grid, TableModel* rows, dbf::Table& table, int row, int column);

} // namespace kit
