#include "kit/column_delegate.h"

#include "kit/cp1251_validator.h"
#include "kit/table_model.h"

#include "kit/cp1251_text_filter.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>

namespace kit {

void ColumnDelegate::setList(int column, QStringList choices, Entry entry)
{
    lists_.insert(column, {std::move(choices), entry});
}

void ColumnDelegate::setSpinner(int column, int lowest, int highest)
{
    spinners_.insert(column, {lowest, highest});
}

void ColumnDelegate::setLines(int column)
{
    lines_.insert(column);
}

QWidget* ColumnDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (const auto spin = spinners_.constFind(index.column()); spin != spinners_.cend()) {
        auto* box = new QSpinBox(parent);
        box->setRange(spin->first, spin->second);
        return box;
    }
    if (lines_.contains(index.column())) {
        auto* text = new QPlainTextEdit(parent);
        text->setTabChangesFocus(true);
        Cp1251TextFilter::install(text);
        return text;
    }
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

void ColumnDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    if (auto* spin = qobject_cast<QSpinBox*>(editor))
        return spin->setValue(index.data(Qt::EditRole).toInt());
    if (lines_.contains(index.column()))
        if (auto* text = qobject_cast<QPlainTextEdit*>(editor))
            return text->setPlainText(index.data(Qt::EditRole).toString().trimmed());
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
    // Entered like a text cell: a key that opens the cell replaces its text.
    if (QLineEdit* line = combo->lineEdit())
        line->selectAll();
}

void ColumnDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    if (auto* spin = qobject_cast<QSpinBox*>(editor)) {
        spin->interpretText();
        model->setData(index, spin->value(), Qt::EditRole);
        return;
    }
    if (lines_.contains(index.column()))
        if (auto* text = qobject_cast<QPlainTextEdit*>(editor)) {
            QString typed = text->toPlainText().replace(u'\n', u' ');
            if (const auto* table = qobject_cast<const TableModel*>(model))
                typed.truncate(table->field(index.column()).width);
            model->setData(index, typed, Qt::EditRole);
            return;
        }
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
