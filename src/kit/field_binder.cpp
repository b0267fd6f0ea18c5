#include "kit/field_binder.h"

#include "dbf/table.h"
#include "kit/cp1251_text_filter.h"
#include "kit/cp1251_validator.h"
#include "kit/date_box.h"
#include "kit/form_helpers.h"
#include "kit/number_edit.h"
#include "kit/prompts.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>

namespace kit {

namespace {

const char* const kBinderProperty = "radpass_binder";
// Marks the item of a closed list that only shows a stored value it does not offer.
constexpr int kUnlistedRole = Qt::UserRole + 71;

QString withoutTrailingBlanks(QString text)
{
    while (text.endsWith(u' '))
        text.chop(1);
    return text;
}

bool sameValue(const QVariant& a, const QVariant& b)
{
    if (a.typeId() == QMetaType::Double || b.typeId() == QMetaType::Double)
        return a.toDouble() == b.toDouble();
    if (a.typeId() == QMetaType::QString || b.typeId() == QMetaType::QString) {
        return withoutTrailingBlanks(a.toString()) == withoutTrailingBlanks(b.toString());
    }
    return a == b;
}

} // namespace

FieldBinder::FieldBinder(dbf::Table& table, QObject* parent) : QObject(parent), table_(table) {}

bool FieldBinder::onRow() const
{
    return !released_ && table_.isOpen() && !table_.eof() && !table_.bof() && table_.recno() > 0;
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
        if (const int width = textWidth(field)) {
            line->setMaxLength(width);
            sizeForField(line, width);
        }
        connect(line, &QLineEdit::editingFinished, this, commitThis);
    } else if (auto* spin = qobject_cast<QAbstractSpinBox*>(editor)) {
        connect(spin, &QAbstractSpinBox::editingFinished, this, commitThis);
    } else if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        connect(combo, &QComboBox::activated, this, commitThis);
        if (QLineEdit* typed = combo->lineEdit()) {
            typed->setValidator(new Cp1251Validator(typed));
            if (const int width = textWidth(field))
                typed->setMaxLength(width);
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
    if (released_)
        return QObject::eventFilter(watched, event);
    auto* text = qobject_cast<QPlainTextEdit*>(watched);
    if (!text)
        text = qobject_cast<QPlainTextEdit*>(watched->parent());
    if (text && fields_.contains(text)) {
        if (event->type() == QEvent::FocusOut && watched == text && !loading_)
            commit(text);
        // A character field takes no more than its width: the box stops there.
        // What the code page cannot hold is refused by the box's own filter.
        if (event->type() == QEvent::KeyPress) {
            const QString typed = static_cast<QKeyEvent*>(event)->text();
            const int width = textWidth(fields_.value(text));
            if (width > 0 && !typed.isEmpty() && typed.at(0).isPrint()
                && text->toPlainText().size() - text->textCursor().selectedText().size() + typed.size() > width)
                return true;
        }
    }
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
        for (int k = combo->count() - 1; k >= 0; --k) {
            if (combo->itemData(k, kUnlistedRole).toBool())
                combo->removeItem(k);
        }
        int i = combo->findText(t);
        // A closed list shows a stored value it does not offer as one more
        // choice, so that the value is kept unless another is chosen.
        if (i < 0 && !combo->isEditable() && !t.isEmpty()) {
            combo->addItem(t);
            i = combo->count() - 1;
            combo->setItemData(i, true, kUnlistedRole);
        }
        if (i >= 0 || !combo->isEditable())
            combo->setCurrentIndex(i);
        else
            combo->setEditText(t);
    } else if (auto* check = qobject_cast<QCheckBox*>(editor))
        check->setChecked(value.toBool());
    else if (auto* text = qobject_cast<QPlainTextEdit*>(editor))
        text->setPlainText(withoutTrailingBlanks(value.toString()));
    loading_ = wasLoading;
}

void FieldBinder::load()
{
    const bool row = onRow();
    for (const QPointer<QWidget>& e : std::as_const(editors_))
        if (e)
            show(e, row ? table_.value(fields_.value(e)) : QVariant());
}

int FieldBinder::textWidth(const QString& field) const
{
    const dbf::Field& f = table_.fields().at(table_.fieldIndex(field));
    return f.type == 'C' ? f.width : 0;
}

bool FieldBinder::commit(QWidget* editor)
{
    if (!editor || !fields_.contains(editor) || !onRow() || !editor->isEnabled())
        return true;
    // The message box of a refusal takes the focus: that is no second commit.
    if (refusing_)
        return false;
    const QString field = fields_.value(editor);
    QVariant value = editorValue(editor);
    if (value.typeId() == QMetaType::QString)
        value = withoutTrailingBlanks(value.toString());
    const int width = textWidth(field);
    try {
        if (sameValue(value, table_.value(field)))
            return true;
        // The store would cut a longer text: refused instead.
        if (width > 0 && value.toString().size() > width) {
            refuse(editor, {QStringLiteral("Поле «%1» вмещает не более %2 символов, введено %3.")
                                .arg(fieldName(editor), QString::number(width),
                                     QString::number(value.toString().size())),
                            QStringLiteral(" "), QStringLiteral("Сократите текст.")});
            return false;
        }
        if (const auto check = checks_.value(editor); check && !check(value)) {
            // Refused: the row's value comes back and the box keeps the focus.
            show(editor, table_.value(field));
            editor->setFocus();
            return false;
        }
        table_.setValue(field, value);
    } catch (const dbf::Error& e) {
        refuse(editor, {QStringLiteral("Поле «%1» не записано:").arg(fieldName(editor)), e.message(),
                        QStringLiteral(" "), e.file()});
        return false;
    }
    Q_EMIT written(field);
    return true;
}

QString FieldBinder::fieldName(QWidget* editor) const
{
    const QString spoken = editor->accessibleName();
    return spoken.isEmpty() ? fields_.value(editor).toUpper() : spoken;
}

void FieldBinder::refuse(QWidget* editor, const QStringList& lines)
{
    // The box keeps what was typed and the focus, so that it can be mended.
    refusing_ = true;
    Prompts::current().message(Prompts::attentionTitle(), lines);
    refusing_ = false;
    if (editor->isVisible()) {
        editor->activateWindow();
        editor->setFocus(Qt::OtherFocusReason);
    }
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
        // An open grid cell: the view writes and closes it as when the cell is
        // left. Left open, it would write its text again when it closes, over
        // what the command has stored meanwhile.
        if (auto* view = qobject_cast<QAbstractItemView*>(w)) {
            QWidget* cell = focus;
            while (cell && cell->parentWidget() != view->viewport())
                cell = cell->parentWidget();
            if (cell && cell != focus->window()) {
                QMetaObject::invokeMethod(view, "commitData", Q_ARG(QWidget*, cell));
                QMetaObject::invokeMethod(view, "closeEditor", Q_ARG(QWidget*, cell),
                                          Q_ARG(QAbstractItemDelegate::EndEditHint, QAbstractItemDelegate::NoHint));
            }
            return true;
        }
        if (w->isWindow())
            break;
    }
    return true;
}

} // namespace kit
