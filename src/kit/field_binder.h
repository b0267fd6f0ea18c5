#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>

#include <functional>

namespace dbf {
class Table;
}

namespace kit {

// Editors bound to fields of a table's current row, written straight to the row
// when the editor is left (focus out, Enter, a choice in a list). Takes
// QLineEdit (NumberEdit for numbers), QPlainTextEdit, QSpinBox, QDoubleSpinBox,
// DateBox, QComboBox (also editable: the text typed) and QCheckBox.
//
// A command that runs without taking the focus (a menu entry, a key) calls
// commitFocusedEditor() first (runGuarded does), so a value typed without
// leaving the box is never lost.
class FieldBinder : public QObject {
    Q_OBJECT
public:
    explicit FieldBinder(dbf::Table& table, QObject* parent = nullptr);

    void bind(QWidget* editor, const QString& field);
    // A test of a new value before it is written: false refuses it (the check
    // says why itself), the editor shows the row's value again and keeps the focus.
    void setCheck(QWidget* editor, std::function<bool(const QVariant& value)> check);
    // Shows the current row (blank editors when the table stands on no row).
    void load();
    // Writes the editor's value when it differs from the row's. A text box of a
    // character field shows the value without its trailing blanks and takes no
    // more than the field's width. A value the field cannot hold (too long, not
    // a number that fits) is refused in a message naming the field; the editor
    // keeps what was typed and the focus: false.
    bool commit(QWidget* editor);
    bool commitAll();
    // False: every bound editor is disabled (an archived passport).
    void setEditable(bool editable);

    // Commits the editor that has the focus: a bound box, or an open grid cell,
    // which is closed then, so the command sees its value and nothing after.
    static bool commitFocusedEditor();

    // The table is going away (its form is being destroyed): from now on the
    // editors are neither written nor shown.
    void release() { released_ = true; }

Q_SIGNALS:
    void written(const QString& field);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QVariant editorValue(QWidget* editor) const;
    void show(QWidget* editor, const QVariant& value);
    bool onRow() const;
    // The width of a character field, 0 for any other type.
    int textWidth(const QString& field) const;
    // The field as the user reads it: the editor's label, else its name.
    QString fieldName(QWidget* editor) const;
    void refuse(QWidget* editor, const QStringList& lines);

    dbf::Table& table_;
    QList<QPointer<QWidget>> editors_;
    QHash<QWidget*, QString> fields_;
    QHash<QWidget*, std::function<bool(const QVariant&)>> checks_;
    bool loading_ = false;
    bool refusing_ = false;
    bool released_ = false;
};

} // namespace kit
