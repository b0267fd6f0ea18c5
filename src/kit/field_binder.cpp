#include "kit/field_binder.h"

#include "dbf/table.h"
#include "kit/cp1251_text_filter.h"
#include "kit/cp1251_validator.h"
#include "kit/date_box.h"
#include "kit/number_edit.h"
#include "kit/prompts.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>

namespace kit {

namespace {

const char* const kBinderProperty = "radpass_binder";

bool sameValue(const QVariant& a, const QVariant& b)
{
    if (a.typeId() == QMetaType::Double || b.typeId() == QMetaType::Double)
        return a.toDouble() == b.toDouble();
    if (a.typeId() == QMetaType::QString || b.typeId() == QMetaType::QString) {
        QString x = a.toString(), y = b.toString();
        while (x.endsWith(u' '))
            x.chop(1);
        while (y.endsWith(u' '))
            y.chop(1);
        return x == y;
    }
    return a == b;
}

} // namespace

FieldBinder::FieldBinder(dbf::Table& table, QObject* parent) : QObject(parent), table_(table) {}

bool FieldBinder::onRow() const
{
    return table_.isOpen() && !table_.eof() && !table_.bof() && table_.recno() > 0;
}

void FieldBinder::bind(QWidget* editor, const QString& field)
{
    table_.requireField(field);
    editors_.append(editor);
    fields_.insert(editor, field);
    editor->setProperty(kBinderProperty, QVariant::fromValue<QObject*>(this));
    auto commitThis = [this, editor] {
        if (!loading_)
            commit(editor);
    };
    if (qobject_cast<NumberEdit*>(editor) || qobject_cast<DateBox*>(editor)) {
        connect(static_cast<QLineEdit*>(editor), &QLineEdit::editingFinished, this, commitThis);
    } else if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        if (!line->validator())
            line->setValidator(new Cp1251Validator(line));
        const dbf::Field& f = table_.fields().at(table_.fieldIndex(field));
        if (f.type == 'C')
            line->setMaxLength(f.width);
        connect(line, &QLineEdit::editingFinished, this, commitThis);
    } else if (auto* spin = qobject_cast<QAbstractSpinBox*>(editor)) {
        connect(spin, &QAbstractSpinBox::editingFinished, this, commitThis);
    } else if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        connect(combo, &QComboBox::activated, this, commitThis);
        if (QLineEdit* typed = combo->lineEdit()) {
            typed->setValidator(new Cp1251Validator(typed));
            connect(typed, &QLineEdit::editingFinished, this, commitThis);
        }
    } else if (auto* check = qobject_cast<QCheckBox*>(editor)) {
        connect(check, &QCheckBox::toggled, this, commitThis);
    } else if (auto* text = qobject_cast<QPlainTextEdit*>(editor)) {
        text->installEventFilter(this);
        Cp1251TextFilter::install(text);
    }
    if (onRow())
        show(editor, table_.value(field));
}

void FieldBinder::setCheck(QWidget* editor, std::function<bool(const QVariant& value)> check)
{
    checks_.insert(editor, std::move(check));
}

bool FieldBinder::eventFilter(QObject* watched, QEvent* event)
{
    auto* text = qobject_cast<QPlainTextEdit*>(watched);
    if (text && fields_.contains(text) && event->type() == QEvent::FocusOut && !loading_)
        commit(text);
    return QObject::eventFilter(watched, event);
}

QVariant FieldBinder::editorValue(QWidget* editor) const
{
    if (auto* number = qobject_cast<NumberEdit*>(editor))
        return number->value();
    if (auto* date = qobject_cast<DateBox*>(editor))
        return date->value();
    if (auto* line = qobject_cast<QLineEdit*>(editor))
        return line->text();
    if (auto* dspin = qobject_cast<QDoubleSpinBox*>(editor))
        return dspin->value();
    if (auto* spin = qobject_cast<QSpinBox*>(editor))
        return double(spin->value());
    if (auto* combo = qobject_cast<QComboBox*>(editor))
        return combo->currentText();
    if (auto* check = qobject_cast<QCheckBox*>(editor))
        return check->isChecked();
    if (auto* text = qobject_cast<QPlainTextEdit*>(editor))
        return text->toPlainText();
    return {};
}

void FieldBinder::show(QWidget* editor, const QVariant& value)
{
    const bool wasLoading = loading_;
    loading_ = true;
    if (auto* number = qobject_cast<NumberEdit*>(editor))
        number->setValue(value.toDouble());
    else if (auto* date = qobject_cast<DateBox*>(editor))
        date->setDate(value.toDate());
    else if (auto* line = qobject_cast<QLineEdit*>(editor))
        line->setText(value.toString().trimmed());
    else if (auto* dspin = qobject_cast<QDoubleSpinBox*>(editor))
        dspin->setValue(value.toDouble());
    else if (auto* spin = qobject_cast<QSpinBox*>(editor))
        spin->setValue(int(value.toDouble()));
    else if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        const QString t = value.toString().trimmed();
        const int i = combo->findText(t);
        if (i >= 0 || !combo->isEditable())
            combo->setCurrentIndex(i);
        else
            combo->setEditText(t);
    } else if (auto* check = qobject_cast<QCheckBox*>(editor))
        check->setChecked(value.toBool());
    else if (auto* text = qobject_cast<QPlainTextEdit*>(editor))
        text->setPlainText(value.toString());
    loading_ = wasLoading;
}

void FieldBinder::load()
{
    const bool row = onRow();
    for (const QPointer<QWidget>& e : std::as_const(editors_))
        if (e)
            show(e, row ? table_.value(fields_.value(e)) : QVariant());
}

bool FieldBinder::commit(QWidget* editor)
{
    if (!editor || !fields_.contains(editor) || !onRow() || !editor->isEnabled())
        return true;
    const QString field = fields_.value(editor);
    const QVariant value = editorValue(editor);
    try {
        if (sameValue(value, table_.value(field)))
            return true;
        if (const auto check = checks_.value(editor); check && !check(value)) {
            // Refused: the row's value comes back and the box keeps the focus.
            show(editor, table_.value(field));
            editor->setFocus();
            return false;
        }
        table_.setValue(field, value);
    } catch (const dbf::Error& e) {
        Prompts::current().message(Prompts::attentionTitle(), {e.message(), QStringLiteral(" "), e.file()});
        show(editor, table_.value(field));
        return false;
    }
    Q_EMIT written(field);
    return true;
}

bool FieldBinder::commitAll()
{
    bool ok = true;
    for (const QPointer<QWidget>& e : std::as_const(editors_))
        ok = commit(e) && ok;
    return ok;
}

void FieldBinder::setEditable(bool editable)
{
    for (const QPointer<QWidget>& e : std::as_const(editors_))
        if (e)
            e->setEnabled(editable);
}

bool FieldBinder::commitFocusedEditor()
{
    QWidget* focus = QApplication::focusWidget();
    for (QWidget* w = focus; w; w = w->parentWidget()) {
        if (auto* binder = qobject_cast<FieldBinder*>(w->property(kBinderProperty).value<QObject*>()))
            return binder->commit(w);
        // An open grid cell: the view writes it as when the cell is left.
        if (auto* view = qobject_cast<QAbstractItemView*>(w)) {
            QWidget* cell = focus;
            while (cell && cell->parentWidget() != view->viewport())
                cell = cell->parentWidget();
            if (cell && cell != focus->window())
                QMetaObject::invokeMethod(view, "commitData", Q_ARG(QWidget*, cell));
            return true;
        }
        if (w->isWindow())
            break;
    }
    return true;
}

} // namespace kit
