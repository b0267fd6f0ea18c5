#pragma once

#include "kit/field_delegate.h"

#include <QHash>
#include <QSet>
#include <QStringList>

namespace kit {

// FieldDelegate with editors of their own in some columns: drop-down lists in
// text columns (a closed list takes only its entries, an open one any text as
// well), spinners over a range in number columns, and a wrapping box of several
// lines for a long text field (its line breaks become blanks: the field is one line).
class ColumnDelegate : public FieldDelegate {
    Q_OBJECT
public:
    enum class Entry { ListedOnly, Typed };

    using FieldDelegate::FieldDelegate;

    void setList(int column, QStringList choices, Entry entry);
    void setSpinner(int column, int lowest, int highest);
    void setLines(int column);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

Q_SIGNALS:
    // An entry of a column's list was chosen (the list remembers it).
    void chosen(int column, const QString& entry) const;

private:
    struct List {
        QStringList choices;
        Entry entry;
    };
    QHash<int, List> lists_;
    QHash<int, std::pair<int, int>> spinners_;
    QSet<int> lines_;
};

} // namespace kit
