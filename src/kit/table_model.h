#pragma once

#include "dbf/field.h"

#include <QAbstractTableModel>
#include <QList>
#include <QPointer>
#include <QStringList>

#include <functional>

class QItemSelectionModel;

namespace dbf {
class Table;
}

namespace kit {

// One column of a grid over a table.
struct GridColumn {
    QString field;
    QString caption;
    bool readOnly = false;
    // What the cell shows for the field's value; empty: the value as the field
    // holds it, numbers with their decimals and nothing at zero.
    std::function<QVariant(const QVariant&)> display = {};
    QString toolTip = {}; // of the column's title
};

// A grid model over an open table in its current order and filter: one row per
// visible record, or per visible record of one key range (the rows of a
// passport: its year and code in the controlling index, in index order). The
// record numbers are taken by walking the table's cursor and kept until
// reload(), which the owner calls after it changed the rows, the order or the
// filter. Reading a cell leaves the table's cursor where it was.
class TableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    TableModel(dbf::Table& table, QList<GridColumn> columns, QObject* parent = nullptr);
    // Over the rows whose key begins with these whole values (dbf::KeyRange::ofParts);
    // only those rows are read.
    TableModel(dbf::Table& table, QList<GridColumn> columns, QStringList keyParts, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    const dbf::Field& field(int column) const;
    qint64 recnoAt(int row) const;
    int rowOf(qint64 recno) const; // -1 when not shown
    void reload();
    // Another key range, and reload(); no parts: every visible row.
    void setKeyRange(QStringList keyParts);
    const QStringList& keyRange() const { return keyParts_; }
    void setEditable(bool editable);
    // The table is going away (its form is being destroyed): from now on no
    // cell is read or written.
    void release() { released_ = true; }

    // Keeps a view's current row and the table's cursor together: moving in the
    // view moves the cursor (after the focused editor is committed), and
    // showCurrent() puts the view on the cursor's row.
    void follow(QItemSelectionModel* selection);
    void showCurrent();

    // "да" / "нет" for a logical field.
    static QVariant yesNo(const QVariant& value);

Q_SIGNALS:
    // The table's cursor moved to another record through the view.
    void currentRecordChanged(qint64 recno);

private:
    QVariant valueAt(int row, int column) const;
    QList<qint64> shownRecords() const;
    // A written key field moved its row in the table's order: the rows follow.
    void reorder();

    dbf::Table& table_;
    QList<GridColumn> columns_;
    QStringList keyParts_;
    QList<int> fieldIndexes_;
    QList<qint64> recnos_;
    QPointer<QItemSelectionModel> selection_;
    bool editable_ = true;
    bool syncing_ = false;
    bool released_ = false;
};

} // namespace kit
