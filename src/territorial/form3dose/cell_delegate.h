#pragma once

#include <QStyledItemDelegate>

namespace territorial {

// The editor of a form 3-DOZ cell: a number box (nothing at zero, content
// selected on entry) with the decimals of its table.
class CellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    CellDelegate(int decimals, QObject* parent);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

private:
    int decimals_;
};

} // namespace territorial
