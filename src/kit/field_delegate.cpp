#include "kit/field_delegate.h"

#include "kit/cp1251_validator.h"
#include "kit/number_edit.h"
#include "kit/table_model.h"

#include <QLineEdit>

namespace kit {

QWidget* FieldDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const auto* model = qobject_cast<const TableModel*>(index.model());
    if (!model)
        return QStyledItemDelegate::createEditor(parent, option, index);
    const dbf::Field& field = model->field(index.column());
    switch (field.type) {
    case 'N':
    case 'F':
        return new NumberEdit(field.width, field.decimals, parent);
    case 'C':
    case 'M': {
        auto* line = new QLineEdit(parent);
        line->setValidator(new Cp1251Validator(line));
        if (field.type == 'C')
            line->setMaxLength(field.width);
        return line;
    }
    default:
        return QStyledItemDelegate::createEditor(parent, option, index);
    }
}

void FieldDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    const QVariant value = index.data(Qt::EditRole);
    if (auto* number = qobject_cast<NumberEdit*>(editor))
        number->setValue(value.toDouble());
    else if (auto* line = qobject_cast<QLineEdit*>(editor))
        line->setText(value.toString().trimmed());
    else
        QStyledItemDelegate::setEditorData(editor, index);
}

void FieldDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    if (auto* number = qobject_cast<NumberEdit*>(editor))
        model->setData(index, number->value());
    else if (auto* line = qobject_cast<QLineEdit*>(editor))
        model->setData(index, line->text());
    else
        QStyledItemDelegate::setModelData(editor, model, index);
}

} // namespace kit
