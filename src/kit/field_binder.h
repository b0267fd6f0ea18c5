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
    // Writes the editor's value when it differs from the row's. A refused value
    // is reported in a message box and the editor shows the row again: false.
    bool commit(QWidget* editor);
    bool commitAll();
    // False: every bound editor is disabled (an archived passport).
    void setEditable(bool editable);

    // Commits the editor that has the focus: a bound box, or an open grid cell.
    static bool commitFocusedEditor();

Q_SIGNALS:
    void written(const QString& field);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QVariant editorValue(QWidget* editor) const;
    void show(QWidget* editor, const QVariant& value);
    bool onRow() const;

    dbf::Table& table_;
    QList<QPointer<QWidget>> editors_;
    QHash<QWidget*, QString> fields_;
    QHash<QWidget*, std::function<bool(const QVariant&)>> checks_;
    bool loading_ = false;
};

} // namespace kit
