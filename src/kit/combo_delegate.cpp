#include "kit/combo_delegate.h"

#include "kit/cp1251_validator.h"
#include "kit/table_model.h"

#include <QComboBox>
#include <QLineEdit>

namespace kit {

void ComboDelegate::setList(int column, QStringList choices, Entry entry)
{
    lists_.insert(column, {std::move(choices), entry});
}

QWidget* ComboDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const auto it = lists_.constFind(index.column());
    if (it == lists_.cend())
        return FieldDelegate::createEditor(parent, option, index);
    auto* combo = new QComboBox(parent);
    combo->addItems(it->choices);
    combo->setEditable(it->entry == Entry::Typed);
    if (QLineEdit* line = combo->lineEdit()) {
        line->setValidator(new Cp1251Validator(line));
        if (const auto* model = qobject_cast<const TableModel*>(index.model()))
            line->setMaxLength(model->field(index.column()).width);
    }
    return combo;
}

void ComboDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto* combo = qobject_cast<QComboBox*>(editor);
    if (!combo)
        return FieldDelegate::setEditorData(editor, index);
    const QString value = index.data(Qt::EditRole).toString().trimmed();
    const int at = combo->findText(value);
    if (combo->isEditable())
        combo->setEditText(value);
    else
        combo->setCurrentIndex(at);
    if (at >= 0 && combo->isEditable())
        combo->setCurrentIndex(at);
}

void ComboDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    auto* combo = qobject_cast<QComboBox*>(editor);
    if (!combo)
        return FieldDelegate::setModelData(editor, model, index);
    const QString text = combo->currentText().trimmed();
    // A closed list left without a choice keeps what stands.
    if (!combo->isEditable() && combo->currentIndex() < 0)
        return;
    model->setData(index, text, Qt::EditRole);
    if (combo->findText(text) >= 0)
        Q_EMIT chosen(index.column(), text);
}

} // namespace kit
