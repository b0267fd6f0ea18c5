#include "territorial/form3dose/cell_delegate.h"

#include "kit/number_edit.h"

namespace territorial {

CellDelegate::CellDelegate(int decimals, QObject* parent) : QStyledItemDelegate(parent), decimals_(decimals) {}

QWidget* CellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const
{
    return new kit::NumberEdit(decimals_ > 0 ? 20 : 10, decimals_, parent);
}

void CellDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    static_cast<kit::NumberEdit*>(editor)->setValue(index.data(Qt::EditRole).toDouble());
}

void CellDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    model->setData(index, static_cast<kit::NumberEdit*>(editor)->value(), Qt::EditRole);
}

} // namespace territorial
