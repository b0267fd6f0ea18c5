#pragma once

#include "kit/table_model.h"

#include <QTableView>

namespace dbf {
class Table;
}

namespace kit {

// The grid of a row editor: the rows of one passport (the first terms of the
// table's key, year and code, equal to the passport's) in key order, which for
// rows of the same passport is the order they were entered in. Cells are
// written as they are left (FieldDelegate); nothing is buffered.
//
// Placement: an added row carries the passport's key values and gets the
// cursor in its first column; after a deletion the grid stands on the next
// row, or on the last when the deleted one was the last.
class RowGrid : public QTableView {
    Q_OBJECT
public:
    RowGrid(dbf::Table& table, QList<GridColumn> columns, QStringList keyFields, QStringList keyValues,
            QWidget* parent = nullptr);

    TableModel& rows() { return *model_; }
    dbf::Table& table() { return table_; }
    bool hasCurrentRow() const;

    void addRow();
    // Asks, then deletes the current row; false when nothing was deleted.
    bool deleteRow();
    // The commit step of the row editors. The tables are not buffered, so there
    // is never anything pending and it always succeeds.
    bool update_rows() { return true; }

    // False: no cell can be changed (an archived passport).
    void setEditable(bool editable);
    // The cursor into the first column of the current row.
    void focusFirstColumn();

Q_SIGNALS:
    // A row was added or deleted, or the current row changed.
    void rowsChanged();

private:
    void fitRows();

    dbf::Table& table_;
    QStringList keyFields_;
    QStringList keyValues_;
    TableModel* model_;
};

} // namespace kit
