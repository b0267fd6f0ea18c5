#include "kit/field_delegate.h"

#include "kit/cp1251_text_filter.h"
#include "kit/cp1251_validator.h"
#include "kit/date_box.h"
#include "kit/number_edit.h"
#include "kit/table_model.h"

#include <QLineEdit>
#include <QPlainTextEdit>

namespace kit {

namespace {

// The memo's text with the line ends it is stored with: CR LF unless it already
// holds another kind, so a memo left as it was compares equal.
QString withStoredLineEnds(QString typed, const QString& stored)
{
    const QString end = stored.contains(u"\r\n") ? QStringLiteral("\r\n")
        : stored.contains(u'\r')                  ? QStringLiteral("\r")
        : stored.contains(u'\n')                  ? QStringLiteral("\n")
                                                  : QStringLiteral("\r\n");
    return end == u"\n" ? typed : typed.replace(u'\n', end);
}

} // namespace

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
    case 'C': {
        auto* line = new QLineEdit(parent);
        line->setValidator(new Cp1251Validator(line));
        line->setMaxLength(field.width);
        return line;
    }
    case 'M': {
        auto* text = new QPlainTextEdit(parent);
        text->setTabChangesFocus(true);
        text->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        Cp1251TextFilter::install(text);
        return text;
    }
    case 'D': {
        return new DateBox(parent);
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
    else if (auto* date = qobject_cast<DateBox*>(editor))
        date->setDate(value.toDate());
    else if (auto* line = qobject_cast<QLineEdit*>(editor))
        line->setText(value.toString().trimmed());
    else if (auto* text = qobject_cast<QPlainTextEdit*>(editor))
        text->setPlainText(QString(value.toString()).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n'));
    else
        QStyledItemDelegate::setEditorData(editor, index);
}

void FieldDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    QVariant value;
    if (auto* number = qobject_cast<NumberEdit*>(editor))
        value = number->value();
    else if (auto* date = qobject_cast<DateBox*>(editor))
        value = date->value();
    else if (auto* line = qobject_cast<QLineEdit*>(editor))
        value = line->text();
    else if (auto* text = qobject_cast<QPlainTextEdit*>(editor))
        value = withStoredLineEnds(text->toPlainText(), index.data(Qt::EditRole).toString());
    else
        return QStyledItemDelegate::setModelData(editor, model, index);
    // An unchanged cell writes nothing: a memo left as it was keeps its line ends.
    if (value != index.data(Qt::EditRole))
        model->setData(index, value);
}

void FieldDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyledItemDelegate::updateEditorGeometry(editor, option, index);
    // A memo is written over several lines: its box is taller than the cell.
    if (qobject_cast<QPlainTextEdit*>(editor)) {
        QRect r = editor->geometry();
        r.setHeight(qMax(r.height(), editor->fontMetrics().lineSpacing() * 5));
        editor->setGeometry(r);
    }
}

} // namespace kit
