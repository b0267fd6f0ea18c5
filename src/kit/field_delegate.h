#pragma once

#include <QStyledItemDelegate>

namespace kit {

// Cell editors of a TableModel grid that behave like the form's boxes: numbers
// in a NumberEdit (nothing at zero, content selected on entry), text limited to
// the field's width and to what Windows-1251 holds, memos in a multi-line box
// (Enter breaks the line) taller than the cell, dates dd.mm.yyyy with blank
// allowed.
class FieldDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

} // namespace kit
