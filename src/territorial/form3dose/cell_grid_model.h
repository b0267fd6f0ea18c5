#pragma once

#include <QAbstractTableModel>

namespace dbf {
class Table;
}

namespace territorial {

class Form3Cells;
class MeanTexts;

// One page of the editor of tables 1000 to 2100 as a grid: the row caption, the
// row code, the eight kinds and, on the counts page, code 8, on the doses page
// code 7. Hidden cells show nothing and take no input; a typed value goes into
// the table as the cell is left.
class CellGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum class Page { Counts, Doses, Means };

    // `table` is the page's record (none for the means); `means` the means page's texts.
    CellGridModel(Page page, const Form3Cells& cells, dbf::Table* table, const MeanTexts* means, bool editable,
                  QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // The position of arrs a grid column stands for; 0 for the caption and code.
    int position(int column) const;
    // The field of a cell; empty for a hidden one or the caption and code.
    QString field(const QModelIndex& index) const;
    // Shows the table's values again.
    void refresh();

private:
    bool shown(int row, int k) const;

    Page page_;
    const Form3Cells& cells_;
    dbf::Table* table_;
    const MeanTexts* means_;
    bool editable_;
};

} // namespace territorial
